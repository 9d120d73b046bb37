// Dataset files in the XML data-packet form: fields in the packet's order with their types, rows with missing
// attributes left null, dates in the packet's notation, and a file that is no packet refused.
#include "platform/os/DataPacket.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Takes Text up to its first zero byte, so a sample cannot contain one. The local QFile closes as
// the function returns, which flushes the content before the caller hands the path to the loader.
String Scrie(const QTemporaryDir &Dir, const char *Nume, const char *Text)
{
    const String f = Dir.filePath(Nume);
    QFile q(f);
    q.open(QIODevice::WriteOnly);
    q.write(Text);
    return f;
}
} // namespace

TEST(DataPacket, FieldsKeepTheirOrderAndTypesAndMissingValuesStayNull)
{
    QTemporaryDir dir;
    // The second row leaves out Val, Cod and Data, so it supplies the null case, and its Cont
    // carries an XML entity.
    const String f = Scrie(dir, "a.cds",
                           "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"Tip\" fieldtype=\"i4\"/><FIELD attrname=\"Cont\" fieldtype=\"string\" "
                           "WIDTH=\"30\"/><FIELD attrname=\"Val\" fieldtype=\"r8\"/><FIELD attrname=\"Cod\" "
                           "fieldtype=\"i8\"/><FIELD attrname=\"Data\" fieldtype=\"date\"/></FIELDS></METADATA>"
                           "<ROWDATA><ROW Tip=\"-1\" Cont=\"641.01\" Val=\"1234.5\" Cod=\"4294967301\" "
                           "Data=\"20240620\"/><ROW Tip=\"1\" Cont=\"a &amp; b\"/></ROWDATA></DATAPACKET>");
    TMemTable t(nullptr);
    String eroare;
    // Fatal on failure, because the checks below index fields and rows that a failed load would
    // not have produced.
    ASSERT_TRUE(LoadDataPacket(f, t, eroare)) << eroare.toStdString();
    ASSERT_EQ(t.FieldCount(), 5);
    EXPECT_EQ(t.Fields(1)->FieldName(), "Cont");
    EXPECT_EQ(t.Fields(0)->DataType(), ftInteger);
    EXPECT_EQ(t.Fields(2)->DataType(), ftFloat);
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.Fields(0)->AsInteger(), -1);
    EXPECT_EQ(t.Fields(1)->AsString(), "641.01");
    EXPECT_DOUBLE_EQ(t.Fields(2)->AsFloat(), 1234.5);
    // 4294967301 is 2^32 + 5, so a value cut to 32 bits would show up here as 5.
    EXPECT_EQ(t.Fields(3)->AsLargeInt(), 4294967301LL) << "64-bit codes";
    EXPECT_EQ(t.Fields(4)->AsDateTime(), EncodeDate(2024, 6, 20));
    t.Next();
    EXPECT_EQ(t.Fields(1)->AsString(), "a & b");
    // Null is asked for directly, since a numeric read could not tell a missing attribute from a
    // stored zero.
    EXPECT_TRUE(t.Fields(2)->IsNull());
}

TEST(DataPacket, AFileThatIsNoPacketIsRefused)
{
    QTemporaryDir dir;
    // Three ways to be no packet: bytes that are not XML, well-formed XML with another root, and
    // the right root with an empty field list and no row data.
    for (const char *text : {"\x96\x19\xE0\xBD binary", "<?xml version=\"1.0\"?><ALTCEVA/>",
                             "<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>"})
    {
        SCOPED_TRACE(text);
        TMemTable t(nullptr);
        String eroare;
        // Each pass rewrites the same b.cds; WriteOnly truncates it, so nothing of the longer
        // previous text remains.
        EXPECT_FALSE(LoadDataPacket(Scrie(dir, "b.cds", text), t, eroare));
        EXPECT_FALSE(eroare.isEmpty());
    }
}
