// Filter expressions over a small table with NULLs.
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

TEST(DataSetFilter, ExpressionsAndNullComparisons)
{
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("COD"), ftLargeint);
    t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
    t.FieldDefs().Add(QStringLiteral("DAY"), ftDate);
    t.CreateDataSet();
    t.AppendRecord({Variant(1), Variant(5), Variant(QStringLiteral("Apple")), Variant(EncodeDate(2024, 1, 31))});
    // A null COD fails every ordering comparison, and that failure counts as false, not as
    // unknown. So NOT (COD > 0) lets row 2 through, where SQL would leave it out.
    t.AppendRecord({Variant(2), Variant::Null(), Variant(QStringLiteral("banana")), Variant::Null()});
    t.AppendRecord({Variant(3), Variant(0), Variant(QStringLiteral("O'Neil")), Variant(EncodeDate(2024, 2, 1))});
    t.AppendRecord({Variant(4), Variant(-2), Variant::Null(), Variant(EncodeDate(2023, 12, 1))});
    struct Case
    {
        const char* filter;
        // The IDs that pass, in table order and joined by commas; an empty text means that no row
        // passes.
        const char* ids;
        // Decides whether 'a*', a prefix match, finds "Apple": without it no row passes, with it
        // row 1 does.
        bool ci = false;
    } cases[] = {
        {"COD = NULL", "2"},
        {"COD <> NULL", "1,3,4"},
        {"COD <> NULL AND COD > 0", "1"},
        {"COD = NULL OR COD = 0", "2,3"},
        {"COD > -10", "1,3,4"},             // NULL is neither greater nor smaller
        {"NOT (COD > 0)", "2,3,4"},
        {"cod is null", "2"},
        {"NAME = 'O''Neil'", "3"},
        {"NAME = 'a*'", ""},
        {"NAME = 'A*'", "1"},
        {"NAME = 'a*'", "1", true},
        {"NAME LIKE '%an%'", "2"},
        {"UPPER(NAME) LIKE 'B%'", "2"},
        {"ID IN (1, 3, 9)", "1,3"},
        {"ID BETWEEN 2 AND 3", "2,3"},
        {"DAY >= '2024-01-01'", "1,3"},
        {"DAY < '01.01.2024'", "4"},
        {"ID * 2 = COD + 1 OR ID = 4", "4"},
        {"[NAME] = 'banana'", "2"},
    };
    for (const Case& c : cases)
    {
        t.SetFilterOptions(c.ci ? TFilterOptions{foCaseInsensitive} : TFilterOptions{});
        t.SetFilter(QString::fromLatin1(c.filter));
        t.SetFiltered(true);
        QStringList ids;
        for (t.First(); !t.Eof(); t.Next())
            ids << t.FieldByName(QStringLiteral("ID"))->AsString();
        EXPECT_EQ(ids.join(u','), QString::fromLatin1(c.ids)) << c.filter;
        // Filtering is off while the next case sets its options and text.
        t.SetFiltered(false);
    }
    // A missing operand, an unknown field, an open parenthesis and an open quote are refused by
    // SetFilter itself, even with filtering off.
    for (const char* bad : {"NAME = ", "NOFIELD = 1", "ID = (1", "'open"})
        EXPECT_THROW(t.SetFilter(QString::fromLatin1(bad)), EDatabaseError) << bad;
    // An empty filter passes all four rows although filtering is on.
    t.SetFilter(QString());
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 4);
}
