// The chart settings kept with a list's configuration on the sandbox: a round trip of every value and of the
// chart definition, the user's default row for a list without its own, and the defaults when neither exists.
#include "tests/framework/data/DataFixture.h"

#include "framework/utils/grafic.h"
#include "lists/ListaGraf.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// The smallest owner a chart window can be built over: it has no connection, no groups and no
// columns, so the tests exercise only the chart's own settings. Columns and FNeafisateCols hand
// out the same vector, so a column added through one would also appear through the other.
class NoGroups : public TGrafLista
{
public:
    String Caption() const override { return "Lista"; }
    TQlvSQLConnection* FConnection() const override { return nullptr; }
    String Internal_FTmpTable() const override { return "t"; }
    String GetFiltrareBuffer() const override { return String(); }
    std::vector<String> ExpresiiCol() const override { return {}; }
    std::vector<TGrafGroup>& Groups() override { return groups; }
    std::vector<TGrafColumn>& Columns() override { return columns; }
    std::vector<TGrafColumn>& FNeafisateCols() override { return columns; }
    std::vector<TGrafGroup> groups;
    std::vector<TGrafColumn> columns;
};

// New passes the address of lista to each chart, so lista has to outlive them. The charts are
// locals of the test bodies and are gone before the fixture's members.
class ListaGrafDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
    }
    std::unique_ptr<Tgraf> New() { return std::unique_ptr<Tgraf>(NewForm<Tgraf>(nullptr, &lista)); }
    TQlvSQLConnection* conn = nullptr;
    NoGroups lista;
};

TEST_F(ListaGrafDb, NoRowKeepsTheDefaults)
{
    auto g = New();
    EXPECT_FALSE(CitesteSetariGrafic(conn, 77, 1, 5, g.get()));
    EXPECT_EQ(g->BarWidth, 40);
    EXPECT_FALSE(g->TeeCfg);
}

TEST_F(ListaGrafDb, RoundTripAndTheDefinitionReloadedBeforeTheControls)
{
    auto a = New();
    a->fTipGraf = 3;
    a->is3d = true;
    a->GraficNormal = false;
    a->Chart3DPercent = 60;
    a->OrthoAngle = 30;
    a->Gradient = false;
    a->ChartColorStart = 0x0A0B0C;
    a->OnBar = true;
    a->SerieCurenta = "Cantitate";
    a->Chart1->Legend()->Frame = false;   // a look only the definition carries
    // Taken after the legend change, so the definition carries the missing frame that the reloaded
    // chart is checked for.
    a->SaveChartDefinition();
    SalveazaSetariGrafic(conn, 77, 1, 5, a.get());
    // One save writes two rows, one under the list's own id and one under 0, the user's default
    // row that list 78 falls back on below.
    EXPECT_EQ(Scalar(conn, "select count(*) from qlvadmin.listgraf where listid in (0, 77)"), "2");
    // The same keys again: inserting without replacing would bring the count to 4.
    SalveazaSetariGrafic(conn, 77, 1, 5, a.get());
    EXPECT_EQ(Scalar(conn, "select count(*) from qlvadmin.listgraf where listid in (0, 77)"), "2")
        << "a save replaces both rows";
    // The column holds the opposite of GraficNormal, so false is stored as 1.
    EXPECT_EQ(Scalar(conn, "select inversat from qlvadmin.listgraf where listid = 77"), "1");

    auto b = New();
    ASSERT_TRUE(CitesteSetariGrafic(conn, 77, 1, 5, b.get()));
    EXPECT_EQ(b->fTipGraf, 3);
    EXPECT_TRUE(b->is3d);
    EXPECT_FALSE(b->GraficNormal);
    EXPECT_EQ(b->Chart3DPercent, 60);
    EXPECT_EQ(b->OrthoAngle, 30);
    EXPECT_FALSE(b->Gradient);
    EXPECT_EQ(b->ChartColorStart, 0x0A0B0Cu);
    EXPECT_TRUE(b->OnBar);
    EXPECT_EQ(b->SerieCurenta, "Cantitate");
    EXPECT_TRUE(b->TeeCfg);
    // Changed after the read, away from the stored true, so that View3D shows whether PreiaValori
    // applies the current settings last.
    b->is3d = false;
    b->PreiaValori();
    EXPECT_FALSE(b->Chart1->Legend()->Frame) << "the saved definition was loaded";
    EXPECT_FALSE(b->Chart1->View3D()) << "and the settings applied after it";

    // another list of the same user starts from the default row, without its map series
    auto c = New();
    ASSERT_TRUE(CitesteSetariGrafic(conn, 78, 1, 5, c.get()));
    EXPECT_EQ(c->fTipGraf, 3);
    EXPECT_TRUE(c->SerieCurenta.isEmpty());
}

TEST_F(ListaGrafDb, RowWithoutMarkValuesKeepsTheirDefaults)
{
    auto a = New();
    a->Gradient = false;
    a->Bold = true;
    a->Tilt = 40;
    SalveazaSetariGrafic(conn, 77, 1, 5, a.get());
    // Only the list's own row is changed, and it still wins over the default row, as Tilt 40
    // shows. A null eonbar drops the stored values read along with it: Gradient was saved as false
    // and Bold as true, yet both return to their defaults.
    conn->ExecSQL("update qlvadmin.listgraf set eonbar = null, teecfg = null where listid = 77");
    auto b = New();
    ASSERT_TRUE(CitesteSetariGrafic(conn, 77, 1, 5, b.get()));
    EXPECT_EQ(b->Tilt, 40);
    EXPECT_TRUE(b->Gradient);
    EXPECT_FALSE(b->Bold);
    EXPECT_FALSE(b->TeeCfg);
}
}
