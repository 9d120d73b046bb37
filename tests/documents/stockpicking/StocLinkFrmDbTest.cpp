// The stock picking window headless over delivery working tables of the sandbox: caption, tree and its sums,
// filtering, read-only and order variants, quantity entry with others' and own reservations, the take-over of
// saved deliveries and the write-back into the delivery tables; questions are answered through the driver.
#include "documents/stockpicking/StocLinkFrm.h"
#include "documents/stockpicking/RezervariFrm.h"
#include "framework/data/Permissions.h"

#include "StocFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/data/QlvPersistent.h"
#include "framework/utils/QlvMessage.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NAnalizaDB.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
using platform::testing::Harness;

// Drives one TStocLink at a time over working tables opened on the fixture's connection. A test
// fills the tables with SQL, creates the window with Fereastra, then either runs it modally
// through Selecteaza or calls its methods directly. The table pointers below borrow from tabele,
// and f holds the same tables, so f is deleted before tabele is cleared.
class StocLinkTest : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        Exec("UPDATE nsubunit SET den_subunit = 'Magazin' WHERE codsubunit = 2");
        // These three positions give the numbers used below: 1001 has 10 of type 11 in warehouse 1
        // at price 10, 1002 has 4 of type 12 in warehouse 1 at 12, and 1003 has 6 of type 11 in
        // warehouse 3 at 11. Warehouse 1 therefore sums to 14 and the whole to 20.
        Linie(1001, 101, 10, 11, 10, 2);
        Linie(1002, 101, 4, 12, 12, 3);
        Linie(1003, 102, 6, 11, 11, 2);
        stare.FieldDefs().Add("X", ftInteger);
        stare.CreateDataSet();
        // An appended row leaves the dataset in dsInsert, which the window reads through
        // StateDataSource as a document being edited. Cancelling it is how a test turns the
        // document into a browsed one.
        stare.Append();
        sursaStare.SetDataSet(&stare);
    }
    void TearDown() override
    {
        // The window goes first because it works on the tables, and the tables go before the base
        // TearDown because they work on its connection. Deleting a null f, after a test has closed
        // its own window, does nothing.
        delete f;
        StocLink = nullptr;
        tabele.clear();
        StocFixture::TearDown();
    }

    TQlvDBDetailTable *Tabela(const char *Nume, const char *Cheie)
    {
        // The table is opened here, so rows inserted by SQL later are not in it; tests therefore
        // run their inserts before Fereastra. The returned pointer stays good while tabele grows,
        // since the vector moves the owning pointers and not the tables, and ends with
        // tabele.clear().
        auto t = std::make_unique<TQlvDBDetailTable>(nullptr);
        t->SetName(Nume);
        t->SetTableName(Nume);
        t->UpdateOptions().KeyFields = Cheie;
        t->SetConnection(conn);
        t->Open();
        tabele.push_back(std::move(t));
        return tabele.back().get();
    }

    // The document's line 1 of object 1, in warehouse 1 and accounting type 11, with its delivery rows.
    void Linii(double Cant, const String &Extra = String())
    {
        // FloatToStr follows the fixture's comma, so 2.5 comes out as "2,5" and is turned back to
        // "2.5" for SQL.
        Exec("INSERT INTO TMP_LIVRTOT (CODLIVRTOT, CODOBIECT, CANT, GEST, CODIOART, DENUM, PARITATE, DENOBIECT, "
             "STOCREZOLVAT, TIPSERIE, UM1, UM2, CANTUM1, CANTUM2, RELATIEUM1, PRETINREG, PRETACHIZ) VALUES (1, 1, " +
             FloatToStr(Cant).replace(',', '.') + ", 1, 11, 'buc', 1, 'Paine 500g', 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // Extra runs after the insert and is mostly an UPDATE without a WHERE, which touches
        // whatever rows are in the table at that moment. A test that wants further lines with
        // other values inserts them after this call.
        if (!Extra.isEmpty())
            Exec(Extra);
    }

    // Creates the window as the delivery engine does, over the three delivery tables.
    // A return line of 3 pieces (object 1, kept by serial when Serie) in a window with the receipt tables.
    void ReturCuReceptii(bool Serie)
    {
        SetMachete();
        if (Serie)
            Exec("UPDATE nartobj SET tipserie = 1 WHERE codobiect = 1");
        // The minus sign makes the line a return, the case in which the tests add receipt
        // positions from the window. UMSEC is filled in because the new position takes its stock
        // unit from the line.
        Linii(-3, "UPDATE TMP_LIVRTOT SET UMSEC = 1");
        Fereastra(19, false, false, true);
    }

    // Frees the window and its tables, for the next case.
    void Inchide()
    {
        delete f;
        f = nullptr;
        tabele.clear();
        // Fereastra opens the receipt tables when nirStoc is null, so leaving the old pointers
        // here would hand freed tables to the next window.
        intrari = intrari1 = nir = nirStoc = nirSer = nullptr;
    }

    // Receptii: with the document's receipt working tables.
    TStocLink *Fereastra(int32_t TipDoc = 19, bool Marire = false, bool Comenzi = false, bool Receptii = false)
    {
        livrTot = Tabela("TMP_LIVRTOT", "CODLIVRTOT");
        livr1 = Tabela("TMP_LIVR1", "CODLIVR1");
        initial = Tabela("TMP_LIVR1_INITIAL", "CODLIVR1");
        livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
        // Receipt tables that are already open are used again. That lets a second window see the
        // receipt rows the first one left behind, while the three delivery tables above are opened
        // afresh on each call.
        if (Receptii && !nirStoc)
        {
            intrari = Tabela("TMP_INTRARI", "CODINTR");
            intrari1 = Tabela("TMP_INTRARI1", "CODINTR1");
            nir = Tabela("TMP_NIR", "CODNIR");
            nirStoc = Tabela("TMP_NIRSTOC", "CODNIRSTOC");
            nirSer = Tabela("TMP_NIRSER", "CODNIRSER");
        }
        // Without Receptii the five receipt pointers are still null at this point, which gives a
        // window for a document with no receipts of its own. The date of 15 March 2024 is what
        // decides whether a position counts as arrived later.
        f = new TStocLink(nullptr, livrTot, livr1, initial, intrari, intrari1, nir, nirStoc, nirSer,
                          EncodeDate(2024, 3, 15), Marire, TipDoc, false, 0, Comenzi);
        f->SubunitateDoc = 2;
        f->StateDataSource = &sursaStare;
        // Takes the place of the delivery engine's routine for adding a row: the window calls it
        // for a position that has no delivery row yet. It copies the taken quantities and prices
        // from the current stock row. The counter adaugate lets a test tell a new row from an old
        // one that was rewritten.
        f->FAddLivr1Rec = [this](TQlvDBDetailTable *LivrTot, TDataSet *Stoc)
        {
            ++adaugate;
            livr1->Append();
            // New keys run downwards, -1, then -2 and so on, so they cannot meet the positive
            // codes that the tests insert as saved rows.
            livr1->FieldByName("CODLIVR1")->SetAsLargeInt(--cheie);
            livr1->FieldByName("CODLIVRTOT")->SetAsLargeInt(LivrTot->FieldByName("CODLIVRTOT")->AsLargeInt());
            livr1->FieldByName("CODOBIECT")->SetAsLargeInt(1);
            livr1->FieldByName("CODNIRSTOC")->SetAsLargeInt(Stoc->FieldByName("CODNIRSTOC")->AsLargeInt());
            livr1->FieldByName("CODNIRSER")->SetAsLargeInt(Stoc->FieldByName("CODNIRSER")->AsLargeInt());
            livr1->FieldByName("CANT")->SetAsFloat(Stoc->FieldByName("PRELUAT")->AsFloat());
            livr1->FieldByName("CANTUM2")->SetAsFloat(Stoc->FieldByName("PRELUATUM2")->AsFloat());
            livr1->FieldByName("PRETINREG")->SetAsFloat(Stoc->FieldByName("PRET")->AsFloat());
            livr1->FieldByName("PRETACHIZ")->SetAsFloat(Stoc->FieldByName("PRETACHIZ")->AsFloat());
            livr1->FieldByName("PARITATE")->SetAsFloat(1);
            livr1->FieldByName("PMP")->SetAsFloat(Stoc->FieldByName("PRETACHIZ")->AsFloat());
            livr1->Post();
        };
        StocLink = f;
        return f;
    }

    // The user's answer inside the shown window, then OK (or Cancel).
    // Confirma: the question of a partial selection is answered Yes.
    void Selecteaza(std::function<void()> Actiuni, TModalResult r = mrOk, bool Confirma = false)
    {
        // The handler is queued beforehand because DoSelectStoc does not return until the window
        // closes. Inside, pending messages are processed first so that the window has finished
        // showing, then the actions run, and setting the modal result ends the window.
        h.ExpectModal(
            [this, Actiuni, r](TCustomForm &)
            {
                h.ProcessMessages();
                Actiuni();
                f->SetModalResult(r);
            });
        // The question about a partial selection comes up after OK, so its answer is queued behind
        // the handler of the window itself.
        if (Confirma)
            Mesaj(mrYes);
        f->DoSelectStoc();
    }

    // Types a taken quantity on the row of a position, as the grid's editor posts it.
    void Ia(int64_t Ns, double Cant, const char *Camp = "PRELUAT")
    {
        // The row is looked up in the view as it is filtered by the selected tree node. A position
        // of another warehouse or type is not found until its node or the root is selected, and
        // the assertion then stops this helper without changing anything.
        TQlvDBSQLTable *v = f->ViewSToc;
        ASSERT_TRUE(v->Locate("CODNIRSTOC", Variant(Ns))) << Ns;
        // Tells the window that the current row has changed before the edit starts, so that its
        // per-row state belongs to the row being typed on.
        f->DSStocRecordChanged();
        v->Edit();
        v->FieldByName(Camp)->SetAsFloat(Cant);
        v->Post();
    }

    double Pozitie(int64_t Ns, const char *Camp)
    {
        // Reads through a clone with its own cursor and without the view's filter. Rows hidden by
        // the tree node can be read, and the current row of the grid does not move. A position
        // that is not there gives -1. Where a position has several serial rows, the first one
        // found is read.
        TMemTable c;
        c.CloneCursor(*f->ViewSToc, true);
        return c.Locate("CODNIRSTOC", Variant(Ns)) ? c.FieldByName(Camp)->AsFloat() : -1;
    }

    TTreeNode *Nod(int32_t Gest, int32_t CodIoArt)
    {
        // Walks the tree in order and compares the record behind each node. The node of a
        // warehouse as a whole carries type -1, so Nod(1, -1) is warehouse 1 and Nod(1, 11) is its
        // type 11 below it. Null means that the tree has no such node.
        for (int i = 0; i < f->tvGestCont->Items()->Count(); ++i)
            if (TNodeRec *r = f->NodeRec(f->tvGestCont->Items()->Item(i)); r->Gest == Gest && r->CodIoArt == CodIoArt)
                return f->tvGestCont->Items()->Item(i);
        return nullptr;
    }

    String Text(int32_t Gest, int32_t CodIoArt)
    {
        TTreeNode *n = Nod(Gest, CodIoArt);
        // A node that does not exist reads as "?", so a comparison fails with a visible text
        // instead of following a null pointer.
        return n ? n->Text() : String("?");
    }

    // Lines of the delivery totals: key -> (warehouse, type, quantity, registration price)
    struct TLinie
    {
        int64_t Gest, CodIoArt;
        double Cant, PretInreg;
    };
    std::map<int64_t, TLinie> LiniiLivrTot()
    {
        std::map<int64_t, TLinie> r;
        TMemTable c;
        c.CloneCursor(*livrTot, true);
        for (c.First(); !c.Eof(); c.Next())
            r[c.FieldByName("CODLIVRTOT")->AsLargeInt()] = {
                c.FieldByName("GEST")->AsLargeInt(), c.FieldByName("CODIOART")->AsLargeInt(),
                c.FieldByName("CANT")->AsFloat(), c.FieldByName("PRETINREG")->AsFloat()};
        return r;
    }
    // Delivery rows: (line, position) -> quantity
    std::map<std::pair<int64_t, int64_t>, double> Randuri()
    {
        std::map<std::pair<int64_t, int64_t>, double> r;
        TMemTable c;
        c.CloneCursor(*livr1, true);
        // The second half of the key is the delivery row's own code, CODLIVR1, and not the stock
        // position. Two rows of one line on the same position therefore stay apart, as in {1, 11}
        // and {1, 12}.
        for (c.First(); !c.Eof(); c.Next())
            r[{c.FieldByName("CODLIVRTOT")->AsLargeInt(), c.FieldByName("CODLIVR1")->AsLargeInt()}] =
                c.FieldByName("CANT")->AsFloat();
        return r;
    }

    // Answers the next message, keeping its text.
    void Mesaj(TModalResult r = mrOk)
    {
        // Has to be queued before the action that raises the message, since that action waits for
        // the answer. The cast to a reference throws when some other dialog comes up, so a wrong
        // window cannot pass for the message. Texts pile up in mesaje, and tests with several
        // cases clear it between them.
        h.ExpectModal(
            [this, r](TCustomForm &q)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                q.SetModalResult(r);
            });
    }

    Harness h;
    TStocLink *f = nullptr;
    TQlvDBDetailTable *livrTot = nullptr, *livr1 = nullptr, *initial = nullptr;
    TQlvDBDetailTable *intrari = nullptr, *intrari1 = nullptr, *nir = nullptr, *nirStoc = nullptr, *nirSer = nullptr;
    // Owns the open tables. The raw pointers above are valid as long as their entries stay in
    // here.
    std::vector<std::unique_ptr<TQlvDBDetailTable>> tabele;
    TMemTable stare;
    TDataSource sursaStare;
    int adaugate = 0;
    // The last key given to a new delivery row. It counts down and is not reset between the cases
    // of a test, so a key is not given twice.
    int64_t cheie = 0;
    std::vector<String> mesaje;
};

