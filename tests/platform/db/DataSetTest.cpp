// Datasets over memory: event order, NULLs, clone cursors, bookmarks, indexes, master-detail, change log, links.
#include "platform/db/Errors.h"
#include "platform/db/MemTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Runs the entries together with commas and returns an empty string for an empty list, so a whole
// sequence can be compared with one literal. The tests' entries must not contain commas
// themselves.
QString Join(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()).join(u','); }

// A small table that several tests start from: ID is required, NAME holds up to 20 characters, QTY
// may be NULL. The three rows are entered through ordinary appends, so they count as pending
// changes until a test calls CommitUpdates. Names differ in letter case and ID 2 has no quantity,
// which the sorting and filtering tests rely on.
struct Table
{
    TMemTable t;
    explicit Table(bool withRows = true)
    {
        t.FieldDefs().Add(QStringLiteral("ID"), ftInteger, 0, true);
        t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        t.FieldDefs().Add(QStringLiteral("QTY"), ftFloat);
        t.CreateDataSet();
        if (withRows)
        {
            Add(1, QStringLiteral("beta"), 5);
            Add(2, QStringLiteral("Alpha"), Variant::Null());
            Add(3, QStringLiteral("gamma"), 1);
        }
    }
    // Goes through Append and Post like a user's entry, so handlers, the change log, an active
    // index and an active filter take part. Takes Variants so that a caller can pass NULL for the
    // name or the quantity.
    void Add(int id, const Variant& name, const Variant& qty)
    {
        t.Append();
        t.FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
        t.FieldByName(QStringLiteral("NAME"))->SetValue(name);
        t.FieldByName(QStringLiteral("QTY"))->SetValue(qty);
        t.Post();
    }
    // Lists the IDs in the order the given cursor shows them, under its own filter, range and
    // index. The dataset need not be this table; clones and copies are passed as well. The walk
    // moves the cursor and so fires scroll events.
    QString Ids(TDataSet& ds) const
    {
        std::vector<QString> ids;
        // The position is put back after the walk, so callers may go on to edit or delete the row
        // they were on. With no bookmark, or one that is no longer valid, the cursor stays at the
        // end.
        const TBookmark b = ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next())
            ids.push_back(ds.FieldByName(QStringLiteral("ID"))->AsString());
        if (!b.isEmpty() && ds.BookmarkValid(b))
            ds.GotoBookmark(b);
        return Join(ids);
    }
};

struct Recorder
{
    std::vector<QString> log;
    void Attach(TDataSet& ds)
    {
        // Builds a handler that logs a fixed name. It holds a pointer to this recorder, so the
        // recorder must stay alive and in place while the dataset can fire events.
        auto on = [this](const char* name) { return [this, name](TDataSet*) { log.push_back(QString::fromLatin1(name)); }; };
        ds.BeforeInsert = on("BeforeInsert");
        ds.AfterInsert = on("AfterInsert");
        ds.OnNewRecord = on("OnNewRecord");
        ds.BeforeEdit = on("BeforeEdit");
        ds.AfterEdit = on("AfterEdit");
        ds.BeforePost = on("BeforePost");
        ds.AfterPost = on("AfterPost");
        ds.BeforeCancel = on("BeforeCancel");
        ds.AfterCancel = on("AfterCancel");
        ds.BeforeDelete = on("BeforeDelete");
        ds.AfterDelete = on("AfterDelete");
        ds.BeforeScroll = on("BeforeScroll");
        ds.AfterScroll = on("AfterScroll");
    }
    QString Take()
    {
        // Hands over the log and empties it, so the next expectation sees just the events fired
        // since this call.
        const QString s = Join(log);
        log.clear();
        return s;
    }
};

} // namespace

TEST(DataSetEvents, InsertEditPostCancelDeleteFireInTheOriginalOrder)
{
    Table tb;
    Recorder r;
    r.Attach(tb.t);
    // The field handlers write into the same log as the dataset's, so the order between the two
    // kinds of event can be checked too.
    tb.t.FieldByName(QStringLiteral("NAME"))->OnValidate = [&](TField*) { r.log.push_back(QStringLiteral("OnValidate")); };
    tb.t.FieldByName(QStringLiteral("NAME"))->OnChange = [&](TField*) { r.log.push_back(QStringLiteral("OnChange")); };

    // An append is also a scroll: BeforeScroll comes after BeforeInsert, and AfterScroll closes
    // the sequence. OnNewRecord runs before AfterInsert, so defaults set there are in place when
    // AfterInsert handlers run.
    tb.t.Append();
    EXPECT_EQ(r.Take(), QStringLiteral("BeforeInsert,BeforeScroll,OnNewRecord,AfterInsert,AfterScroll"));
    tb.t.FieldByName(QStringLiteral("ID"))->SetAsInteger(4);
    tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("delta"));
    EXPECT_EQ(r.Take(), QStringLiteral("OnValidate,OnChange"));
    // The new record stays current, so the post brings no scroll events.
    tb.t.Post();
    EXPECT_EQ(r.Take(), QStringLiteral("BeforePost,AfterPost"));
    EXPECT_EQ(tb.t.RecordCount(), 4);

    tb.t.Edit();
    EXPECT_EQ(r.Take(), QStringLiteral("BeforeEdit,AfterEdit"));
    // The edit fires the field's two events at once, while the cancel that follows puts "delta"
    // back without firing them again.
    tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("x"));
    tb.t.Cancel();
    EXPECT_EQ(r.Take(), QStringLiteral("OnValidate,OnChange,BeforeCancel,AfterCancel"));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("delta"));

    // moving away from a changed record posts it first
    tb.t.Edit();
    tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("d2"));
    // Throws away the events of the edit and the assignment, leaving the log to show what First
    // causes by itself.
    r.Take();
    tb.t.First();
    EXPECT_EQ(r.Take(), QStringLiteral("BeforePost,AfterPost,BeforeScroll,AfterScroll"));

    // The cursor stands on ID 1. The row that takes its place becomes current, which is why a
    // scroll pair appears, with BeforeScroll ahead of AfterDelete.
    tb.t.Delete();
    EXPECT_EQ(r.Take(), QStringLiteral("BeforeDelete,BeforeScroll,AfterDelete,AfterScroll"));
    // This walk fires scroll events into the recorder as well; they stay in the log until the next
    // Take that drops them.
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("2,3,4"));
    // deleting while walking: the last row going ends the walk instead of stepping back onto kept rows
    for (tb.t.First(); !tb.t.Eof();)
        if (tb.t.FieldByName(QStringLiteral("ID"))->AsInteger() >= 3)
            tb.t.Delete();
        else
            tb.t.Next();
    // From 2,3,4 the loop keeps 2 and steps on, deletes 3, finds 4 current and deletes it, and
    // then Eof is true.
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("2"));
    // The rows go back in before the refusing handler is installed, because Add assigns NAME and
    // would throw with it in place.
    tb.Add(3, QStringLiteral("gamma"), 1);
    tb.Add(4, QStringLiteral("d2"), Variant::Null());
    r.Take();

    // a validation that refuses keeps the old value
    tb.t.FieldByName(QStringLiteral("NAME"))->OnValidate = [](TField*) { throw EDatabaseError(QStringLiteral("no")); };
    // The first row is now ID 2, whose stored name is "Alpha", the value expected after the
    // refusal.
    tb.t.First();
    tb.t.Edit();
    EXPECT_THROW(tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("bad")), EDatabaseError);
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Alpha"));
    tb.t.Cancel();
}

