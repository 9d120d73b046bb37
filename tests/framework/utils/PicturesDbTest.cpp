// A picture read from a bytea column of the sandbox, and the empty and unknown contents beside it.
#include "tests/framework/data/DataFixture.h"

#include "framework/utils/QlvCtrl32Tools.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Query.h"
#include "platform/vcl/Graphics.h"

#include <QBuffer>
#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {

TEST_F(DataFixture, LoadPictureFromBlobFieldReadsTheServersBytes)
{
    // The size 9 x 4 is what identifies this picture again after its trip through the database.
    QImage img(9, 4, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");

    // A temporary table belongs to its session, so the query below has to use this same
    // connection.
    TQlvSQLConnection* conn = NewConnection();
    conn->Open();
    conn->ExecSQL("CREATE TEMP TABLE poze (id int, poza bytea)");
    // The bytes travel as hex digits, which need no escaping inside the SQL text.
    conn->ExecSQL("INSERT INTO poze VALUES (1, decode('" + String::fromLatin1(png.toHex()) + "', 'hex')), (2, NULL), "
                  "(3, ''::bytea), (4, decode('" + String::fromLatin1(QByteArray(64, 'x').toHex()) + "', 'hex'))");
    TQuery q;
    q.SetConnection(conn);
    // The order by id keeps the rows in step with the cases array, one Next for each case.
    q.SQL().SetText("SELECT poza FROM poze ORDER BY id");
    q.Open();
    struct Case { const char* name; bool loads; };
    const Case cases[] = {{"png", true}, {"null", false}, {"empty", false}, {"unknown, without an error", false}};
    for (const Case& c : cases) {
        // Every case starts with a picture in place, so a null afterwards proves that the routine
        // cleared it.
        std::unique_ptr<TGraphic> g = std::make_unique<TBitmap>(1, 1);
        EXPECT_EQ(LoadPictureFromBlobField(q.FieldByName("poza"), g), c.loads) << c.name;
        if (c.loads) {
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->ClassName(), "TPngImage");
            EXPECT_EQ(g->Width(), 9);
            EXPECT_EQ(g->Height(), 4);
        } else {
            EXPECT_EQ(g, nullptr) << c.name << ": the reference is cleared";
        }
        q.Next();
    }
}

}