TEST_F(StocLinkTest, CaptionTreeAndTakingFollowTheFreeStock)
{
    // The line asks for 5 and its own warehouse and type offer 10, so one position can resolve it
    // completely and no question about a partial selection is due.
    Linii(5);
    Fereastra();
    Selecteaza(
        [this]
        {
            EXPECT_EQ(f->Caption(), "Stocuri pentru: Paine 500g");
            EXPECT_EQ(f->FmtLabelInfo1->Caption(), "Subunitate: Magazin");
            EXPECT_EQ(f->Root->Text(), "Total: Magazin = 20 buc");
            EXPECT_EQ(Text(1, -1), "Magazin - raft = 14 buc");
            EXPECT_EQ(Text(1, 11), "Marfuri = 10 buc");
            EXPECT_EQ(Text(3, 11), "Marfuri = 6 buc");
            EXPECT_EQ(f->NodImplicit, Nod(1, 11)) << "the line's own warehouse and type";
            EXPECT_EQ(f->ViewSToc->RecordCount(), 1);
            Ia(1001, 5);
            // Taking 5 from position 1001 has to lower three levels by the same amount: the type
            // from 10 to 5, the warehouse from 14 to 9 and the root from 20 to 15.
            EXPECT_EQ(Text(1, 11), "Marfuri = 5 buc");
            EXPECT_EQ(Text(1, -1), "Magazin - raft = 9 buc");
            EXPECT_EQ(f->Root->Text(), "Total: Magazin = 15 buc");
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOC"), 5);
            // The picture is compared while 5 are still taken, so the stored image shows the
            // lowered sums. The variable why receives the reason of a mismatch for the failure
            // text.
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/StocLinkEditabil.png", &why))
                << why.toStdString();
            // Going back to 0 shows that the sums are restored and not lowered a second time. The
            // same 5 are taken again further down, so that OK has something to write.
            Ia(1001, 0);
            EXPECT_EQ(Text(1, 11), "Marfuri = 10 buc");
            EXPECT_EQ(f->Root->Text(), "Total: Magazin = 20 buc");
            f->tvGestCont->SetSelected(Nod(1, -1));
            // The warehouse node filters by warehouse alone, which brings in position 1002 of type
            // 12 beside 1001, hence two rows.
            EXPECT_EQ(f->ViewSToc->Filter(), " Gest = 1");
            EXPECT_EQ(f->ViewSToc->RecordCount(), 2) << "every accounting type of the warehouse";
            f->tvGestCont->SetSelected(Nod(1, 11));
            Ia(1001, 5);
        });
    EXPECT_EQ(f->TipRezolvare, trComplet);
    const auto l = LiniiLivrTot();
    // The whole quantity came from the line's own warehouse and type, so there is one group and no
    // copy of the line is needed.
    ASSERT_EQ(l.size(), 1u) << "the line is rewritten in place";
    EXPECT_DOUBLE_EQ(l.at(1).Cant, 5);
    EXPECT_DOUBLE_EQ(l.at(1).PretInreg, 10);
    EXPECT_EQ(adaugate, 1);
    EXPECT_EQ(livrTot->FieldByName("STOCREZOLVAT")->AsInteger(), 1);
}

TEST_F(StocLinkTest, ALineWithoutWarehouseShowsEverythingFromTheRoot)
{
    // With warehouse and type both 0 there is no node that belongs to the line, so the selection
    // falls back to the root and all three positions are listed.
    Linii(5, "UPDATE TMP_LIVRTOT SET GEST = 0, CODIOART = 0");
    Fereastra();
    Selecteaza(
        [this]
        {
            EXPECT_EQ(f->tvGestCont->Selected(), f->Root);
            EXPECT_EQ(f->ViewSToc->RecordCount(), 3);
            EXPECT_TRUE(f->tvGestCont->Focused());
        },
        mrCancel);
    EXPECT_EQ(adaugate, 0);
}

// Two separate causes lead to the same read-only window: the document is not being edited, or the
// caller forces it. The first case has only the former and the second only the latter, so each is
// shown to be enough by itself.
TEST_F(StocLinkTest, ReadOnlyWhenTheDocumentIsNotEditedOrForced)
{
    struct Caz
    {
        const char *Nume;
        bool Editare, Fortat;
    };
    for (const Caz &c : {Caz{"browsed document", false, false}, Caz{"forced read-only", true, true}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(5);
        // The first case cancels the appended row, which would leave the document browsed for the
        // next one too. The second case therefore appends again, so that ForcereadOnly is its only
        // reason for being read-only.
        if (!c.Editare)
            stare.Cancel();
        else if (stare.State() != dsInsert)
            stare.Append();
        Fereastra(15);
        // Cloning is switched on in both cases, and the clone button still has to stay hidden
        // while the window is read-only.
        f->ClonareStoc = true;
        f->ForcereadOnly = c.Fortat;
        Selecteaza(
            [this, &c]
            {
                EXPECT_TRUE(f->BrowseMode) << c.Nume;
                EXPECT_FALSE(f->BClose->Enabled()) << c.Nume;
                EXPECT_FALSE(f->BClonare->Visible()) << c.Nume;
                EXPECT_TRUE(f->StocGrid->ReadOnly()) << c.Nume;
            },
            mrCancel);
        delete f;
        f = nullptr;
        tabele.clear();
    }
}

// The Comenzi argument stays false for all five document types, so LivrareDinComenzi has to come
// from the type itself. Only type 18 is also shown, to check the texts that differ for orders.
TEST_F(StocLinkTest, OrderTypesReserveAndTheirRootIsTheFirm)
{
    Constanta("RezCmdAllSub", "1");
    Exec("INSERT INTO TMP_SUBUNITDEDICATE (CODSUBUNIT) VALUES (2), (3)");
    for (int32_t t : {18, 43, 53, 60, 92})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(5);
        Fereastra(t);
        EXPECT_TRUE(f->LivrareDinComenzi) << t;
        if (t == 18)
            Selecteaza(
                [this]
                {
                    // The root counts the dedicated subunits 2 and 3 here, but the total is still
                    // 10 + 4 + 6 = 20 because no stock line was added to the reception in
                    // warehouse 2, the one of subunit 3.
                    EXPECT_EQ(f->Root->Text(), "Total firma = 20 buc");
                    auto *titlu =
                        static_cast<TQlvDBColumnTitle *>(f->StocGrid->GetColumnByFieldName("Preluat")->Title());
                    EXPECT_EQ(titlu->ButtonProps().Caption(), "&Rezervat");
                    String why;
                    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/StocLinkComanda.png", &why))
                        << why.toStdString();
                },
                mrCancel);
        delete f;
        f = nullptr;
        tabele.clear();
    }
}

TEST_F(StocLinkTest, QuantityEntryAgainstReservations)
{
    Linii(20, "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(1, 1001, 0, 777, 3), (2, 1003, 0, 501, 4)");
    Fereastra();
    Selecteaza(
        [this]
        {
            // Position 1003 lies in warehouse 3, outside the node selected at the start, and Ia
            // could not find it without going to the root.
            f->tvGestCont->SetSelected(f->Root);
            Mesaj();
            // Of the 10 in stock, 3 are held for another order line, so 9 is cut to 10 - 3 = 7 and
            // the message explains why.
            Ia(1001, 9);
            EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 7) << "what others reserved is left";
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], "Nu poti prelua din cantitatile rezervate de alte documente !");
            Ia(1003, 2);
            EXPECT_DOUBLE_EQ(Pozitie(1003, "PRELDINREZERVAT"), 2);
            EXPECT_DOUBLE_EQ(Pozitie(1003, "STOCREZERVAT"), 2);
            // The own reservation is used up before free stock: of the 6 taken, 4 come from the
            // reservation, which leaves 0 of it, and the other 2 are free stock.
            Ia(1003, 6);
            EXPECT_DOUBLE_EQ(Pozitie(1003, "PRELDINREZERVAT"), 4) << "the whole own reservation first";
            EXPECT_DOUBLE_EQ(Pozitie(1003, "STOCREZERVAT"), 0);
            EXPECT_EQ(mesaje.size(), 1u);
            // The caption shows what is still open: 20 asked for, less 7 from position 1001 and 6
            // from 1003, leaves 7.
            EXPECT_EQ(f->LblDePreluat->Caption(), "Nerezolvat: @9 \n\n7 @0% buc");
        },
        mrCancel);
}

TEST_F(StocLinkTest, SecondUnitStaysWithinTheRemainderOfThePosition)
{
    Constanta("UM2InLimitaStoc", "1");
    Exec("UPDATE nart SET um2 = 2 WHERE codarticol = 1");
    Exec("UPDATE nirstoc SET restum2 = 3 WHERE codnirstoc = 1001");
    // The line stands at 10 second units for 5 pieces, so 2 pieces would correspond to 4. The
    // position has 3 left, and with UM2InLimitaStoc on that is the ceiling, hence the expected 3.
    Linii(5, "UPDATE TMP_LIVRTOT SET CANTUM2 = 10, UM2 = 2");
    Fereastra();
    Selecteaza([this] { Ia(1001, 2); }, mrCancel);
    EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUATUM2"), 3);
}

TEST_F(StocLinkTest, LaterArrivedStockByDoubleClickAndByEnter)
{
    // Reception 106 is dated 20 March, five days after the document date that Fereastra gives the
    // window. Its position 1004 holds 8, enough for the whole line of 5.
    Exec("INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (106, 1, 1, 0, '2024-03-20', 1)");
    Linie(1004, 106, 8);
    struct Caz
    {
        const char *Nume;
        bool Confirmare;
        int Raspuns; // -1 no question
        bool Enter;
        double Preluat;
    };
    for (const Caz &c :
         {Caz{"refused without asking", false, -1, false, 0}, Caz{"asked and answered Yes", true, mrYes, false, 5},
          Caz{"asked and answered No", true, mrNo, false, 0}, Caz{"Enter skips the tests", false, -1, true, 5}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(5);
        // The constant is set before the window is created. With "0" a double click on later stock
        // is refused silently, and with "1" the user is asked.
        Constanta("LivrUlterioare", c.Confirmare ? "1" : "0");
        Fereastra();
        Selecteaza(
            [this, &c]
            {
                f->tvGestCont->SetSelected(f->Root);
                ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1004))));
                f->DSStocRecordChanged();
                f->StocGrid->SetSelectedIndex(3);
                mesaje.clear();
                if (c.Raspuns >= 0)
                    Mesaj(TModalResult(c.Raspuns));
                if (c.Enter)
                {
                    // This k is the key code passed by reference to the handler. Inside the block
                    // it hides the fixture's constants object of the same name.
                    uint16_t k = VK_RETURN;
                    f->StocGridKeyDown(k);
                }
                else
                    f->StocGridDblClick();
                EXPECT_DOUBLE_EQ(Pozitie(1004, "PRELUAT"), c.Preluat) << c.Nume;
                if (c.Raspuns >= 0)
                {
                    EXPECT_EQ(mesaje.size(), 1u) << c.Nume;
                }
            },
            mrCancel);
        delete f;
        f = nullptr;
        tabele.clear();
    }
}

TEST_F(StocLinkTest, ASavedLineReopenedAndClosedUnchangedWritesNothing)
{
    // The saved delivery of 5 has already left the stock, so the position stands at 5. On
    // reopening, the line's own 5 are added back, which makes REST 10, and are shown as taken,
    // which leaves STOC at 10 - 5 = 5.
    Exec("UPDATE nirstoc SET rest = 5 WHERE codnirstoc = 1001");
    Linii(5, "UPDATE TMP_LIVRTOT SET STOCREZOLVAT = 1, PRETINREG = 10");
    // The same row goes into the working table and into the initial one, which is how a document
    // looks when it is reopened and not yet changed. The later check for no modifications depends
    // on the two being equal.
    for (const char *t : {"TMP_LIVR1", "TMP_LIVR1_INITIAL"})
        Exec(String("INSERT INTO ") + t +
             " (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, CANTUM2, "
             "CANTREZERVAT) VALUES (11, 1, 1, 1001, 0, 5, 1, 0, 0, 0)");
    Fereastra();
    Selecteaza(
        [this]
        {
            EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 5) << "the line's own delivery, taken";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "REST"), 10) << "added back";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOC"), 5);
        });
    EXPECT_FALSE(f->Modificari());
    EXPECT_EQ(adaugate, 0);
    EXPECT_EQ(Randuri().size(), 1u);
    EXPECT_EQ(LiniiLivrTot().size(), 1u);
    // Even a rewrite with equal values would leave updates waiting in the table, so this also
    // rules out a delete followed by the same insert.
    EXPECT_EQ(livr1->UpdatesPending(), false) << "nothing written";
}

