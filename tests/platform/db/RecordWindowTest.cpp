// The record window of a data link: it follows the dataset's cursor moving as little as keeps the current
// record inside, counts the record being inserted at its place, and lets a reader switch the fields to
// another row of the window and back. TField::IsValidChar by field type.
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A link that records the distances the window scrolled by
class Link : public TDataLink
{
public:
    std::vector<int> scrolls;

protected:
    void DataSetScrolled(int Distance) override { scrolls.push_back(Distance); }
};

struct RecordWindowTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        t.CreateDataSet();
        for (int i = 1; i <= 20; ++i)
            t.AppendRecord({i, QStringLiteral("n%1").arg(i)});
        t.First();
        ds.SetDataSet(&t);
        link.SetDataSource(&ds);
        link.SetBufferCount(5);
    }
    // The IDs of the window's rows, read through ActiveRecord
    std::vector<int> Window()
    {
        std::vector<int> ids;
        const int keep = link.ActiveRecord();
        for (int i = 0; i < link.RecordCount(); ++i)
        {
            link.SetActiveRecord(i);
            ids.push_back(t.FieldByName(QStringLiteral("ID"))->AsInteger());
        }
        link.SetActiveRecord(keep);
        return ids;
    }
    TMemTable t;
    TDataSource ds;
    Link link;
};

TEST_F(RecordWindowTest, TheWindowMovesAsLittleAsKeepsTheCurrentRecordInside)
{
    EXPECT_EQ(Window(), (std::vector<int>{1, 2, 3, 4, 5}));
    struct Step
    {
        int moveBy;
        int first, active; // the window's first index and the current record's row in it
        int scrolled;      // how far the window moved
    };
    const Step steps[] = {
        {3, 0, 3, 0}, // inside the window: it stays
        {2, 1, 4, 1}, // one past the end: one row
        {10, 11, 4, 10}, {-4, 11, 0, 0},
        {-1, 10, 0, -1}, {100, 15, 4, 5}, // the end: the window is full up to the last record
    };
    for (const Step &s : steps)
    {
        link.scrolls.clear();
        t.MoveBy(s.moveBy);
        SCOPED_TRACE(s.moveBy);
        EXPECT_EQ(link.FirstRecord(), s.first);
        EXPECT_EQ(link.ActiveRecord(), s.active);
        ASSERT_EQ(link.scrolls.size(), 1u);
        EXPECT_EQ(link.scrolls[0], s.scrolled);
    }
    EXPECT_EQ(Window(), (std::vector<int>{16, 17, 18, 19, 20}));
    t.First();
    EXPECT_EQ(link.FirstRecord(), 0);
    // a larger window grows at the end; near the end it reaches back to stay full
    t.MoveBy(17);
    link.SetBufferCount(8);
    EXPECT_EQ(Window(), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
    link.SetBufferCount(30);
    EXPECT_EQ(link.RecordCount(), 20);
    EXPECT_EQ(link.ActiveRecord(), 17);
}

TEST_F(RecordWindowTest, ReadingAnotherRowLeavesTheCurrentRecordAndItsEditAlone)
{
    t.MoveBy(2);
    t.Edit();
    t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("typed"));
    const std::vector<String> expected = {QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("typed"),
                                          QStringLiteral("n4"), QStringLiteral("n5")};
    std::vector<String> names;
    for (int i = 0; i < link.RecordCount(); ++i)
    {
        link.SetActiveRecord(i);
        names.push_back(t.FieldByName(QStringLiteral("NAME"))->AsString());
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(link.ActiveRecord(), 4);
    link.SetActiveRecord(2); // the current row: back to the record itself
    EXPECT_EQ(link.ActiveRecord(), 2);
    EXPECT_EQ(t.State(), dsEdit);
    t.Post();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("typed"));
    EXPECT_EQ(t.RecNo(), 3);
    // bookmarks follow the row being read, for the marks of multi-selection
    link.SetActiveRecord(0);
    const TBookmark first = t.GetBookmark();
    link.SetActiveRecord(2);
    t.First();
    EXPECT_EQ(t.GetBookmark(), first);
}

TEST_F(RecordWindowTest, TheRecordBeingInsertedTakesItsPlaceInTheWindow)
{
    t.MoveBy(2);
    t.Insert();
    t.FieldByName(QStringLiteral("ID"))->SetAsInteger(99);
    EXPECT_EQ(link.RecordCount(), 5);
    EXPECT_EQ(link.ActiveRecord(), 2);
    EXPECT_EQ(Window(), (std::vector<int>{1, 2, 99, 3, 4}));
    t.Cancel();
    EXPECT_EQ(Window(), (std::vector<int>{1, 2, 3, 4, 5}));
    t.Last();
    t.Append();
    EXPECT_EQ(link.ActiveRecord(), 4);
    EXPECT_EQ(Window(), (std::vector<int>{17, 18, 19, 20, 0}));
    t.Cancel();
    // an empty dataset in insert shows the one new record
    t.EmptyDataSet();
    EXPECT_EQ(link.RecordCount(), 0);
    t.Append();
    EXPECT_EQ(link.RecordCount(), 1);
    t.Cancel();
    t.Close();
    EXPECT_EQ(link.RecordCount(), 0);
    EXPECT_FALSE(link.Active());
}

TEST_F(RecordWindowTest, ASourceSwitchedToAnotherDatasetLetsGoOfTheOldOneFirst)
{
    TMemTable other;
    other.FieldDefs().Add(QStringLiteral("X"), ftInteger);
    other.CreateDataSet();
    other.AppendRecord({7});
    struct Watch : TDataLink
    {
        std::vector<std::string> seen;
        void ActiveChanged() override
        {
            seen.push_back(Active() ? "active " + DataSet()->Fields(0)->FieldName().toStdString() : "inactive");
        }
    } w;
    w.SetDataSource(&ds);
    ds.SetDataSet(&other);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"active ID", "inactive", "active X"}));
    EXPECT_EQ(link.RecordCount(), 1);
}

TEST(FieldValidChars, EachKindOfFieldTakesTheCharactersOfItsValues)
{
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    t.FieldDefs().Add(QStringLiteral("B"), ftBCD);
    t.FieldDefs().Add(QStringLiteral("S"), ftString, 10);
    t.FieldDefs().Add(QStringLiteral("D"), ftDate);
    t.CreateDataSet();
    struct Case
    {
        const char *field;
        const char *accepted, *refused;
    };
    const QChar dec = FormatSettings().DecimalSeparator;
    const Case cases[] = {
        {"I", "0129+-", "aE. ,"}, {"F", "09+-Ee", "a x/"}, {"B", "7-+", "a%"}, {"S", "aZ9 ,-%", ""}, {"D", "1.x", ""},
    };
    for (const Case &c : cases)
    {
        TField *f = t.FieldByName(QString::fromLatin1(c.field));
        for (QChar ch : QString::fromLatin1(c.accepted))
            EXPECT_TRUE(f->IsValidChar(ch)) << c.field << " " << ch.toLatin1();
        for (QChar ch : QString::fromLatin1(c.refused))
            EXPECT_FALSE(f->IsValidChar(ch)) << c.field << " " << ch.toLatin1();
    }
    EXPECT_TRUE(t.FieldByName(QStringLiteral("F"))->IsValidChar(dec));
    EXPECT_FALSE(t.FieldByName(QStringLiteral("I"))->IsValidChar(dec));
}
} // namespace
