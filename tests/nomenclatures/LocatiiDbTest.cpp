// Storage locations of warehouses on the sandbox, offscreen: the occupancy text beside the location lookup, the
// choice of a neighbour, the row of cells around a mobile location and its sliding into the neighbours.
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/vcl/Messages.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

TEST(Locatii, OccupancyTextByCellsAndStockPositions)
{
    struct Caz
    {
        int celule, pozitii;
        const char *text;
    };
    const Caz cazuri[] = {
        {1, 3, "Locatie supra INCARCATA cu 3 )"},
        {4, 6, "Locatie supra INCARCATA cu 2 ( 6 pe 4 )"},
        {4, 1, "Celule libere: 3 din 4"},
        {0, 0, "Locatie complet libera"},
        {0, 2, "Celule ocupate: 2"},
        {1, 0, "Locatie libera"},
        {1, 1, "Locatie OCUPATA"},
        {3, 0, "Locatie libera ( Celule disponibile : 3 )"},
        {3, 3, "Locatie OCUPATA"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(TextOcupare(c.celule, c.pozitii), c.text) << c.celule << " " << c.pozitii;
    // units in order of first appearance; a unit without a name only counts in the total
    const auto g = NumaraGestiuni({"B", "A", "", "B"});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], std::make_pair(String("B"), 2));
    EXPECT_EQ(g[1], std::make_pair(String("A"), 1));
}