TEST_F(StocLinkTest, OtherLinesOfTheDocumentLowerThePositions)
{
    Linii(5, "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501");
    Exec("INSERT INTO TMP_LIVRTOT (CODLIVRTOT, CODOBIECT, CANT, GEST, CODIOART, PARITATE, CODLINIECOMANDA) VALUES "
         "(2, 1, 4, 1, 11, 1, 501), (3, 1, 1, 3, 11, 1, 0)");
    Exec("INSERT INTO TMP_LIVR1 (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, "
         "CANTUM2, CANTREZERVAT) VALUES (21, 2, 1, 1001, 0, 4, 1, 0, 0, 1), (31, 3, 1, 1003, 0, 1, 1, 0, 0, 1)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(1, 1001, 0, 501, 4), (2, 1003, 0, 777, 2)");
    Fereastra();
    Selecteaza(
        [this]
        {
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOC"), 6) << "the other line takes 4 of the same position";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVAT"), 3) << "the same order line: its own reservation";
            EXPECT_DOUBLE_EQ(Pozitie(1003, "STOCREZERVATALTII"), 1) << "another order's line";
        },
        mrCancel);
}

// An order reopened: its saved reservation of 3 on a position, which the server counts as reserved, is released
// (free stock up, own reservation down) by pass 1 and taken again by the line; closing unchanged writes nothing.
TEST_F(StocLinkTest, AnOrderReopenedReleasesItsOwnReservationAndTakesItAgain)
{
    Linii(3, "UPDATE TMP_LIVRTOT SET STOCREZOLVAT = 1, CODLINIECOMANDA = 501");
    for (const char *t : {"TMP_LIVR1", "TMP_LIVR1_INITIAL"})
        Exec(String("INSERT INTO ") + t +
             " (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, CANTUM2, "
             "CANTREZERVAT) VALUES (11, 1, 1, 1001, 0, 3, 1, 0, 0, 3)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest) VALUES (1, 1001, 0, 501, 3)");
    Fereastra(18);
    ASSERT_TRUE(f->LivrareDinComenzi);
    Selecteaza(
        [this]
        {
            EXPECT_DOUBLE_EQ(Pozitie(1001, "REST"), 10) << "the reserved 3 free again for the order";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVAT"), 0) << "its own reservation released, not doubled";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVATINI"), 0);
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVATALTII"), 0) << "no other order's";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 3) << "the line's reservation, taken";
        });
    EXPECT_FALSE(f->Modificari());
}

TEST_F(StocLinkTest, ResolvedLineWithNothingTakenIsMarkedUnresolved)
{
    // The prices start at 10 and 8 so that the zeros at the end can only come from the window
    // resetting them.
    Linii(5, "UPDATE TMP_LIVRTOT SET STOCREZOLVAT = 1, PRETINREG = 10, PRETACHIZ = 8");
    Exec("INSERT INTO TMP_LIVR1 (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, "
         "CANTUM2, CANTREZERVAT) VALUES (11, 1, 1, 1001, 0, 5, 1, 0, 0, 0)");
    Fereastra();
    // Everything is released and OK pressed, and no message is expected: with nothing taken the
    // window marks the line unresolved without asking about a partial selection.
    Selecteaza([this] { f->BUnSelectClick(); });
    EXPECT_EQ(f->TipRezolvare, trNerezolvat);
    EXPECT_TRUE(Randuri().empty());
    EXPECT_EQ(livrTot->FieldByName("STOCREZOLVAT")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(livrTot->FieldByName("PRETINREG")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(livrTot->FieldByName("PRETACHIZ")->AsFloat(), 0);
}

TEST_F(StocLinkTest, APartialSelectionIsWrittenOnlyWhenConfirmed)
{
    for (TModalResult r : {mrYes, mrNo})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(5);
        Fereastra();
        int resturi = 0;
        // Counts the calls of the handler for the remaining quantity. It must run once when the
        // shortened quantity is confirmed and not at all when it is refused.
        f->aResturiHandle = [&resturi](TObject *) { ++resturi; };
        adaugate = 0;
        mesaje.clear();
        // The window's handler is queued here by hand because the answer to the question changes
        // from case to case, while Selecteaza can only answer Yes.
        h.ExpectModal(
            [this](TCustomForm &)
            {
                Ia(1001, 3);
                f->SetModalResult(mrOk);
            });
        Mesaj(r);
        f->DoSelectStoc();
        EXPECT_EQ(f->TipRezolvare, trPartial);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(Pos("Cant.livrata <> Cant.rezolvata !", mesaje[0]), 1) << mesaje[0].toStdString();
        EXPECT_GT(Pos("Modific automat cantitatea de pe livrare ?", mesaje[0]), 0);
        EXPECT_EQ(resturi, r == mrYes ? 1 : 0);
        EXPECT_EQ(adaugate, r == mrYes ? 1 : 0);
        // With 3 of 5 taken, Yes lowers the line to 3 and adds one delivery row. No leaves the
        // line at 5 and adds none, although the selection itself still counts as partial.
        EXPECT_DOUBLE_EQ(LiniiLivrTot().at(1).Cant, r == mrYes ? 3 : 5);
        delete f;
        f = nullptr;
        tabele.clear();
    }
}

TEST_F(StocLinkTest, NonModalNegativeLineTakesTheNewestPositionFirst)
{
    Linii(-3);
    Fereastra(19, true);
    // Nemodal makes DoSelectStoc resolve the line without showing a window, so nothing is queued
    // in the harness and the modal history has to stay empty.
    f->Nemodal = true;
    f->DoSelectStoc();
    EXPECT_EQ(f->TipRezolvare, trComplet);
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_DOUBLE_EQ(Pozitie(1003, "PRELUAT"), -3) << "received on the 2nd, the newest";
    EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 0);
    const auto l = LiniiLivrTot();
    ASSERT_EQ(l.size(), 1u);
    // Position 1003 lies in warehouse 3, so the line, entered for warehouse 1, has to move there
    // along with the position chosen for it.
    EXPECT_EQ(l.at(1).Gest, 3);
}

TEST_F(StocLinkTest, WriteBackByWarehouseAndAccountingType)
{
    struct Caz
    {
        const char *Nume;
        std::vector<std::pair<int64_t, double>> Ia;
        size_t Linii;
    };
    // Positions are grouped by warehouse and accounting type. In the second case 1001, 1002 and
    // 1003 fall into (1, 11), (1, 12) and (3, 11), so the line keeps one group and two copies are
    // made. Both cases take 5 in all, which avoids the question about a partial selection.
    for (const Caz &c : {Caz{"only another warehouse: the line moves", {{1003, 5}}, 1},
                         Caz{"three groups: the line and two copies", {{1001, 2}, {1002, 1}, {1003, 2}}, 3}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        // Delivery row 11 is inserted again for each case, so the rows of the previous one have to
        // be gone.
        Exec("DELETE FROM TMP_LIVR1");
        Linii(5, "UPDATE TMP_LIVRTOT SET PRETINREG = 10, DENOBIECT = 'Paine 500g'");
        Exec("INSERT INTO TMP_LIVR1 (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, "
             "CANTUM2, CANTREZERVAT) VALUES (11, 1, 1, 1001, 0, 0, 1, 0, 0, 0)");
        Fereastra();
        Selecteaza(
            [this, &c]
            {
                f->tvGestCont->SetSelected(f->Root);
                Ia(1001, 0);
                for (const auto &[ns, q] : c.Ia)
                    Ia(ns, q);
            });
        const auto l = LiniiLivrTot();
        ASSERT_EQ(l.size(), c.Linii) << c.Nume;
        const auto r = Randuri();
        for (const auto &[cod, linie] : l)
        {
            // A line's quantity must equal the sum of its delivery rows, whichever way the split
            // was done, so this is checked for copies and original alike.
            double suma = 0;
            for (const auto &[k, q] : r)
                if (k.first == cod)
                    suma += q;
            EXPECT_DOUBLE_EQ(linie.Cant, suma) << c.Nume << " line " << cod;
        }
        if (c.Linii == 1)
        {
            EXPECT_EQ(l.at(1).Gest, 3) << c.Nume;
            EXPECT_DOUBLE_EQ(l.at(1).PretInreg, 11) << c.Nume;
            // The row on position 1001 has nothing taken any more, and the line has moved to
            // another group, so the row must not stay behind with quantity 0.
            EXPECT_EQ(r.count({1, 11}), 0u) << "the old delivery row is gone";
        }
        else
        {
            EXPECT_EQ(l.at(1).Gest, 1) << "the current line keeps its own group";
            EXPECT_EQ(l.at(1).CodIoArt, 11);
            EXPECT_DOUBLE_EQ(l.at(1).Cant, 2);
            int copii = 0;
            for (const auto &[cod, linie] : l)
                if (cod != 1)
                {
                    ++copii;
                    // A copy takes the registration price of its own group: 11 for position 1003
                    // in warehouse 3 and 12 for position 1002.
                    EXPECT_DOUBLE_EQ(linie.PretInreg, linie.Gest == 3 ? 11 : 12) << c.Nume;
                }
            EXPECT_EQ(copii, 2);
            TMemTable t;
            t.CloneCursor(*livrTot, true);
            for (t.First(); !t.Eof(); t.Next())
            {
                EXPECT_EQ(t.FieldByName("DENOBIECT")->AsString(), "Paine 500g") << "a copy of the line as it was";
            }
        }
        delete f;
        f = nullptr;
        tabele.clear();
    }
}

TEST_F(StocLinkTest, APositionWithTwoRowsKeepsTheQuantityOnTheFirst)
{
    // The two saved rows of 2 and 3 together took 5 from the position, so it is left with 5, and
    // reopening the line brings it back to 10.
    Exec("UPDATE nirstoc SET rest = 5 WHERE codnirstoc = 1001");
    Linii(5, "UPDATE TMP_LIVRTOT SET STOCREZOLVAT = 1");
    for (const char *t : {"TMP_LIVR1", "TMP_LIVR1_INITIAL"})
        Exec(String("INSERT INTO ") + t +
             " (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, CANTUM2, "
             "CANTREZERVAT) VALUES (11, 1, 1, 1001, 0, 2, 1, 0, 0, 0), (12, 1, 1, 1001, 0, 3, 1, 0, 0, 0)");
    Fereastra();
    // Taking 4 where the line asks for 5 is a partial selection, hence the confirmation. The new 4
    // goes entirely to row 11, and row 12 is kept with 0 instead of the amount being spread in the
    // old proportion.
    Selecteaza([this] { Ia(1001, 4); }, mrOk, true);
    const auto r = Randuri();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r.at({1, 11}), 4);
    EXPECT_DOUBLE_EQ(r.at({1, 12}), 0);
    EXPECT_EQ(adaugate, 0);
}

TEST_F(StocLinkTest, SerialsAreMatchedBySerialAndSecondUnitsAloneFormAGroup)
{
    Exec("UPDATE nart SET um2 = 2 WHERE codarticol = 1");
    Linie(1005, 101, 3, 11, 10, 2, 1);
    Exec("UPDATE nirstoc SET restum2 = 9 WHERE codnirstoc = 1001");
    // Position 1005 is kept by serial, and its 3 pieces are split into 1 on record 51 and 2 on
    // record 52. The saved delivery row below points to record 52.
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, restum1) VALUES (51, 1005, 1, 1, 0), "
         "(52, 1005, 2, 2, 0)");
    Exec("INSERT INTO nserii (codserie, serie) VALUES (1, 'S1'), (2, 'S2') ON CONFLICT DO NOTHING");
    Linii(3, "UPDATE TMP_LIVRTOT SET TIPSERIE = 1, UM2 = 2");
    Exec("INSERT INTO TMP_LIVR1 (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, "
         "CANTUM2, CANTREZERVAT) VALUES (11, 1, 1, 1005, 52, 1, 1, 0, 0, 0)");
    Fereastra();
    Selecteaza(
        [this]
        {
            // Position 1005 has one grid row per serial, so both codes are needed to reach record
            // 52. Ia searches by position alone and could stop on record 51.
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC;CODNIRSER",
                                            VarArrayOf({Variant(int64_t(1005)), Variant(int64_t(52))})));
            EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("PRELUAT")->AsFloat(), 1) << "loaded on its own serial";
            f->DSStocRecordChanged();
            f->ViewSToc->Edit();
            f->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(2);
            f->ViewSToc->Post();
            // Nothing is taken from position 1001 in the main unit, just 2 second units. That must
            // be enough to give it a delivery row.
            Ia(1001, 2, "PRELUATUM2");
        },
        mrOk, true);
    // In the main unit 2 of 3 are taken, which makes the selection partial and explains the
    // confirmation. Row 11 is found through its serial record and rewritten from 1 to 2, so the
    // one added row belongs to position 1001.
    const auto r = Randuri();
    EXPECT_DOUBLE_EQ(r.at({1, 11}), 2) << "serial 52 keeps its row";
    EXPECT_EQ(adaugate, 1) << "the second-unit take of 1001 makes its own row";
}
} // namespace