TEST(DataSetEvents, OverridesMaySkipTheInternalStepsAndEditingStillWorks)
{
    // A descendant that leaves out the inherited insert and edit steps. Appending, assigning
    // fields and posting must not depend on work done in them.
    struct Detail : TMemTable
    {
        // Stays true for the whole test, so the inherited InternalEdit is not reached.
        bool skip = true;
        std::vector<QString> calls;
        void InternalEdit() override { calls.push_back(QStringLiteral("InternalEdit")); if (!skip) TMemTable::InternalEdit(); }
        void InternalInsert() override { calls.push_back(QStringLiteral("InternalInsert")); }
        // Assigning a field here works because the dataset is already in insert state when this is
        // called. The inherited call must stay, since it is what fires the AfterInsert event.
        void DoAfterInsert() override
        {
            Fields(0)->SetAsInteger(-1);   // sets the key, then the event
            TMemTable::DoAfterInsert();
        }
    } d;
    d.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    d.CreateDataSet();
    d.Append();
    EXPECT_EQ(d.Fields(0)->AsInteger(), -1);
    d.Post();
    // Without the inherited edit step the record must still take a new key and keep it after the
    // post.
    d.Edit();
    d.Fields(0)->SetAsInteger(-2);
    d.Post();
    EXPECT_EQ(d.Fields(0)->AsInteger(), -2);
    // Append and Edit each reached their override once, and neither the posts nor the field
    // assignments called them again.
    EXPECT_EQ(Join(d.calls), QStringLiteral("InternalInsert,InternalEdit"));
}

TEST(DataSetFields, EmptiedNumberOrDateIsNullNotZero)
{
    // An amount the user empties must reach the server as NULL, by text and by value alike.
    const struct
    {
        const char *name;
        TFieldType type;
        Variant before;
    } cases[] = {
        {"INT", ftInteger, Variant(5)},          {"BIG", ftLargeint, Variant(7)},
        {"FLT", ftFloat, Variant(2.5)},          {"AMOUNT", ftFMTBcd, Variant(TBcd::FromText(QStringLiteral("12.50")))},
        {"BCD", ftBCD, Variant(TBcd(3))},        {"CUR", ftCurrency, Variant(TBcd(4))},
        {"DAY", ftDate, Variant(EncodeDate(2024, 1, 31))},
    };
    TMemTable t;
    for (const auto &c : cases)
        t.FieldDefs().Add(QString::fromLatin1(c.name), c.type, c.type == ftFMTBcd || c.type == ftBCD ? 2 : 0);
    // The two BCD types were defined with size 2, their number of decimals, and the other types
    // with 0.
    t.CreateDataSet();
    for (const Variant &emptied : {Variant(QString()), Variant(QStringLiteral("  "))})
        for (bool byText : {true, false})
        {
            // Four passes, empty and blank text by each of two routes. Every pass fills a fresh
            // record and posts it first, so the edit starts from stored values and not from a new
            // record's NULLs.
            t.Append();
            for (const auto &c : cases)
                t.FieldByName(QString::fromLatin1(c.name))->SetValue(c.before);
            t.Post();
            t.Edit();
            for (const auto &c : cases)
            {
                TField *f = t.FieldByName(QString::fromLatin1(c.name));
                // Both routes hand over a string: SetAsString takes it as text, SetValue as a
                // Variant holding text. The second must not turn blank text into 0 or into a zero
                // date.
                if (byText)
                    f->SetAsString(emptied.AsString());
                else
                    f->SetValue(emptied);
            }
            // The check comes after the post, so it reads the stored row and not the edit buffer.
            t.Post();
            for (const auto &c : cases)
                EXPECT_TRUE(t.FieldByName(QString::fromLatin1(c.name))->IsNull())
                    << c.name << (byText ? " by text" : " by value") << " '" << emptied.AsString().toStdString() << "'";
        }
}

