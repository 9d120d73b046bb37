// Saving and deleting recipes against the sandbox: the checks of the lines, the automatic default and generic marks,
// the protection of recipes used by projects, the hand-over of the default mark, and two sessions on one recipe.
#include "tests/production/RecipeFixture.h"

#include "production/data/NProiectDB.h"

#include "platform/db/MemTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace
{
// Saves, deletes and looks up recipes, then compares the text a save ended with, the messages
// shown and the rows stored. A test either makes a new recipe in the module's working tables or
// inserts one as rows and opens it for editing, changes it through those tables and saves. An
// empty text from Salveaza means that the recipe was stored. Settings in constante and answers in
// raspunsuri must be in place before the save that uses them. A refused recipe stays open in the
// module, so loops cancel it before the next case.
class RecipeSave : public RecipeFixture
{
protected:
    // A recipe every check accepts: one section with its unit, one material line.
    void Valida(double lot = 1)
    {
        Noua(lot);
        PrimaSectiune();
        Material(Mat1, 2, 5);
    }
    // A stored recipe of the product with one section, a material of kind 3 and one of kind 2 (codes Cod*10+2 and
    // Cod*10+3, numbered 1 and 2) and one operation (Cod*10+4), of duration 10.
    void Stocata(int64_t Cod, const String &Alte = String())
    {
        // Alte carries further assignments, such as "implicit = 1", joined after the duration.
        // When it is empty no comma may be left behind.
        Reteta(Cod, Alte.isEmpty() ? String("durata = 10") : "durata = 10, " + Alte);
        // Recipe 542241 gets section 5422411, materials 5422412 and 5422413 and operation 5422414.
        // The extra digit keeps the lines of different recipes apart, and tests name these codes
        // directly.
        const String c = IntToStr(Cod), g = IntToStr(Cod * 10 + 1);
        Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (" + g + ", " + c +
             ", 542021, 1)");
        // codmat repeats codprodmat, the same relation the save gives to the lines of a new
        // recipe.
        Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, tip, indexlocal, "
             "codprodgest) VALUES (" +
             IntToStr(Cod * 10 + 2) + ", " + IntToStr(Cod * 10 + 2) + ", " + c + ", 542012, 1, 1, 3, 1, " + g +
             "), (" + IntToStr(Cod * 10 + 3) + ", " + IntToStr(Cod * 10 + 3) + ", " + c + ", 542013, 1, 1, 2, 2, " +
             g + ")");
        Exec("INSERT INTO prodman (codman, codprodcomp, nrop, codop, codloc, codtarif, tu, bps, codprodgest, "
             "indexlocal) VALUES (" +
             IntToStr(Cod * 10 + 4) + ", " + c + ", 1, 1, 1, 1, 10, 1, " + g + ", 1)");
    }
    // The current row of Tbl changed in one field.
    void Schimba(TDataSet *Tbl, const char *Camp, double Valoare)
    {
        // Works on whatever row is current, so the caller must move to the right one first, with
        // La for example. Whole numbers such as codes and kinds pass through the double as well.
        Tbl->Edit();
        Tbl->FieldByName(Camp)->SetAsFloat(Valoare);
        Tbl->Post();
    }
    void La(TDataSet *Tbl, int64_t Cod)
    {
        // The search goes by the table's first field, so it needs that field to be the code looked
        // for.
        ASSERT_TRUE(Tbl->Locate(Tbl->Fields(0)->FieldName(), Variant(static_cast<long long>(Cod)), {}));
    }
    int64_t UltimaReteta()
    {
        // The highest code is taken as the recipe saved last. Without any recipe the answer is 0,
        // which callers can tell from a real code.
        return Val("SELECT COALESCE(max(codprodcomp), 0) FROM prodcomp WHERE codobiect = " + IntToStr(Produs))
            .toLongLong();
    }
};
} // namespace

TEST_F(RecipeSave, AFirstRecipeIsSavedAsDefaultAndGenericWithOneMessageEach)
{
    Valida();
    Material(Mat2, 4, 0.5);
    ASSERT_EQ(Salveaza(), "");
    const int64_t cod = UltimaReteta();
    ASSERT_GT(cod, 0);
    // The test sets neither mark, so both come from the save itself.
    EXPECT_EQ(Val("SELECT implicit || ',' || generic FROM prodcomp WHERE codprodcomp = " + IntToStr(cod)), "1,1");
    // The messages are counted, not just searched for, because a second showing would be an error
    // too.
    int generic = 0, implicit = 0;
    for (const String &s : mesaje)
    {
        // Only the beginning is compared, since this message goes on with advice about choosing
        // another recipe.
        generic += s.startsWith("Retea indeplineste conditia de generica") ? 1 : 0;
        implicit += s == "Reteta curenta va fi bifata automat ca implicita !" ? 1 : 0;
    }
    EXPECT_EQ(generic, 1);
    EXPECT_EQ(implicit, 1);
    // the lines are stored under the recipe, each material under its section, numbered as made
    EXPECT_EQ(Val("SELECT string_agg(m.codobiect || ':' || m.indexlocal, ',' ORDER BY m.indexlocal) FROM prodmat m "
                  "JOIN prodgest g ON g.codprodgest = m.codprodgest AND g.codprodcomp = m.codprodcomp WHERE "
                  "m.codprodcomp = " +
                  IntToStr(cod)),
              "542012:1,542013:2");
    // Both lines must carry their own key in codmat, hence the count of 2.
    EXPECT_EQ(Val("SELECT count(*) FROM prodmat WHERE codmat = codprodmat AND codprodcomp = " + IntToStr(cod)), "2");
}