TEST(Locatii, SlidingAlongTheRowMovesIntoANeighbourOnlyWhenWhollyInside)
{
    // 3 cells at 0 of a fixed location with a 5-cell left neighbour
    TRandLocatii r{5, 4, 0, 3, 71, 0};
    int64_t fixa = 70;
    std::vector<int> pasi;
    int x = 0;
    for (int i = 0; i < 3; ++i)
        pasi.push_back(x = r.ToTheLeft(x, fixa));
    EXPECT_EQ(pasi, (std::vector<int>{-1, -2, 2}));
    EXPECT_EQ(fixa, 71);

    // 2 cells in a 4-cell fixed location with a 3-cell right neighbour
    TRandLocatii d{0, 4, 3, 2, 0, 72};
    fixa = 70;
    pasi.clear();
    x = 0;
    for (int i = 0; i < 4; ++i)
        pasi.push_back(x = d.ToTheRight(x, fixa));
    EXPECT_EQ(pasi, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(fixa, 72);
    // a 1-cell right neighbour: it stops at 3 and never moves over
    TRandLocatii scurt{0, 4, 1, 2, 0, 72};
    fixa = 70;
    x = 0;
    for (int i = 0; i < 6; ++i)
        x = scurt.ToTheRight(x, fixa);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(fixa, 70);
    // without a left neighbour it cannot go below 0
    TRandLocatii singur{0, 4, 0, 2, 0, 0};
    EXPECT_EQ(singur.ToTheLeft(0, fixa), 0);
    EXPECT_EQ(fixa, 70);
}

TEST(Locatii, OccupiedCellsAreMarkedOncePerLocation)
{
    std::vector<String> st(5), cf(4), dr(3);
    // at -2: one cell of the left strip, the second from its right end
    MarcheazaCelule(cf, &st, &dr, -2, 3);
    EXPECT_EQ(st, (std::vector<String>{"", "", "", "X", ""}));
    EXPECT_EQ(cf, (std::vector<String>{"X", "", "", ""}));
    // past the end: into the right strip; a cell taken twice shows both
    MarcheazaCelule(cf, &st, &dr, 3, 2);
    MarcheazaCelule(cf, &st, &dr, 0, 1);
    EXPECT_EQ(cf, (std::vector<String>{"XX", "", "", "X"}));
    EXPECT_EQ(dr, (std::vector<String>{"X", "", ""}));
}

class LocatiiDb : public DataFixture
{
public:
    void SetUp() override
    {
        InstallFrameworkHooks();
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Exec("INSERT INTO ngest (codgest, den_gest) VALUES (9701, 'Depozit A'), (9702, '')");
        Exec("INSERT INTO nir (codnir, gest) VALUES (9701, 9701), (9702, 9702)");
        Exec("INSERT INTO num (codum, den_um) VALUES (9700, 'buc') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9700, 'Palet', 9700, '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9700, 9700, 'Palet')");
        // a row: L (5 cells) <- F (4 cells) <- R (3 cells); mobile M (2 cells) in F at 0, another at -2
        Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest, tiplocatie, nrcelule, codvecinleft, codlocfixa, "
             "coordx) VALUES (9710, 'L', 9701, 0, 5, 0, 0, 0), (9711, 'F', 9701, 0, 4, 9710, 0, 0), "
             "(9712, 'R', 9701, 0, 3, 9711, 0, 0), (9713, 'M', 9701, 1, 2, 0, 9711, 0), "
             "(9714, 'N', 9701, 1, 3, 0, 9711, -2), (9715, 'U', 9701, 0, 1, 0, 0, 0)");
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return mrOk;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
        frm.reset();
        if (DBLocatii)
            DBLocatii->LocatiiTable->SetCurrentView(nullptr);
        while (DBLocatii)
            TQlvDBModule::ReleaseModule(DBLocatii);
        list.reset();
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    // The module on one location, in edit, and its card.
    TDataSet *Deschide(int64_t Cod)
    {
        TQlvDBModule::AllocModule(DBLocatii, &TDBLocatii::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codlocatie FROM nlocatii WHERE codlocatie = " + IntToStr(Cod),
                                            "PKG_NOMLOCATII");
        TQlvDBMasterTable *t = DBLocatii->LocatiiTable;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        t->Open();
        t->NetEdit();
        frm = std::make_unique<TFrmLocatii>(nullptr);
        frm->MainSource()->SetDataSet(t);
        return t;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmLocatii> frm;
    std::vector<String> mesaje;
    Harness h;
};

TEST_F(LocatiiDb, TheInformationPanelCountsTheStockPositionsOfTheLocation)
{
    Exec("INSERT INTO nirstoc (codnir, codobiect, rest, codlocatie) VALUES (9701, 9700, 1, 9715), "
         "(9701, 9700, 2, 9715), (9702, 9700, 1, 9715), (9701, 9700, 0, 9715)");
    TRichEdit info(nullptr);
    GetInfoCelule(9715, 1, &info);
    ASSERT_EQ(info.Lines()->Count(), 2);
    EXPECT_EQ(info.Lines()->Strings(0), "Locatie supra INCARCATA cu 3 )");
    EXPECT_EQ(info.Lines()->Strings(1), "\tDepozit A: 2");
    GetInfoCelule(0, 1, &info);
    EXPECT_EQ(info.Lines()->Count(), 0);
}

TEST_F(LocatiiDb, ALeftNeighbourTakenByAnotherLocationOrTheLocationItselfIsRefusedWithABeep)
{
    Deschide(9715);
    const int beep = platform::BeepCount();
    EXPECT_FALSE(frm->OnChooseVecin(9710)); // already F's left neighbour
    EXPECT_FALSE(frm->OnChooseVecin(9715));
    EXPECT_EQ(platform::BeepCount(), beep + 2);
    EXPECT_TRUE(frm->OnChooseVecin(9712)); // nobody's left neighbour
    EXPECT_EQ(platform::BeepCount(), beep + 2);
    // an empty name is refused on save
    DBLocatii->LocatiiTable->FieldByName("DENUMIRE")->SetAsString("  ");
    bool poate = true;
    DBLocatii->LocatiiTable->OnValidatePost(DBLocatii->LocatiiTable, poate);
    EXPECT_FALSE(poate);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Introdu denumirea !");
}

TEST_F(LocatiiDb, AMobileLocationIsDrawnOverItsRowAndSlidesIntoTheRightNeighbour)
{
    TDataSet *t = Deschide(9713);
    frm->Show();
    h.ProcessMessages();
    EXPECT_TRUE(frm->PGraf->Visible());
    EXPECT_FALSE(frm->PFixa->Visible());
    EXPECT_EQ(frm->LeftCells.size(), 5u);
    EXPECT_EQ(frm->CurrCells.size(), 4u);
    EXPECT_EQ(frm->RightCells.size(), 3u);
    // N at -2 with 3 cells: the fourth cell of L and the first of F
    EXPECT_EQ(frm->LeftCells[3]->Caption(), "X");
    EXPECT_EQ(frm->LeftCells[4]->Caption(), "");
    EXPECT_EQ(frm->CurrCells[0]->Caption(), "X");
    EXPECT_EQ(frm->LVecinS->Caption(), "L-->");
    EXPECT_EQ(frm->LVecinD->Caption(), "<--R");
    // the lookups name their locations and management unit before any search opened
    EXPECT_EQ(frm->BFixa->Text(), "F");
    EXPECT_EQ(frm->BGest->Text(), "Depozit A");
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(frm.get()), String(TESTS_FIXTURES) + "/FrmLocatii.png", &why))
        << why.toStdString();
    std::vector<int> pasi;
    for (int i = 0; i < 4; ++i)
    {
        frm->BDreaptaClick();
        pasi.push_back(t->FieldByName("CoordX")->AsInteger());
    }
    EXPECT_EQ(pasi, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(t->FieldByName("CODLOCFIXA")->AsLargeInt(), 9712);
    // now in R: its left neighbour is F, and R has no right neighbour
    EXPECT_EQ(frm->LeftCells.size(), 4u);
    EXPECT_TRUE(frm->RightCells.empty());
    frm->Hide();
}

TEST_F(LocatiiDb, TheNeighbourSearchRefusesTakenLocationsAndStaysOpenUntilAGoodOne)
{
    TDataSet *t = Deschide(9715);
    frm->Show();
    h.ProcessMessages();
    EXPECT_TRUE(frm->PFixa->Visible());
    std::vector<int64_t> oferite;
    std::vector<bool> inchis;
    const int beep = platform::BeepCount();
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &sf = dynamic_cast<TQlvDBSearchBaseForm &>(m);
            h.ProcessMessages();
            TDataSet *v = sf.BaseGrid()->GetTable();
            for (v->First(); !v->Eof(); v->Next())
                oferite.push_back(v->FieldByName("CODLOCATIE")->AsLargeInt());
            // already F's left neighbour, the location itself, then one nobody has
            for (int64_t c : {9710, 9715, 9712})
            {
                EXPECT_TRUE(v->Locate("CODLOCATIE", Variant(static_cast<long long>(c))));
                h.Key(sf.BaseGrid(), VK_RETURN);
                inchis.push_back(sf.ModalResult() != mrNone);
                if (inchis.back())
                    break;
            }
            if (sf.ModalResult() == mrNone)
                sf.SetModalResult(mrCancel);
        });
    h.Click(frm->BVecin);
    std::sort(oferite.begin(), oferite.end());
    // the fixed locations only
    EXPECT_EQ(oferite, (std::vector<int64_t>{9710, 9711, 9712, 9715}));
    EXPECT_EQ(inchis, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(platform::BeepCount(), beep + 2);
    EXPECT_EQ(t->FieldByName("CODVECINLEFT")->AsLargeInt(), 9712);
    EXPECT_EQ(frm->BVecin->Text(), "R");
    frm->Hide();
}
} // namespace

