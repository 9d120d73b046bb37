// The project data module on a session of the sandbox: the checks of a save, the broken node trees, the default
// project, the labour schedule of a new project read back by another session, the views and the deletion checks.
#include "tests/production/RecipeFixture.h"

#include "production/data/NProiectDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Graphics.h"

namespace
{
// Shared ground for the project tests: five recipes, a module on the test's connection and a
// browse list for it to stand on. A test usually builds an unsaved project with Nou and Nod and
// saves it with Salveaza, or inserts a stored one with Stocat and opens it with Deschide. Results
// are then read back by SQL, so a check sees what reached the tables and not the module's buffers.
class Projects : public RecipeFixture
{
protected:
    void SetUp() override
    {
        RecipeFixture::SetUp();
        p = Proiecte(conn);
        // The global points at the same module the tests use. It is a plain pointer, so TearDown
        // clears it once the module is destroyed.
        ProiectDB = p;
        lista = std::make_unique<BrowseList>(conn, "SELECT codproiect FROM proiect ORDER BY codproiect", "PKG_PROIECT");
        // recipes of the product and its parts: lot and duration (minutes)
        for (const auto &[cod, obiect, lot, durata] :
             {std::tuple{542201, Produs, 1, 5}, std::tuple{542202, Mat1, 2, 20}, std::tuple{542203, Mat2, 1, 4},
              std::tuple{542204, Mat1, 1, 6}, std::tuple{542205, Mat2, 1, 3}})
        {
            // The lot goes to cant and the time to durata, so the time of one piece is durata /
            // cant: 20 minutes for a lot of 2 gives 10. Recipe 542202 is the one with a lot above
            // 1, which is what shows the division in the schedule tests.
            Reteta(cod, "cant = " + IntToStr(lot) + ", durata = " + IntToStr(durata), obiect);
        }
    }
    void TearDown() override
    {
        // Order matters here: pending edits are cancelled and the views detached while the list
        // still exists, then the modules go, then the list, and the base fixture last.
        for (auto &x : proiecte)
        {
            // A failed or refused save leaves the record in edit or insert state. The state is
            // asked only of an open table.
            if (x->Proiect->Active() && x->Proiect->NetState() != dsNetBrowse)
                x->Proiect->NetCancel();
            x->Proiect->SetCurrentView(nullptr);
        }
        proiecte.clear();
        ProiectDB = nullptr;
        lista.reset();
        RecipeFixture::TearDown();
    }
    TProiectDB *Proiecte(TQlvSQLConnection *c)
    {
        // The vector owns the module and the caller gets a plain pointer. The pointer stays valid
        // when further modules are added, because the vector moves the unique_ptr and not the
        // module.
        proiecte.push_back(std::make_unique<TProiectDB>(nullptr, c));
        TProiectDB *x = proiecte.back().get();
        // The map is looked up at each call, so a test can change constante after the module is
        // created and the next query follows it. A name that is not in the map reads as 0.
        x->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        x->Mesaj = Raspunde();
        x->Proiect->SetConnection(c);
        return x;
    }
    // The module opened on the browse list, standing on project Cod (0: the list's first): the list reaches the
    // record before the table reads it, as the browse view does.
    void Deschide(TProiectDB *x = nullptr, int64_t Cod = 0)
    {
        x = x ? x : p;
        lista->Reload();
        // A failed assertion leaves just this helper, not the calling test, so the table then
        // stays as it was.
        if (Cod)
            ASSERT_TRUE(lista->Go(Cod));
        x->Proiect->SetCurrentView(lista.get());
        // Tests open the module repeatedly in loops. Closing first makes the table read the stored
        // rows again from the new position of the list.
        if (x->Proiect->Active())
            x->Proiect->Close();
        x->Proiect->Open();
    }
    // A new finished project of the product: its root node made by the module, on the root recipe.
    void Nou()
    {
        Deschide();
        // The product has to be set before NetAppend: the new record takes it as CodObiectProd and
        // the root node as its CodObiect, and nothing else in this helper gives them.
        p->CodObiect = Produs;
        p->Proiect->NetAppend();
        p->Proiect->FieldByName("Versiune")->SetAsString("V1");
        p->Proiect->FieldByName("DataProiect")->SetAsDateTime(EncodeDate(2024, 5, 2));
        // The root node already exists after NetAppend, so it is edited here and not appended.
        // Appending would leave the project with two roots.
        p->ProiectNod->First();
        p->ProiectNod->Edit();
        p->ProiectNod->FieldByName("CodReteta")->SetAsLargeInt(542201);
        p->ProiectNod->FieldByName("Cant")->SetAsFloat(1);
        p->ProiectNod->FieldByName("IndexParinte")->SetAsString(".00");
        p->ProiectNod->Post();
        // This is the root's key in the unsaved project, used as the parent in later Nod calls.
        // After a save the checks look up the stored keys by SQL instead of using this one.
        radacina = p->ProiectNod->FieldByName("CodProiectNod")->AsLargeInt();
    }
    // A node under the parent; its key.
    int64_t Nod(int64_t parinte, int pozitie, int64_t obiect, int64_t reteta, int decalaj, const String &cale,
                int tip = 2)
    {
        // The parent key is written as given, without a check, so a test can make an orphan on
        // purpose. By the schedule tests, decalaj 1 starts a node after the previous one, 2
        // together with it, and 3 marks a first node. The tests pass tip 3 for nodes without a
        // recipe.
        p->ProiectNod->Append();
        p->ProiectNod->FieldByName("NodOriginal")->SetAsLargeInt(parinte);
        p->ProiectNod->FieldByName("Pozitie")->SetAsInteger(pozitie);
        p->ProiectNod->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        p->ProiectNod->FieldByName("CodReteta")->SetAsLargeInt(reteta);
        p->ProiectNod->FieldByName("Decalaj")->SetAsInteger(decalaj);
        p->ProiectNod->FieldByName("Tip")->SetAsInteger(tip);
        p->ProiectNod->FieldByName("Cant")->SetAsFloat(1);
        p->ProiectNod->FieldByName("IndexParinte")->SetAsString(cale);
        // The name is built from the path, so an error text that names a node can be compared
        // exactly: path .00.02 gives "Nod.00.02".
        p->ProiectNod->FieldByName("Denumire")->SetAsString("Nod" + cale);
        p->ProiectNod->Post();
        return p->ProiectNod->FieldByName("CodProiectNod")->AsLargeInt();
    }
    // The result is the message of a refused save; the tests read an empty string as saved.
    String Salveaza(TProiectDB *x = nullptr) { return PosteazaAntet((x ? x : p)->Proiect); }
    // Gives the highest saved key of the product, or 0 when there is none. After a refused save it
    // would return an earlier project, so it is meant to be called once a save has succeeded.
    int64_t UltimulProiect()
    {
        // the test's own projects have keys 542xxx; a saved one takes the server's next
        return Val("SELECT COALESCE(max(codproiect), 0) FROM proiect WHERE codproiect NOT BETWEEN 542000 AND 542999 "
                   "AND codobiectprod = " +
                   IntToStr(Produs))
            .toLongLong();
    }
    // Writes a project straight into the tables, past the module's checks and defaults: finished,
    // active, not default, not generic, not hidden, with one root node and no labour lines. The
    // node's key is ten times the project's, so 542311 gets node 5423110.
    void Stocat(int64_t cod, const String &alte = String(), int64_t radacinaReteta = 542201, int64_t obiect = Produs)
    {
        Exec("INSERT INTO proiect (codproiect, versiune, dataproiect, activ, finalizat, codobiectprod, implicit, "
             "generic, ascuns) VALUES (" +
             IntToStr(cod) + ", 'P" + IntToStr(cod) + "', DATE '2024-01-01', 1, 1, " + IntToStr(obiect) +
             ", 0, 0, 0)");
        // The differing columns are set by a second statement, so a caller names just those, such
        // as "activ = 0", and can override any column of the insert.
        if (!alte.isEmpty())
            Exec("UPDATE proiect SET " + alte + " WHERE codproiect = " + IntToStr(cod));
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES (" +
             IntToStr(cod * 10) + ", " + IntToStr(cod) + ", " + IntToStr(obiect) + ", 1, 0, 1, " +
             IntToStr(radacinaReteta) + ")");
    }
    // Runs a view's own query and returns the project keys it lists, in ascending order and joined
    // by commas; no rows give an empty string. The placeholders for the filter and the schema are
    // removed so that the text can run as a subquery on the plain connection.
    std::string Coduri(const char *View)
    {
        TQlvDBDataViewInfo *v = p->View(View);
        // The handler has to run before the text is read, since the query depends on CodObiect and
        // the constants, which tests change between calls.
        v->OnCustomizeSqlText(v);
        String sql = StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll});
        sql = StringReplace(sql, "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        return Scalar(conn, "SELECT COALESCE(string_agg(codproiect::text, ',' ORDER BY codproiect), '') FROM (" + sql +
                                ") x")
            .toStdString();
    }