TEST_F(RecipeSave, AComponentWithoutGenericRecipeKeepsTheRecipeNotGeneric)
{
    Valida();
    // The last argument makes the line complex (kind 1), and Mat2 has no generic recipe. That
    // blocks the generic mark but not the default one, so the stored pair is "1,0".
    Material(Mat2, 1, 1, 1);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT implicit || ',' || COALESCE(generic, 0) FROM prodcomp WHERE codprodcomp = " +
                  IntToStr(UltimaReteta())),
              "1,0");
}

TEST_F(RecipeSave, TheLineChecksRefuseTheirFaults)
{
    // Each case starts from a recipe that passes, and strica brings in one change, so the message
    // can come from that change alone. Cases with an empty message mark the nearest state that is
    // still accepted.
    struct Caz
    {
        const char *nume;
        std::function<void()> strica;
        const char *mesaj; // empty: saved
    };
    // The equivalent belongs to the current material line. With altaLinie a new material is added
    // first, and the equivalent hangs on that one.
    const auto echiv = [this](int ordine, bool altaLinie)
    {
        if (altaLinie)
            Material(Mat2, 1, 1);
        m->ProdMatEchiv->Append();
        m->ProdMatEchiv->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
        m->ProdMatEchiv->FieldByName("Paritate")->SetAsFloat(1);
        m->ProdMatEchiv->FieldByName("Ordine")->SetAsInteger(ordine);
        m->ProdMatEchiv->Post();
    };
    // Changes the current material line, which is the one added last.
    const auto consum = [this](double c)
    {
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("Consum")->SetAsFloat(c);
        m->ProdMat->Post();
    };
    // The header is already being edited after Valida, so its fields are set without Edit or Post.
    const auto antet = [this](const char *Camp, int Valoare) { m->ProdComp->FieldByName(Camp)->SetAsInteger(Valoare); };
    const Caz cazuri[] = {
        {"one section without estimated time", [] {}, ""},
        {"two sections without estimated time",
         [this]
         {
             // Neither section has an estimated time. One such section is accepted, as the first
             // case shows, and the second one brings the refusal.
             Sectiune();
         },
         "Prea multe gestiuni cu timp estimat 0(zero)!"},
        {"a section without unit",
         [this]
         {
             m->ProdGest->First();
             m->ProdGest->Edit();
             // Code 0 stands for no unit, and with a single section this leaves the recipe without
             // any place of execution.
             m->ProdGest->FieldByName("CodGest")->SetAsLargeInt(0);
             m->ProdGest->Post();
         },
         "Selecteaza cel putin o sectie de executie !"},
        {"a section without unit beside one being added",
         [this]
         {
             m->ProdGest->First();
             m->ProdGest->Edit();
             m->ProdGest->FieldByName("CodGest")->SetAsLargeInt(0);
             m->ProdGest->Post();
             // This section is left unposted on purpose. It has a unit, so the recipe is no longer
             // without one, and the message is about the undefined section beside it.
             m->ProdGest->Append();
             m->ProdGest->FieldByName("CodGest")->SetAsLargeInt(Sectie);
         },
         "Exista sectii nedefinte !"},
        {"one priority twice on one material",
         [&]
         {
             // Priorities must differ within one material. The next case uses the same priority on
             // two materials and is saved.
             echiv(1, false);
             echiv(1, false);
         },
         "Exista duplicate in prioritatile echivalentelor !"},
        {"one priority on two materials",
         [&]
         {
             echiv(1, false);
             echiv(1, true);
         },
         ""},
        {"two optimum consumptions",
         [&]
         {
             // Any two lines with an optimum consumption are refused, even with different values
             // such as 1 and 2.
             consum(1);
             Material(Mat2, 1, 1);
             consum(2);
         },
         "Exista mai multe materiale definite cu consum optim !"},
        {"a negative optimum consumption", [&] { consum(-1); }, "Consum optim invalid !"},
        {"a material without quantity",
         [&]
         {
             m->ProdMat->Edit();
             m->ProdMat->FieldByName("Cant")->SetAsFloat(0);
             m->ProdMat->Post();
         },
         "Exista inregistrari de materiale cu cantitati neintroduse !"},
        {"the product consumed as a complex line", [this] { Material(Produs, 1, 1, 1); },
         "Produsul retetei nu poate fi si articol consumat de tip complex !"},
        {"a generic recipe", [&] { antet("Generic", 1); }, ""},
        {"a generic recipe inactive", [&] { antet("Generic", 1); antet("Inactiv", 1); }, "Reteta generica Inactiva !"},
        {"a generic recipe not operated", [&] { antet("Generic", 1); antet("Operat", 0); },
         "Reteta generica neoperata !"},
        {"a generic recipe informative", [&] { antet("Generic", 1); antet("Invizibila", 1); },
         "Reteta generica informativa !"},
    };
    // Switches on the check of sections without estimated time, which the first two cases need. It
    // stays on for the others, whose single section passes it.
    constante["AlertaTimpEst"] = 1;
    for (const Caz &c : cazuri)
    {
        Valida();
        c.strica();
        const String r = Salveaza();
        EXPECT_EQ(r, String(c.mesaj)) << c.nume;
        // A saved recipe is already back in browse state, and a refused one is still open and has
        // to be dropped before Valida makes the next.
        if (m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
    }
}

TEST_F(RecipeSave, AShortUnitTimeFailsUnlessTheMarkerFileIsThere)
{
    const char *avertizare = "Timp unitar mai mic de 1 secunda !#Recomandam unificarea operatiilor scurte de pe acelasi "
                             "loc de munca...";
    for (const bool fisier : {false, true})
    {
        fisiere.clear();
        // The name in this set stands for the marker file being present, and no real file is made.
        if (fisier)
            fisiere.insert("SkipTU.dat");
        Valida();
        // 0.01 minutes are 0.6 seconds, below the limit of 1 second.
        Operatie(0.01);
        m->RecalculGant();
        const String r = Salveaza();
        // The warning is expected in both rounds. The marker file does not silence it but decides
        // whether the save goes on afterwards.
        EXPECT_NE(std::find(mesaje.begin(), mesaje.end(), String(avertizare)), mesaje.end()) << fisier;
        EXPECT_EQ(m->ProdComp->NetState() == dsNetBrowse, fisier) << r.toStdString();
        if (m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
    }
}

TEST_F(RecipeSave, ALotChangedUnderProjectNodesIsRefusedBeforeAnyQuestion)
{
    constante["RetPrjModif"] = 1;
    Reteta(542201, "implicit = 1");
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (5422011, 542201, 542021, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, pret, tip, indexlocal, codprodgest) VALUES "
         "(5422012, 542201, 542012, 1, 1, 3, 1, 5422011)");
    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542301, 1)");
    // nodoriginal 0 makes this the project's root, standing on the recipe about to be changed.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542311, 542301, 542011, 0, 542201, 1)");
    Editeaza(542201);
    m->ProdComp->FieldByName("Cant")->SetAsFloat(3);
    // A changed material would by itself raise the question about the projects. Adding one beside
    // the new lot proves that the refusal of the lot comes first.
    Material(Mat2, 1, 1);
    EXPECT_EQ(Salveaza(), "Nu poti modifica produsul/lotul optim !##Exista proiecte asociate!``");
    EXPECT_EQ(mesaje.size(), 1u) << "no question came before the refusal";
    EXPECT_EQ(Val("SELECT cant FROM prodcomp WHERE codprodcomp = 542201"), "1");
}

