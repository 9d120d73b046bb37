// Combinations of ticked attribute values: the product of the ticked counts, less the sets existing objects carry.
#include "nomenclatures/DefObjAtr.h"

#include <gtest/gtest.h>

namespace
{
std::vector<TAtributBifat> CuloareMarime()
{
    // colour (row 1: red 11, green 12, blue 13) and size (row 2: S 21, M 22)
    return {{1, 2, {11, 12, 13}}, {2, 1, {21, 22}}};
}
} // namespace

TEST(DefObjAtr, CombinationsLessTheExistingObjects)
{
    const auto toate = CombinaAtribute(CuloareMarime(), {});
    ASSERT_EQ(toate.size(), 6u);
    EXPECT_EQ(toate.front(), (TDescriereObiect{"1;11", "2;21"}));
    EXPECT_EQ(toate[1], (TDescriereObiect{"1;11", "2;22"})) << "the last attribute varies fastest";
    EXPECT_EQ(toate.back(), (TDescriereObiect{"1;13", "2;22"}));

    // existing objects, their entries in any order; one of them with a single value matches nothing
    const std::vector<TDescriereObiect> existente = {{"2;22", "1;12"}, {"1;11", "2;21"}, {"1;13"}, {}};
    const auto noi = CombinaAtribute(CuloareMarime(), existente);
    ASSERT_EQ(noi.size(), 4u);
    for (const auto &n : noi)
        EXPECT_TRUE(DescriereUnica(n, {{"1;12", "2;22"}, {"1;11", "2;21"}}));

    EXPECT_TRUE(CombinaAtribute(CuloareMarime(), toate).empty()) << "all exist: nothing to add";
    EXPECT_TRUE(CombinaAtribute({}, {}).empty());
    EXPECT_TRUE(CombinaAtribute({{1, 1, {}}}, {}).empty()) << "an attribute without ticked values";
}