    TProiectDB *p = nullptr;
    std::vector<std::unique_ptr<TProiectDB>> proiecte;
    std::unique_ptr<BrowseList> lista;
    int64_t radacina = 0;
};
} // namespace

// Nou sets none of the values checked here apart from handing over the product, so they show what
// the module itself fills in on NetAppend, for the header and for the root node.
TEST_F(Projects, ANewProjectGetsItsDefaultsAndItsRootNode)
{
    Nou();
    TDataSet *h = p->Proiect;
    EXPECT_EQ(h->FieldByName("Procesare")->AsInteger(), 1);
    EXPECT_EQ(h->FieldByName("Activ")->AsInteger(), 1);
    EXPECT_EQ(h->FieldByName("Finalizat")->AsInteger(), 1);
    EXPECT_EQ(h->FieldByName("Generic")->AsInteger(), 0);
    EXPECT_EQ(h->FieldByName("CodObiectProd")->AsLargeInt(), Produs);
    EXPECT_EQ(h->FieldByName("Den_Obiect")->AsString(), "Scaun");
    EXPECT_EQ(h->FieldByName("DataProiect")->EditMask(), "99.99.9999");
    ASSERT_EQ(p->ProiectNod->RecordCount(), 1);
    TDataSet *n = p->ProiectNod;
    EXPECT_EQ(n->FieldByName("NodOriginal")->AsLargeInt(), 0);
    EXPECT_EQ(n->FieldByName("CodObiect")->AsLargeInt(), Produs);
    EXPECT_EQ(n->FieldByName("Denumire")->AsString(), "Scaun");
    EXPECT_EQ(n->FieldByName("DenUM")->AsString(), "buc");
    EXPECT_EQ(n->FieldByName("Decalaj")->AsInteger(), 3);
    EXPECT_EQ(n->FieldByName("Tip")->AsInteger(), 1);
}