// Under "RetPrjModif" 1 a lot changed on a recipe no project node uses is no refusal: the projects are asked about.
TEST_F(RecipeSave, ALotChangedOutsideProjectsAsksAboutTheProjectsAndIsSaved)
{
    constante["RetPrjModif"] = 1;
    Reteta(542211);
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (5422111, 542211, 542021, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, tip, indexlocal, codprodgest) "
         "VALUES (5422112, 5422112, 542211, 542012, 1, 1, 3, 1, 5422111)");
    Editeaza(542211);
    // The lot is the only change and the material line stays as stored, yet the question about the
    // projects is still expected.
    m->ProdComp->FieldByName("Cant")->SetAsFloat(3);
    // The question is answered with yes, so the save goes on and the new lot of 3 is stored.
    raspunsuri = {mrYes};
    ASSERT_EQ(Salveaza(), "");
    EXPECT_NE(std::find(mesaje.begin(), mesaje.end(),
                        "Modificarea materialelor implica#modificarea proiectelor nefunctionale care contin reteta## "
                        "Continui ?"),
              mesaje.end());
    EXPECT_EQ(Val("SELECT cant::float8 FROM prodcomp WHERE codprodcomp = 542211"), "3");
}

TEST_F(RecipeSave, ANewGenericRecipeTakesTheMarkOrIsSavedWithoutIt)
{
    // This recipe holds the product's generic mark at the start of every case, and the new recipe
    // claims it.
    Reteta(542221, "generic = 1");
    struct Caz
    {
        const char *nume;
        std::deque<int32_t> raspunsuri;
        bool blocat;
        const char *generice; // the new recipe's, the other's; empty: not saved
    };
    const Caz cazuri[] = {
        {"the other free", {}, false, "1,0"},
        {"the other locked, saved without the mark", {mrYes}, true, "0,1"},
        {"the other locked, not saved", {mrNo}, true, ""},
    };
    for (const Caz &c : cazuri)
    {
        TQlvSQLConnection *b = nullptr;
        if (c.blocat)
        {
            b = NewConnection();
            b->Open();
            b->StartTransaction();
            // The row lock held by the second session keeps the save from taking the mark off this
            // recipe, which leads to the question whether to save without it.
            b->ExecSQL("SELECT 1 FROM prodcomp WHERE codprodcomp = 542221 FOR UPDATE");
        }
        Valida();
        m->ProdComp->FieldByName("Generic")->SetAsInteger(1);
        raspunsuri = c.raspunsuri;
        const String r = Salveaza();
        // The lock must go before the clean-up below, whose UPDATE of the same row would otherwise
        // wait for it.
        if (b)
            b->Rollback();
        EXPECT_EQ(std::find(mesaje.begin(), mesaje.end(),
                            "Reteta generica anterioara nu poate fi editata##Salvez reteta actuala ca negenerica ?") !=
                      mesaje.end(),
                  c.blocat)
            << c.nume;
        // An empty expectation means that the answer was no. Nothing was stored, so there is
        // nothing to compare or remove, only the open recipe to cancel.
        if (!*c.generice)
        {
            EXPECT_NE(r, "") << c.nume;
            m->ProdComp->NetCancel();
            continue;
        }
        ASSERT_EQ(r, "") << c.nume;
        const String nou = Val("SELECT max(codprodcomp) FROM prodcomp WHERE codprodcomp <> 542221 AND codobiect = " +
                               IntToStr(Produs));
        // The ordering condition is false for the new recipe and false sorts first, so the new
        // recipe's mark comes before that of 542221, as in "1,0".
        EXPECT_EQ(Val("SELECT string_agg(COALESCE(generic, 0)::text, ',' ORDER BY codprodcomp = 542221) FROM prodcomp "
                      "WHERE codprodcomp IN (542221, " +
                      nou + ")"),
                  c.generice)
            << c.nume;
        // Materials and sections go before the recipe they belong to. The new recipe has to be
        // removed, or the next case would find a second recipe beside 542221.
        Exec("DELETE FROM prodmat WHERE codprodcomp = " + nou);
        Exec("DELETE FROM prodgest WHERE codprodcomp = " + nou);
        Exec("DELETE FROM prodcomp WHERE codprodcomp = " + nou);
        // A case that passed the mark on took it from this recipe, and the next case needs it
        // back.
        Exec("UPDATE prodcomp SET generic = 1 WHERE codprodcomp = 542221");
    }
}

