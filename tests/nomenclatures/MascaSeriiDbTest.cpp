// The masks nomenclature saved through its working tables with the articles a mask is meant for, its views'
// texts, and the serials lookup over the serials of article objects.
#include "nomenclatures/NMascaSeriiDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"

#include <memory>

namespace
{
// The tests allocate the masks module and the serials module on the fixture's connection and check
// what they write to and read from the database. The first appends a mask with two articles
// through the master table, then reads them back by plain SQL and through the module's own view.
// The second takes the lookup's key query as text and runs it. TearDown calls ReleaseModule until
// both global pointers are null, and does so before the base fixture goes down.
class MascaSerii : public ModuleFixture
{
protected:
    void TearDown() override
    {
        while (MascaSeriiDB)
            TQlvDBModule::ReleaseModule(MascaSeriiDB);
        while (SeriiDB)
            TQlvDBModule::ReleaseModule(SeriiDB);
        ModuleFixture::TearDown();
    }
};

TEST_F(MascaSerii, MaskSavedWithItsArticlesAndListedByItsViews)
{
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol) VALUES (96121, 'Cablu'), (96122, 'Teava')");
    TQlvDBModule::AllocModule(MascaSeriiDB, &TMascaSeriiDB::Make, conn);
    BrowseList list(conn, "SELECT codmasca FROM mascaserart ORDER BY 1", "PKG_MASCASERART");
    TQlvDBMasterTable *t = MascaSeriiDB->MascaSerArt;
    t->SetConnection(conn);
    t->SetCurrentView(&list);
    t->Open();
    t->NetAppend();
    t->FieldByName("MASCA")->SetAsString("P(2,0)[X=LT]+AA(2,0)+INC(4,0)");
    TDataSet *a = MascaSeriiDB->MascaSerArt1;
    for (int64_t art : {96121, 96122})
    {
        // The detail rows are given an article and no mask code. The query after the save finds
        // both under the code of the new mask.
        a->Append();
        a->FieldByName("CODARTICOL")->SetAsLargeInt(art);
        a->Post();
    }
    t->NetPost();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown[0].toStdString());
    // The test never sets the mask's code, so it is fetched by the start of the mask text.
    const String cod = Scalar(conn, "SELECT codmasca FROM mascaserart WHERE masca LIKE 'P(2,0)%'");
    ASSERT_FALSE(cod.isEmpty());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codarticol::text, ',' ORDER BY codarticol) FROM mascaserart1 "
                           "WHERE codmasca = " + cod),
              "96121,96122");
    // The table is detached from list, a local object, before that object goes out of scope.
    t->SetCurrentView(nullptr);

    EXPECT_EQ(MascaSeriiDB->ViewMic->SQL()->Text().trimmed(),
              "select CodMasca, Masca from <OWNER>.MASCASERART <where_filter>");
    EXPECT_TRUE(MascaSeriiDB->ViewMare->SQLFilteredByPK()->Text().contains(" WHERE CodMasca = <pk_code>"));
    // The caller owns the dataset that GetView returns. The view is asked for one of the two
    // articles saved above and has to list their mask.
    std::unique_ptr<TDataSet> v(MascaSeriiDB->ViewMare->GetView(96121));
    v->Open();
    EXPECT_TRUE(v->Locate("CODMASCA", Variant(cod.toLongLong())));
    // The mask is stored as typed: X=LT is not rewritten to Prefix=LT, as composing in the editor
    // would do.
    EXPECT_EQ(v->FieldByName("MASCA")->AsString(), "P(2,0)[X=LT]+AA(2,0)+INC(4,0)");
}

TEST_F(MascaSerii, SerialsLookupListsTheSerialsOfObjects)
{
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol) VALUES (96131, 'Motor')");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (96132, 96131, 'Motor 2kW')");
    conn->ExecSQL("INSERT INTO nserii (codserie, serie, codobiect) VALUES (96133, 'M-001', 96132)");
    TQlvDBModule::AllocModule(SeriiDB, &TSeriiDB::Make, conn);
    EXPECT_FALSE(SeriiDB->ViewSerii->EditMode().Contains(eoEdit));
    // the lookup starts filtered; its key text finds the serial with its object's article
    const String pk = StringReplace(SeriiDB->ViewSerii->SQLFilteredByPK()->Text(), "<pk_code>", "96133",
                                    {rfReplaceAll});
    EXPECT_EQ(Scalar(conn, "SELECT serie || ':' || codarticol FROM (" + GetSqlWithOwner(pk, false, String()) + ") v"),
              "M-001:96131");
}
} // namespace