TEST(DataSetFields, NullReadsAsZeroEmptyOrFalseAndWritesNeedEditState)
{
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("S"), ftString, 10);
    t.FieldDefs().Add(QStringLiteral("D"), ftDateTime);
    t.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
    t.FieldDefs().Add(QStringLiteral("N"), ftFMTBcd, 2);
    t.CreateDataSet();
    // No field here is required, so a record with nothing assigned can be posted, and its fields
    // are NULL.
    t.Append();
    t.Post();
    for (int i = 0; i < t.FieldCount(); ++i)
    {
        EXPECT_TRUE(t.Fields(i)->IsNull()) << i;
        EXPECT_EQ(t.Fields(i)->Owner(), &t) << i;   // fields the dataset made are its own
    }
    EXPECT_EQ(t.FieldByName(QStringLiteral("I"))->AsInteger(), 0);
    EXPECT_EQ(t.FieldByName(QStringLiteral("S"))->AsString(), QString());
    // The plain readers cannot tell NULL from a real zero, empty string or False. Code that needs
    // the difference must ask IsNull.
    EXPECT_EQ(t.FieldByName(QStringLiteral("D"))->AsDateTime().Value(), 0.0);
    EXPECT_FALSE(t.FieldByName(QStringLiteral("B"))->AsBoolean());
    EXPECT_TRUE(t.FieldByName(QStringLiteral("N"))->AsBCD().IsZero());
    EXPECT_THROW(t.FieldByName(QStringLiteral("I"))->SetAsInteger(1), EDatabaseError);   // browsing
    t.Edit();
    t.FieldByName(QStringLiteral("I"))->SetAsString(QStringLiteral("12"));
    // On a string field an empty string is a value, and IsNull is False after the post. On a
    // number field blank text means NULL, as the later step shows.
    t.FieldByName(QStringLiteral("S"))->SetAsString(QString());
    t.FieldByName(QStringLiteral("N"))->SetAsString(QStringLiteral("1,5"));   // the program's decimal comma
    // Text that is a number only in its first part is refused whole, and the 12 assigned earlier
    // is what gets posted.
    EXPECT_THROW(t.FieldByName(QStringLiteral("I"))->SetAsString(QStringLiteral("1x")), EConvertError);
    t.Post();
    EXPECT_EQ(t.FieldByName(QStringLiteral("I"))->AsInteger(), 12);
    EXPECT_FALSE(t.FieldByName(QStringLiteral("S"))->IsNull());
    // The text comes back with the decimal comma and without padding to two decimals: "1,5" and
    // not "1,50".
    EXPECT_EQ(t.FieldByName(QStringLiteral("N"))->AsString(), QStringLiteral("1,5"));
    t.Edit();
    t.FieldByName(QStringLiteral("I"))->SetAsString(QStringLiteral("  "));   // blank text clears a number
    t.Post();
    EXPECT_TRUE(t.FieldByName(QStringLiteral("I"))->IsNull());
    t.FieldByName(QStringLiteral("S"))->SetReadOnly(true);
    // The dataset is put into edit state first, so the exception below comes from the read-only
    // flag and not from browsing.
    t.Edit();
    EXPECT_THROW(t.FieldByName(QStringLiteral("S"))->SetAsString(QStringLiteral("x")), EDatabaseError);
    t.Cancel();
}

TEST(DataSetFields, RequiredFieldRefusesThePostAndKeepsTheRecord)
{
    Table tb(false);
    tb.t.Append();
    tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("no id"));
    // ID is required and still NULL. The refused post leaves the dataset in insert state, so the
    // user can complete the same record instead of typing it again.
    EXPECT_THROW(tb.t.Post(), EDatabaseError);
    EXPECT_EQ(tb.t.State(), dsInsert);
    tb.t.FieldByName(QStringLiteral("ID"))->SetAsInteger(9);
    tb.t.Post();
    // A count of one shows that the failed attempt left no extra row behind.
    EXPECT_EQ(tb.t.RecordCount(), 1);
}

TEST(DataSetCursors, ClonesShareRowsAndTheChangeLogButNotPositionOrFilter)
{
    Table tb;
    // Makes the three starting rows the baseline. Without this the CancelUpdates further down
    // would take back their appends too, and the table would end up empty.
    tb.t.CommitUpdates();
    TMemTable c;
    c.CloneCursor(tb.t);
    EXPECT_EQ(c.RecordCount(), 3);
    // The two cursors are put on different rows, so that a position shared by mistake would show.
    tb.t.Last();
    c.First();
    c.SetFilter(QStringLiteral("ID >= 2"));
    c.SetFiltered(true);
    EXPECT_EQ(tb.Ids(c), QStringLiteral("2,3"));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);   // the table did not move
    EXPECT_EQ(tb.t.RecordCount(), 3);                                     // nor got the filter

    // Under the filter the clone's first row is ID 2, so the edit below changes that row and not
    // ID 1.
    c.First();
    c.Edit();
    c.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("changed"));
    c.Post();
    c.Append();
    c.FieldByName(QStringLiteral("ID"))->SetAsInteger(10);
    c.Post();
    // The table's cursor now stands on ID 2 and sees the name posted through the clone. Ids puts
    // the position back afterwards, so the later Delete acts on this row.
    ASSERT_TRUE(tb.t.Locate(QStringLiteral("ID"), Variant(2)));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("changed"));
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,2,3,10"));
    EXPECT_EQ(tb.t.ChangeCount(), c.ChangeCount());
    tb.t.Delete();   // deletes ID 2 through the table
    // ID 1 is hidden by the clone's filter and ID 2 was deleted through the other cursor. The
    // appended ID 10 passes the filter.
    EXPECT_EQ(tb.Ids(c), QStringLiteral("3,10"));
    // Takes back the renaming and the append made by the clone and also the delete made by the
    // table, so ID 2 returns with its name "Alpha".
    c.CancelUpdates();   // every change of the shared log, whichever cursor made it
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,2,3"));
    ASSERT_TRUE(tb.t.Locate(QStringLiteral("ID"), Variant(2)));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Alpha"));

    TMemTable keep;
    keep.CloneCursor(c);               // settings taken over
    EXPECT_TRUE(keep.Filtered());
    EXPECT_EQ(tb.Ids(keep), QStringLiteral("2,3"));
    TMemTable reset;
    // The second argument asks for a clone without the source's settings, so the filter is off and
    // all the rows show.
    reset.CloneCursor(c, true);
    EXPECT_FALSE(reset.Filtered());
    tb.t.Close();                      // the clone keeps the rows it shares
    EXPECT_EQ(reset.RecordCount(), 3);
}

