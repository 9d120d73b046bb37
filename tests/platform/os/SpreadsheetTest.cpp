// Workbooks read as text cells: the same sheet saved as .xlsx and as legacy .xls reads alike, columns from 1, and a
// file that is no workbook is refused with its name.
#include "platform/os/Spreadsheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ReadSpreadsheet;

TEST(Spreadsheet, BothKindsOfWorkbookReadAsTheSameTextCells)
{
    for (const char *nume : {"plati.xlsx", "plati.xls"})
    {
        SCOPED_TRACE(nume);
        const auto foi = ReadSpreadsheet(QString(SPREADSHEET_FIXTURES) + "/" + nume);
        ASSERT_EQ(foi.size(), 1u);
        EXPECT_EQ(foi[0].Name, "Plati");
        EXPECT_EQ(foi[0].Columns, 3);
        ASSERT_EQ(foi[0].Rows.size(), 5u);
        EXPECT_EQ(foi[0].Rows[0][0], "12?34");
        EXPECT_EQ(foi[0].Rows[0][2], "250.75");
        EXPECT_EQ(foi[0].Rows[3][2], "-100");
    }
}

TEST(Spreadsheet, AFileThatIsNoWorkbookIsRefusedWithItsName)
{
    QTemporaryDir dir;
    for (const char *nume : {"x.xlsx", "x.xls"})
    {
        const QString f = dir.path() + "/" + nume;
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("nu este un registru");
        q.close();
        try
        {
            ReadSpreadsheet(f);
            ADD_FAILURE() << nume;
        }
        catch (const platform::ESpreadsheetError &e)
        {
            EXPECT_TRUE(e.Message().contains(nume)) << e.Message().toStdString();
        }
    }
}
