/*
 * Fixes how placeholders in SQL texts are replaced. One table of cases runs through both
 * TQlvDBPatternSQLProperty, which writes the owner prefix, and GetSqlWithOwner, which drops it.
 * The other tests cover switching the filter off again and the differences between the plain,
 * pattern and marked kinds.
 */
#include "framework/data/QlvDBSQLProperty.h"

#include <gtest/gtest.h>

namespace
{
// One input with its two expected results; text, filtering and filter are the same for both.
struct PlaceholderCase
{
    const char *text;
    bool filtering;
    const char *filter;
    const char *pattern;   // TQlvDBPatternSQLProperty with prefix "FIRMA"
    const char *withOwner; // GetSqlWithOwner
};

TEST(QlvDBSQLProperty, PlaceholdersOfPatternTextsAndViewTexts)
{
    // A where filter is inserted with its own leading space, hence the two spaces before WHERE.
    // With filtering off or an empty filter the placeholder vanishes, keyword included. The admin
    // marker becomes QLVADMIN in both results, since it does not depend on the owner prefix.
    const PlaceholderCase cases[] = {
        {"select * from <owner>.NTARI where CODT = <pk_code>", true, "12", "select * from FIRMA.NTARI where CODT = 12",
         "select * from NTARI where CODT = 12"},
        {"select * from <owner>.NTARI where CODT = <pk_code>", false, "12",
         "select * from FIRMA.NTARI where CODT = ", "select * from NTARI where CODT = "},
        {"select * from <OWNER>.V_NPART <where_filter>", true, "CODP > 0",
         "select * from FIRMA.V_NPART  WHERE CODP > 0", "select * from V_NPART  WHERE CODP > 0"},
        {"select * from <OWNER>.V_NPART <where_filter>", true, "", "select * from FIRMA.V_NPART ",
         "select * from V_NPART "},
        {"select * from <Owner>.V_NPART where 1=1 <AND_FILTER>", true, "CODP = 3",
         "select * from FIRMA.V_NPART where 1=1  AND CODP = 3", "select * from V_NPART where 1=1  AND CODP = 3"},
        {"select * from <admin>.UTILIZATOR u, <ADMIN>.FIRMA f <where_filter> <and_filter>", true, "X=1",
         "select * from QLVADMIN.UTILIZATOR u, QLVADMIN.FIRMA f  WHERE X=1  AND X=1",
         "select * from QLVADMIN.UTILIZATOR u, QLVADMIN.FIRMA f  WHERE X=1  AND X=1"},
        {"select <pk_code>, <pk_code> from dual", true, "7", "select 7, 7 from dual", "select 7, 7 from dual"},
        {"select * from <owner>.A <where_filter>", false, "X=1", "select * from FIRMA.A ", "select * from A "},
    };
    for (const auto &c : cases)
    {
        TQlvDBPatternSQLProperty p;
        p.SetText(c.text);
        p.SetDBOwnerPrefix("FIRMA");
        p.SetSimpleFilter(c.filter);
        p.SetFilteringEnabled(c.filtering);
        // The failure text carries the input and filter, as the loop gives no other hint of which
        // case broke.
        EXPECT_EQ(p.GetSQLWithOwner(), c.pattern) << c.text << " / " << c.filter;
        EXPECT_EQ(GetSqlWithOwner(c.text, c.filtering, c.filter), c.withOwner) << c.text << " / " << c.filter;
    }
}

TEST(QlvDBSQLProperty, TurningFilteringOffRemovesTheFilterAgain)
{
    TQlvDBPatternSQLProperty p;
    p.SetText("select * from <owner>.T where C = <pk_code>");
    p.SetDBOwnerPrefix("F");
    p.SetSimpleFilter("5");
    p.SetFilteringEnabled(true);
    EXPECT_EQ(p.SQLWithOwner(), "select * from F.T where C = 5");
    p.SetFilteringEnabled(false);
    // The result is built anew from the original text, so no "5" is left behind even though the
    // filter is still set.
    EXPECT_EQ(p.SQLWithOwner(), "select * from F.T where C = ");
    EXPECT_TRUE(p.Patterns() != nullptr);
}

TEST(QlvDBSQLProperty, KindsDifferInTrimmingFiltersAndMarking)
{
    TQlvDBSQLProperty base;
    EXPECT_FALSE(base.IsSQL());
    // Blanks and line breaks around the statement are there to be trimmed; the expected text has
    // none.
    base.SetText("  \r\nselect * from <owner>.T <where_filter>\r\n\r\n");
    base.SetDBOwnerPrefix("FIRMA");
    base.SetSimpleFilter("X=1");
    base.SetFilteringEnabled(true);
    // the plain kind qualifies names and leaves the filter placeholders to its owner
    EXPECT_EQ(base.GetSQLWithOwner(), "select * from FIRMA.T <where_filter>");
    // Still false with a statement set: for this kind the answer does not follow the text.
    EXPECT_FALSE(base.IsSQL());
    EXPECT_EQ(base.FromClauseWithOwner(), "");

    // a statement without a qualified name is not prefixed as if it were one name
    TQlvDBSQLProperty plain;
    plain.SetText("select * from v_npart");
    plain.SetDBOwnerPrefix("FIRMA");
    EXPECT_EQ(plain.GetSQLWithOwner(), "select * from v_npart");

    TQlvDBMarkedSQLProperty marked;
    EXPECT_FALSE(marked.IsSQL());
    marked.Add("select * from <owner>.T");
    // The marked kind counts as SQL from its first added line.
    EXPECT_TRUE(marked.IsSQL());
    marked.Add("<where_filter>");
    marked.SetDBOwnerPrefix("FIRMA");
    // Added lines are joined by CR LF with none after the last, and the filter placeholder stays
    // for the owner to fill.
    EXPECT_EQ(marked.GetSQLWithOwner(), "select * from FIRMA.T\r\n<where_filter>");
}
} // namespace