TEST_F(RecipeSave, ARecipeInAProjectOrAnOrderIsNotDeleted)
{
    Reteta(542401);
    Reteta(542402);
    // Recipe 542401 is used by a project node alone and 542402 by an order line alone, so each
    // refusal has one possible cause.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542411, 542301, 542011, 0, 542401, 1)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542420, 53)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codreteta) VALUES (542421, 542420, 542011, 542402)");
    struct Caz
    {
        int64_t cod;
        const char *mesaj;
    };
    for (const Caz &c : {Caz{542401, "Reteta face parte dintr-un proiect complex !# Stergere imposibila !"},
                         Caz{542402, "Reteta este selectata intr-o comanda !# Stergere imposibila !"}})
    {
        ASSERT_TRUE(Deschide(nullptr, c.cod));
        // Cleared after opening, so the last message below can only come from the deletion.
        mesaje.clear();
        try
        {
            // The refusal may leave through EAbort, which is caught so that the message and the
            // surviving row can still be checked.
            m->ProdComp->NetDelete();
        }
        catch (const EAbort &)
        {
            // the refusal ends the deletion
        }
        ASSERT_FALSE(mesaje.empty()) << c.cod;
        EXPECT_EQ(mesaje.back(), String(c.mesaj));
        EXPECT_EQ(Val("SELECT count(*) FROM prodcomp WHERE codprodcomp = " + IntToStr(c.cod)), "1");
    }
}