TEST(DataSetCursors, BookmarksSurviveFilterAndIndexChanges)
{
    Table tb;
    tb.t.Locate(QStringLiteral("ID"), Variant(3));
    // The bookmark stands for the row, not for its place in the order, so it must lead to ID 3
    // after the index changes.
    const TBookmark b = tb.t.GetBookmark();
    tb.t.SetIndexFieldNames(QStringLiteral("NAME"));
    tb.t.First();
    tb.t.GotoBookmark(b);
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
    tb.t.SetFilter(QStringLiteral("ID = 1"));
    tb.t.SetFiltered(true);
    // A row the filter hides counts as not there: the check answers False and going to it throws.
    // The bookmark itself is not used up, and works again once the filter is off.
    EXPECT_FALSE(tb.t.BookmarkValid(b));
    EXPECT_THROW(tb.t.GotoBookmark(b), EBookmarkNotFound);
    tb.t.SetFiltered(false);
    EXPECT_TRUE(tb.t.BookmarkValid(b));
    tb.t.GotoBookmark(b);
    // Deleting the row makes the bookmark invalid for good, unlike hiding it.
    tb.t.Delete();
    EXPECT_FALSE(tb.t.BookmarkValid(b));
}

TEST(DataSetCursors, LocalIndexesSortNullsAndLetterCase)
{
    Table tb;
    tb.Add(4, QStringLiteral("alpha"), 3);
    // An index is written as field names separated by semicolons, with options after a colon: D
    // for descending, N for ignoring letter case. In the last case names run down without regard
    // to case, giving 3 (gamma) and 1 (beta); "Alpha" and "alpha" then tie, and ID descending puts
    // 4 before 2.
    struct Case
    {
        const char* index;
        const char* ids;
    } cases[] = {
        {"NAME", "2,4,1,3"},          // ordinal: capitals first
        {"NAME:N", "2,4,1,3"},        // ties keep the natural order
        {"QTY", "2,3,4,1"},           // NULL first ascending
        {"QTY:D", "1,4,3,2"},         // and after the values descending
        {"NAME:DN;ID:D", "3,1,4,2"},
    };
    for (const Case& c : cases)
    {
        tb.t.SetIndexFieldNames(QString::fromLatin1(c.index));
        EXPECT_EQ(tb.Ids(tb.t), QString::fromLatin1(c.ids)) << c.index;
    }
    // A named index with ixDescending must give the same order as the "QTY:D" text above, NULL
    // last included.
    tb.t.IndexDefs().Add(QStringLiteral("ByQty"), QStringLiteral("QTY"), {ixDescending});
    tb.t.SetIndexName(QStringLiteral("ByQty"));
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,4,3,2"));
    tb.t.SetIndexFieldNames(QStringLiteral("ID"));
    EXPECT_TRUE(tb.t.FindKey({Variant(3)}));
    // Record numbers start at 1 and follow the active index.
    EXPECT_EQ(tb.t.RecNo(), 3);
    // No row has ID 0, so the cursor goes to the nearest key above it, which is 1.
    tb.t.FindNearest({Variant(0)});
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    // Both ends belong to the range.
    tb.t.SetRange({Variant(2)}, {Variant(3)});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("2,3"));
    tb.t.CancelRange();
    EXPECT_EQ(tb.t.RecordCount(), 4);
}

TEST(DataSetCursors, LocateAndLookup)
{
    Table tb;
    EXPECT_TRUE(tb.t.Locate(QStringLiteral("NAME"), Variant(QStringLiteral("ALPHA")), {loCaseInsensitive}));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    // Without the option letter case counts, so "ALPHA" does not match "Alpha".
    EXPECT_FALSE(tb.t.Locate(QStringLiteral("NAME"), Variant(QStringLiteral("ALPHA"))));
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);   // not found: no move
    // With loPartialKey the beginning of the text is enough: "gam" finds "gamma", and the cursor
    // moves to ID 3.
    EXPECT_TRUE(tb.t.Locate(QStringLiteral("NAME"), Variant(QStringLiteral("gam")), {loPartialKey}));
    // Several fields are matched by an array with one value per field, and a NULL in it matches a
    // NULL in the row. This brings the cursor back to ID 2, the position the last check expects.
    EXPECT_TRUE(tb.t.Locate(QStringLiteral("ID;QTY"), VarArrayOf({Variant(2), Variant::Null()})));
    EXPECT_EQ(tb.t.Lookup(QStringLiteral("ID"), Variant(1), QStringLiteral("NAME")).AsString(), QStringLiteral("beta"));
    // A missing key gives NULL, the same answer as a found row whose result field is NULL.
    EXPECT_TRUE(tb.t.Lookup(QStringLiteral("ID"), Variant(99), QStringLiteral("NAME")).IsNull());
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);   // Lookup does not move
}

