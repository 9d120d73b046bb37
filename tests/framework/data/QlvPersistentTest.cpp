/*
 * Checks how property values are written to a file by one object and read back by another, both
 * obtained from a static configuration that holds the path and the two classes. A test sets the
 * path, writes through the writer, flushes it, and then reads through the reader. Values are found
 * by key and property name without regard to case, and an empty value stands for no value. Path
 * and classes outlive a test, so the fixture puts them back.
 */
#include "framework/data/QlvPersistent.h"

#include "platform/rtl/Exceptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class PersistentTest : public ::testing::Test
{
protected:
    // The classes go back to the XML pair and the path to empty, since a test may have registered
    // another writer or left the path in a folder that is about to be deleted.
    void TearDown() override
    {
        TQlvPersistenceConfig::SetWriterClass(&QlvWriterClass<TQlvXMLControlWriter>);
        TQlvPersistenceConfig::SetReaderClass(&QlvReaderClass<TQlvXMLControlReader>);
        TQlvPersistenceConfig::SetPersistencePath("");
    }
    // The variable starts with a text no test writes, so an empty result proves that the reader
    // cleared it for a missing row and did not just leave it alone.
    String Read(const String &key, const String &prop)
    {
        String v = "unchanged";
        TQlvPersistenceConfig::GetReader()->ReadProperty(key, prop, v);
        return v;
    }
    QTemporaryDir dir_;
};

TEST_F(PersistentTest, OneRowPerKeyAndPropertyWhateverTheCase)
{
    const String file = dir_.path() + "/Form@FrmArt";
    TQlvPersistenceConfig::SetPersistencePath(file);
    IQlvWriter *w = TQlvPersistenceConfig::GetWriter();
    w->WriteProperty("Grid1", "Width", "100");
    // Same row as the line before apart from case, so 120 replaces 100 instead of adding a second
    // row.
    w->WriteProperty("GRID1", "WIDTH", "120");
    w->WriteProperty("grid1", "Visible", "1");
    w->WriteProperty("grid1", "Nothing", "");
    // The overload with a number as its second argument stores nothing here, so the later
    // ReadValue answers with its default.
    w->WriteProperty("grid1", 1, "ignored");
    w->Flush();
    // Releasing after the flush makes the next GetWriter start from the file, which shows that the
    // other row survives a removal by coming from disk.
    TQlvPersistenceConfig::ReleaseWriter();

    EXPECT_EQ(Read("gRiD1", "width"), "120");
    EXPECT_EQ(Read("GRID1", "VISIBLE"), "1");
    EXPECT_EQ(Read("GRID1", "NOTHING"), "");
    EXPECT_EQ(TQlvPersistenceConfig::GetReader()->ReadValue("GRID1", 1, "def"), "def");
    TQlvPersistenceConfig::ReleaseReader();

    // an empty value removes the row; the file keeps the other one
    w = TQlvPersistenceConfig::GetWriter();
    w->WriteProperty("GRID1", "WIDTH", "");
    w->Flush();
    TQlvPersistenceConfig::ReleaseWriter();
    EXPECT_EQ(Read("GRID1", "WIDTH"), "");
    EXPECT_EQ(Read("GRID1", "VISIBLE"), "1");
}

TEST_F(PersistentTest, ANewPathGivesANewWriterOverTheNewFile)
{
    TQlvPersistenceConfig::SetPersistencePath(dir_.path() + "/A");
    IQlvWriter *a = TQlvPersistenceConfig::GetWriter();
    // As long as the path stays the same, the same writer is returned, so pending values gather in
    // one object.
    EXPECT_EQ(TQlvPersistenceConfig::GetWriter(), a);
    a->WriteProperty("K", "P", "a");
    a->Flush();
    // The values for A are flushed before the path changes, because the next GetWriter belongs to
    // another file.
    TQlvPersistenceConfig::SetPersistencePath(dir_.path() + "/B");
    IQlvWriter *b = TQlvPersistenceConfig::GetWriter();
    EXPECT_EQ(static_cast<TQlvFileWriter *>(b)->FileName(), dir_.path() + "/B");
    b->WriteProperty("K", "P", "b");
    b->Flush();
    // The reader follows the path as the writer does, without being released first.
    EXPECT_EQ(Read("K", "P"), "b");
    TQlvPersistenceConfig::SetPersistencePath(dir_.path() + "/A");
    EXPECT_EQ(Read("K", "P"), "a");
    // a file that does not exist reads empty
    TQlvPersistenceConfig::SetPersistencePath(dir_.path() + "/None");
    EXPECT_EQ(Read("K", "P"), "");
}

// A complete writer that is not derived from TQlvFileWriter, so it compiles as a writer class but
// has no file.
struct TNotAFileWriter : IQlvWriter
{
    void WriteProperty(const String &, int, const String &) override {}
    void WriteProperty(const String &, TObject *, const String &) override {}
    void WriteProperty(const String &, const String &, const String &) override {}
    void Flush() override {}
};

TEST_F(PersistentTest, OnlyFileWritersAreAccepted)
{
    // Registering the class is accepted; the refusal comes when a writer is first asked for.
    TQlvPersistenceConfig::SetWriterClass(&QlvWriterClass<TNotAFileWriter>);
    try
    {
        TQlvPersistenceConfig::GetWriter();
        // Reached if nothing was thrown. It records a failure without throwing, so the handler
        // below cannot mistake it for the expected exception.
        ADD_FAILURE();
    }
    catch (const Exception &e)
    {
        EXPECT_EQ(e.Message(), "Unknown persistence class!");
    }
}
} // namespace