namespace
{
TEST_F(StocLinkTest, ANegativeClientOrderLineOffersAgainItsOwnEmptyPositions)
{
    // This position has no stock, and the delivery row below that names it is what brings it back
    // into the list. Rows 12 and 13 carry codes 0 and -5, which match no stock line, and loading
    // has to get past them.
    Linie(1007, 102, 0);
    Linii(-2);
    Exec("INSERT INTO TMP_LIVR1 (CODLIVR1, CODLIVRTOT, CODOBIECT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1, "
         "CANTUM2, CANTREZERVAT) VALUES (11, 1, 1, 1007, 0, 0, 1, 0, 0, 0), (12, 1, 1, 0, 0, 0, 1, 0, 0, 0), "
         "(13, 1, 1, -5, 0, 0, 1, 0, 0, 0)");
    Fereastra(18, true);
    // Pozitie gives -1 for a position that is not in the list, so a value of 0 or more proves that
    // the row is there. The window is not shown: its creation already loads the positions.
    EXPECT_GE(Pozitie(1007, "REST"), 0) << "empty, in another warehouse, but on the line's delivery rows";
}
} // namespace

namespace
{
TEST_F(StocLinkTest, WhichColumnsAnOwnReceiptPositionMayEdit)
{
    Linii(5, "UPDATE TMP_LIVRTOT SET GEST = 0, CODIOART = 0");
    // A row in TMP_NIRSTOC is what makes a position the document's own, so 1002 and 1003 are own
    // ones here and 1001 is plain stock. They differ in DIFPRET, which decides whether the price
    // may be edited.
    Exec("INSERT INTO TMP_NIRSTOC (CODNIRSTOC, CODOBIECT, DIFPRET) VALUES (1002, 1, 0), (1003, 1, 1)");
    livrTot = Tabela("TMP_LIVRTOT", "CODLIVRTOT");
    livr1 = Tabela("TMP_LIVR1", "CODLIVR1");
    initial = Tabela("TMP_LIVR1_INITIAL", "CODLIVR1");
    TQlvDBDetailTable *nirStoc = Tabela("TMP_NIRSTOC", "CODNIRSTOC");
    // The window is created directly because Fereastra passes either all receipt tables or none,
    // and this test wants the stock lines alone.
    f = new TStocLink(nullptr, livrTot, livr1, initial, nullptr, nullptr, nullptr, nirStoc, nullptr,
                      EncodeDate(2024, 3, 15), false, 19, false, 0, false);
    StocLink = f;
    struct Caz
    {
        const char *Nume;
        int64_t Ns;
        int LivrUlterior;
        bool Pret, PretAchiz, Locatie;
    };
    for (const Caz &c : {Caz{"not the document's own receipt", 1001, 0, false, false, false},
                         Caz{"own receipt without price difference", 1002, 0, false, true, true},
                         Caz{"own receipt with price difference", 1003, 0, true, true, true},
                         Caz{"own receipt that others deliver from", 1002, 1, true, true, false}})
    {
        ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(c.Ns))) << c.Nume;
        // The mark for later deliveries is written straight onto the row. DSStocRecordChanged then
        // works out again which columns are read-only. Position 1002 is used twice, with the mark
        // at 0 and at 1, and the cases set it each time.
        f->ViewSToc->Edit();
        f->ViewSToc->FieldByName("LIVRULTERIOR")->SetAsInteger(c.LivrUlterior);
        f->ViewSToc->Post();
        f->DSStocRecordChanged();
        EXPECT_EQ(!f->StocGrid->GetColumnByFieldName("PRET")->ReadOnly(), c.Pret) << c.Nume;
        EXPECT_EQ(!f->StocGrid->GetColumnByFieldName("PretAchiz")->ReadOnly(), c.PretAchiz) << c.Nume;
        EXPECT_EQ(!f->StocGrid->GetColumnByFieldName("Locatie")->ReadOnly(), c.Locatie) << c.Nume;
    }
}
} // namespace

namespace
{
// Writes columns of a grid row as they stand, past the quantity engine.
void Rand(TStocLink *f, int64_t Ns, std::initializer_list<std::pair<const char *, Variant>> Valori)
{
    TQlvDBSQLTable *v = f->ViewSToc;
    ASSERT_TRUE(v->Locate("CODNIRSTOC", Variant(Ns))) << Ns;
    // While the flag is on, posting does not recalculate quantities or units, so a test can set up
    // combinations that typing would correct. It is set after the lookup has succeeded, so an
    // early return cannot leave it on.
    f->SkipRelatieUM = true;
    v->Edit();
    for (const auto &[c, val] : Valori)
        v->FieldByName(c)->SetValue(val);
    v->Post();
    f->SkipRelatieUM = false;
}

Variant N(double x)
{
    // Gives a numeric Variant from an integer or decimal literal alike, so N(1) and N(7.5) both
    // arrive as floating-point values in the column lists.
    return Variant(x);
}

TEST_F(StocLinkTest, ChecksAtOkStopOnTheFirstPositionThatFails)
{
    // One case is one call of CheckSerii on prepared rows. Pregatire changes the document line or
    // a constant before the window exists, and Randuri changes grid rows once it is shown. With
    // Camp set, the failing position must be the current row and that column the selected one.
    // With Camp null this is not checked.
    struct Caz
    {
        const char *Nume;
        std::function<void()> Pregatire;          // before the window
        std::function<void(TStocLink *)> Randuri; // on the grid rows
        int32_t TipDoc;
        bool Marire;
        const char *Mesaj; // start of the message; null: passes
        int64_t Pozitie;
        const char *Camp;
    };
    auto nimic = [] {};
    auto luat = [](TStocLink *f) { Rand(f, 1001, {{"PRELUAT", N(2)}}); };
    // The row has a first unit with 4 left and none of it taken, although 2 pieces are. That is
    // refused unless SkipValidareUM1 is on or PRELUATUM1 is filled in.
    auto um1 = [](TStocLink *f) { Rand(f, 1001, {{"PRELUAT", N(2)}, {"UM1", N(1)}, {"RESTUM1", N(4)}}); };
    // The line fixes dimension D1 at 2. A row with D1 of 3 then fails on document type 19 and
    // passes on type 14, unless the line also has an order link, in which case type 14 refuses it
    // too.
    auto duri = [this] { Exec("UPDATE TMP_LIVRTOT SET RELATIEUM1 = 1, D1 = 2, D2 = 0, D3 = 0, UM1 = 1"); };
    auto duriRand = [](double d1)
    {
        return [d1](TStocLink *f) {
            Rand(f, 1001, {{"PRELUAT", N(2)}, {"UM1", N(1)}, {"PRELUATUM1", N(1)}, {"RESTUM1", N(4)}, {"D1", N(d1)}});
        };
    };
    // The row is moved to accounting type 12, whose account 98031 is put in the custody category
    // further down. The document's partner is 9501, so a supplier of 0 is somebody else's stock.
    // The check applies to document type 20, and the same row passes on type 19.
    auto custodie = [](int64_t furn)
    {
        return [furn](TStocLink *f)
        {
            f->CodPart = 9501;
            Rand(f, 1001, {{"PRELUAT", N(2)}, {"CODIOART", Variant(int64_t(12))}, {"FURN", Variant(furn)}});
        };
    };
    // Takes 2 from position 1001, which has no own reservation, while position 1003 may still have
    // some of its own left. The root is selected first because 1003 is outside the starting node.
    auto rezervare = [](double rezervat)
    {
        return [rezervat](TStocLink *f)
        {
            f->tvGestCont->SetSelected(f->Root);
            Rand(f, 1001, {{"PRELUAT", N(2)}, {"STOCREZERVATINI", N(0)}});
            Rand(f, 1003, {{"STOCREZERVAT", N(rezervat)}});
        };
    };
    auto comanda = [this] { Exec("UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501"); };
    auto skipUM1 = [this] { Constanta("SkipValidareUM1", "1"); };
    const Caz cazuri[] = {
        {"plain take", nimic, luat, 19, false, nullptr, 0, nullptr},
        {"serial missing, nothing taken", nimic,
         [](TStocLink *f) {
             // A serial is asked for when something is taken from the row, so a serial row with
             // nothing taken passes.
             Rand(f, 1001, {{"TIPSERIE", N(1)}});
         },
         19, false, nullptr, 0, nullptr},
        {"serial missing", nimic,
         [](TStocLink *f) {
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"TIPSERIE", N(1)}});
         },
         19, false, "Nu ai selectat seria la articolul", 1001, "SERIE"},
        {"first unit missing", nimic, um1, 19, false, "Introdu cantitate preluata pentru um specifica", 1001, "STOC"},
        {"first unit given", nimic,
         [](TStocLink *f) {
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"UM1", N(1)}, {"RESTUM1", N(4)}, {"PRELUATUM1", N(1)}});
         },
         19, false, nullptr, 0, nullptr},
        {"first unit skipped", skipUM1, um1, 19, false, nullptr, 0, nullptr},
        {"second unit missing", nimic,
         [](TStocLink *f) {
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"UM2", N(2)}, {"RESTUM2", N(3)}});
         },
         19, false, "Introdu cantitate preluata pentru a doua UM alternativa !", 1001, "STOC"},
        {"single serial above 1 on a stock increase", nimic,
         [](TStocLink *f) {
             // The limit for a single serial is on STOC and not on the quantity taken: this case
             // and the next both take 2, and the one with STOC 1 passes.
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"TIPSERIE", N(1)}, {"SERIE", Variant(String("S1"))}, {"STOC", N(2)}});
         },
         19, true, "La articolele cu serie unica nu poti mari stocul la mai mult de 1 buc.", 1001, "STOC"},
        {"single serial of 1 on a stock increase", nimic,
         [](TStocLink *f) {
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"TIPSERIE", N(1)}, {"SERIE", Variant(String("S1"))}, {"STOC", N(1)}});
         },
         19, true, nullptr, 0, nullptr},
        {"dimensions imposed by the document", duri, duriRand(3), 19, false,
         "Preluare incorecta !Dimensiunile sunt impuse de document !", 1001, "STOC"},
        {"dimensions equal to the document's", duri, duriRand(2), 19, false, nullptr, 0, nullptr},
        {"dimensions free on another document type", duri, duriRand(3), 14, false, nullptr, 0, nullptr},
        {"dimensions imposed by the order",
         [this]
         { Exec("UPDATE TMP_LIVRTOT SET RELATIEUM1 = 1, D1 = 2, D2 = 0, D3 = 0, UM1 = 1, CODLINIECOMANDA = 501"); },
         duriRand(3), 14, false, "Preluate incorecta.Dimensiunile sunt impuse de comanda.D1 = 2", 1001, "STOC"},
        {"dimensions skipped",
         [this]
         {
             Constanta("SkipValidareUM1", "1");
             Exec("UPDATE TMP_LIVRTOT SET RELATIEUM1 = 1, D1 = 2, D2 = 0, D3 = 0, UM1 = 1");
         },
         [](TStocLink *f) {
             // Both the missing first-unit quantity and the D1 of 3 against the line's 2 would be
             // refused otherwise, so the case shows that SkipValidareUM1 switches off the two
             // checks together.
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"UM1", N(1)}, {"RESTUM1", N(4)}, {"D1", N(3)}});
         },
         19, false, nullptr, 0, nullptr},
        {"expiry before 2000 on an added position", nimic,
         [](TStocLink *f) {
             // FLAG 1 marks a position added in this window, and its expiry date is checked. The
             // next case has the same date of 1999 without the flag and passes, because existing
             // stock is taken as it is.
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"FLAG", N(1)}, {"TG", Variant(EncodeDate(1999, 12, 31))}});
         },
         19, false, "Termen de expirare invalid", 1001, "TG"},
        {"expiry before 2000 on a position of stock", nimic,
         [](TStocLink *f) {
             Rand(f, 1001, {{"PRELUAT", N(2)}, {"TG", Variant(EncodeDate(1999, 12, 31))}});
         },
         19, false, nullptr, 0, nullptr},
        {"custody return from another supplier", nimic, custodie(0), 20, false,
         "La retururi pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz", 1001, "SERIE"},
        {"custody return from the document's supplier", nimic, custodie(9501), 20, false, nullptr, 0, nullptr},
        {"custody account on another document type", nimic, custodie(0), 19, false, nullptr, 0, nullptr},
        {"own reservation left while free stock taken", comanda, rezervare(4), 19, false,
         "La selectarea din stoc, pozitiile din care ai facut rezervari trebuie sa aiba prioritate", 0, nullptr},
        {"no reservation left", comanda, rezervare(0), 19, false, nullptr, 0, nullptr},
        {"reservation left on a line without order", nimic, rezervare(4), 19, false, nullptr, 0, nullptr},
    };
    Exec("INSERT INTO categcont (codcont, categ) VALUES (98031, 'CUSTODIE')");
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        // Some cases switch the constant on in Pregatire, so it goes back to "0" before each case
        // and not after it.
        Constanta("SkipValidareUM1", "0");
        Linii(5);
        c.Pregatire();
        Fereastra(c.TipDoc, c.Marire);
        Selecteaza(
            [this, &c]
            {
                c.Randuri(f);
                mesaje.clear();
                if (c.Mesaj)
                    Mesaj();
                // CheckSerii is called directly and the window is then cancelled, so a case tests
                // the check alone and writes nothing to the delivery.
                const bool trece = f->CheckSerii();
                EXPECT_EQ(trece, c.Mesaj == nullptr) << c.Nume;
                if (c.Mesaj)
                {
                    ASSERT_EQ(mesaje.size(), 1u) << c.Nume;
                    // the message's line breaks are left out of the comparison
                    const String m =
                        StringReplace(StringReplace(mesaje[0], "\n", "", {rfReplaceAll}), "\r", "", {rfReplaceAll});
                    EXPECT_EQ(Pos(String(c.Mesaj), m), 1) << c.Nume << ": " << m.toStdString();
                }
                if (c.Camp)
                {
                    EXPECT_EQ(f->ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt(), c.Pozitie) << c.Nume;
                    ASSERT_NE(f->StocGrid->SelectedField(), nullptr) << c.Nume;
                    EXPECT_EQ(UpperCase(f->StocGrid->SelectedField()->FieldName()), c.Camp) << c.Nume;
                }
            },
            mrCancel);
        Inchide();
    }
}