// Each case starts from a project that would save and spoils one thing, so the message can come
// from that check alone. The last case shows that the version is demanded of a finished project
// and not of an unfinished one.
TEST_F(Projects, AFinishedProjectNeedsVersionDateProductAndNodes)
{
    struct Caz
    {
        const char *nume;
        std::function<void()> strica;
        const char *mesaj; // empty: saved
    };
    const Caz cazuri[] = {
        {"blank version", [this] { p->Proiect->FieldByName("Versiune")->SetAsString("  "); }, "Descrie versiunea"},
        {"no date", [this] { p->Proiect->FieldByName("DataProiect")->Clear(); }, "Introdu data !"},
        {"no product", [this] { p->Proiect->FieldByName("CodObiectProd")->SetAsLargeInt(0); }, "Introdu articol"},
        {"no nodes",
         [this]
         {
             p->ProiectNod->First();
             p->ProiectNod->Delete();
         },
         "Nu ai introdus reteta."},
        {"unfinished with a blank version",
         [this]
         {
             p->Proiect->FieldByName("Finalizat")->SetAsInteger(0);
             p->Proiect->FieldByName("Versiune")->SetAsString("");
         },
         ""},
    };
    for (const Caz &c : cazuri)
    {
        Nou();
        c.strica();
        EXPECT_EQ(Salveaza(), c.mesaj) << c.nume;
        // A refused project is dropped, so that the next Nou can close the table and begin again.
        if (p->Proiect->NetState() != dsNetBrowse)
            p->Proiect->NetCancel();
    }
    // Four of the five cases are refused, so the one stored row is the unfinished project.
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codobiectprod = " + IntToStr(Produs)), "1");
}

TEST_F(Projects, ABrokenNodeTreeIsRefusedAndItsOrphanDeleted)
{
    Nou();
    const int64_t a = Nod(radacina, 1, Mat1, 0, 1, ".00.01", 3);
    // No node has the key -999, so this one hangs on nothing, while its sibling is a proper child
    // of the root.
    Nod(-999, 2, Mat2, 0, 1, ".00.02", 3);
    // The refused save also changes the tree: it removes the orphan, which takes the three nodes
    // down to two, and leaves Rupt set.
    EXPECT_EQ(Salveaza(), "Tabela ProiectNod este incoerenta !## Nod: Nod.00.02 #");
    EXPECT_EQ(p->ProiectNod->RecordCount(), 2) << "the orphan is gone";
    EXPECT_TRUE(p->Rupt);
    // a circle of parents without levels is found while computing them, without a name
    p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina)));
    p->ProiectNod->Edit();
    // The root now has its own child as parent, so the chain runs root, a, root and no node has
    // parent 0 any more.
    p->ProiectNod->FieldByName("NodOriginal")->SetAsLargeInt(a);
    p->ProiectNod->Post();
    EXPECT_EQ(Salveaza(), "Tabela ProiectNod este incoerenta !## Nod:  #");
    // Both nodes of the circle have an existing parent, so neither counts as an orphan and nothing
    // is deleted.
    EXPECT_EQ(p->ProiectNod->RecordCount(), 2);
    // mended, it saves
    p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina)));
    p->ProiectNod->Edit();
    p->ProiectNod->FieldByName("NodOriginal")->SetAsLargeInt(0);
    p->ProiectNod->Post();
    EXPECT_EQ(Salveaza(), "");
    // Each stored node is shown as its level and its parent's path. The outer join keeps the root,
    // which has no parent row and prints "-".
    EXPECT_EQ(Val("SELECT string_agg(n.nivel || ':' || COALESCE(par.indexparinte, '-'), ',' ORDER BY n.nivel) FROM "
                  "proiectnod n LEFT JOIN proiectnod par ON par.codproiectnod = n.nodoriginal WHERE n.codproiect = " +
                  IntToStr(UltimulProiect())),
              "0:-,1:.00");
}

// The schedule of a new project, as stored: A first (10 minutes: 20 for a lot of 2), B (4) with the previous, C (6)
// after the previous with its child C1 (3), D without recipe; the root lasts 5.
TEST_F(Projects, ANewProjectsScheduleIsPlacedByTheStartRulesAndStored)
{
    struct Caz
    {
        int decalajC;
        const char *incepere; // root, A, B, C, C1
        const char *durata;
    };
    // In the first case A runs 0 to 10, B 0 to 4, and C 4 to 10 with C1 just before it, 1 to 4.
    // The root starts at the latest end, 10, and lasts 5, which makes 15. In the second case A
    // runs 3 to 13 after the shift, so the root starts at 13 and the project lasts 18.
    const Caz cazuri[] = {
        // C after B's end (4): its child moves with it by 1
        {1, "10,0,0,4,1", "15"},
        // C with A: moved back by 3, its child lands at -3, and every start shifts by 3
        {2, "13,3,3,3,0", "18"},
    };
    for (const Caz &c : cazuri)
    {
        Nou();
        Nod(radacina, 1, Mat1, 542202, 3, ".00.01");
        Nod(radacina, 2, Mat2, 542203, 2, ".00.02");
        const int64_t nc = Nod(radacina, 3, Mat1, 542204, c.decalajC, ".00.03");
        Nod(nc, 1, Mat2, 542205, 3, ".00.03.01");
        Nod(radacina, 4, Mat2, 0, 1, ".00.04", 3);
        ASSERT_EQ(Salveaza(), "") << c.decalajC;
        const String cod = IntToStr(UltimulProiect());
        // Sorted by path the starts come out as root, A, B, C, C1. D has no recipe and so no
        // labour line, which is why five values are expected for six nodes.
        EXPECT_EQ(Val("SELECT string_agg(incepere::float8::text, ',' ORDER BY simbol) FROM proiectman WHERE "
                      "codproiect = " +
                      cod),
                  c.incepere)
            << c.decalajC;
        EXPECT_EQ(Val("SELECT durata::float8 FROM proiect WHERE codproiect = " + cod), c.durata) << c.decalajC;
    }
    // the labour lines follow their nodes to the stored keys: order deepest first, duration from the lot
    const String cod = IntToStr(UltimulProiect());
    // The join keeps a line only if its node key, parent and recipe all match the stored node, so
    // a key left from before the save would show as a missing entry. The expected order is 10000
    // for each level above the deepest plus the position: the root gives 20000, C gives 10003 and
    // C1, on the deepest level, gives 1.
    EXPECT_EQ(Val("SELECT string_agg(m.simbol || ':' || m.ordine || ':' || m.durata::float8 || ':' || m.lotoptim::float8, "
                  "',' ORDER BY m.simbol) FROM proiectman m JOIN proiectnod n ON n.codproiectnod = m.codproiectnod AND "
                  "n.nodoriginal IS NOT DISTINCT FROM m.nodoriginal AND n.codreteta = m.codreteta WHERE m.codproiect = " +
                  cod),
              ".00:20000:5:1,.00.01:10001:10:2,.00.02:10002:4:1,.00.03:10003:6:1,.00.03.01:1:3:1");
    EXPECT_EQ(Val("SELECT count(*) FROM proiectnod WHERE codproiect = " + cod), "6");
    // Six nodes less the root, which has no parent to join.
    EXPECT_EQ(Val("SELECT count(*) FROM proiectnod c JOIN proiectnod par ON par.codproiectnod = c.nodoriginal WHERE "
                  "c.codproiect = " +
                  cod),
              "5")
        << "every child points at its parent's stored key";
    // The flag must be down again after the save.
    EXPECT_FALSE(p->SkipManChange);
}

