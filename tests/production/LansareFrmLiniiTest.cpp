// The launch window's lines over the sandbox: the rules of a changed launched quantity and term, and the removal
// of a line with what it takes along.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFrmFixture.h"

#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

namespace
{
using namespace launchfix;

// Exercises the edits of a launch line and the window's delete, double-click and print handlers,
// checking the collected messages, the working tables and the database. Fereastra prepares a
// launch with known figures and only then opens the window; Tasteaza goes through the dataset
// field, so a quantity meets the same rules as one typed by a user. The window's hooks
// (ComandaLibera on the module, DeschideDocument, AlegeDinLista and others on the form) are
// replaced by lambdas that record calls or give fixed answers. A test that opens several launches
// must drop the window and cancel the launch before the next one.
class LansareLinii : public LaunchWindowFixture
{
protected:
    // The fixture's line (5 launched of a rest of 10) in the window, the root node current.
    void Fereastra()
    {
        Noua();
        TDataSet *x = l->Lansare0;
        // The flag is raised just for this preparatory write and lowered before the window opens,
        // so the edits under test run with it off.
        l->SkipDataChange = true;
        x->Edit();
        x->FieldByName("RestLansat")->SetAsFloat(10);
        x->Post();
        l->SkipDataChange = false;
        Arata();
    }
    // Types a quantity into the line; false when the change was refused.
    bool Tasteaza(double Cant)
    {
        TDataSet *x = l->Lansare0;
        x->Edit();
        // A refusal arrives as EAbort; other exceptions pass through and fail the test. After a
        // refusal the dataset may still be in edit, which the caller has to end.
        try
        {
            x->FieldByName("Cant")->SetAsFloat(Cant);
        }
        catch (const EAbort &)
        {
            return false;
        }
        // Setting the value can run handlers that end the edit, so the state is looked at again
        // before posting.
        if (x->State() == dsEdit)
            x->Post();
        return true;
    }

};
} // namespace

