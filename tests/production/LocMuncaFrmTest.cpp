// The work place card offscreen over the sandbox: the document layer opens a work place by its type, 524, in the
// card; the card's kind and generic marks reach the record, and a place edited in the card is saved through the
// module's checks and read back by another session.
#include "production/recipes/NLocMuncaDB.h"
#include "production/scheduling/LocMuncaFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/production/WorkPlaceFixture.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
class WorkPlaceCard : public WorkPlaceFixture
{
protected:
    void TearDown() override
    {
        f.reset();
        WorkPlaceFixture::TearDown();
    }
    TFrmLocMunca *Card()
    {
        f = std::make_unique<TFrmLocMunca>(nullptr);
        Deschide();
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    String Val(const String &sql)
    {
        if (!citire)
        {
            citire = NewConnection();
            citire->Open();
        }
        return Scalar(citire, sql);
    }

    TQlvSQLConnection *citire = nullptr;
    std::unique_ptr<TFrmLocMunca> f;
    platform::testing::Harness h;
};
} // namespace

TEST_F(WorkPlaceCard, TheDocumentLayerOpensAWorkPlaceInTheCard)
{
    conn->ExecSQL("INSERT INTO locmunca (codloc, simbol, denumire, tip) VALUES (542401, 'S1', 'Strung', 2)");
    InregistreazaLocMunca();
    String forma, titlu, den;
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            forma = x.ClassName();
            titlu = x.Caption();
            if (LocMuncaDB && LocMuncaDB->LocMunca->Active())
                den = LocMuncaDB->LocMunca->FieldByName("Denumire")->AsString();
            if (auto *c = dynamic_cast<TFrmLocMunca *>(&x))
                EXPECT_EQ(c->rgTip->ItemIndex(), 2) << "the kind shown";
            x.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, 542401, 524);
    EXPECT_EQ(forma, "TFrmLocMunca") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_EQ(titlu, "Loc munca");
    EXPECT_EQ(den, "Strung");
}

// A place edited in the card: the kind from the radio group, the set-up data shown only for a generic place, saved
// through the module's checks (a place without lines refused) and read back by another session.
TEST_F(WorkPlaceCard, APlaceEditedInTheCardIsSavedThroughTheModulesChecks)
{
    TFrmLocMunca *c = Card();
    TDataSet *t = LocMuncaDB->LocMunca;
    LocMuncaDB->LocMunca->NetAppend();
    h.ProcessMessages();
    EXPECT_EQ(c->rgTip->ItemIndex(), 0) << "a new place is manual";
    EXPECT_FALSE(c->bLocDef->Visible());
    t->FieldByName("Denumire")->SetAsString("Presa");
    h.Click(c->rgTip->Buttons(2));
    EXPECT_EQ(t->FieldByName("Tip")->AsInteger(), 2);
    t->FieldByName("Special")->SetAsInteger(1);
    EXPECT_TRUE(c->bLocDef->Visible()) << "a generic place shows what it sets up";
    t->FieldByName("Special")->SetAsInteger(0);
    EXPECT_FALSE(c->bLocDef->Visible());
    t->FieldByName("Tip")->SetAsInteger(0);
    mesaje.clear();
    EXPECT_THROW(LocMuncaDB->LocMunca->NetPost(), EAbort);
    EXPECT_EQ(mesaje, std::vector<String>{"Nu sunt detalii in grila ..."});
    LocMuncaDB->LocMunca1->Append();
    LocMuncaDB->LocMunca1->FieldByName("NickName")->SetAsString("P1");
    LocMuncaDB->LocMunca1->FieldByName("Ore")->SetAsFloat(16);
    LocMuncaDB->LocMunca1->Post();
    LocMuncaDB->LocMunca->NetPost();
    ASSERT_EQ(LocMuncaDB->LocMunca->NetState(), dsNetBrowse);
    EXPECT_EQ(Val("SELECT l.denumire || '/' || l.tip || '/' || l1.nickname || '/' || l1.ore::int FROM locmunca l JOIN "
                  "locmunca1 l1 ON l1.codloc = l.codloc WHERE l.denumire = 'Presa'"),
              "Presa/0/P1/16");
}