TEST_F(Projects, ARecipeWithoutLotStopsTheFirstSave)
{
    // The lot divides the recipe's time, so a lot of 0 gives no duration for the node's labour
    // line.
    Exec("UPDATE prodcomp SET cant = 0 WHERE codprodcomp = 542202");
    Nou();
    Nod(radacina, 1, Mat1, 542202, 3, ".00.01");
    EXPECT_THROW(p->Proiect->NetPost(), Exception);
    // The flag has to be lowered on the failing path too, and the count below shows that nothing
    // of the project stays stored.
    EXPECT_FALSE(p->SkipManChange);
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codobiectprod = " + IntToStr(Produs)), "0");
}

TEST_F(Projects, TheDurationIsTheLatestEndAndWithoutRootLineGantKeepsIt)
{
    Nou();
    // A labour line is added by hand under the root, which itself has none. That is the situation
    // in which RecalculGant has no root line to take a duration from.
    p->ProiectMan->Append();
    p->ProiectMan->FieldByName("CodProiectNod")->SetAsLargeInt(-50);
    p->ProiectMan->FieldByName("NodOriginal")->SetAsLargeInt(radacina);
    p->ProiectMan->FieldByName("Simbol")->SetAsString(".00.01");
    p->ProiectMan->FieldByName("IndexParinte")->SetAsString(".00.01");
    p->ProiectMan->FieldByName("Incepere")->SetAsFloat(7);
    p->ProiectMan->FieldByName("Durata")->SetAsFloat(4);
    p->ProiectMan->Post();
    p->Proiect->FieldByName("Durata")->SetAsFloat(99);
    p->RecalculGant();
    EXPECT_DOUBLE_EQ(p->Proiect->FieldByName("Durata")->AsFloat(), 99) << "no root line";
    EXPECT_DOUBLE_EQ(p->ProiectMan->FieldByName("Incepere")->AsFloat(), 0) << "a leaf starts at 0";
    // RecalculGant moved the start to 0, so 7 is put back. RecalculDurata then takes the latest
    // end, 7 + 4 = 11, and overwrites the 99.
    p->ProiectMan->Edit();
    p->ProiectMan->FieldByName("Incepere")->SetAsFloat(7);
    p->ProiectMan->Post();
    p->RecalculDurata();
    EXPECT_DOUBLE_EQ(p->Proiect->FieldByName("Durata")->AsFloat(), 11);
}