TEST(DataSetCursors, DetailShowsTheRowsOfTheMastersCurrentRecord)
{
    Table master;
    TMemTable detail;
    detail.FieldDefs().Add(QStringLiteral("LINE"), ftInteger);
    detail.FieldDefs().Add(QStringLiteral("DOC"), ftInteger);
    detail.CreateDataSet();
    for (auto [line, doc] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 1}})
        detail.AppendRecord({Variant(line), Variant(doc)});
    TDataSource src;
    src.SetDataSet(&master.t);
    // The detail's index field is matched with the master field: DOC must equal the master's ID.
    // The index is set first, since it names the field that the master's value is compared with.
    detail.SetIndexFieldNames(QStringLiteral("DOC"));
    detail.SetMasterFields(QStringLiteral("ID"));
    detail.SetMasterSource(&src);
    master.t.First();
    EXPECT_EQ(detail.RecordCount(), 3);
    master.t.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName(QStringLiteral("LINE"))->AsInteger(), 3);
    // The detail follows any move of the master, a Locate as much as First or Next.
    master.t.Locate(QStringLiteral("ID"), Variant(3));
    EXPECT_EQ(detail.FieldByName(QStringLiteral("LINE"))->AsInteger(), 4);
    // Lifts the restriction while the master source stays attached, so the five rows show again.
    detail.SetMasterRange(false);
    EXPECT_EQ(detail.RecordCount(), 5);
}

TEST(DataSetChangeLog, ChangeFilterShowsDeletedRowsAndCommitOrCancelEndsTheLog)
{
    Table tb;
    // Empties the log of the three starting appends, so the counts below cover just this test's
    // changes.
    tb.t.CommitUpdates();
    EXPECT_EQ(tb.t.ChangeCount(), 0);
    tb.t.First();
    tb.t.Delete();
    // After ID 1 is deleted the current row is ID 2, whose quantity is NULL before the edit.
    tb.t.Edit();
    tb.t.FieldByName(QStringLiteral("QTY"))->SetAsFloat(7);
    tb.t.Post();
    tb.Add(8, QStringLiteral("new"), 1);
    // One delete, one modified row and one insert.
    EXPECT_EQ(tb.t.ChangeCount(), 3);
    tb.t.SetFilterChanges({usDeleted});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1"));
    // The deleted row can be visited like any other under this filter, and its status tells what
    // happened to it.
    EXPECT_EQ(tb.t.UpdateStatus(), usDeleted);
    tb.t.SetFilterChanges({usInserted});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("8"));
    tb.t.SetFilterChanges({usModified});
    // Only ID 2 is shown, so it is current. OldValue gives the NULL from before the edit, while
    // the field itself reads 7.
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("QTY"))->OldValue().IsNull(), true);
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("QTY"))->AsFloat(), 7.0);
    tb.t.SetFilterChanges({usUnmodified, usModified, usInserted});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("2,3,8"));
    // The deleted row returns, the inserted one goes, and the edited quantity is NULL again.
    tb.t.CancelUpdates();
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,2,3"));
    EXPECT_TRUE(tb.t.Lookup(QStringLiteral("ID"), Variant(2), QStringLiteral("QTY")).IsNull());

    // With logging off a delete leaves no trace: it is not counted, and the filter for deleted
    // rows finds nothing.
    tb.t.SetLogChanges(false);
    tb.t.First();
    tb.t.Delete();
    EXPECT_EQ(tb.t.ChangeCount(), 0);
    tb.t.SetFilterChanges({usDeleted});
    EXPECT_EQ(tb.t.RecordCount(), 0);
}

TEST(DataSetLinks, AScrollReachesLinksOnceAndAFieldEditAsThatField)
{
    Table tb;
    // Logs each notification a link receives. A record change without a field means the whole
    // record, so it is logged as "record".
    struct Link : TDataLink
    {
        std::vector<QString> log;
        void ActiveChanged() override { log.push_back(QStringLiteral("active")); }
        void DataSetChanged() override { log.push_back(QStringLiteral("changed")); }
        void RecordChanged(TField* f) override { log.push_back(f ? QStringLiteral("field:") + f->FieldName() : QStringLiteral("record")); }
        void EditingChanged() override { log.push_back(QStringLiteral("editing")); }
    } link;
    TDataSource src;
    int dataChanges = 0;
    src.OnDataChange = [&](TObject*, TField*) { ++dataChanges; };
    src.SetDataSet(&tb.t);
    // The dataset is open already, so attaching the link brings a single notice that it is active.
    link.SetDataSource(&src);
    EXPECT_EQ(Join(link.log), QStringLiteral("active"));
    link.log.clear();
    // The cursor starts on the last row added, so each of the three calls really moves it. A move
    // must reach the link once, since controls redraw on each notice.
    tb.t.First();
    tb.t.Next();
    tb.t.Next();
    EXPECT_EQ(Join(link.log), QStringLiteral("changed,changed,changed"));
    link.log.clear();
    tb.t.Edit();
    tb.t.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("x"));
    tb.t.Post();
    // The assignment is reported as field:NAME. The two notices ahead of it come from Edit, and
    // the two after it from Post.
    EXPECT_EQ(Join(link.log), QStringLiteral("editing,record,field:NAME,editing,changed"));
    link.log.clear();
    dataChanges = 0;
    // The walk below moves through the whole table without a notice reaching the link. Enabling
    // controls again sends one "changed" for all those moves, and OnDataChange also fires once.
    tb.t.DisableControls();
    for (tb.t.First(); !tb.t.Eof(); tb.t.Next())
        ;
    EXPECT_TRUE(link.log.empty());
    tb.t.EnableControls();
    EXPECT_EQ(Join(link.log), QStringLiteral("changed"));
    EXPECT_EQ(dataChanges, 1);
    link.log.clear();
    tb.t.Close();
    EXPECT_EQ(Join(link.log), QStringLiteral("active"));
}