TEST_F(RecipeSave, DeletingTheDefaultPassesTheMarkToTheNewestOther)
{
    // Once 542501 is gone, 542503 of 5 March is newer than 542502 of 1 March. Recipe 542504 is
    // newer still but has type 2, so it must not receive the mark.
    Reteta(542501, "implicit = 1, data = DATE '2024-03-10'");
    Reteta(542502, "data = DATE '2024-03-01'");
    Reteta(542503, "data = DATE '2024-03-05'");
    Reteta(542504, "data = DATE '2024-03-20', tipreteta = 2");
    ASSERT_TRUE(Deschide(nullptr, 542501));
    m->ProdComp->NetDelete();
    EXPECT_EQ(Val("SELECT count(*) FROM prodcomp WHERE codprodcomp = 542501"), "0");
    EXPECT_EQ(Val("SELECT string_agg(codprodcomp::text, ',' ORDER BY codprodcomp) FROM prodcomp WHERE implicit = 1 "
                  "AND codobiect = 542011"),
              "542503");
}

TEST_F(RecipeSave, OfTwoDefaultsTheLaterIsFoundNeverTheExcluded)
{
    // 542602 is the latest default that counts, since 542603 is later but cancelled. With 542602
    // excluded the answer falls back to 542601, and for type 2 there is none, hence 0.
    Reteta(542601, "implicit = 1, data = DATE '2024-01-01'");
    Reteta(542602, "implicit = 1, data = DATE '2024-02-01'");
    Reteta(542603, "implicit = 1, data = DATE '2024-03-01', anulat = 1");
    Reteta(542604, "generic = 1, data = DATE '2024-01-01'");
    EXPECT_EQ(NProdCompDB::GetRetetaImplicita(Produs, 1, 0), 542602);
    EXPECT_EQ(NProdCompDB::GetRetetaImplicita(Produs, 1, 542602), 542601);
    EXPECT_EQ(NProdCompDB::GetRetetaImplicita(Produs, 2, 0), 0);
    EXPECT_EQ(NProdCompDB::GetRetetaGenerica(Produs, 1, 542604), 0) << "the only generic, excluded";
    EXPECT_EQ(NProdCompDB::GetRetetaGenerica(Produs, 1, 0), 542604);
}

TEST_F(RecipeSave, ASecondSessionCannotEditARecipeBeingEdited)
{
    Reteta(542701);
    Editeaza(542701);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_UserID = 1;
    // The second module is made and used with its own session as the main connection. The first
    // one is put back below before m is used again.
    Qlv32_MainSQLConnection = b;
    TProdCompDB *mb = Modul(b);
    BrowseList listB(b, "SELECT codprodcomp FROM prodcomp ORDER BY codprodcomp", "PKG_PRODCOMP");
    ASSERT_TRUE(listB.Go(542701));
    mb->ProdComp->SetCurrentView(&listB);
    mb->ProdComp->Open();
    // The first session still has the recipe in edit, so the second must fail here and must not
    // enter the edit state.
    EXPECT_ANY_THROW(mb->ProdComp->NetEdit());
    EXPECT_NE(mb->ProdComp->NetState(), dsNetEdit);
    // listB is a local object, so the module has to let go of it before the test ends and destroys
    // it.
    mb->ProdComp->SetCurrentView(nullptr);
    Qlv32_MainSQLConnection = conn;
    m->ProdComp->NetCancel();
}

TEST_F(RecipeSave, ProjectFlagsWrittenForARecipeStayWhenTheCallerRollsBack)
{
    Reteta(542801);
    // The three projects differ in their tie to the recipe: 542811 has its root on it, 542812 a
    // node that is not a root, and 542813 no node at this point.
    Exec("INSERT INTO proiect (codproiect, activ, generic) VALUES (542811, 1, 1), (542812, 1, 0), (542813, 1, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542821, 542811, 542011, 0, 542801, 1), (542822, 542812, 542011, 7, 542801, 1)");
    conn->StartTransaction();
    // This change shares the caller's transaction. Its return to "R542801" proves that the
    // rollback took effect, while the project flags are expected to stay.
    conn->ExecSQL("UPDATE prodcomp SET obs = 'X' WHERE codprodcomp = 542801");
    NProiectDB::SetActivPeProiecte(542801, 0);
    NProiectDB::ResetGenericProiecte(542801);
    conn->Rollback();
    // Each entry shows activ and then generic. 542812 went inactive through a node below the root,
    // so the active flag follows any node on the recipe, and 542813 keeps both flags.
    EXPECT_EQ(Val("SELECT string_agg(codproiect || ':' || activ || generic, ',' ORDER BY codproiect) FROM proiect "
                  "WHERE codproiect BETWEEN 542811 AND 542813"),
              "542811:00,542812:00,542813:11");
    EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = 542801"), "R542801");
    // a project is generic again through its root, and only when one root is on the recipe
    NProiectDB::SetGenericPrj(542801);
    EXPECT_EQ(Val("SELECT generic FROM proiect WHERE codproiect = 542811"), "1");
    // Now two projects, 542811 and 542813, have a root on the recipe, so the choice is no longer
    // clear.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542823, 542813, 542011, 0, 542801, 1)");
    // All flags are cleared first, so a sum of 0 means that the call marked neither candidate.
    Exec("UPDATE proiect SET generic = 0");
    NProiectDB::SetGenericPrj(542801);
    EXPECT_EQ(Val("SELECT sum(generic) FROM proiect WHERE codproiect BETWEEN 542811 AND 542813"), "0");
}