TEST_F(Projects, ASecondDefaultProjectAsksAndHandsOverTheMark)
{
    Stocat(542301, "implicit = 1");
    struct Caz
    {
        const char *nume;
        // Answers are given to the module's questions in this order: first whether to save as
        // default, then, when the other project is locked, whether to save without the mark.
        std::deque<int32_t> raspunsuri;
        bool blocat;
        const char *implicite; // this project's, the other's; empty: not saved
    };
    const Caz cazuri[] = {
        {"refused", {mrNo}, false, ""},
        {"the other locked, saved without the mark", {mrYes, mrYes}, true, "0,1"},
        {"the other locked, not saved", {mrYes, mrNo}, true, ""},
        {"accepted", {mrYes}, false, "1,0"},
    };
    for (const Caz &c : cazuri)
    {
        TQlvSQLConnection *b = nullptr;
        if (c.blocat)
        {
            // A second session holds the rival's row in an open transaction, so the module cannot
            // take the mark away from it during the save.
            b = NewConnection();
            b->Open();
            b->StartTransaction();
            b->ExecSQL("SELECT 1 FROM proiect WHERE codproiect = 542301 FOR UPDATE");
        }
        Nou();
        p->Proiect->FieldByName("Implicit")->SetAsInteger(1);
        raspunsuri = c.raspunsuri;
        Salveaza();
        // The outcome is read from the state: browse means the record was saved, anything else
        // that it is still being edited.
        EXPECT_EQ(p->Proiect->NetState() == dsNetBrowse, *c.implicite != 0) << c.nume;
        ASSERT_FALSE(mesaje.empty()) << c.nume;
        EXPECT_EQ(mesaje.front(),
                  "Exista alt proiect implicita pentru acelasi articol !##Continui salvarea ca proiect implicit ?")
            << c.nume;
        // The lock must be released before the clean-up below, whose update of 542301 would
        // otherwise wait for this session.
        if (b)
            b->Rollback();
        if (*c.implicite)
        {
            // False sorts before true, so the new project's flag comes first and the rival's
            // second: "1,0" means the mark was handed over.
            EXPECT_EQ(Val("SELECT string_agg(implicit::text, ',' ORDER BY codproiect = 542301) FROM proiect WHERE "
                          "codproiect IN (542301, " +
                          IntToStr(UltimulProiect()) + ")"),
                      c.implicite)
                << c.nume;
            // UltimulProiect asks the proiect table each time, so the header row has to be deleted
            // last; without it the key of its lines and nodes could no longer be found.
            Exec("DELETE FROM proiectman WHERE codproiect = " + IntToStr(UltimulProiect()));
            Exec("DELETE FROM proiectnod WHERE codproiect = " + IntToStr(UltimulProiect()));
            Exec("DELETE FROM proiect WHERE codproiect = " + IntToStr(UltimulProiect()));
            // The accepted case takes the mark from the rival, so it is put back and each case
            // starts with the same rival.
            Exec("UPDATE proiect SET implicit = 1 WHERE codproiect = 542301");
        }
        else
            p->Proiect->NetCancel();
    }
}

TEST_F(Projects, AnInactiveDefaultProjectOfTheProductIsNoRival)
{
    Stocat(542303, "implicit = 1, activ = 0");
    Nou();
    p->Proiect->FieldByName("Implicit")->SetAsInteger(1);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_TRUE(mesaje.empty()) << "no question about another default project";
    // Both projects keep the mark, since an inactive one is neither asked about nor changed.
    EXPECT_EQ(Val("SELECT string_agg(implicit::text, ',' ORDER BY codproiect = 542303) FROM proiect WHERE codproiect "
                  "IN (542303, " +
                  IntToStr(UltimulProiect()) + ")"),
              "1,1");
}

// A new project whose root has no recipe has no root labour line: its duration is still the latest end; a node
// without position is stored at 0.
TEST_F(Projects, ANewProjectWithoutRootRecipeGetsItsDurationAndItsNodesAPosition)
{
    Nou();
    p->ProiectNod->First();
    p->ProiectNod->Edit();
    // Recipe 0 means no recipe, so the root gets no labour line and the duration must come from
    // the child alone.
    p->ProiectNod->FieldByName("CodReteta")->SetAsLargeInt(0);
    p->ProiectNod->Post();
    const int64_t fiu = Nod(radacina, 1, Mat1, 542202, 3, ".00.01");
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(fiu))));
    p->ProiectNod->Edit();
    p->ProiectNod->FieldByName("Pozitie")->Clear();
    p->ProiectNod->Post();
    ASSERT_EQ(Salveaza(), "");
    const String cod = IntToStr(UltimulProiect());
    // A missing duration would show as -1 and so could not be mistaken for a stored number.
    EXPECT_EQ(Val("SELECT COALESCE(durata, -1)::float8 FROM proiect WHERE codproiect = " + cod), "10")
        << "20 minutes for a lot of 2";
    EXPECT_EQ(Val("SELECT string_agg(COALESCE(pozitie::text, '-'), ',' ORDER BY nivel) FROM proiectnod WHERE "
                  "codproiect = " +
                  cod),
              "0,0");
}

TEST_F(Projects, AProjectMeetingTheGenericConditionIsOfferedAsGeneric)
{
    // Recipe 542203 stays not generic, which gives the second case its failing child.
    Exec("UPDATE prodcomp SET generic = 1 WHERE codprodcomp IN (542201, 542202)");
    struct Caz
    {
        const char *nume;
        int64_t retetaFiu;
        bool existaGeneric;
        const char *generic;
        bool cuNepot = true;
    };
    // The cases differ from the first in one point each. The third shows that a generic recipe is
    // not enough: a node with a recipe also needs nodes below it.
    const Caz cazuri[] = {
        {"all recipes generic", 542202, false, "1"},
        {"a child recipe not generic", 542203, false, "0"},
        {"a generic child recipe without nodes below it", 542202, false, "0", false},
        {"the product has a generic project", 542202, true, "0"},
    };
    for (const Caz &c : cazuri)
    {
        // This project stays in place for the checks after the loop and would spoil later cases,
        // so its case comes last.
        if (c.existaGeneric)
            Stocat(542302, "generic = 1");
        Nou();
        const int64_t fiu = Nod(radacina, 1, Mat1, c.retetaFiu, 3, ".00.01");
        if (c.cuNepot)
            Nod(fiu, 1, Mat2, 0, 1, ".00.01.01", 3);
        raspunsuri = {mrYes};
        ASSERT_EQ(Salveaza(), "") << c.nume;
        EXPECT_EQ(Val("SELECT COALESCE(generic, 0) FROM proiect WHERE codproiect = " + IntToStr(UltimulProiect())),
                  c.generic)
            << c.nume;
        // Clears the mark from the projects saved in the loop, because an existing generic project
        // of the product would stop the next case from being offered one. The rival 542302 is left
        // out.
        Exec("UPDATE proiect SET generic = 0 WHERE codproiect <> 542302");
    }
    EXPECT_TRUE(ExistaProiectGeneric(Produs));
    EXPECT_FALSE(ExistaProiectGeneric(Mat1));
}