TEST(DataSetMemTable, CopiesAndFilesKeepStructureRowsAndChanges)
{
    Table tb;
    TMemTable copy;
    copy.CopyDataSet(tb.t);
    EXPECT_EQ(tb.Ids(copy), QStringLiteral("1,2,3"));
    // The source has three pending appends, but the copied rows start with an empty log.
    EXPECT_EQ(copy.ChangeCount(), 0);
    copy.First();
    copy.Delete();
    EXPECT_EQ(tb.t.RecordCount(), 3);   // a copy, not a clone

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.fds"));
    tb.t.SaveToFile(file);
    TMemTable loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(tb.Ids(loaded), QStringLiteral("1,2,3"));
    // Saving to a file keeps the log, in contrast to CopyDataSet, so unsent changes survive a save
    // and reload.
    EXPECT_EQ(loaded.ChangeCount(), 3);   // the three appends are still pending
    ASSERT_TRUE(loaded.Locate(QStringLiteral("ID"), Variant(2)));
    EXPECT_TRUE(loaded.FieldByName(QStringLiteral("QTY"))->IsNull());
    // The field's size is part of the saved structure and not just its type.
    EXPECT_EQ(loaded.FieldByName(QStringLiteral("NAME"))->Size(), 20);
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing"))), EFOpenError);
}

TEST(DataSetMemTable, XmlPacketsKeepTypesNullsAndTextAndRefuseDamage)
{
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("S"), ftString, 50);
    t.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    t.FieldDefs().Add(QStringLiteral("B"), ftBlob);
    t.FieldDefs().Add(QStringLiteral("D"), ftDateTime);
    t.CreateDataSet();
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end: two control bytes, six characters of "<ROW/>" and one "&" make nine.
    const QByteArray bytes("\x00\x01<ROW/>&", 9);
    // The text holds markup characters, quotes, a line break and a letter outside ASCII, each of
    // which could be lost or altered in XML. This row is the one deleted below; the same values
    // are read back further down.
    t.AppendRecord({Variant(QStringLiteral("a < b & \"c\"\n\u0103")), Variant(-7), Variant(0.1), Variant(bytes),
                    Variant(TDateTime(45000.25))});
    // An empty string next to NULLs in the other fields.
    t.AppendRecord({Variant(QString()), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()});
    t.First();
    t.Delete(); // a deleted row is not written
    t.AppendRecord({Variant(QStringLiteral("x")), Variant(1), Variant(2.5), Variant::Null(), Variant::Null()});

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.xml"));
    t.SaveToFile(file, TMemTable::TFormat::XML);
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().trimmed().startsWith("<?xml"));
    raw.close();

    TMemTable l;
    l.LoadFromFile(file);
    // Three rows were appended and one deleted, so two are left: the one with NULLs, then "x".
    ASSERT_EQ(l.RecordCount(), 2);
    EXPECT_EQ(l.FieldByName(QStringLiteral("S"))->Size(), 50);
    EXPECT_EQ(l.FieldByName(QStringLiteral("I"))->DataType(), ftInteger);
    l.First();
    EXPECT_TRUE(l.FieldByName(QStringLiteral("I"))->IsNull());
    EXPECT_TRUE(l.FieldByName(QStringLiteral("B"))->IsNull());
    l.Next();
    EXPECT_EQ(l.FieldByName(QStringLiteral("S"))->AsString(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("F"))->AsFloat(), 2.5);

    // every character and byte comes back as written
    TMemTable one;
    one.FieldDefs().Add(QStringLiteral("S"), ftString, 50);
    one.FieldDefs().Add(QStringLiteral("B"), ftBlob);
    one.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    one.CreateDataSet();
    one.AppendRecord({Variant(QStringLiteral("a < b & \"c\"\n\u0103")), Variant(bytes), Variant(0.1)});
    one.SaveToFile(file, TMemTable::TFormat::XML);
    // The same object already holds the earlier packet; loading replaces both its fields and its
    // rows. There is one row, so it can be read without First.
    l.LoadFromFile(file);
    EXPECT_EQ(l.FieldByName(QStringLiteral("S"))->AsString(), QStringLiteral("a < b & \"c\"\n\u0103"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("B"))->AsBytes(), bytes);
    // Compared exactly, not within a tolerance: the number must be written with enough digits to
    // give the same double back.
    EXPECT_EQ(l.FieldByName(QStringLiteral("F"))->AsFloat(), 0.1);

    // Packets that must be refused whole: one cut off inside a tag, one whose row lacks a value
    // for its only field, one with text where a number belongs, and one that is sound XML with a
    // different root.
    struct Case
    {
        const char *name, *text;
    } damaged[] = {
        {"cut short", "<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"1\""},
        {"a row with too few values", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"1\" "
                                      "WIDTH=\"5\"/></FIELDS></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>"},
        {"an unreadable number", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"3\"/></FIELDS>"
                                 "</METADATA><ROWDATA><ROW><V k=\"3\">x</V></ROW></ROWDATA></DATAPACKET>"},
        {"another root", "<ROWSET/>"},
    };
    for (const Case &c : damaged)
    {
        QFile f(file);
        // Truncating matters, because a shorter text written over the previous file would leave
        // the old ending behind it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_THROW(l.LoadFromFile(file), EReadError) << c.name;
    }
}

