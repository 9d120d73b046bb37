// The order browse views in their search windows, driven headless over the sandbox: the client orders' rows coloured
// by state, the mass column shown only when asked, the supplier orders' value hidden from a user without the right,
// the value's format after a filter, and the courier states of the order under the cursor.
#include "tests/sales/OrderViewsFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/support/SearchWindow.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The tests drive views of the orders module the way a user would: Props wraps a view for the
// family in force, Search opens its window and runs the test's callback while it is shown, and
// Grid reaches the grid once Search has returned. SetUp changes process-wide state such as the
// user code, the layout path, the message hook and the main form, which TearDown sets back or
// clears. Messages pile up in mesaje, which explains a failure or proves a refusal. The value
// format test calls the view hooks directly and opens no window.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class OrderSearch : public OrderViews
{
protected:
    void SetUp() override
    {
        InstallFrameworkHooks();
        OrderViews::SetUp();
        // the windows' layouts are written apart from the program's
        vechiDate = Qlv_ApplicationDataPath;
        // the suite's administrator opens the views under their rights
        Qlv32_DataSincron = true;
        Qlv_AutoInfo = false;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // Answering mrOk at once means no message waits for a click in a headless run; the "|"
        // keeps successive texts apart.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje += m + "|";
            return int(mrOk);
        };
        // the windows open over a main form, as in the program
        principal = NewForm<TForm>(nullptr);
        principal->SetBounds(0, 0, 1280, 1000);
        Application->SetMainForm(principal);
        principal->Show();
        Exec("UPDATE comanda SET datacreare = TIMESTAMP '2024-03-01 10:00:00', operat = 1");
        // One cancelled and one closed order give the client orders' picture rows in different
        // states.
        Exec("UPDATE comanda SET anulat = 1 WHERE codcomanda = 9702");
        Exec("UPDATE comanda SET inchisa = 1 WHERE codcomanda = 9709");
    }
    // The views go first, while the base fixture's connection still exists. The main form is
    // detached before its deletion so that Application keeps no dangling pointer, and the message
    // hook is cleared because its lambda captures this fixture.
    void TearDown() override
    {
        views.clear();
        Application->SetMainForm(nullptr);
        delete principal;
        Qlv_ApplicationDataPath = vechiDate;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv32_DataSincron = false;
        qlvdata::Hooks().ShowMessage = nullptr;
        OrderViews::TearDown();
    }
    // The family is read at the call, so a test for another family calls SetTag first. The dataset
    // stays owned by views, so the result must not be used after TearDown clears them.
    TQlvDBDataViewProps *Props(const char *View)
    {
        // the ident is the family the module shows
        views.emplace_back(m->View(View)->GetView(m->Familie()));
        return GetDataViewProps(views.back().get());
    }
    // Shows the view's search window with every row; Answer runs while it is shown.
    void Search(TQlvDBDataViewProps *P, std::function<void(TQlvDBSearchBaseForm &, TDataSet *)> Answer)
    {
        // each window starts from its designed layout, none written by an earlier one
        setari.push_back(std::make_unique<QTemporaryDir>());
        Qlv_ApplicationDataPath = String::fromStdString(setari.back()->path().toStdString()) + "/";
        // The callback has to be registered before ShowSearch, since it runs while the window is
        // shown.
        testsupport::LaCautare(h, std::move(Answer));
        // every row: the filter a user would type (the view's dataset starts on "1=0")
        P->SetSQLFilterText("1=1");
        QChar key(13);
        P->ShowSearch(key, nullptr, 0, -1, 0);
    }
    // Gives null when no search form was built or its grid is of another class, so callers assert
    // the result before using it.
    static TQlvDBCustomGrid *Grid(TQlvDBDataViewProps *P)
    {
        auto *f = dynamic_cast<IQlvDBSearchForm *>(P->SearchForm());
        return f ? dynamic_cast<TQlvDBCustomGrid *>(f->SearchGrid()) : nullptr;
    }

    Harness h;
    std::vector<std::unique_ptr<TDataSet>> views;
    // Kept until the fixture is destroyed, because a QTemporaryDir deletes its folder when it
    // goes.
    std::vector<std::unique_ptr<QTemporaryDir>> setari;
    String vechiDate, mesaje;
    TForm *principal = nullptr;
};
} // namespace

TEST_F(OrderSearch, ClientOrdersSearchColoursItsRowsAndShowsTheMassOnlyWhenAsked)
{
    for (int masa : {0, 1})
    {
        SCOPED_TRACE(masa);
        // Set before Props so that the view is built and shown under this turn's constant.
        constante = {{"CmdCLMasa", masa}};
        bool vazut = false;
        Search(
            Props("ViewMareC"),
            [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
            {
                // Marked before any assertion: an ASSERT in the lambda leaves only the lambda, and
                // without this flag a window that never opened would pass the test.
                vazut = true;
                EXPECT_EQ(v->FieldByName("Valoare")->DisplayFormat(), "#,##0.00#");
                TQlvDBColumn *c = sf.BaseGrid()->GetColumnByFieldName("MasaTotala");
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->Visible(), masa == 1);
                // The stored picture has no mass column, so the turn with masa 1 relies on the
                // column check alone.
                if (masa == 0)
                {
                    String why;
                    EXPECT_TRUE(h.MatchGolden(h.Grab(&sf), String(TESTS_FIXTURES) + "/client_orders_search.png", &why))
                        << why.toStdString();
                }
            });
        EXPECT_TRUE(vazut) << mesaje.toStdString();
    }
}