TEST_F(StocLinkTest, OkIsRefusedByTheChecksAndTheWindowStaysOpen)
{
    Linii(5);
    Fereastra();
    bool deschisa = false;
    // Three dialogs follow one another: the window closed with OK, the message of the refusal, and
    // the window again on the same selection. The last handler running at all is the proof that OK
    // did not end the selection.
    h.ExpectModal(
        [this](TCustomForm &)
        {
            h.ProcessMessages();
            // Two pieces are taken from a row that is kept by serial but has no serial filled in,
            // which is the first refusal of CheckSerii.
            Rand(f, 1001, {{"PRELUAT", N(2)}, {"TIPSERIE", N(1)}});
            f->SetModalResult(mrOk);
        });
    // the refusal's message; the window is still there afterwards and the user cancels
    h.ExpectModal(
        [this, &deschisa](TCustomForm &q)
        {
            mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
            q.SetModalResult(mrOk);
        });
    h.ExpectModal(
        [this, &deschisa](TCustomForm &)
        {
            deschisa = true;
            EXPECT_EQ(f->ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt(), 1001);
            f->SetModalResult(mrCancel);
        });
    f->DoSelectStoc();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Pos("Nu ai selectat seria", mesaje[0]), 1);
    EXPECT_TRUE(deschisa);
    EXPECT_EQ(adaugate, 0) << "nothing written";
}

TEST_F(StocLinkTest, TheQuantityEngineAsksTheWindowWhatARowMayGive)
{
    struct Caz
    {
        const char *Nume;
        const char *Linie; // update of the line, or null
        bool Comenzi, Nemodal;
        std::function<void(TStocLink *)> Pregatire;
        bool Valid;
    };
    // Wraps a list of column values into a preparation step for position 1001, to be run once the
    // window of the case exists.
    auto rand = [](std::initializer_list<std::pair<const char *, Variant>> v)
    { return [v](TStocLink *f) { Rand(f, 1001, v); }; };
    // a serial row S1 with the serial asked for
    auto seria = [](const char *Ceruta)
    {
        // DoarSeria limits an unseen selection to one serial. The row carries S1, so asking for S2
        // refuses it and asking for S1 lets it through.
        return [Ceruta](TStocLink *f)
        {
            f->DoarSeria = Ceruta;
            Rand(f, 1001, {{"TIPSERIE", N(1)}, {"SERIE", Variant(String("S1"))}});
        };
    };
    // a serial row priced 10 with the reference price asked for
    auto referinta = [](double Pret)
    {
        // The row costs 10. With the restriction to the reference price on, a reference of 9
        // refuses it and one of 10 accepts it.
        return [Pret](TStocLink *f)
        {
            f->DoarLaPretuldeReferinta = true;
            f->PretReferinta = Pret;
            Rand(f, 1001, {{"TIPSERIE", N(1)}, {"PRET", N(10)}});
        };
    };
    const Caz cazuri[] = {
        {"an order reserving stock refuses an empty position", nullptr, true, false, rand({{"STOC", N(0)}}), false},
        {"an order reserving stock takes from stock", nullptr, true, false, rand({{"STOC", N(3)}}), true},
        {"unseen with an order link and no own reservation", "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501", false,
         true, rand({{"STOCREZERVAT", N(0)}}), false},
        {"unseen with an order link and an own reservation", "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501", false,
         true, rand({{"STOCREZERVAT", N(2)}}), true},
        {"shown with an order link and no own reservation", "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501", false,
         false, rand({{"STOCREZERVAT", N(0)}}), true},
        {"unseen, another serial than the one asked", nullptr, false, true, seria("S2"), false},
        {"unseen, the serial asked", nullptr, false, true, seria("S1"), true},
        {"unseen, another expiry than the one asked", nullptr, false, true,
         [](TStocLink *f)
         {
             f->DoarTG = "01.01.2030";
             Rand(f, 1001, {{"TG", Variant(EncodeDate(2029, 1, 1))}});
         },
         false},
        {"unseen, another price than the reference", nullptr, false, true, referinta(9), false},
        {"unseen, the reference price", nullptr, false, true, referinta(10), true},
        {"unseen, arrived after the document, confirmation required", nullptr, false, true,
         [](TStocLink *f)
         {
             // With the value 1 the user has to confirm stock that arrived after the document. An
             // unseen window has nobody to ask, so the position is refused.
             f->KConstLivrUlterioare = 1;
             Rand(f, 1001, {{"INTRATLA", Variant(EncodeDate(2024, 3, 20))}});
         },
         false},
    };
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(5);
        if (c.Linie)
            Exec(c.Linie);
        Fereastra(19, false, c.Comenzi);
        f->Nemodal = c.Nemodal;
        c.Pregatire(f);
        // Starts as true, so a false result can only have been set by the window.
        bool valid = true;
        f->ValideazaPreluarePosibila(valid);
        EXPECT_EQ(valid, c.Valid) << c.Nume;
        Inchide();
    }

    Exec("DELETE FROM TMP_LIVRTOT");
    Linii(5);
    Fereastra();
    // An own reservation above 0 caps the offered quantity: with 10 free, a reservation of 3 gives
    // 3 and one of 12 leaves 10. A reservation of 0 means that there is no cap, not that nothing
    // may be taken.
    for (const auto &[rezervat, liber, asteptat] :
         std::vector<std::tuple<double, double, double>>{{3, 10, 3}, {12, 10, 10}, {0, 10, 10}})
    {
        Rand(f, 1001, {{"STOCREZERVAT", N(rezervat)}});
        bool valid = true;
        double cant = liber;
        f->ValideazaPreluarePosibilaExt(valid, cant);
        EXPECT_TRUE(valid);
        EXPECT_DOUBLE_EQ(cant, asteptat) << "reserved " << rezervat;
    }
}

TEST_F(StocLinkTest, SelectAllYieldsNoMoreThanTheOwnReservationOfARow)
{
    Linii(12, "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 501");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest) VALUES (1, 1001, 0, 501, 3)");
    Fereastra();
    Selecteaza(
        [this]
        {
            // The line asks for 12 and position 1001 has 10, yet its reservation of 3 for the
            // line's own order line limits what selecting all may take from it.
            f->BselectClick();
            EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 3) << "its reservation, not its free 10";
        },
        mrCancel);
}