TEST_F(Projects, TheViewsListWhatEachOffers)
{
    // 0 the empty project; 542311 finished with recipe; 542312 root without any recipe; 542313 unfinished; 542314 hidden;
    // 542315 inactive; 542316 of the generic object; 542317 of another product
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542014, 542001, 'Scaun generic')");
    Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (542191, 542011), (542192, 542012)");
    Exec("INSERT INTO proiect (codproiect, finalizat, activ) VALUES (0, 0, 1)");
    Stocat(542311);
    Stocat(542312, String(), 0);
    Exec("UPDATE proiectnod SET codreteta = NULL WHERE codproiect = 542312");
    Stocat(542313, "finalizat = 0");
    Stocat(542314, "ascuns = 1");
    Stocat(542315, "activ = 0");
    Stocat(542316, String(), 542201, 542014);
    Stocat(542317, String(), 542201, Mat1);
    // ViewMare leaves out the empty project, the one without a root recipe and the hidden one, but
    // keeps the unfinished. ViewMic does the reverse for the first two and the unfinished, and
    // also drops the hidden one.
    EXPECT_EQ(Coduri("ViewMare"), "542311,542313,542315,542316,542317");
    EXPECT_EQ(Coduri("ViewMic"), "0,542311,542312,542315,542316,542317");
    EXPECT_EQ(Coduri("ViewMicA"), "0,542311,542312,542315,542316,542317");
    // With a product set, ViewMic drops 542317, which belongs to another product, and keeps
    // 542316, whose object is the generic one of the same article.
    p->CodObiect = Produs;
    EXPECT_EQ(Coduri("ViewMic"), "0,542311,542312,542315,542316");
    EXPECT_EQ(Coduri("ViewMicA"), "0,542311,542312,542315,542316");
    constante["ProiInactive"] = 2;
    EXPECT_EQ(Coduri("ViewMic"), "0,542311,542312,542316");
    // The constant drops the inactive 542315 here too, but 542317 stays: this view does not narrow
    // by the product.
    EXPECT_EQ(Coduri("ViewMare"), "542311,542313,542316,542317");
    constante.erase("ProiInactive");
    // The constant switches on the filter by subunit, which then depends on the session's current
    // subunit.
    constante["OpRetSubunit"] = 1;
    conn->VS.g_Subunitate = 1;
    EXPECT_EQ(Coduri("ViewMic"), "0,542311,542312,542315,542316") << "subunit 1 adds nothing";
    conn->VS.g_Subunitate = 2;
    EXPECT_EQ(Coduri("ViewMare"), "") << "no root recipe has a section in subunit 2";
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codproiect::text, ',' ORDER BY codproiect) FROM v_lista_proiect WHERE "
                           "codproiect BETWEEN 542311 AND 542314"),
              "542311,542312,542313");
}

// The cases show the precedence: unfinished decides before inactive, inactive before generic, and
// generic before default. Among finished active rows the default flag turns the font white, and a
// row without flags keeps no background.
TEST_F(Projects, TheRowColoursFollowTheFlags)
{
    struct Caz
    {
        int finalizat, inactiv, generic, implicit;
        bool fundal;
        TColor fond, font;
    };
    const Caz cazuri[] = {
        {0, 1, 1, 1, true, clBlack, RGB(192, 192, 192)}, {1, 1, 1, 1, true, clBlack, clWhite},
        {1, 0, 1, 0, true, RGB(129, 172, 177), clBlack}, {1, 0, 1, 1, true, RGB(129, 172, 177), clWhite},
        {1, 0, 0, 1, true, RGB(157, 191, 185), clWhite}, {1, 0, 0, 0, false, clBlack, clBlack},
    };
    // CuloriRand is static and reads the current row of the given table, so a memory table with
    // the four flags is enough and no module is opened.
    TMemTable t;
    for (const char *c : {"Finalizat", "INACTIV", "Generic", "Implicit"})
        t.FieldDefs().Add(c, ftInteger);
    t.CreateDataSet();
    for (const Caz &c : cazuri)
    {
        t.Append();
        t.FieldByName("Finalizat")->SetAsInteger(c.finalizat);
        t.FieldByName("INACTIV")->SetAsInteger(c.inactiv);
        t.FieldByName("Generic")->SetAsInteger(c.generic);
        t.FieldByName("Implicit")->SetAsInteger(c.implicit);
        t.Post();
        const TProiectDB::TCulori r = TProiectDB::CuloriRand(&t);
        EXPECT_EQ(r.Fundal, c.fundal) << c.finalizat << c.inactiv << c.generic << c.implicit;
        // Without a background the colour has no meaning, so it is not compared.
        if (c.fundal)
            EXPECT_EQ(r.Fond, uint32_t(c.fond)) << c.finalizat << c.inactiv << c.generic << c.implicit;
        EXPECT_EQ(r.Font, uint32_t(c.font)) << c.finalizat << c.inactiv << c.generic << c.implicit;
    }
}

