// The lookup picker of extension fields over the shared lookup views of the sandbox.
#include "framework/utils/SelLookUpFrm.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvAccelPanel.h"
#include "nomenclatures/NLookupViews.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

// Checks how a kind number becomes a lookup: ConnectLookupView gives a data connection the view of
// that kind, and the picker form does the same for one field, then shows its lookup control on a
// modal panel. The fixture sets up user 1 and January 2024 as the working month before any view is
// connected. The personnel and contract modules arrive as a side effect of connecting kinds 3 and
// 4, so the fixture releases them although no test allocates them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class SelLookUpTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        a = NewConnection();
        a->SetName("Principala");
        a->Open();
        a->VS.g_UserID = 1;
        // User and month are given to the server here and to the client's globals around it, so
        // both sides work with the same values.
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        Qlv32_MainSQLConnection = a;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        InstallLookupViewsHooks();
    }
    void TearDown() override
    {
        // The pointer is null when a test never connected the kind that brings the module, and the
        // loop then does nothing.
        while (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    TQlvSQLConnection* a = nullptr;
    Harness h;
};

TEST_F(SelLookUpTest, EachKindGetsItsViewWithoutEditingAndAnUnknownKindNone)
{
    struct Case
    {
        int tip;
        const char* key;
    } cases[] = {{1, "CODOBIECT"}, {2, "CODPART"}, {3, "CODPERS"}, {4, "CODCONTRACT"}, {5, "CODAGENDA"}};
    for (const Case& c : cases)
    {
        // A new connection for each kind, so a view left by the previous one cannot satisfy the
        // checks.
        TQlvDBDataConnection dc(nullptr);
        ConnectLookupView(c.tip, &dc);
        ASSERT_NE(dc.DataSet(), nullptr) << c.tip;
        ASSERT_NE(dc.Props(), nullptr) << c.tip;
        EXPECT_TRUE(dc.Props()->Info()->EditMode().Empty()) << c.tip;
        EXPECT_EQ(TFrmSelLookUp::KeyFieldOf(c.tip).toUpper(), c.key);
        if (c.tip == 1)
        {
            EXPECT_TRUE(dc.DataSet()->Active()) << "the articles' view opens when it connects";
        }
        if (c.tip == 3)
        {
            ASSERT_NE(DBPers, nullptr);
            EXPECT_EQ(dc.Props()->Info(), DBPers->ViewMic) << "persons come from the personnel module";
            // The view knows its card class although its edit mode, checked above, is empty.
            EXPECT_TRUE(DBPers->ViewMic->EditClass() != nullptr);
        }
        if (c.tip == 4)
        {
            EXPECT_EQ(ProiectSecDB->GetIntVar(35), 18);
            EXPECT_EQ(dc.Props()->Info()->Caption(), "Contracte");
        }
    }
    // 9 is outside the kinds 1 to 5: the connection stays empty and nothing is thrown.
    TQlvDBDataConnection none(nullptr);
    ConnectLookupView(9, &none);
    EXPECT_EQ(none.DataSet(), nullptr);
}

TEST_F(SelLookUpTest, ThePickerShowsItsLookupOnTheStepPanelAndAChoiceClosesIt)
{
    TMemTable ext(nullptr);
    ext.FieldDefs().Add("PARTENER", ftInteger);
    ext.CreateDataSet();
    ext.Open();
    // The record stays in insert, so the field has a row to receive a choice.
    ext.Append();
    TDataSource src(nullptr);
    src.SetDataSet(&ext);
    auto* picker = NewForm<TFrmSelLookUp>(nullptr);
    picker->DSBaza = &src;
    picker->Tip = 2;
    picker->FieldName = "PARTENER";
    picker->DisplayName = "DEN_PART";
    bool onPanel = false;
    // Armed before DoLookUp, which shows the panel and returns only when it closes.
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
        onPanel = picker->bLookUp->Parent() == p.PData;
        EXPECT_EQ(p.BLabel->Caption(), "PARTENER");
        EXPECT_EQ(picker->bLookUp->LookupSource(), picker->DcPart);
        EXPECT_EQ(picker->bLookUp->LookupField().toUpper(), "CODPART");
        EXPECT_NE(picker->DcPart->DataSet(), nullptr);
        EXPECT_EQ(picker->DcContract->DataSet(), nullptr) << "only the kind asked for is opened";
        ASSERT_TRUE(picker->bLookUp->OnComeback);
        // The test sets no modal result itself; closing the panel is left to this handler.
        picker->bLookUp->OnComeback(picker->bLookUp); // a value came back
    });
    picker->DoLookUp();
    EXPECT_TRUE(onPanel);
    // The lookup was only lent to the panel and must be back on its own form afterwards.
    EXPECT_EQ(picker->bLookUp->Parent(), picker->PPart);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The picker points at src, so it goes before src and ext leave their scope.
    delete picker;
}
} // namespace