TEST_F(StocLinkTest, AReturnTakesOneUnitBackFromEachSingleSerialRow)
{
    for (const auto &[tipSerie, asteptat] : std::vector<std::pair<double, double>>{{1, -1}, {0, -7}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(-2);
        Fereastra();
        // The quantity check relies on the context of the current line, which is normally prepared
        // when the window is shown. Here the window stays unseen, so the context is set up by
        // hand.
        f->InitPrelObjContext();
        Rand(f, 1001, {{"TIPSERIE", N(tipSerie)}});
        double prel = -7;
        // The proposal of -7 is passed by reference and may be changed. A single serial can bring
        // back one piece, so it becomes -1, while a row without serials keeps -7.
        f->ValideazaKantPreluata(prel);
        EXPECT_DOUBLE_EQ(prel, asteptat) << "serial kind " << tipSerie;
        Inchide();
    }
}

TEST_F(StocLinkTest, LaterArrivedStockFollowsTheFirmConstant)
{
    std::unique_ptr<TAnLunaObj> luna;
    // The check needs a working month. If the process has none yet, one for March 2024 is lent to
    // the global pointer and withdrawn at the end, before the local object is destroyed.
    if (!g_AnLuna)
    {
        luna = std::make_unique<TAnLunaObj>();
        luna->SkipPropagarePeServer = true;
        luna->SetLucru({2024, 3});
        g_AnLuna = luna.get();
    }
    struct Caz
    {
        int32_t Constanta;
        TDateTime IntratLa;
        bool Permis;
    };
    Linii(5);
    Fereastra();
    // Measured against a document of 15 March: value 1 allows any of the later dates tried, even 2
    // April, while value 3 allows 20 March but not 2 April, so it stays within the month. Values 2
    // and 0 refuse even the same month.
    for (const Caz &c : {Caz{1, EncodeDate(2024, 4, 2), true}, Caz{3, EncodeDate(2024, 3, 20), true},
                         Caz{3, EncodeDate(2024, 4, 2), false}, Caz{2, EncodeDate(2024, 3, 20), false},
                         Caz{0, EncodeDate(2024, 3, 20), false}})
    {
        f->KConstLivrUlterioare = c.Constanta;
        Rand(f, 1001, {{"INTRATLA", Variant(c.IntratLa)}});
        EXPECT_EQ(f->LivrareUlterioaraPermisa(), c.Permis) << c.Constanta << " " << DateToStr(c.IntratLa).toStdString();
        // In these cases, permission and the need for confirmation go together: later stock that
        // may be delivered is to be confirmed, and stock that is refused asks nothing.
        EXPECT_EQ(f->NeedConfirmareSositUlterior(), c.Permis) << c.Constanta;
    }
    if (luna)
        g_AnLuna = nullptr;
}

TEST_F(StocLinkTest, APositionAnotherOutputDeliversIsMarkedAtShow)
{
    // Output 777, its delivery 71 and delivery row 711 form the chain by which another document is
    // found to take from position 1001. The rows are linked from the outside in.
    Exec("INSERT INTO iesiri (codies) VALUES (777)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (71, 777)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (711, 71, 1001, 1)");
    Linii(5);
    Fereastra(19);
    Selecteaza(
        [this]
        {
            EXPECT_DOUBLE_EQ(Pozitie(1001, "LIVRULTERIOR"), 1);
            // The root brings position 1003 into the shown rows before its mark is read, since the
            // starting node lists warehouse 1 alone.
            f->tvGestCont->SetSelected(f->Root);
            EXPECT_DOUBLE_EQ(Pozitie(1003, "LIVRULTERIOR"), 0);
        },
        mrCancel);
}

// Rows of a receipt working table: column -> value of each row, by key.
double Camp(TDataSet *t, const char *Cheie, int64_t Cod, const char *Camp)
{
    // Works like Pozitie but for any table and key, and leaves the table's current record where it
    // is. A missing record gives -999, which cannot be confused with the small negative quantities
    // and keys used here.
    TMemTable c;
    c.CloneCursor(*t, true);
    return c.Locate(Cheie, Variant(Cod)) ? c.FieldByName(Camp)->AsFloat() : -999;
}

int NrRanduri(TDataSet *t)
{
    // Counts through an unfiltered clone, so a filter that the window has put on the table does
    // not hide rows from the count.
    TMemTable c;
    c.CloneCursor(*t, true);
    return c.RecordCount();
}

TEST_F(StocLinkTest, IntrareCreatesTheReceiptOfANewPosition)
{
    ReturCuReceptii(false);
    Selecteaza(
        [this]
        {
            // The title button builds a chain of four records, from the input document through its
            // line and the reception to the stock line, and adds the matching grid row. The checks
            // below follow the codes that tie them together, and the negative key shows that the
            // stock line is not saved yet.
            f->StocGridColumns0TitleButtonClick();
            ASSERT_EQ(NrRanduri(nirStoc), 1);
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            EXPECT_LT(ns, 0) << "an unsaved stock line";
            EXPECT_EQ(intrari->FieldByName("TIPDOC")->AsInteger(), 1);
            EXPECT_EQ(intrari->FieldByName("PREFIXDOC")->AsString(), "F");
            EXPECT_EQ(intrari->FieldByName("OPERAT")->AsInteger(), 1);
            EXPECT_EQ(intrari1->FieldByName("CODINTR")->AsLargeInt(), intrari->FieldByName("CODINTR")->AsLargeInt());
            EXPECT_EQ(intrari1->FieldByName("TIPLINIE")->AsString(), "=");
            EXPECT_EQ(intrari1->FieldByName("INDEXLOCAL")->AsInteger(), 1);
            EXPECT_EQ(intrari1->FieldByName("CODOBIECT")->AsInteger(), 1);
            EXPECT_EQ(nir->FieldByName("TIPNIR")->AsInteger(), 19);
            EXPECT_EQ(nir->FieldByName("GEST")->AsInteger(), 1);
            EXPECT_EQ(nirStoc->FieldByName("CODNIR")->AsLargeInt(), nir->FieldByName("CODNIR")->AsLargeInt());
            EXPECT_EQ(nirStoc->FieldByName("CODINTR1")->AsLargeInt(), intrari1->FieldByName("CODINTR1")->AsLargeInt());
            EXPECT_EQ(nirStoc->FieldByName("CODIOART")->AsInteger(), 11);
            EXPECT_EQ(nirStoc->FieldByName("TIPDOCACHIZ")->AsInteger(), 1);
            EXPECT_EQ(NrRanduri(nirSer), 0) << "no serial record for an article without serials";
            EXPECT_EQ(f->ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt(), ns) << "the new row is current";
            EXPECT_EQ(f->ViewSToc->FieldByName("FLAG")->AsInteger(), 1);
            EXPECT_EQ(f->ViewSToc->FieldByName("GEST")->AsInteger(), 1);
            EXPECT_EQ(f->ViewSToc->FieldByName("DENUMSTOCARE")->AsString(), "buc");
        },
        mrCancel);
    // Cancel has to undo the whole chain. One record left in any of the four tables would later be
    // saved as a receipt without a position.
    EXPECT_EQ(NrRanduri(nirStoc), 0) << "Cancel removes the addition";
    EXPECT_EQ(NrRanduri(nir), 0);
    EXPECT_EQ(NrRanduri(intrari1), 0);
    EXPECT_EQ(NrRanduri(intrari), 0);
    Exec("UPDATE num1 SET den_um1 = '   ' WHERE codum1 = 1");
    EXPECT_EQ(f->GetDenUmSec(1), "...") << "a blank unit name";
}

TEST_F(StocLinkTest, IntrareRefusesOrAsksBeforeCreating)
{
    SetMachete();
    struct Caz
    {
        const char *Nume, *Linie;
        double Cant;
        bool Radacina;
        const char *Mesaj;
        TModalResult Raspuns;
        int Create;
    };
    // The first case is refused silently, since a positive ordinary line may not add positions.
    // The next two lack the warehouse or the accounting type that a new position needs. The last
    // two show that MG = 3 asks a question first and creates the position on Yes alone.
    for (const Caz &c : {Caz{"a positive ordinary line", nullptr, 3, false, nullptr, mrNone, 0},
                         Caz{"no warehouse at the root", "UPDATE TMP_LIVRTOT SET GEST = 0, CODIOART = 0", -3, true,
                             "Trebuie sa precizezi gestiunea in care adaugi noua pozitie", mrOk, 0},
                         Caz{"no accounting type", "UPDATE TMP_LIVRTOT SET CODIOART = 0", -3, true,
                             "Trebuie sa precizezi tipul contabil pentru noua pozitie.", mrOk, 0},
                         Caz{"average price, answered No", "UPDATE TMP_LIVRTOT SET MG = 3", -3, false,
                             "Intrarea generata va afecta pretul mediu.", mrNo, 0},
                         Caz{"average price, answered Yes", "UPDATE TMP_LIVRTOT SET MG = 3", -3, false,
                             "Intrarea generata va afecta pretul mediu.", mrYes, 1}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Linii(c.Cant);
        if (c.Linie)
            Exec(c.Linie);
        Fereastra(19, false, false, true);
        Selecteaza(
            [this, &c]
            {
                // The node has to supply what the line does not. With GEST = 0 in the case's SQL
                // the root is selected, which gives no warehouse. Otherwise the node of warehouse
                // 1 is selected, which gives a warehouse but no accounting type.
                if (c.Radacina)
                    f->tvGestCont->SetSelected(c.Linie && Pos("GEST = 0", String(c.Linie)) ? f->Root : Nod(1, -1));
                mesaje.clear();
                if (c.Mesaj)
                    Mesaj(c.Raspuns);
                f->StocGridColumns0TitleButtonClick();
                EXPECT_EQ(NrRanduri(nirStoc), c.Create) << c.Nume;
                if (c.Mesaj)
                {
                    ASSERT_EQ(mesaje.size(), 1u) << c.Nume;
                    EXPECT_EQ(Pos(String(c.Mesaj), mesaje[0]), 1) << c.Nume;
                }
                else
                {
                    EXPECT_TRUE(mesaje.empty()) << c.Nume;
                }
                f->SetModalResult(mrCancel);
            },
            mrCancel);
        Inchide();
    }
}

TEST_F(StocLinkTest, EditsOfAnOwnPositionReachItsReceiptRows)
{
    SetMachete();
    Linii(-3);
    Fereastra(19, false, false, true);
    Selecteaza(
        [this]
        {
            f->StocGridColumns0TitleButtonClick();
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            const int64_t i1 = intrari1->FieldByName("CODINTR1")->AsLargeInt();
            const int64_t n = nir->FieldByName("CODNIR")->AsLargeInt();
            const int64_t i = intrari->FieldByName("CODINTR")->AsLargeInt();
            // Without price differences the purchase price leads: 7 goes into PRET, ADAOS becomes
            // 0, and the stock line and the receipt line both follow.
            Ia(ns, 7, "PRETACHIZ");
            EXPECT_DOUBLE_EQ(Pozitie(ns, "PRET"), 7) << "no price differences: the price follows";
            EXPECT_DOUBLE_EQ(Pozitie(ns, "ADAOS"), 0);
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "PRET"), 7);
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "ADAOS"), 0);
            EXPECT_DOUBLE_EQ(Camp(intrari1, "CODINTR1", i1, "PU"), 7);
            EXPECT_DOUBLE_EQ(Camp(intrari1, "CODINTR1", i1, "PRETORIG"), 7);
            // Here the price alone changes, so the difference to the purchase price goes into
            // ADAOS: 9 - 7 = 2.
            Ia(ns, 9, "PRET");
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "PRET"), 9);
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "ADAOS"), 2);
            EXPECT_DOUBLE_EQ(Pozitie(ns, "ADAOS"), 2);
            {
                // The arrival date is set by hand because Ia writes numbers only. One edit in the
                // grid has to reach two records, the reception's date and the input document's
                // date.
                ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
                f->ViewSToc->Edit();
                f->ViewSToc->FieldByName("INTRATLA")->SetAsDateTime(EncodeDate(2024, 3, 10));
                f->ViewSToc->Post();
            }
            TMemTable ni, ii;
            ni.CloneCursor(*nir, true);
            ii.CloneCursor(*intrari, true);
            ASSERT_TRUE(ni.Locate("CODNIR", Variant(n)));
            ASSERT_TRUE(ii.Locate("CODINTR", Variant(i)));
            EXPECT_EQ(ni.FieldByName("DATANIR")->AsDateTime(), EncodeDate(2024, 3, 10));
            EXPECT_EQ(ii.FieldByName("DATADOC")->AsDateTime(), EncodeDate(2024, 3, 10));
            // a position of stock, not the document's own: the grid only
            Ia(1001, 3, "PRETACHIZ");
            EXPECT_DOUBLE_EQ(Pozitie(1001, "PRETACHIZ"), 3);
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "PRET"), 9);
            EXPECT_EQ(NrRanduri(nirStoc), 1);
            EXPECT_DOUBLE_EQ(Camp(intrari1, "CODINTR1", i1, "PU"), 7);

            // the next new position's receipt line starts from its own (empty) price, not from the stock line
            // that happened to be current
            ASSERT_TRUE(nirStoc->Locate("CODNIRSTOC", Variant(ns)));
            f->StocGridColumns0TitleButtonClick();
            const int64_t ns2 = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            const int64_t i2 = intrari1->FieldByName("CODINTR1")->AsLargeInt();
            ASSERT_NE(ns2, ns);
            EXPECT_DOUBLE_EQ(Camp(intrari1, "CODINTR1", i2, "PU"), 0);
            EXPECT_DOUBLE_EQ(Camp(intrari1, "CODINTR1", i2, "PRETORIG"), 0);
            EXPECT_DOUBLE_EQ(Pozitie(ns2, "PRETACHIZ"), 0) << "grid, stock line and receipt line agree";
        },
        mrCancel);
}

TEST_F(StocLinkTest, OkKeepsAUsedAdditionAndItReappearsAtReopening)
{
    SetMachete();
    Linii(-3);
    Fereastra(19, false, false, true);
    int64_t folosit = 0;
    Selecteaza(
        [this, &folosit]
        {
            f->StocGridColumns0TitleButtonClick();
            folosit = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            // A second addition is made and left unused, so that OK has one position to keep and
            // one to remove.
            f->StocGridColumns0TitleButtonClick();
            ASSERT_EQ(NrRanduri(nirStoc), 2);
            Ia(folosit, -3);
            EXPECT_DOUBLE_EQ(Pozitie(folosit, "PRELUAT"), -3);
        },
        mrOk);
    EXPECT_EQ(NrRanduri(nirStoc), 1) << "the unused addition is removed with its receipt rows";
    EXPECT_EQ(NrRanduri(nir), 1);
    EXPECT_EQ(NrRanduri(intrari1), 1);
    EXPECT_EQ(NrRanduri(intrari), 1);
    EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", folosit, "CODOBIECT"), 1);

    // Only the window is freed here. The tables stay open and nirStoc is not null, so the next
    // Fereastra goes on with the same receipt tables, in which the kept position still waits
    // unsaved.
    delete f;
    f = nullptr;
    Fereastra(19, false, false, true);
    f->PreiaDinIesiriInRosu();
    // FLAG was 1 when the position was created. In the second window it is 0, so cancelling there
    // has no reason to treat it as that window's own addition.
    EXPECT_DOUBLE_EQ(Pozitie(folosit, "FLAG"), 0) << "shown again, no longer an addition of this window";
}

TEST_F(StocLinkTest, StornoMovesAQuantityOfAPositionIntoANewOne)
{
    SetMachete();
    struct Caz
    {
        const char *Nume, *Constanta, *Tastat; // Tastat: typed in the dialog, null: no dialog expected
        bool Creat;
        double Mutat;
    };
    // The quantity moved is taken off position 1001 and put on the new one: 4 gives -4 and 4. A
    // typed 0 still creates the position, 11 is more than the 10 in stock and is refused, and with
    // the constant at "0" the whole 10 move without a dialog.
    for (const Caz &c :
         {Caz{"asked, 4 of 10", "1", "4", true, 4}, Caz{"asked, 0", "1", "0", true, 0},
          Caz{"asked, 11 of 10", "1", "11", false, 0}, Caz{"not asked: the whole stock", "0", nullptr, true, 10}})
    {
        Exec("DELETE FROM TMP_LIVRTOT");
        Constanta("CereCantClonata", c.Constanta);
        Linii(-3, "UPDATE TMP_LIVRTOT SET UMSEC = 1");
        Fereastra(19, false, false, true);
        Selecteaza(
            [this, &c]
            {
                // Gives the source row alternative quantities, a supplier, a location and a
                // serial, so that the checks below can tell whether each was carried over to the
                // new position.
                Rand(f, 1001,
                     {{"STOCUM1", N(2)},
                      {"STOCUM2", N(1)},
                      {"CODPART", Variant(int64_t(9501))},
                      {"FURNIZOR", Variant(String("Furnizor custodie"))},
                      {"CODLOCATIE", Variant(int64_t(5))},
                      {"LOCATIE", Variant(String("Raft 5"))},
                      {"SERIE", Variant(String("L1"))}});
                ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
                if (c.Tastat)
                {
                    const String tastat = c.Tastat;
                    h.ExpectModal(
                        [this, tastat](TCustomForm &d)
                        {
                            h.SetText(h.Find<TEdit>(&d, "MsgEdit"), tastat);
                            h.Click(h.Find<TButton>(&d, "BtnOK"));
                        });
                    // A refused quantity leads to three dialogs: the quantity entry, the message
                    // about the excess, and the entry again, which is then cancelled.
                    if (!c.Creat)
                    {
                        h.ExpectModal([this](TCustomForm &m) { h.Click(dynamic_cast<TMessageForm &>(m).BtnOk); });
                        h.ExpectModal([this](TCustomForm &d) { h.Click(h.Find<TButton>(&d, "BtnRenunt")); });
                    }
                }
                f->Stornarepozitiecurentasicrearepozitienousdestoc1Click();
                ASSERT_EQ(NrRanduri(nirStoc), c.Creat ? 1 : 0) << c.Nume;
                if (!c.Creat)
                {
                    EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 0) << c.Nume;
                    return;
                }
                const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
                EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), -c.Mutat) << c.Nume;
                // The alternative units move whole, 2 and 1, whatever the main quantity is: even
                // the case with 0 pieces moves them.
                EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUATUM1"), -2) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUATUM2"), -1) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "PRELUAT"), c.Mutat) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "PRELUATUM1"), 2) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "PRELUATUM2"), 1) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "PRET"), 10) << c.Nume;
                // The purchase price is the stock price less the markup, 10 - 2 = 8, so the new
                // position has to arrive with the same split.
                EXPECT_DOUBLE_EQ(Pozitie(ns, "PRETACHIZ"), 8) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "CODPART"), 9501) << c.Nume;
                EXPECT_DOUBLE_EQ(Pozitie(ns, "CODLOCATIE"), 5) << c.Nume;
                EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "PRET"), 10) << "the receipt rows follow: " << c.Nume;
                EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "ADAOS"), 2) << c.Nume;
                EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "FURN"), 9501) << c.Nume;
                EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "CODLOCATIE"), 5) << c.Nume;
                ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
                EXPECT_EQ(f->ViewSToc->FieldByName("SERIE")->AsString(), "L1") << c.Nume;
                EXPECT_EQ(f->ViewSToc->FieldByName("LOCATIE")->AsString(), "Raft 5") << c.Nume;
                EXPECT_EQ(f->ViewSToc->FieldByName("FURNIZOR")->AsString(), "Furnizor custodie") << c.Nume;
                // a position of the document's own is not stornoed again
                f->Stornarepozitiecurentasicrearepozitienousdestoc1Click();
                EXPECT_EQ(NrRanduri(nirStoc), 1) << c.Nume;
                f->SetModalResult(mrCancel);
            },
            mrCancel);
        Inchide();
    }
}