TEST_F(Projects, AProjectInUseIsNotDeleted)
{
    // 542322 is the functional project of 542321. The second case puts that key on the offer line,
    // so the refusal has to come from following codutilizare and not from the project's own key.
    Stocat(542321, "codutilizare = 542322");
    Stocat(542322);
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542390, 53)");
    Exec("INSERT INTO oferta (codoferta, tipdoc) VALUES (542390, 17)");
    struct Caz
    {
        const char *nume, *fixture, *mesaj;
    };
    const Caz cazuri[] = {
        {"used by an order line", "INSERT INTO comanda1 (codcomanda1, codcomanda, codproiect) VALUES (542391, 542390, 542321)",
         "Proiectul este folosit intr-o comanda !# Stergere imposibila !"},
        {"its functional project on an offer line", "INSERT INTO oferta1 (codoferta1, codoferta, codobiect, codproiect) VALUES (542392, 542390, 542011, 542322)",
         "Proiectul curent nu se poate sterge #pentru ca este asociat unui proiect functional !``"},
    };
    for (const Caz &c : cazuri)
    {
        Exec(c.fixture);
        Deschide(nullptr, 542321);
        mesaje.clear();
        // The reason is shown through the message handler and the deletion then ends with EAbort,
        // so the text is read from the recorded messages and not from the exception.
        EXPECT_THROW(p->Proiect->NetDelete(), EAbort) << c.nume;
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj) << c.nume;
        EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = 542321"), "1") << c.nume;
        // Both deletes run after each case and one of them finds nothing. Either way the next case
        // has just its own line in the way, and after the loop nothing holds the project.
        Exec("DELETE FROM comanda1 WHERE codcomanda1 = 542391");
        Exec("DELETE FROM oferta1 WHERE codoferta1 = 542392");
    }
    Deschide(nullptr, 542321);
    p->Proiect->NetDelete();
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = 542321"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM proiectnod WHERE codproiect = 542321"), "0");
}

TEST_F(Projects, AStoredProjectIsEditedAndItsDefaultFlagChangedOnlyWhenFree)
{
    Stocat(542331);
    Deschide(nullptr, 542331);
    EXPECT_EQ(p->ProiectNod->RecordCount(), 1);
    EXPECT_EQ(p->Proiect->FieldByName("Den_Obiect")->AsString(), "Scaun");
    p->Proiect->NetEdit();
    p->Proiect->FieldByName("Versiune")->SetAsString("V2");
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT versiune FROM proiect WHERE codproiect = 542331"), "V2");
    EXPECT_EQ(Val("SELECT count(*) FROM proiectman WHERE codproiect = 542331"), "0") << "only a first save fills it";
    // The flag is changed directly by key, without putting the open record in edit.
    EXPECT_TRUE(p->TryToUpdateImplicit(542331, 1));
    EXPECT_EQ(Val("SELECT implicit FROM proiect WHERE codproiect = 542331"), "1");
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->StartTransaction();
    b->ExecSQL("SELECT 1 FROM proiect WHERE codproiect = 542331 FOR UPDATE");
    // While another session holds the row the call reports false and leaves the decision to the
    // caller, instead of raising an error.
    EXPECT_FALSE(p->TryToUpdateImplicit(542331, 0));
    b->Rollback();
}

namespace
{
// Tests the choice of a project for a line. The window for equivalent nodes is replaced by a
// function that records each request, and the user's pick by a callback in Alege, so a test can
// see what was asked, what was chosen and what remained in the line's equivalents.
class ProjectChoice : public Projects
{
protected:
    void SetUp() override
    {
        Projects::SetUp();
        // The hook is shared by the whole program and the replacement captures this fixture, so
        // the old one is kept here and put back in TearDown before the fixture goes.
        oldEchiv = NProiectDB::ArataNodEchiv;
        NProiectDB::ArataNodEchiv = [this](const NProiectDB::TNodEchivCerere &c)
        {
            cereri.push_back(c);
            return errPreluare;
        };
        echiv.FieldDefs().Add("CodProiectNod", ftLargeint);
        echiv.FieldDefs().Add("CodComanda1", ftLargeint);
        echiv.CreateDataSet();
        // One row is there from the start, so that a cleared table can be told from one left
        // alone.
        echiv.AppendRecord({Variant(1LL), Variant(2LL)});
    }
    void TearDown() override
    {
        NProiectDB::ArataNodEchiv = oldEchiv;
        Projects::TearDown();
    }
    // The choice for a line of the product; the chosen project, -1 when none.
    int64_t Alege(bool Unica, bool UseGeneric, int64_t Ales = -1, double Acceptat = 5)
    {
        // The odd start values show whether SelectProiect wrote its results: a recipe of 0
        // afterwards was set by the call and not left over.
        int64_t proiect = 7, reteta = 9;
        alegeri = 0;
        const bool ok = NProiectDB::SelectProiect(
            &echiv, nullptr, 542391, Produs, Acceptat, 0, 0, 0, 0, proiect, reteta, UseGeneric, Unica, false, nullptr,
            [&](TDataSet *, int64_t &x)
            {
                // Counts how often the user is asked. A negative Ales stands for a cancelled
                // choice, while 0 is a real pick, the empty project. The count starts again at
                // each Alege, but cereri grows through the whole test.
                ++alegeri;
                x = Ales;
                return Ales >= 0;
            });
        retetaAleasa = reteta;
        // Since 0 is a valid result, a refused choice is reported as -1.
        return ok ? proiect : -1;
    }
    std::function<bool(const NProiectDB::TNodEchivCerere &)> oldEchiv;
    std::vector<NProiectDB::TNodEchivCerere> cereri;
    bool errPreluare = false;
    TMemTable echiv;
    int alegeri = 0;
    int64_t retetaAleasa = 0;
};
} // namespace