// Each case types one quantity into a line that holds 5 of a rest of 10. Typing 12 is refused with
// LegaturaLansCmdCli 0 and the field returns to 5; with 2 it is accepted, the root then needs 12
// and the first part 2 * 12 = 24.
TEST_F(LansareLinii, ARefusedQuantityShowsOneMessageAndTheLastQuantityReturns)
{
    struct Caz
    {
        const char *nume;
        double cant;
        int legatura;
        double comint;
        const char *mesaj; // empty: accepted
    } cazuri[] = {
        {"zero", 0, 0, 0, "Cantitatea lansata e invalida."},
        {"negative", -1, 0, 0, "Cantitatea lansata e invalida."},
        {"over the rest", 12, 0, 0, "Cantitatea depaseste restul de lansat !"},
        {"over the rest when allowed", 12, 2, 0, ""},
        {"under the node's internal orders", 3, 0, 5, "Cantitatea nu acopera comenzile de productie !"},
        {"just the node's internal orders", 5, 0, 5, ""},
        {"within the rest", 8, 0, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra();
        Constanta("LegaturaLansCmdCli", c.legatura);
        // The internal-order total is put on the root node, the one the quantity is compared with:
        // 3 against 5 is refused, 5 against 5 passes, so equality is enough.
        ASSERT_TRUE(Nod(l, Radacina));
        l->ProiectNod->Edit();
        l->ProiectNod->FieldByName("TotalComInt")->SetAsFloat(c.comint);
        l->ProiectNod->Post();
        // Messages collected while the case was being prepared must not count towards the one
        // expected.
        mesaje.clear();
        const bool acceptat = Tasteaza(c.cant);
        const bool asteptat = String(c.mesaj).isEmpty();
        EXPECT_EQ(acceptat, asteptat);
        EXPECT_EQ(mesaje, asteptat ? std::vector<String>{} : std::vector<String>{c.mesaj}) << "one message";
        EXPECT_DOUBLE_EQ(l->Lansare0->FieldByName("Cant")->AsFloat(), asteptat ? c.cant : 5);
        if (asteptat)
        {
            // OldCant has to move on with each accepted quantity.
            EXPECT_DOUBLE_EQ(f->OldCant, c.cant);
            ASSERT_TRUE(Nod(l, Radacina));
            EXPECT_DOUBLE_EQ(N(l, "Necesar"), c.cant) << "the top node's need";
            ASSERT_TRUE(Nod(l, NodMat1));
            EXPECT_DOUBLE_EQ(N(l, "Necesar"), 2 * c.cant) << "a child's need follows";
        }
        // A refused case may leave the line in edit, so that edit is given up before the whole
        // launch is cancelled.
        if (l->Lansare0->State() != dsBrowse)
            l->Lansare0->Cancel();
        // The window goes first, so the cancel runs without it and the next pass starts from a new
        // launch and a new window.
        f.reset();
        l->ComandaLibera = [](int64_t) { return true; };
        l->Lansare->NetCancel();
    }
}

// The rule corrects instead of refusing: no EAbort is caught here, so one would fail the test. 1
// February equals the delivery term and passes silently; 2 February gives one message and the
// field ends at 1 February.
TEST_F(LansareLinii, ATermAfterTheDeliveryTermBecomesTheDeliveryTerm)
{
    Fereastra();
    TDataSet *x = l->Lansare0;
    x->Edit();
    x->FieldByName("Termen")->SetAsDateTime(EncodeDate(2025, 2, 1));
    if (x->State() == dsEdit)
        x->Post();
    EXPECT_TRUE(mesaje.empty()) << "the delivery term itself is accepted";
    x->Edit();
    x->FieldByName("Termen")->SetAsDateTime(EncodeDate(2025, 2, 2));
    if (x->State() == dsEdit)
        x->Post();
    EXPECT_EQ(mesaje, std::vector<String>{"Termenul de executie mai mare decat termenul de livrare !"});
    EXPECT_EQ(DateToStr(x->FieldByName("Termen")->AsDateTime()), DateToStr(EncodeDate(2025, 2, 1)));
}

// Three obstacles are taken in turn on the same line: a row of its own with an internal order
// (message, line stays), an order reported as not free (no message, line stays), and then nothing
// in the way (line, rows and order all go).
TEST_F(LansareLinii, ALineWithInternalOrderRowsStaysOneWithoutTakesTheLaunchsUnsavedOrdersAlong)
{
    Fereastra();
    ASSERT_TRUE(Nod(l, NodMat1));
    LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
    f->BDelCmdClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Linie de comanda client lansata in comenzi interne !!!"});
    EXPECT_EQ(l->Lansare0->RecordCount(), 1);
    // the row now belongs to another line of the launch
    l->Lansare1->Edit();
    // A line code that matches no line here detaches the row from the current line, so the first
    // check no longer stops the removal and ComandaLibera decides.
    l->Lansare1->FieldByName("CodLansare0")->SetAsLargeInt(-99);
    l->Lansare1->Post();
    mesaje.clear();
    l->ComandaLibera = [](int64_t) { return false; };
    f->BDelCmdClick();
    EXPECT_TRUE(mesaje.empty()) << "an order no longer free stops it silently";
    EXPECT_EQ(l->Lansare0->RecordCount(), 1);
    l->ComandaLibera = [](int64_t) { return true; };
    f->BDelCmdClick();
    EXPECT_TRUE(l->Lansare0->IsEmpty());
    // Emptiness is checked through a cloned cursor opened with reset, so a filter or range on
    // Lansare1 itself cannot be what makes it look empty.
    TMemTable c(nullptr);
    c.CloneCursor(*l->Lansare1, true);
    EXPECT_TRUE(c.IsEmpty()) << "the other lines' internal-order rows go too";
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = 543500"), "0") << "the unsaved order deleted";
}

TEST_F(LansareLinii, TheGridsOpenTheClientOrderAndTheGeneratedOrderReadOnlyWhileTheLaunchIsEdited)
{
    Fereastra();
    std::vector<String> deschise;
    f->DeschideDocument = [&](int64_t Cod, int32_t Tip, bool Fara)
    { deschise.push_back(IntToStr(Cod) + "/" + IntToStr(Tip) + (Fara ? "/citire" : "")); };
    f->grdComenziDblClick();
    EXPECT_TRUE(deschise.empty()) << "a launch being made opens no client order";
    f->grdComenziDblClick(true);
    ASSERT_TRUE(Nod(l, NodMat1));
    LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
    f->grdComIntCDataDblClick();
    LinieNod(l->Lansare1, 2, 0, CmdInt);
    f->grdComIntCDataDblClick();
    EXPECT_EQ(deschise, (std::vector<String>{"543100/18/citire", "543500/53/citire"}))
        << "a row without an order line opens nothing";
}

// The launch's internal orders as the server's working table holds them: 0, 1, 3 and 7 orders, all printed or the
// one chosen, each printed order marked.
TEST_F(LansareLinii, PrintingOffersTheOrdersOnlyWhenThereAreSeveralAndMarksThosePrinted)
{
    // A choice of 0 takes all orders, n takes the n-th one, and -1 stands where no list is
    // expected, so the answer is not used.
    struct Caz
    {
        int comenzi, alegere;
        int randuri; // 0: no list shown
        int tiparite;
    } cazuri[] = {{0, -1, 0, 0}, {1, -1, 0, 1}, {3, 0, 5, 3}, {3, 2, 5, 1}, {7, 0, 5, 7}};
    Fereastra();
    for (const Caz &c : cazuri)
    {
        // The trace packs both inputs into one number: 3 orders with choice 2 show as 32, 1 order
        // with choice -1 as 9.
        SCOPED_TRACE(c.comenzi * 10 + c.alegere);
        // One window serves all cases, so the rows of the previous case are removed first;
        // otherwise its orders would be offered and counted again.
        Exec("DELETE FROM pg_temp.tmp_lansare1");
        Exec("DELETE FROM comanda1 WHERE codcomanda BETWEEN 543700 AND 543799");
        Exec("DELETE FROM comanda WHERE codcomanda BETWEEN 543700 AND 543799");
        for (int i = 0; i < c.comenzi; ++i)
        {
            const String cmd = IntToStr(543700 + i), linie = IntToStr(543750 + i);
            Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, nrdoc, datadoc, subunitatea, listat) VALUES "
                 "(" + cmd + ", 53, 1, 0, " + IntToStr(70 + i) + ", DATE '2025-01-06', 2, 0)");
            Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (" + linie + ", " +
                 cmd + ", 542011, 1)");
            Exec("INSERT INTO pg_temp.tmp_lansare1 (codlansare1, codcmd1, codcmd) VALUES (" + IntToStr(i + 1) + ", " +
                 linie + ", " + cmd + ")");
        }
        // Both stay 0 unless the list hook is called, which is how a list that was not shown is
        // recognised.
        int randuri = 0;
        size_t texte = 0;
        f->AlegeDinLista = [&](const std::vector<String> &t, int r)
        {
            randuri = r;
            texte = t.size();
            return c.alegere;
        };
        int versiuni = 0;
        f->AlegeVersiune = [&]
        {
            ++versiuni;
            return true;
        };
        std::vector<int64_t> tiparite;
        f->ListeazaComanda = [&](int64_t cod)
        {
            tiparite.push_back(cod);
            return true;
        };
        f->BPrintClick();
        EXPECT_EQ(randuri, c.randuri);
        // The list holds one text more than there are orders, 4 for 3 and 8 for 7, while the row
        // figure passed along stays 5.
        EXPECT_EQ(texte, c.randuri ? size_t(c.comenzi + 1) : 0) << "Toate and one item per order";
        EXPECT_EQ(versiuni, 1) << "the version is asked also without orders";
        EXPECT_EQ(int(tiparite.size()), c.tiparite);
        // The choice counts from 1 because item 0 means all: choice 2 prints 543700 + 2 - 1 =
        // 543701.
        if (c.alegere > 0)
            EXPECT_EQ(tiparite, std::vector<int64_t>{543700 + c.alegere - 1});
        EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda BETWEEN 543700 AND 543799 AND listat = 1"),
                  IntToStr(c.tiparite));
    }
}