TEST_F(RecipeSave, AProjectIsSimpleWithExactlyOneRecipeNode)
{
    // The first project gets a root without recipe (code 0), the second one recipe node and the
    // third two, so zero and two are both tested against exactly one.
    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542901, 1), (542902, 1), (542903, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542911, 542901, 542011, 0, 0, 1), (542912, 542902, 542011, 0, 542701, 1), "
         "(542913, 542903, 542011, 0, 542701, 1), (542914, 542903, 542012, 542913, 542702, 1)");
    EXPECT_FALSE(NProiectDB::ProiectSimplu(542901));
    EXPECT_TRUE(NProiectDB::ProiectSimplu(542902));
    EXPECT_FALSE(NProiectDB::ProiectSimplu(542903));
    // The project has recipes on two nodes, and the one on its root is answered, not the 542702 of
    // the node below.
    EXPECT_EQ(NProiectDB::GetCodRetetaDinProiect(542903), 542701);
    EXPECT_EQ(NProiectDB::GetCodRetetaDinProiect(0), 0);
}

TEST_F(RecipeSave, TheNeedIsWrittenWithADecimalPoint)
{
    EXPECT_TRUE(NProiectDB::SetNecesarOnServer(2.5));
    EXPECT_EQ(m->sNecesar, "2.5");
    // A value that is not a number is refused, and the need written before stays as it was.
    EXPECT_FALSE(NProiectDB::SetNecesarOnServer(std::nan("")));
    EXPECT_EQ(m->sNecesar, "2.5");
}

// The browse list reaches a recipe before the module reads it: a recipe edited after another is checked as itself.
TEST_F(RecipeSave, ARecipeEditedAfterAnotherIsCheckedAsItself)
{
    // Both recipes have the same kind of lines, but only the first will stand in a project. A
    // check that mixed them up would therefore treat the second as used.
    Stocata(542231);
    Stocata(542232);
    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542301, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542311, 542301, 542011, 0, 542231, 1)");
    Editeaza(542231);
    m->ProdComp->FieldByName("Obs")->SetAsString("X");
    ASSERT_EQ(Salveaza(), "");
    Editeaza(542232);
    // The detail rows must already be those of the second recipe before anything is changed.
    EXPECT_EQ(m->ProdMat->FieldByName("CodProdComp")->AsLargeInt(), 542232);
    m->ProdComp->FieldByName("Cant")->SetAsFloat(3);
    EXPECT_EQ(Salveaza(), "");
    // Val gives the first row in text order, here lot 1 with remark X. It shows that the first
    // recipe kept its lot when the second one's was changed.
    EXPECT_EQ(Val("SELECT cant::float8 || obs FROM prodcomp WHERE codprodcomp IN (542231, 542232) ORDER BY 1"),
              "1X");
    EXPECT_EQ(Val("SELECT cant::float8 FROM prodcomp WHERE codprodcomp = 542232"), "3");
}