TEST(DataSetFields, CalculatedAndLookupFieldsFollowTheCurrentRecord)
{
    Table names;   // ID -> NAME
    TMemTable t;
    // The fields are made by hand and joined to the dataset before it opens, and no FieldDefs are
    // given, so CreateDataSet builds the table from these fields.
    auto* id = new TIntegerField(&t);
    id->SetFieldName(QStringLiteral("ID"));
    id->SetDataSet(&t);
    auto* code = new TIntegerField(&t);
    code->SetFieldName(QStringLiteral("REF"));
    code->SetDataSet(&t);
    auto* twice = new TIntegerField(&t);
    twice->SetFieldName(QStringLiteral("TWICE"));
    twice->SetFieldKind(fkCalculated);
    twice->SetDataSet(&t);
    auto* name = new TStringField(&t);
    name->SetFieldName(QStringLiteral("REFNAME"));
    name->SetFieldKind(fkLookup);
    // REF of the current record is searched for in the ID field of the other table, and NAME of
    // the row found becomes the value.
    name->SetLookupDataSet(&names.t);
    name->SetKeyFields(QStringLiteral("REF"));
    name->SetLookupKeyFields(QStringLiteral("ID"));
    name->SetLookupResultField(QStringLiteral("NAME"));
    name->SetDataSet(&t);
    int calcs = 0;
    t.OnCalcFields = [&](TDataSet* ds) {
        ++calcs;
        // Here a calculated field may be assigned. Outside this handler the same assignment
        // throws, as the last check shows.
        ds->FieldByName(QStringLiteral("TWICE"))->SetAsInteger(ds->FieldByName(QStringLiteral("ID"))->AsInteger() * 2);
    };
    t.CreateDataSet();
    // Values are given for ID and REF only, since the other two fields are worked out. REF 3 finds
    // "gamma"; REF 99 in the next row finds nothing and reads as NULL.
    t.AppendRecord({Variant(1), Variant(3)});
    t.AppendRecord({Variant(2), Variant(99)});
    t.First();
    EXPECT_EQ(twice->AsInteger(), 2);
    EXPECT_EQ(name->AsString(), QStringLiteral("gamma"));
    t.Next();
    EXPECT_EQ(twice->AsInteger(), 4);
    EXPECT_TRUE(name->IsNull());
    t.Edit();
    id->SetAsInteger(5);
    // The new ID has not been posted, yet the calculated field already follows it: 5 * 2 = 10.
    EXPECT_EQ(twice->AsInteger(), 10);   // recalculated while editing
    t.Cancel();
    // Checks only that the handler ran; how often it runs is left open.
    EXPECT_GT(calcs, 0);
    EXPECT_THROW(twice->SetAsInteger(1), EDatabaseError);
}

// A range set and lifted again over a numeric index (the kept order, the range found by halving) shows what a
// sort and a scan of every row show: NULLs and rows outside left out, ties in the order the rows were added, a
// change of a key or a new row seen at once; descending and text keys take the plain path.
TEST(DataSetCursors, RangesOverAKeptOrderShowWhatAFreshSortShows)
{
    Table tb;
    tb.Add(4, QStringLiteral("delta"), 5);
    tb.Add(5, QStringLiteral("eps"), Variant::Null());
    tb.Add(6, QStringLiteral("zeta"), 3);
    tb.t.SetIndexFieldNames(QStringLiteral("QTY"));
    // The two NULL rows come first, then 1 and 3, then the two fives in the order they were added.
    ASSERT_EQ(tb.Ids(tb.t), QStringLiteral("2,5,3,6,1,4"));
    struct Case
    {
        double from, to;
        const char* ids;
    } cases[] = {
        {5, 5, "1,4"},       // ties in the order of adding
        {1, 3, "3,6"},
        {0, 100, "3,6,1,4"}, // NULLs never in a range
        {2, 2, ""},          // between two values
        {6, 9, ""},          // past the last
        {4, 1, ""},          // an empty range
    };
    for (const Case& c : cases)
    {
        tb.t.SetRange({Variant(c.from)}, {Variant(c.to)});
        // Row values are 5, NULL, 1, 5, NULL and 3 for IDs 1 to 6. The range 1..3 therefore shows
        // 3 and 6, and 4..1, with its ends reversed, shows nothing.
        EXPECT_EQ(tb.Ids(tb.t), QString::fromLatin1(c.ids)) << c.from << ".." << c.to;
        tb.t.CancelRange();
        // Lifting the range must bring back the whole order, NULL rows included, before the next
        // case starts.
        EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("2,5,3,6,1,4"));
    }
    // a key changed and a row added are seen by the next range
    ASSERT_TRUE(tb.t.Locate(QStringLiteral("ID"), Variant(3)));
    // ID 3 goes from 1 to 5 and joins the ties. It is listed between 1 and 4 because ties follow
    // the order of adding, not the time of the edit.
    tb.t.Edit();
    tb.t.FieldByName(QStringLiteral("QTY"))->SetAsFloat(5);
    tb.t.Post();
    tb.Add(7, QStringLiteral("eta"), 5);
    tb.t.SetRange({Variant(5)}, {Variant(5)});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,3,4,7"));
    tb.t.CancelRange();
    // descending: the plain path
    tb.t.SetIndexFieldNames(QStringLiteral("QTY:D"));
    // The lower value is given first although the index descends. The four fives come before the 3
    // of ID 6.
    tb.t.SetRange({Variant(3)}, {Variant(5)});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,3,4,7,6"));
    tb.t.CancelRange();
    // a text key: the plain path
    tb.t.SetIndexFieldNames(QStringLiteral("NAME"));
    // Names from "delta" to "eta" are delta, eps and eta; "gamma" and "zeta" lie beyond the end.
    tb.t.SetRange({Variant(QStringLiteral("delta"))}, {Variant(QStringLiteral("eta"))});
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("4,5,7"));
    tb.t.CancelRange();
    // a filter over a range narrows it further
    tb.t.SetIndexFieldNames(QStringLiteral("QTY"));
    tb.t.SetFilter(QStringLiteral("ID > 3"));
    tb.t.SetFiltered(true);
    tb.t.SetRange({Variant(5)}, {Variant(5)});
    // The range alone gives 1,3,4,7, and the filter drops the first two.
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("4,7"));
}