TEST_F(OrderSearch, SupplierOrdersHideTheValueFromAUserWithoutTheRight)
{
    m->SetTag(8);
    for (bool blind : {true, false})
    {
        SCOPED_TRACE(blind);
        m->KConstBlind = blind;
        TQlvDBDataViewProps *p = Props("ViewMareF");
        // The table only points at the view, so it is detached at the end of each turn, before the
        // next turn sets another and before TearDown destroys the dataset.
        m->ComandTable->SetCurrentView(p);
        Search(p, [](TQlvDBSearchBaseForm &, TDataSet *) {});
        TQlvDBCustomGrid *g = Grid(p);
        ASSERT_NE(g, nullptr);
        TQlvDBColumn *c = g->GetColumnByFieldName("Valoare");
        ASSERT_NE(c, nullptr);
        // The column stays in the grid in both turns and only its Hidden flag follows the right,
        // which is why it can be asserted non-null even for the blind user.
        EXPECT_EQ(c->Hidden(), blind);
        m->ComandTable->SetCurrentView(nullptr);
    }
}

TEST_F(OrderSearch, ValueFormatAfterAFilterAndAfterShowingTheUnitViews)
{
    struct Caz
    {
        const char *view;
        // True runs the hook called after a filter, false the one called after the window is
        // shown.
        bool dupaFiltru;
    };
    for (const Caz &c : {Caz{"ViewMareC", true}, Caz{"ViewMareDI", true}, Caz{"ViewMareCust", true},
                         Caz{"ViewMareCmdGest", false}, Caz{"V_INCHIDERE_CMD_SUB", false}})
    {
        SCOPED_TRACE(c.view);
        // A fresh query for each case, so a format set by one view cannot satisfy the check of the
        // next.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT 1.5 AS Valoare");
        q.Open();
        TQlvDBDataViewInfo *v = m->View(c.view);
        if (c.dupaFiltru)
        {
            ASSERT_TRUE(v->AfterFilterApplied);
            v->AfterFilterApplied(&q);
        }
        else
        {
            ASSERT_TRUE(v->AfterShowSearch);
            v->AfterShowSearch(v, &q);
        }
        // Two decimals are fixed and a third appears only when needed, so 1.5 is shown with a
        // trailing zero.
        EXPECT_EQ(q.FieldByName("Valoare")->DisplayFormat(), "#,##0.00#");
    }
}

TEST_F(OrderSearch, CourierStatesOfTheOrderUnderTheCursor)
{
    std::vector<std::pair<int64_t, int32_t>> aratate;
    m->AfiseazaAWB = [&aratate](int64_t Cod, int32_t Tip) { aratate.emplace_back(Cod, Tip); };
    m->GetStadiuAWB(nullptr);
    EXPECT_TRUE(aratate.empty()) << "no current view";
    TQlvDBDataViewProps *p = Props("ViewMareC");
    m->ComandTable->SetCurrentView(p);
    Search(p,
           [&](TQlvDBSearchBaseForm &, TDataSet *v)
           {
               // GetStadiuAWB is given no order code; it has to take 9704 from the row this Locate
               // makes current.
               ASSERT_TRUE(v->Locate("CODCOMANDA", Variant(9704LL)));
               m->GetStadiuAWB(nullptr);
           });
    m->ComandTable->SetCurrentView(nullptr);
    // Exactly one entry: the call without a view added nothing and the one under the cursor
    // reported once.
    ASSERT_EQ(aratate.size(), 1u);
    EXPECT_EQ(aratate[0], (std::pair<int64_t, int32_t>{9704, 18}));
}

TEST_F(OrderSearch, UnfulfilledOrdersOpenUnderTheClosingRight)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("UPDATE comanda SET partener = 97100 WHERE codcomanda = 9703");
    std::vector<int64_t> coduri;
    Search(Props("V_INCHIDERE_CC"),
           [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
           {
               // The column is addressed by position, so adding or moving a column before it
               // breaks this check.
               EXPECT_EQ(sf.BaseGrid()->Column(6)->Title()->Caption(), "Stare");
               for (v->First(); !v->Eof(); v->Next())
                   coduri.push_back(v->FieldByName("CODCOMANDA")->AsLargeInt());
           });
    // Search filters with "1=1", so the view's own conditions alone must leave out the other
    // orders.
    EXPECT_EQ(coduri, (std::vector<int64_t>{9703})) << mesaje.toStdString();
}

TEST_F(OrderSearch, TheClosingViewIsRefusedToAUserWithoutItsRight)
{
    // a log-on whose group holds no rights
    QLVDB_UserCode = 987654;
    // The rights are loaded again after the code changes, replacing those SetUp loaded for user 1.
    GetDrepturiUser(QLVDB_UserCode);
    TQlvDBDataViewProps *p = Props("V_INCHIDERE_CC");
    p->SetSQLFilterText("1=1");
    QChar key(13);
    // Called directly and not through Search, which would register a callback for a window that
    // must not open.
    p->ShowSearch(key, nullptr, 0, -1, 0);
    EXPECT_EQ(p->SearchForm(), nullptr);
    EXPECT_NE(mesaje.indexOf("ACCES INTERZIS"), -1) << mesaje.toStdString();
}