// Under "RetPrjModif" 1 a stored recipe whose materials changed asks about its projects before the save; what the
// check compares is the line's article, number, quantity and whether it is complex (kind 1 or 2).
TEST_F(RecipeSave, ChangedMaterialsOfAStoredRecipeAskAboutItsProjects)
{
    const char *intrebare =
        "Modificarea materialelor implica#modificarea proiectelor nefunctionale care contin reteta## Continui ?";
    struct Caz
    {
        const char *nume;
        std::function<void()> schimba;
        bool intreaba;
    };
    // Stocata gives the first of these lines kind 3, which is simple, and the second kind 2, which
    // is complex.
    const int64_t R = 542241, Simplu = R * 10 + 2, Complex = R * 10 + 3;
    // A kind changed from 3 to 4 stays simple and one from 2 to 1 stays complex, so neither raises
    // the question. Crossing between the groups does, in both directions. A price is not compared
    // at all.
    const Caz cazuri[] = {
        {"only the remark", [] {}, false},
        {"a quantity", [&] { La(m->ProdMat, Simplu); Schimba(m->ProdMat, "Cant", 2); }, true},
        {"a price", [&] { La(m->ProdMat, Simplu); Schimba(m->ProdMat, "Pret", 7); }, false},
        {"an article", [&] { La(m->ProdMat, Simplu); Schimba(m->ProdMat, "CodObiect", double(Produs + 100)); }, true},
        {"a simple line made complex", [&] { La(m->ProdMat, Simplu); Schimba(m->ProdMat, "Tip", 1); }, true},
        {"a simple line of another simple kind", [&] { La(m->ProdMat, Simplu); Schimba(m->ProdMat, "Tip", 4); },
         false},
        {"a complex line of the other complex kind", [&] { La(m->ProdMat, Complex); Schimba(m->ProdMat, "Tip", 1); },
         false},
        {"a complex line made simple", [&] { La(m->ProdMat, Complex); Schimba(m->ProdMat, "Tip", 3); }, true},
        {"a line added", [&] { Material(Mat1, 1, 1); }, true},
    };
    // The article case changes the line to Produs + 100, which is 542111, so that object has to
    // exist.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542111, 542003, 'Surub 2')");
    constante["RetPrjModif"] = 1;
    Stocata(R);
    for (const Caz &c : cazuri)
    {
        Editeaza(R);
        // The remark carries the name of the case, so the stored remark tells later whether this
        // very save went through.
        m->ProdComp->FieldByName("Obs")->SetAsString(c.nume);
        c.schimba();
        // The answer no turns the question into a refusal, and Salveaza then returns its text. In
        // the cases without a question the answer is not used.
        raspunsuri = {mrNo};
        const String r = Salveaza();
        EXPECT_EQ(r, c.intreaba ? String(intrebare) : String()) << c.nume;
        EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = 542241") == c.nume, !c.intreaba) << c.nume;
        if (m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
        // Accepted cases did store their price or kind, so both lines are set back to what Stocata
        // wrote. The next case must differ from that state by its own change alone.
        Exec("UPDATE prodmat SET cant = 1, pret = 1, codobiect = CASE codprodmat WHEN 5422412 THEN 542012 ELSE 542013 "
             "END, tip = CASE codprodmat WHEN 5422412 THEN 3 ELSE 2 END WHERE codprodcomp = 542241");
    }
}

// A recipe on a launched order's project keeps its operations, unless "CanModifyMan" is 1; what the check compares
// is each operation's kind, work place and difficulty, and their number.
TEST_F(RecipeSave, ChangedOperationsOfARecipeInAFunctionalProjectAreRefused)
{
    const char *refuz = "Reteta implicata in proiecte functionale !##Modificare imposibila !";
    struct Caz
    {
        const char *nume;
        const char *camp; // nullptr: an operation added
        double valoare;
        int64_t canModifyMan;
        bool refuzat;
    };
    // A new unit time is accepted, as it is not among the compared values. The last case repeats
    // the changed operation with "CanModifyMan" at 1, where it passes.
    const Caz cazuri[] = {
        {"its unit time", "TU", 12, 0, false},     {"its operation", "CodOp", 2, 0, true},
        {"its work place", "CodLoc", 2, 0, true},  {"its difficulty", "CodTarif", 2, 0, true},
        {"an operation added", nullptr, 0, 0, true}, {"its operation, allowed", "CodOp", 2, 1, false},
    };
    const int64_t R = 542251;
    Stocata(R);
    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542351, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542361, 542351, 542011, 0, 542251, 1)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542370, 53)");
    // culansare 1 marks the order line as launched, and this is what makes its project a
    // functional one.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codproiect, culansare) VALUES (542371, 542370, "
         "542011, 542351, 1)");
    for (const Caz &c : cazuri)
    {
        constante["CanModifyMan"] = c.canModifyMan;
        Editeaza(R);
        m->ProdComp->FieldByName("Obs")->SetAsString(c.nume);
        // A case without a field name adds an operation, so the number of operations differs and
        // not a value of the stored one.
        if (c.camp)
            Schimba(m->ProdMan, c.camp, c.valoare);
        else
            Operatie(10);
        m->ProdComp->FieldByName("Durata")->SetAsFloat(10);
        const String r = Salveaza();
        EXPECT_EQ(r, c.refuzat ? String(refuz) : String()) << c.nume;
        // The remark holds the name of the case, so this also proves that a refused save left the
        // header as it was.
        EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = 542251") == c.nume, !c.refuzat) << c.nume;
        if (m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
        // Leaves just the operation Stocata made, and the next statement gives it its first
        // values. Without this the unit time of 12 stored by the first case would carry over.
        Exec("DELETE FROM prodman WHERE codprodcomp = 542251 AND codman <> 5422514");
        Exec("UPDATE prodman SET codop = 1, codloc = 1, codtarif = 1, tu = 10 WHERE codprodcomp = 542251");
    }
    // a new recipe is no stored one: a functional project's node without recipe (code 0) does not hold it
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542362, 542351, 542012, 542361, 0, 1)");
    // The last case left the setting at 1, where the check lets changes through, so it must be 0
    // for the new recipe to be tested at all.
    constante["CanModifyMan"] = 0;
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Operatie(10);
    m->ProdComp->FieldByName("Durata")->SetAsFloat(10);
    EXPECT_EQ(Salveaza(), "");
}

