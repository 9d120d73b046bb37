// Null and Unassigned stay distinct from empty text and zero; conversions follow the format settings.
#include "Printing.h"
#include "AgentSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

using Variants = AgentSettings;

TEST_F(Variants, NullUnassignedEmptyAndZeroAreDistinct)
{
    // A default-constructed Variant is Unassigned; Null has to be asked for. The text variant
    // holds a string of length zero, which is a value and neither of the two.
    const Variant null = Variant::Null(), empty, text{String()}, zero(0);
    EXPECT_TRUE(VarIsNull(null));
    EXPECT_FALSE(VarIsNull(empty));
    EXPECT_FALSE(VarIsNull(text));
    EXPECT_FALSE(VarIsNull(zero));
    EXPECT_TRUE(VarIsEmpty(empty));
    EXPECT_FALSE(null == empty);
    EXPECT_FALSE(null == text);
    EXPECT_FALSE(null == zero);
    EXPECT_TRUE(null == Variant::Null());
    EXPECT_FALSE(text == zero);
    EXPECT_EQ(VarType(null), varNull);
    EXPECT_EQ(VarType(empty), varEmpty);
    EXPECT_EQ(VarType(zero), varInteger);
    EXPECT_EQ(VarType(Variant(int64_t(1))), varInt64);
    EXPECT_EQ(VarType(Variant(String("a"))), varUString);
    // Reading Null as text is lenient and gives "" or the given default, while converting it to a
    // number raises.
    EXPECT_EQ(VarToStr(null), "");
    EXPECT_EQ(VarToStrDef(null, "?"), "?");
    try {
        null.AsInteger();
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Integer)");
    }
}

TEST_F(Variants, ConversionsUseTheProcessSettings)
{
    // The decimal separator in force is the comma, so "12,5" parses and "12.5" is refused rather
    // than read as some other number.
    EXPECT_DOUBLE_EQ(Variant(String("12,5")).AsFloat(), 12.5);
    EXPECT_THROW(Variant(String("12.5")).AsFloat(), EVariantTypeCastError);
    EXPECT_EQ(Variant(12.5).AsString(), "12,5");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(String(" 42")).AsInteger(), 42);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2); // halves to even
    EXPECT_EQ(Variant(EncodeDate(2024, 1, 31)).AsString(), "31.01.2024");
    EXPECT_EQ(Variant(Currency(1.5)).AsString(), "1,5");
    // TBcd's own text form uses a point whatever the settings, while the Variant uses the comma.
    // The trailing zero survives in both directions.
    EXPECT_EQ(Variant(TBcd::FromText("3.10")).AsString(), "3,10");
    EXPECT_EQ(Variant(String("3,10")).AsBcd().ToText(), "3.10");
    EXPECT_TRUE(Variant(String("1")).AsBoolean());
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would return a
    // value one lower.
    EXPECT_EQ(Variant(int64_t(9007199254740993LL)).AsInt64(), 9007199254740993LL);
    // The low 32 bits of 2^40 are all zero, so plain truncation would silently give 0.
    EXPECT_THROW(Variant(int64_t(1) << 40).AsInteger(), EVariantError);
    EXPECT_EQ(VarAsType(Variant(String("7")), varInteger).VarType(), varInteger);
    // VarAsType passes Null through, where AsInteger raises on it.
    EXPECT_TRUE(VarIsNull(VarAsType(Variant::Null(), varInteger)));
}

TEST_F(Variants, ComparisonAcrossKinds)
{
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant(int64_t(5)) == Variant(TBcd(5)));
    // Text against a number is compared by value, using the comma setting. Text that is no number,
    // as in the next case, is simply unequal and raises nothing.
    EXPECT_TRUE(Variant(String("2,5")) == Variant(2.5));
    EXPECT_FALSE(Variant(String("abc")) == Variant(1));
    EXPECT_TRUE(Variant(String("abc")) == Variant(String("abc")));
    EXPECT_FALSE(Variant(String("abc")) == Variant(String("ABC")));
    EXPECT_LT(Variant::Null().Compare(Variant(0)), 0);
    EXPECT_LT(Variant(String("a")).Compare(Variant(String("b"))), 0);
    // Reducing both sides to integers would make them equal, so the fraction has to take part in
    // the comparison.
    EXPECT_GT(Variant(TBcd::FromText("1.01")).Compare(Variant(1)), 0);
}

TEST_F(Variants, ArraysForMultiFieldKeys)
{
    Variant key = VarArrayOf({1, String("X"), Variant::Null()});
    EXPECT_TRUE(VarIsArray(key));
    // Indexes start at 0, so three elements have a high bound of 2 and index 3 is already out of
    // range.
    EXPECT_EQ(VarArrayHighBound(key), 2);
    EXPECT_EQ(key[1].AsString(), "X");
    EXPECT_TRUE(VarIsNull(key[2]));
    Variant copy = key;
    copy[0] = 2;
    EXPECT_EQ(key[0].AsInteger(), 1); // copies do not share writes
    EXPECT_THROW(key[3], EVariantError);
}
