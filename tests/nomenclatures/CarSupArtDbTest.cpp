// Supplementary characteristics saved through their working table: a blank name and another's name in other
// capitals are refused, the record's own name is accepted again, black removes the colour.
#include "nomenclatures/NCarSupArtDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <vector>

namespace
{
// Runs the save path of the supplementary characteristics through their module's master table,
// with a browse list over the same database table as its current view. The fixture allocates the
// module, attaches the connection and the list, and only then opens the table. Each save is turned
// into a text, empty when accepted, and the stored rows are then read back with direct queries.
const TQlvDBModuleClass CarSupClass = &TCarSupArtDB::Make;

class CarSupArt : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        TQlvDBModule::AllocModule(CarSupArtDB, CarSupClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codcarsupart FROM ncarsupart ORDER BY 1", "PKG_NOMCARSUPART");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
        T()->Open();
    }
    void TearDown() override
    {
        T()->SetCurrentView(nullptr);
        while (CarSupArtDB)
            TQlvDBModule::ReleaseModule(CarSupArtDB);
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return CarSupArtDB->DBMCarSupArt; }
    // Returns an empty string on success, the last message shown when the post aborts, or "abort"
    // when it aborts silently. Clearing shown first keeps an earlier refusal from being taken for
    // this one.
    String Save()
    {
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }
    std::unique_ptr<BrowseList> list;
};

TEST_F(CarSupArt, NamesAreUniqueInAnyCapitalsAndBlackRemovesTheColour)
{
    T()->NetAppend();
    EXPECT_EQ(Save(), "Introdu denumire caracteristica") << "refused with no other characteristic";
    T()->FieldByName("DEN_CARSUPART")->SetAsString("Bio");
    CarSupArtDB->SetCuloare(255);
    ASSERT_EQ(Save(), "");
    T()->NetAppend();
    T()->FieldByName("DEN_CARSUPART")->SetAsString("Vegan's");
    ASSERT_EQ(Save(), "");
    const String vegan = T()->FieldByName("CODCARSUPART")->AsString();

    // Vegan's is still the current record, so bIO meets the stored Bio in other capitals.
    T()->NetEdit();
    T()->FieldByName("DEN_CARSUPART")->SetAsString("bIO");
    EXPECT_EQ(Save(), "Duplicat in baza de date");
    T()->FieldByName("DEN_CARSUPART")->SetAsString("VEGAN'S");
    CarSupArtDB->SetCuloare(0);
    ASSERT_EQ(Save(), "") << "its own name again";
    // A null colour reads as '-', so this result tells a removed colour from a stored 0.
    EXPECT_EQ(Scalar(conn, "SELECT den_carsupart || ':' || coalesce(culoare::text, '-') FROM ncarsupart "
                           "WHERE codcarsupart = " + vegan),
              "VEGAN'S:-");
    EXPECT_EQ(Scalar(conn, "SELECT culoare FROM ncarsupart WHERE den_carsupart = 'Bio'"), "255");
}
} // namespace