TEST_F(ProjectChoice, ASingleChoiceTakesTheOnlyThenTheDefaultThenTheGenericProject)
{
    struct Caz
    {
        const char *nume, *flaguri1, *flaguri2;
        int64_t asteptat; // the project whose functional project the line gets; -1 none
    };
    // In the last case the second project is unfinished and drops out, so 542341 is taken although
    // it is neither default nor generic.
    const Caz cazuri[] = {
        {"default before generic", "generic = 1", "implicit = 1", 542342},
        {"generic without default", "generic = 1", "implicit = 0", 542341},
        {"neither", "generic = 0", "implicit = 0", -1},
        {"the only one", "generic = 0", "finalizat = 0", 542341},
    };
    Stocat(542341, "codutilizare = 542351");
    Stocat(542342, "codutilizare = 542352");
    for (const Caz &c : cazuri)
    {
        // Resets the flags of both projects, so that a case depends on its own two settings and
        // not on the previous case.
        Exec("UPDATE proiect SET generic = 0, implicit = 0, finalizat = 1 WHERE codproiect IN (542341, 542342)");
        Exec(String("UPDATE proiect SET ") + c.flaguri1 + " WHERE codproiect = 542341");
        Exec(String("UPDATE proiect SET ") + c.flaguri2 + " WHERE codproiect = 542342");
        // Each functional key is the project's key plus 10, so picking 542342 must return 542352.
        EXPECT_EQ(Alege(true, true), c.asteptat < 0 ? -1 : c.asteptat + 10) << c.nume;
        EXPECT_EQ(alegeri, 0) << c.nume;
        EXPECT_EQ(retetaAleasa, 0) << c.nume;
    }
}

TEST_F(ProjectChoice, ALineGetsTheHiddenCopyOfAProjectWithoutFunctionalOne)
{
    // the product a variant of its article's generic object
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542014, 542001, 'Scaun generic')");
    Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (542191, 542011)");
    Stocat(542361);
    // The project has no codutilizare, so the line cannot take a functional project. It gets a new
    // hidden one that keeps the source's key in codproiectorig.
    const int64_t ales = Alege(true, true);
    ASSERT_GT(ales, 0);
    EXPECT_NE(ales, 542361);
    EXPECT_EQ(Val("SELECT ascuns || ':' || codproiectorig FROM proiect WHERE codproiect = " + IntToStr(ales)),
              "1:542361");
    // the product is not its article's generic object: its equivalents are offered, without changes
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_TRUE(cereri[0].SkipModificari);
    EXPECT_EQ(cereri[0].CodProiect, ales);
    EXPECT_EQ(cereri[0].CodComanda1, 542391);
}

TEST_F(ProjectChoice, AChoiceByTheUserAndWhatItLeaves)
{
    Stocat(542371, "codutilizare = 542371");
    Stocat(542372, "codutilizare = 542371");
    // refused quantity: nothing asked
    EXPECT_EQ(Alege(false, true, 542371, 0), -1);
    EXPECT_EQ(alegeri, 0);
    // cancelled
    EXPECT_EQ(Alege(false, true, -1), -1);
    EXPECT_EQ(alegeri, 1);
    // picked with generic projects allowed: the functional project, its equivalents opened to change
    EXPECT_EQ(Alege(false, true, 542372), 542371);
    EXPECT_EQ(retetaAleasa, 0);
    // A single request so far shows that the refused and the cancelled choice opened no
    // equivalents.
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_FALSE(cereri[0].SkipModificari);
    // without generic projects and "RetPrjModif" 1: the picked project itself and its root recipe
    constante["RetPrjModif"] = 1;
    EXPECT_EQ(Alege(false, false, 542372), 542372);
    EXPECT_EQ(retetaAleasa, 542201);
    // Taking the picked project itself opens no equivalents, so the count stays at one.
    EXPECT_EQ(cereri.size(), 1u);
    // the empty project clears the line's equivalents
    Exec("INSERT INTO proiect (codproiect, finalizat, activ) VALUES (0, 0, 1)");
    EXPECT_EQ(Alege(false, false, 0), 0);
    EXPECT_TRUE(echiv.IsEmpty());
    // an inconsistent take-over drops the project and the equivalents
    echiv.AppendRecord({Variant(1LL), Variant(2LL)});
    errPreluare = true;
    // The call still counts as a choice, so the result is 0, the empty project, and not -1.
    EXPECT_EQ(Alege(false, true, 542372), 0);
    EXPECT_TRUE(echiv.IsEmpty());
    // one project and no generic ones: nothing to choose
    Exec("DELETE FROM proiect WHERE codproiect IN (0, 542372)");
    // The callback would have picked 542371, so -1 together with a count of 0 shows that the
    // question was not asked at all.
    EXPECT_EQ(Alege(false, false, 542371), -1);
    EXPECT_EQ(alegeri, 0);
}

TEST_F(Projects, AProjectEditedInOneSessionIsNotEditedInAnother)
{
    Stocat(542381);
    Deschide(nullptr, 542381);
    // The edit stays open through the rest of the test, which is what the second session must run
    // into.
    p->Proiect->NetEdit();
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_UserID = 1;
    // The main connection is switched to the second session while its module opens and tries to
    // edit, and given back before the first module is used again.
    Qlv32_MainSQLConnection = b;
    TProiectDB *pb = Proiecte(b);
    BrowseList listaB(b, "SELECT codproiect FROM proiect ORDER BY codproiect", "PKG_PROIECT");
    ASSERT_TRUE(listaB.Go(542381));
    pb->Proiect->SetCurrentView(&listaB);
    pb->Proiect->Open();
    EXPECT_ANY_THROW(pb->Proiect->NetEdit());
    EXPECT_NE(pb->Proiect->NetState(), dsNetEdit);
    // The list is local to the test while the module lives until TearDown, so the view has to be
    // detached before the list goes out of scope.
    pb->Proiect->SetCurrentView(nullptr);
    Qlv32_MainSQLConnection = conn;
    p->Proiect->NetCancel();
}