// "RetValidUM1" 1: the product's quantity in its specific unit bounds the materials' (aggregation) from above and the
// results' (disaggregation) from below.
TEST_F(RecipeSave, TheSpecificQuantityOfTheProductBoundsItsLines)
{
    struct Caz
    {
        const char *nume;
        int tip;
        double linii;
        const char *mesaj;
    };
    // The product's quantity is 4 in every case, against line totals of 3, 4 and 5. Materials of 3
    // are too few for type 1, results of 5 are too many for type 2, and equal totals pass in both.
    const Caz cazuri[] = {
        {"aggregation, materials less", 1, 3, "Cantitatea in UM specifica a produsului#este mai mare decat cantitatea "
                                               "totala a materialelor !"},
        {"aggregation, materials equal", 1, 4, ""},
        {"aggregation, materials more", 1, 5, ""},
        {"disaggregation, results less", 2, 3, ""},
        {"disaggregation, results equal", 2, 4, ""},
        {"disaggregation, results more", 2, 5, "Cantitatea in UM specifica a produsului#este mai mica decat "
                                                "cantitatea totala a rezultatelor !"},
    };
    constante["RetValidUM1"] = 1;
    for (const Caz &c : cazuri)
    {
        Noua();
        m->ProdComp->FieldByName("TipReteta")->SetAsInteger(c.tip);
        PrimaSectiune();
        Material(Mat1, 2, 5);
        // Type 1 is measured against the materials and type 2 against the results, so the quantity
        // under test goes into the matching table.
        TQlvDBDetailTable *t = c.tip == 1 ? m->ProdMat : m->ProdRez;
        if (c.tip == 2)
        {
            // Type 2 needs a result line of its own, since the material added above does not count
            // towards its bound.
            t->Append();
            t->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
            t->FieldByName("Cant")->SetAsFloat(1);
            t->Post();
        }
        t->Last();
        Schimba(t, "CantUM1", c.linii);
        m->ProdComp->FieldByName("CantUM1")->SetAsFloat(4);
        EXPECT_EQ(Salveaza(), String(c.mesaj)) << c.nume;
        if (m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
    }
}

// A stored recipe saved while its product has no generic recipe becomes the generic one when every complex
// component has one; becoming inactive is told once and takes its projects along.
TEST_F(RecipeSave, AStoredRecipeTakesTheFreeGenericMarkAndItsInactivityReachesItsProjects)
{
    const char *generic = "Retea indeplineste conditia de generica si va fi salvata ca generica##Daca doresti alta "
                          "reteta ca generica#trebuie bifata manual acea reteta !";
    const char *inactiv = "Setarea retetei curente ca \"Inactiva\" are ca efect ##setarea tuturor proiectelor in care "
                          "aceasta este implicata ca \"Inactive\" !";
    const auto are = [this](const char *s) { return std::find(mesaje.begin(), mesaje.end(), String(s)) != mesaje.end(); };
    // The recipe is already the default, so the generic mark is the one left for the save to give.
    Stocata(542261, "implicit = 1");
    // Stocata makes the second line complex. With both lines simple there is no component that
    // could lack a generic recipe, so the condition holds.
    Exec("UPDATE prodmat SET tip = 3 WHERE codprodcomp = 542261");
    Editeaza(542261);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_TRUE(are(generic));
    EXPECT_EQ(Val("SELECT generic FROM prodcomp WHERE codprodcomp = 542261"), "1");
    // a second recipe finds the mark taken
    Stocata(542262);
    // This recipe would qualify as well, which leaves the mark held by 542261 as the reason it
    // stays without one.
    Exec("UPDATE prodmat SET tip = 3 WHERE codprodcomp = 542262");
    Editeaza(542262);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_FALSE(are(generic));
    EXPECT_EQ(Val("SELECT COALESCE(generic, 0) FROM prodcomp WHERE codprodcomp = 542262"), "0");

    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542381, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542391, 542381, 542011, 0, 542262, 1)");
    struct Caz
    {
        const char *nume;
        int inactivStocat, inactiv;
        bool spune;
    };
    // What counts is the change from active to inactive. A recipe that was inactive before gives
    // no message and leaves its projects alone.
    for (const Caz &c : {Caz{"active, kept", 0, 0, false}, Caz{"made inactive", 0, 1, true},
                         Caz{"inactive, kept", 1, 1, false}})
    {
        Exec("UPDATE prodcomp SET inactiv = " + IntToStr(c.inactivStocat) + " WHERE codprodcomp = 542262");
        // The project starts active in each case, so a 0 afterwards can only come from this save.
        // In the last case it must stay 1 although the recipe is inactive.
        Exec("UPDATE proiect SET activ = 1 WHERE codproiect = 542381");
        Editeaza(542262);
        m->ProdComp->FieldByName("Inactiv")->SetAsInteger(c.inactiv);
        ASSERT_EQ(Salveaza(), "") << c.nume;
        EXPECT_EQ(are(inactiv), c.spune) << c.nume;
        EXPECT_EQ(Val("SELECT activ FROM proiect WHERE codproiect = 542381"), c.spune ? "0" : "1") << c.nume;
    }
}