TEST_F(StocLinkTest, ASerialArticleGetsAnEmptySerialRecordAndItsExpiryIsRequired)
{
    ReturCuReceptii(true);
    Selecteaza(
        [this]
        {
            f->StocGridColumns0TitleButtonClick();
            ASSERT_EQ(NrRanduri(nirSer), 1);
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            EXPECT_EQ(nirSer->FieldByName("CODNIRSTOC")->AsLargeInt(), ns);
            EXPECT_EQ(nirStoc->FieldByName("TIPSERIE")->AsInteger(), 1);
            // the receipt line asks for an expiry date
            intrari1->Edit();
            // ARETG on the receipt line makes the expiry date compulsory for the position.
            intrari1->FieldByName("ARETG")->SetAsInteger(1);
            intrari1->Post();
            EXPECT_EQ(f->ViewSToc->FieldByName("SERIE")->AsString(), "") << "no serial until one is entered";
            // Quantity and serial are both filled in, so the earlier serial check passes and the
            // expiry date is the one thing still wanting.
            Rand(f, ns, {{"PRELUAT", N(-1)}, {"SERIE", Variant(String("X1"))}});
            Mesaj();
            EXPECT_FALSE(f->CheckSerii());
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(Pos("Nu ai introdus data expirarii la", mesaje[0]), 1);
            EXPECT_EQ(UpperCase(f->StocGrid->SelectedField()->FieldName()), "TG");
            Rand(f, ns, {{"TG", Variant(EncodeDate(2025, 1, 1))}});
            EXPECT_TRUE(f->CheckSerii());
        },
        mrCancel);
}

TEST_F(StocLinkTest, ScanningTakesFromTheRowsOfTheScannedSerial)
{
    Exec("INSERT INTO nserii (codserie, serie) VALUES (1, 'S1'), (2, 'S2') ON CONFLICT DO NOTHING");
    Linie(1005, 101, 7, 11, 10, 2, 1);
    // Serial S1 is spread over records 51, 52 and 53 with 3, 4 and 0 pieces, and record 54 has 5
    // pieces of S2.
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, restum1) VALUES (51, 1005, 1, 3, 0), "
         "(52, 1005, 1, 4, 0), (53, 1005, 1, 0, 0), (54, 1005, 2, 5, 0)");
    Linii(9, "UPDATE TMP_LIVRTOT SET TIPSERIE = 1");
    Fereastra();
    Selecteaza(
        [this]
        {
            f->BScanareClick();
            EXPECT_FALSE(f->StocGrid->Enabled());
            EXPECT_FALSE(f->BClose->Enabled());
            EXPECT_FALSE(f->BCancel->Enabled());
            EXPECT_TRUE(f->ECodBare->Visible());
            EXPECT_EQ(f->BScanare->Caption(), "Blocare scanare (F4)");
            h.ExpectModal(
                [this](TCustomForm &d)
                {
                    EXPECT_EQ(h.Find<TEdit>(&d, "MsgEdit")->Text(), "9") << "what the line still needs";
                    h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "5");
                    h.Click(h.Find<TButton>(&d, "BtnOK"));
                });
            // The spaces around the code have to be ignored, as the serial itself is stored
            // without them.
            f->ECodBare->SetText(" S1 ");
            uint16_t k = VK_RETURN;
            f->ECodBareKeyDown(k);
            EXPECT_EQ(f->ECodBare->Text(), "");
            // All the serial rows share position 1005, so Pozitie would read just one of them.
            // This looks a row up by its serial record instead.
            auto serie = [this](int64_t Ser)
            {
                TMemTable c;
                c.CloneCursor(*f->ViewSToc, true);
                for (c.First(); !c.Eof(); c.Next())
                    if (c.FieldByName("CODNIRSER")->AsLargeInt() == Ser)
                        return c.FieldByName("PRELUAT")->AsFloat();
                return -1.0;
            };
            // The 5 pieces typed are handed out row by row: 3 empty record 51 and the remaining 2
            // come from record 52.
            EXPECT_DOUBLE_EQ(serie(51), 3);
            EXPECT_DOUBLE_EQ(serie(52), 2);
            EXPECT_DOUBLE_EQ(serie(53), 0) << "no stock: skipped";
            EXPECT_DOUBLE_EQ(serie(54), 0) << "another serial";
            f->ECodBare->SetText(String());
            f->ECodBareKeyDown(k); // an empty field asks nothing
            uint16_t f4 = VK_F4;
            f->QlvTitleFormKeyDown(f4);
            // The handler sets the key to 0 to show that F4 has been used, and the second F4 gives
            // the grid and the closing buttons back.
            EXPECT_EQ(f4, 0);
            EXPECT_TRUE(f->StocGrid->Enabled());
            EXPECT_TRUE(f->BClose->Enabled());
            EXPECT_EQ(f->BScanare->Caption(), "Scanare serie (F4)");
        },
        mrCancel);
}

TEST_F(StocLinkTest, TheDimensionDialogWorksInThePairedUnit)
{
    Linii(5, "UPDATE TMP_LIVRTOT SET PARITATE = 2");
    Fereastra();
    f->InitPrelObjContext();
    Rand(f, 1001, {{"PRELUAT", N(3)}, {"D1", N(2)}});
    TFrmRelatieUMSpec d(nullptr);
    d.Manevra->Append();
    f->OnInitRelatiiUM(&d);
    // The dialog works in the paired unit, so the 3 pieces taken are shown multiplied by the
    // parity of 2, as 6. On saving, 10 is divided by it and comes back as 5.
    EXPECT_DOUBLE_EQ(d.Manevra->FieldByName("Cant")->AsFloat(), 6);
    EXPECT_DOUBLE_EQ(d.Manevra->FieldByName("Par")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(d.Manevra->FieldByName("D1")->AsFloat(), 2);
    EXPECT_TRUE(d.eD1->ReadOnly()) << "not the document's own position";
    d.Manevra->FieldByName("Cant")->SetAsFloat(10);
    // The value is written although the field is read-only for the user, so the check below shows
    // that saving itself ignores dimensions for a position that is not the document's own.
    d.Manevra->FieldByName("D1")->SetAsFloat(4);
    d.Manevra->Post();
    f->OnSaveRelatiiUM(&d);
    f->PosteazaGrid();
    EXPECT_DOUBLE_EQ(Pozitie(1001, "PRELUAT"), 5);
    EXPECT_DOUBLE_EQ(Pozitie(1001, "D1"), 2) << "the dimensions of a position of stock stay";
}

TEST_F(StocLinkTest, InformationLinePricesAndAcquisitionType)
{
    SetMachete();
    Constanta("GestProdImpl", "1");
    Linii(-3, "UPDATE TMP_LIVRTOT SET UMSEC = 1");
    Fereastra(19, false, false, true);
    Selecteaza(
        [this]
        {
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
            EXPECT_EQ(f->TipDocIntrare(), "    Tip Intrare: Facturi     ");
            // Blind hides prices. The purchase price disappears for all the rows tried here, while
            // PRET stays visible on an own position with price differences. The column name is
            // matched whatever its case.
            f->Blind = true;
            EXPECT_TRUE(f->CheckColumnStocHidden("PretAchiz"));
            EXPECT_TRUE(f->CheckColumnStocHidden("PRET")) << "a position of stock";
            EXPECT_FALSE(f->CheckColumnStocHidden("Stoc"));

            f->StocGridColumns0TitleButtonClick();
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            EXPECT_TRUE(f->CheckColumnStocHidden("PRET")) << "own position without price differences";
            Rand(f, ns, {{"DIFPRET", N(1)}});
            EXPECT_FALSE(f->CheckColumnStocHidden("PRET")) << "own position with price differences";
            EXPECT_TRUE(f->CheckColumnStocHidden("PRETACHIZ"));
            f->Blind = false;
            EXPECT_FALSE(f->CheckColumnStocHidden("PRETACHIZ"));

            f->DSStocRecordChanged();
            // The purchase price is turned into the currency price with a rate of 1, because none
            // is given, and rounded to four decimals: 7.123456 becomes 7.1235.
            Rand(f, ns, {{"PRETACHIZ", N(7.123456)}});
            f->GInfoColumns3TitleButtonClick();
            EXPECT_DOUBLE_EQ(Pozitie(ns, "PUVAL"), 7.1235) << "no rate counts as 1";

            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
            // Works as a switch. The first call changes the acquisition type from 1 to 7 and puts
            // the row's own warehouse in as the producer, with its name shown as supplier. The
            // second call goes back to 1 and empties the name.
            f->SetTipAchiz();
            f->PosteazaGrid();
            EXPECT_DOUBLE_EQ(Pozitie(ns, "TIPDOCACHIZ"), 7);
            EXPECT_DOUBLE_EQ(Pozitie(ns, "CODGESTPROD"), 1) << "the row's own warehouse";
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
            EXPECT_EQ(f->ViewSToc->FieldByName("FURNIZOR")->AsString(), "Magazin - raft");
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "CODGESTPROD"), 1) << "reaches the stock line";
            f->SetTipAchiz();
            f->PosteazaGrid();
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
            EXPECT_EQ(f->ViewSToc->FieldByName("FURNIZOR")->AsString(), "");
            EXPECT_DOUBLE_EQ(Pozitie(ns, "TIPDOCACHIZ"), 1);
        },
        mrCancel);
}

TEST_F(StocLinkTest, TheSerialChooserWorksOnOwnPositionsWithAQuantity)
{
    ReturCuReceptii(true);
    Selecteaza(
        [this]
        {
            f->StocGridColumns0TitleButtonClick();
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            struct Caz
            {
                int64_t Pozitie;
                double Preluat;
                const char *Mesaj;
            };
            // The own position fails for lack of a quantity. Position 1001 has a quantity but no
            // record in the receipt stock lines, so there is nothing to hang serials on.
            for (const Caz &c : {Caz{ns, 0, "Pentru a introduce  serii trebuie sa precizezi mai intai cantitatea !"},
                                 Caz{1001, 2, "Incoerenta  STOCMOMENT - NIRSTOC "}})
            {
                f->tvGestCont->SetSelected(f->Root);
                Rand(f, c.Pozitie, {{"PRELUAT", N(c.Preluat)}});
                mesaje.clear();
                Mesaj();
                f->SolveSerie();
                ASSERT_EQ(mesaje.size(), 1u) << c.Mesaj;
                EXPECT_EQ(Pos(String(c.Mesaj), mesaje[0]), 1) << mesaje[0].toStdString();
                Rand(f, c.Pozitie, {{"PRELUAT", N(0)}});
            }
            // the serial editor fills the position's serial record; the row takes it
            Rand(f, ns, {{"PRELUAT", N(-1)}});
            h.ExpectModal(
                [this](TCustomForm &e)
                {
                    EXPECT_EQ(e.ClassName(), "TENirSerii");
                    // the serial text first: the window makes a typed serial a document serial (-1)
                    nirSer->Edit();
                    nirSer->FieldByName("SERIE")->SetAsString("X9");
                    // Writing the serial text may already have posted the record, so editing is
                    // started again when needed. The code 9 has to be written last, or the
                    // window's -1 would replace it.
                    if (nirSer->State() == dsBrowse)
                        nirSer->Edit();
                    nirSer->FieldByName("CODSERIE")->SetAsInteger(9);
                    nirSer->Post();
                    e.SetModalResult(mrOk);
                });
            f->SolveSerie();
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
            EXPECT_EQ(f->ViewSToc->FieldByName("SERIE")->AsString(), "X9");
            EXPECT_DOUBLE_EQ(Pozitie(ns, "CODSERIE"), 9);
            EXPECT_FALSE(nirSer->Filtered()) << "the serial records are unfiltered again";
        },
        mrCancel);
}