// Rows appended to a filtered view: the one the filter shows goes last and is current, the one it hides stays out,
// and the view is the one a fresh filtering of every row gives.
TEST(DataSetCursors, RowsAppendedToAFilteredViewAreTheOnesAFreshFilterShows)
{
    Table tb;
    tb.t.SetFilter(QStringLiteral("QTY > 2"));
    tb.t.SetFiltered(true);
    // Of the starting rows only ID 1, with quantity 5, passes. The NULL of ID 2 does not count as
    // greater than 2.
    ASSERT_EQ(tb.Ids(tb.t), QStringLiteral("1"));
    tb.Add(4, QStringLiteral("delta"), 7);
    EXPECT_EQ(tb.t.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
    EXPECT_EQ(tb.t.RecordCount(), 2);
    // Quantity 1 fails the filter, so this row is stored but not shown; it appears once the filter
    // is off.
    tb.Add(5, QStringLiteral("eps"), 1);
    tb.Add(6, QStringLiteral("zeta"), 9);
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,4,6"));
    // Switching the filter off and on filters every row again, and the result must equal the view
    // built up one append at a time.
    tb.t.SetFiltered(false);
    tb.t.SetFiltered(true);
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,4,6"));
    tb.t.SetFiltered(false);
    EXPECT_EQ(tb.Ids(tb.t), QStringLiteral("1,2,3,4,5,6"));
}

// A data set of many fields finds them by name through an index kept with its list: after each change of the
// list (a field added, renamed, taken out or freed, the list made anew) every name is found as a search of the
// fields one by one finds it, whatever its case, the first of two fields of one name included.
TEST(DataSetFields, FoundByNameAsAFieldByFieldSearchAfterEveryChangeOfTheList)
{
    TMemTable t;
    // The fields in the order they were made, so steps can pick one by number. Once made[0] has
    // been deleted its pointer here must not be used again.
    std::vector<TField*> made;
    auto add = [&](const QString& name) {
        auto* f = new TIntegerField(&t);
        f->SetFieldName(name);
        f->SetDataSet(&t);
        made.push_back(f);
        return f;
    };
    for (int i = 0; i < 12; ++i)
        add(QStringLiteral("Camp%1").arg(i));
    // Some names match from the start in another letter case, and some match only after a later
    // step. "camp" and "camp0 " must not find Camp0, since a name has to match whole, and the
    // empty name matches no field.
    const QStringList asked = {QStringLiteral("camp0"),  QStringLiteral("CAMP11"), QStringLiteral("Camp5"),
                               QStringLiteral("NOU"),    QStringLiteral("nou"),    QStringLiteral("DUBLU"),
                               QStringLiteral("Şir"),    QStringLiteral("şIR"),    QStringLiteral("camp"),
                               QStringLiteral("camp0 "), QString(),                QStringLiteral("Camp12")};
    // Works out the expected answer by a plain search in list order that stops at the first match,
    // then compares FindField with it. Asking every name after every step makes an index left over
    // from before the change show up.
    auto check = [&](const char* after) {
        for (const QString& n : asked)
        {
            TField* expected = nullptr;
            for (TField* f : t.Fields().All())
                if (f->FieldName().compare(n, Qt::CaseInsensitive) == 0)
                {
                    expected = f;
                    break;
                }
            EXPECT_EQ(t.FindField(n), expected) << after << ": " << n.toStdString();
        }
    };
    // The steps run in order and build on one another. Renaming made[3] to "Nou" makes it the
    // first of two such fields once "NOU" is added; taking it out of the list must then give the
    // later one.
    struct Step
    {
        const char* what;
        std::function<void()> change;
    } const steps[] = {
        {"the first look-up", [] {}},
        {"a field renamed to a name asked", [&] { made[3]->SetFieldName(QStringLiteral("Nou")); }},
        {"a field renamed away from a name found", [&] { made[5]->SetFieldName(QStringLiteral("Altul")); }},
        {"a field added", [&] { add(QStringLiteral("Camp12")); }},
        {"a second field of a name found, after the first", [&] { add(QStringLiteral("NOU")); }},
        {"the first of the two taken out of the list", [&] { made[3]->SetDataSet(nullptr); }},
        {"a field of the list freed", [&] { delete made[0]; }},
        {"two fields of one name, the later one first named so",
         [&] {
             // The added field has the name first, but made[7] stands earlier in the list and so
             // must be the one found after its renaming. List order decides, not the order of
             // naming.
             add(QStringLiteral("dublu"));
             made[7]->SetFieldName(QStringLiteral("DUBLU"));
         }},
        {"a name outside ASCII in the list", [&] { add(QStringLiteral("ŞIR")); }},
        {"the name outside ASCII renamed", [&] { made.back()->SetFieldName(QStringLiteral("Camp0")); }},
    };
    for (const Step& s : steps)
    {
        s.change();
        check(s.what);
    }
    // the data set's own fields, made anew from its definitions when it opens
    TMemTable own;
    for (int i = 0; i < 10; ++i)
        own.FieldDefs().Add(QStringLiteral("C%1").arg(i), ftInteger);
    own.CreateDataSet();
    ASSERT_NE(own.FindField(QStringLiteral("c9")), nullptr);
    EXPECT_EQ(own.FindField(QStringLiteral("c9"))->Index(), 9);
    // Reopening with other definitions makes new fields, so nothing kept from the first set may
    // answer: "c9" must be gone and "d3" found.
    own.Close();
    own.FieldDefs().Clear();
    for (int i = 0; i < 10; ++i)
        own.FieldDefs().Add(QStringLiteral("D%1").arg(i), ftInteger);
    own.CreateDataSet();
    EXPECT_EQ(own.FindField(QStringLiteral("c9")), nullptr);
    ASSERT_NE(own.FindField(QStringLiteral("d3")), nullptr);
    EXPECT_EQ(own.FindField(QStringLiteral("d3"))->FieldName(), QStringLiteral("D3"));
}
