// dBASE tables: what is written reads back, deleted rows are left out, bad files are refused.
#include "platform/rtl/Dbf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::DbfTable;

TEST(Dbf, WrittenRowsReadBackWithoutPaddingAndDeletedRowsAreLeftOut)
{
    QTemporaryDir dir;
    const String fis = dir.filePath("canamed.dbf");
    DbfTable t;
    // The mixed-case name and the length of 300 are deliberate: names come back in capitals, and
    // 300 does not fit in a single length byte.
    t.Fields = {{"Cod_CIM", 'C', 10, 0}, {"PRET_AM", 'N', 10, 2}, {"DEN_PRODUS", 'C', 300, 0}};
    t.Rows = {{"W1", "12.50", ""}, {"W2", "0", "Ibuprofen"}, {"W3", "1", "Sters"}};
    // the Romanian code page holds the cedilla form of the letter
    t.Rows[0][2] = String::fromUtf8("Paracetamol \xc5\x9fi ceai");
    String err;
    ASSERT_TRUE(WriteDbfFile(fis, t, &err)) << err.toStdString();
    {
        // mark the third row deleted
        QFile f(fis);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        // Header size and record size are 16-bit numbers, low byte first. The casts keep bytes
        // above 127 from turning negative. A record here is 1 + 10 + 10 + 300 = 321 bytes, stored
        // as 0x41 0x01.
        const int antet = uint8_t(b[8]) | uint8_t(b[9]) << 8, rand = uint8_t(b[10]) | uint8_t(b[11]) << 8;
        // Each record opens with its deletion mark, '*' for deleted. The third record begins two
        // record lengths after the header.
        b[antet + 2 * rand] = '*';
        // Reading left the position at the end; without going back the write would append a second
        // copy.
        f.seek(0);
        f.write(b);
    }
    DbfTable r;
    ASSERT_TRUE(ReadDbfFile(fis, r, &err)) << err.toStdString();
    ASSERT_EQ(r.Fields.size(), 3u);
    EXPECT_EQ(r.Fields[0].Name, "COD_CIM");
    EXPECT_EQ(r.Fields[2].Length, 300) << "a text longer than 255";
    // Fields are found whatever the case of the name, and -1 means there is none.
    EXPECT_EQ(r.FieldIndex("cod_cim"), 0);
    EXPECT_EQ(r.FieldIndex("LISTE_NEW"), -1);
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(r.Rows[0], (std::vector<String>{"W1", "12.50", String::fromUtf8("Paracetamol \xc5\x9fi ceai")}));
    EXPECT_EQ(r.Rows[1][1], "0");
}

TEST(Dbf, FilesThatAreNotTablesAreRefused)
{
    QTemporaryDir dir;
    DbfTable r;
    String err;
    EXPECT_FALSE(ReadDbfFile(dir.filePath("lipsa.dbf"), r, &err));
    const String scurt = dir.filePath("scurt.dbf");
    {
        QFile f(scurt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These 16 bytes are fewer than the 32 a dBASE header starts with.
        f.write("nu este o tabela");
    }
    EXPECT_FALSE(ReadDbfFile(scurt, r, &err));
    EXPECT_FALSE(err.isEmpty());
    // a header that promises more rows than the file holds
    DbfTable t;
    t.Fields = {{"A", 'C', 5, 0}};
    t.Rows = {{"x"}};
    const String trunchiat = dir.filePath("trunchiat.dbf");
    ASSERT_TRUE(WriteDbfFile(trunchiat, t));
    {
        QFile f(trunchiat);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        // The row count starts at byte 4, low byte first; the file now claims 9 rows and holds
        // one.
        b[4] = 9;
        f.seek(0);
        f.write(b);
    }
    EXPECT_FALSE(ReadDbfFile(trunchiat, r, &err));
    // A refused file leaves no rows behind, not even the one that could have been read.
    EXPECT_TRUE(r.Rows.empty());
}