TEST_F(StocLinkTest, TheInformationLineOpensTheReceiptDocumentAndTheMenuDescribesTheRow)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc) VALUES (9001, 1, 'F', 12, '2024-03-01')");
    Exec("UPDATE nir SET codintr = 9001 WHERE codnir = 101");
    Linii(5);
    Fereastra();
    std::vector<String> oferite;
    // The hook receives the menu instead of the screen. It notes the captions and returns null,
    // which means that no item is chosen. It holds a reference to the local oferite, so it must
    // not outlive this test.
    platform::SetPopupHook(
        [&oferite](TPopupMenu *m) -> TMenuItem *
        {
            for (int i = 0; i < m->Items()->Count(); ++i)
                oferite.push_back(m->Items()->Items(i)->Caption());
            return nullptr;
        });
    struct Restabilire
    {
        // The destructor removes the hook on every way out of the test, including a failed
        // assertion that returns early.
        ~Restabilire() { platform::SetPopupHook(nullptr); }
    } restabilire;
    ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
    f->FmtInfoLinieStocClick();
    ASSERT_EQ(oferite.size(), 1u);
    EXPECT_EQ(oferite[0], "F 12/01.03.2024");
    oferite.clear();
    Exec("UPDATE nir SET codintr = NULL WHERE codnir = 101");
    f->FmtInfoLinieStocClick();
    EXPECT_TRUE(oferite.empty()) << "no input document: nothing pops up";

    // Type 7 is own production, but no order is linked to the position yet, so the menu item stays
    // hidden. BLOCATUM1 of 1 makes the other item offer unlocking, and one click turns it round.
    Rand(f, 1001, {{"TIPDOCACHIZ", N(7)}, {"BLOCATUM1", N(1)}});
    f->PopupMenu1Popup();
    EXPECT_EQ(f->CodNirstoc->Caption(), "Cod NirStoc : 1001");
    EXPECT_FALSE(f->InfoComandaInterna->Visible()) << "own production without an internal order";
    EXPECT_EQ(f->BlocareCantUM1->Caption(), "Deblocare UM1");
    f->BlocareCantUM1Click();
    f->PosteazaGrid();
    f->PopupMenu1Popup();
    EXPECT_EQ(f->BlocareCantUM1->Caption(), "Blocare UM1");

    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (61, 53, 7, '2024-03-05')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (611, 61)");
    Exec("INSERT INTO nirstoc1 (codnirstoc1, codnirstoc, codcomanda1) VALUES (1, 1001, 611)");
    ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
    f->PopupMenu1Popup();
    EXPECT_TRUE(f->InfoComandaInterna->Visible());
    EXPECT_EQ(Pos("Ci 7/05.03.2024", f->InfoComandaInterna->Caption()), 1)
        << f->InfoComandaInterna->Caption().toStdString();
    Rand(f, 1001, {{"TIPDOCACHIZ", N(1)}});
    f->PopupMenu1Popup();
    EXPECT_FALSE(f->InfoComandaInterna->Visible()) << "hidden again for another acquisition type";
}

// The top panel's height goes with the window's layout under its own key; a layout without the key keeps the
// panel as it is.
TEST_F(StocLinkTest, TheTopPanelHeightIsKeptWithTheLayout)
{
    Linii(5);
    Fereastra();
    QTemporaryDir dir;
    // Nothing is written to the second path, so reading it stands for a layout without the key.
    const String salvat = dir.path() + "/StocLink", gol = dir.path() + "/Gol";
    f->KeySaveName = "Form@StocLink";
    f->PTop->SetHeight(173);
    TQlvXMLControlWriter w;
    w.SetFileName(salvat);
    f->CurrentWriter = &w;
    f->WriteChild();
    // The file has to be complete before the reader opens it. The pointer to the writer is cleared
    // next, since the writer is a local object.
    w.Flush();
    f->CurrentWriter = nullptr;
    for (const auto &[Fisier, Asteptat] : {std::pair{salvat, 173}, std::pair{gol, 120}})
    {
        // The height is set to 120 before each reading. A result of 173 can then only come from
        // the file, and 120 means that the panel was left alone.
        f->PTop->SetHeight(120);
        TQlvXMLControlReader r;
        r.SetFileName(Fisier);
        f->CurrentReader = &r;
        f->ReadChild();
        f->CurrentReader = nullptr;
        EXPECT_EQ(f->PTop->Height(), Asteptat) << Fisier.toStdString();
    }
}

// The choosers of a new position: each search offers the rows the Part's rule lets through, the pick is written
// into the grid row and reaches the position's receipt stock line; closing the search without a pick changes
// nothing.
TEST_F(StocLinkTest, TheChoosersWriteThePickIntoTheNewPosition)
{
    // Two of the locations belong to warehouse 1, the line's own, and the third to warehouse 3, so
    // the search must offer 71 and 72 and leave out 73.
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (71, 'Raft A', 1), (72, 'Raft B', 1), "
         "(73, 'Rezerva A', 3)");
    QlvSearchFormsInstall();
    ReturCuReceptii(false);
    // Cauta: the codes the search offers; Alege: the code picked (0: the search is closed without a pick)
    auto alege = [this](const char *Cheie, int64_t Cod, String &Oferite)
    {
        // Queues the answer to the next search window. Oferite is filled while that window is
        // open, so it can be read once the chooser has returned.
        h.ExpectModal(
            [this, Cheie, Cod, &Oferite](TCustomForm &m)
            {
                auto *s = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                TDataSet *v = s->Grid->GetTable();
                Oferite.clear();
                for (v->First(); !v->Eof(); v->Next())
                    Oferite += v->FieldByName(Cheie)->AsString() + " ";
                if (Cod && v->Locate(Cheie, Variant(Cod)))
                    h.Key(s->Grid, VK_RETURN);
                // When nothing was picked, or the key did not close the search, the window is
                // cancelled here, as otherwise its modal loop would not end.
                if (m.ModalResult() == mrNone)
                    m.SetModalResult(mrCancel);
            });
    };
    Selecteaza(
        [&]
        {
            f->StocGridColumns0TitleButtonClick();
            const int64_t ns = nirStoc->FieldByName("CODNIRSTOC")->AsLargeInt();
            // Selects the root and finds the new position again, because a chooser acts on the
            // current row and the steps in between may have moved it.
            auto rand = [&]
            {
                f->tvGestCont->SetSelected(f->Root);
                EXPECT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(ns)));
                return f->ViewSToc;
            };
            String oferite;

            alege("CODLOCATIE", 0, oferite);
            rand();
            f->SolveLocatie();
            EXPECT_EQ(oferite.trimmed(), "71 72") << "the locations of the line's warehouse only";
            EXPECT_EQ(rand()->FieldByName("LOCATIE")->AsString(), "") << "closed without a pick";
            alege("CODLOCATIE", 72, oferite);
            f->SolveLocatie();
            EXPECT_DOUBLE_EQ(Pozitie(ns, "CODLOCATIE"), 72);
            EXPECT_EQ(rand()->FieldByName("LOCATIE")->AsString(), "Raft B");
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "CODLOCATIE"), 72) << "reaches the stock line";

            alege("CODPART", 2, oferite);
            rand();
            f->SolveFurn();
            EXPECT_DOUBLE_EQ(Pozitie(ns, "CODPART"), 2);
            EXPECT_EQ(rand()->FieldByName("FURNIZOR")->AsString(), "FURNIZOR BETA SA");
            alege("CODUM1", 4, oferite);
            rand();
            f->SolveUMStocare();
            // The position starts in unit 1, and unit 4 shares its main unit. Both orders are
            // accepted, since the test does not depend on how the search sorts.
            EXPECT_TRUE(oferite == "1 4 " || oferite == "4 1 ")
                << "only the units sharing the main unit of the row's unit: " << oferite.toStdString();
            EXPECT_DOUBLE_EQ(Pozitie(ns, "UMSEC"), 4);
            EXPECT_EQ(rand()->FieldByName("DENUMSTOCARE")->AsString(), "bax 6 buc");
            EXPECT_DOUBLE_EQ(Camp(nirStoc, "CODNIRSTOC", ns, "UMSEC"), 4);
        },
        mrCancel);
    // An expectation still waiting would mean that one of the choosers did not open its search.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The cost-centre column of the information grid names its code from the window's showing on.
TEST_F(StocLinkTest, TheLookupColumnsAreConnectedAtShow)
{
    Exec("INSERT INTO centrecost (codcentru, denumire, simbol) VALUES (9401, 'Productie', 'PROD')");
    Linii(5);
    Fereastra();
    Selecteaza(
        [this]
        {
            TQlvDBColumn *col = f->GInfo->GetColumnByFieldName("CodCentru");
            ASSERT_NE(col, nullptr);
            // The column holds the numeric code 9401 and shows the centre's symbol, not its longer
            // name. The lookup has to be connected by the time the window is shown.
            EXPECT_EQ(col->GetLookupText(9401), "PROD");
        },
        mrCancel);
}

// Before the node search the user picks the analysis whose nodes it lists: its search opens on the current
// analysis and the pick becomes the current one; without analyses nothing is asked.
TEST_F(StocLinkTest, TheAnalysisIsPickedBeforeItsNodes)
{
    QlvSearchFormsInstall();
    Linii(5);
    Fereastra();
    const int64_t vechi = EXPERT_CodAnaliza;
    struct Restabilire
    {
        int64_t v;
        // Puts the process-wide current analysis back however the test ends, so later tests do not
        // start with the code picked here.
        ~Restabilire() { EXPERT_CodAnaliza = v; }
    } restabilire{vechi};
    Selecteaza(
        [this]
        {
            f->BeforeShowAnaliza();
            EXPECT_EQ(h.PendingExpectations(), 0) << "no analyses: no search";
            Exec("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (71, 'Centre', 0), (72, 'Proiecte', 0)");
            // The current analysis is the second of the two, so a search that simply opened on its
            // first row would show 71 and fail.
            EXPERT_CodAnaliza = 72;
            TDataSet *a = f->DCAnaliza->DataSet();
            // The list was already read while the table was empty. Closing it makes the next call
            // read the two new analyses.
            a->Close();
            int64_t deschis = 0;
            h.ExpectModal(
                [this, &deschis](TCustomForm &m)
                {
                    auto *s = dynamic_cast<TQlvSForm *>(&m);
                    ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                    h.ProcessMessages();
                    TDataSet *v = s->Grid->GetTable();
                    deschis = v->FieldByName("CODANALIZA")->AsLargeInt();
                    if (v->Locate("CODANALIZA", Variant(int64_t(71))))
                        h.Key(s->Grid, VK_RETURN);
                    if (m.ModalResult() == mrNone)
                        m.SetModalResult(mrCancel);
                });
            f->BeforeShowAnaliza();
            EXPECT_EQ(deschis, 72) << "opens on the current analysis";
            EXPECT_EQ(EXPERT_CodAnaliza, 71);
        },
        mrCancel);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
// The reserved-by-others column opens the reservations window on the position's article and warehouse; after it
// closes the column holds the whole order reservation of each position, in the stock unit.
TEST_F(StocLinkTest, ReservationsWindowFromTheInformationGrid)
{
    // With a parity of 2, the 10 reserved in the stock unit are shown as 5 in the line's unit when
    // the window opens. After the reservations window closes the column is filled with the plain
    // 10.
    Linii(5, "UPDATE TMP_LIVRTOT SET PARITATE = 2");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest) VALUES (1, 1001, 0, 777, 10)");
    Fereastra();
    Selecteaza(
        [this]
        {
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVATALTII"), 5) << "in the line's unit";
            ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
            f->GInfo->SetSelectedField(f->ViewSToc->FieldByName("PUVal"));
            // Counts how often the reservations window has been opened so far, by its class name,
            // so the steps below can check that nothing new came up.
            const auto rezervari = [this]
            { return std::count(h.ModalHistory().begin(), h.ModalHistory().end(), String("TFrmRezervari")); };
            f->GInfoEditButtonClick();
            EXPECT_EQ(rezervari(), 0) << "another column opens nothing";
            f->GInfo->SetSelectedField(f->ViewSToc->FieldByName("STOCREZERVATALTII"));

            QLVDB_UserCode = 987654; // a user without the right
            // The rights are dropped around each change of user, so that they are looked up for
            // the user now set and not kept from the one before.
            CloseDrepturiUser();
            f->GInfoEditButtonClick();
            EXPECT_EQ(rezervari(), 0) << "no window without the right";
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVATALTII"), 5);
            CloseDrepturiUser();
            QLVDB_UserCode = 0;

            h.ExpectModal(
                [](TCustomForm &m)
                {
                    auto &r = dynamic_cast<TFrmRezervari &>(m);
                    // The window opens narrowed to the current position, with its warehouse 1 and
                    // its single article, object 1.
                    EXPECT_EQ(r.CodGest, 1);
                    EXPECT_EQ(r.tMat->RecordCount(), 1);
                    EXPECT_EQ(r.tMat->FieldByName("CodObiect")->AsLargeInt(), 1);
                    m.SetModalResult(mrCancel);
                });
            f->GInfoEditButtonClick();
            EXPECT_EQ(rezervari(), 1);
            EXPECT_DOUBLE_EQ(Pozitie(1001, "STOCREZERVATALTII"), 10) << "refreshed: the whole reservation";
            EXPECT_DOUBLE_EQ(Pozitie(1002, "STOCREZERVATALTII"), 0);
        },
        mrCancel);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
