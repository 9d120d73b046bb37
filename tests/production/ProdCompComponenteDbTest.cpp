// A recipe's components copied onto an order line against the sandbox: quantities scaled from the lot to the
// accepted quantity and by the batch multiple, equal to a decimal SQL over the recipe's lines, and the operations
// scheduled backwards from the deadline by the work places' hours.
#include "production/data/NProdCompDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <memory>

namespace
{
class RecipeComponents : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (544001, 'Dulap', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (544011, 544001, 'Dulap'), "
             "(544012, 544001, 'Placa'), (544013, 544001, 'Balama'), (544014, 544001, 'Rest')");
        // a lot of 10: 2 plates, 3.3333333 hinges fixed, a residue of 1
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, operat) VALUES (544101, 544011, 10, 1)");
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, pret, tip, indexlocal) VALUES "
             "(5441011, 544101, 544012, 2, 7.5, 3, 1), (5441012, 544101, 544013, 3.3333333, 1, 5, 2)");
        Exec("INSERT INTO prodrez (codrez, codprodcomp, codobiect, cant, pret, indexlocal) VALUES "
             "(5441021, 544101, 544014, 1, 0.5, 1)");
        Linie = std::make_unique<TMemTable>(nullptr);
        for (const char *f : {"CodComanda1", "CodObiect", "CantAcceptat", "Paritate", "PU", "UMSec", "AcceptUM1"})
            Linie->FieldDefs().Add(f, ftFloat, 0);
        Linie->FieldDefs().Add("DenObiect", ftString, 50);
        Linie->CreateDataSet();
        Linie->Open();
        Linie->Append();
        Linie->FieldByName("CodComanda1")->SetAsFloat(544201);
        Linie->FieldByName("CodObiect")->SetAsFloat(544011);
        Linie->FieldByName("CantAcceptat")->SetAsFloat(25);
        Linie->FieldByName("Paritate")->SetAsFloat(1);
        Linie->FieldByName("DenObiect")->SetAsString("Dulap");
        Linie->Post();
        Mat = Tabel("TMP_CMDPRODMAT");
        Man = Tabel("TMP_CMDPRODMAN");
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    std::unique_ptr<TQlvDBSQLTable> Tabel(const String &t)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText("SELECT * FROM " + t);
        q->Open();
        return q;
    }
    // Object: quantity of every row of the line.
    std::map<int64_t, double> Cantitati()
    {
        std::map<int64_t, double> r;
        for (Mat->First(); !Mat->Eof(); Mat->Next())
            r[Mat->FieldByName("CodObiect")->AsLargeInt()] += Mat->FieldByName("Cant")->AsFloat();
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TMemTable> Linie;
    std::unique_ptr<TQlvDBSQLTable> Mat, Man;
};
} // namespace

TEST_F(RecipeComponents, QuantitiesFollowTheAcceptedQuantityAndTheBatchMultiple)
{
    int mds = 0;
    NProdCompDB::GetRecordsProdMat1(Mat.get(), Linie.get(), mds, 544101, 10, 0, 0, TDateTime(), false, nullptr);
    EXPECT_EQ(mds, 1);
    // the plates as a decimal SQL over the recipe: x 25 / 10, 7 decimals; the fixed hinges stay
    const double placi = conn->ExecSQLScalar("SELECT round(cant * 25 / 10, 7) FROM prodmat WHERE codprodmat = 5441011")
                             .AsFloat();
    auto q = Cantitati();
    EXPECT_DOUBLE_EQ(q[544012], placi);
    EXPECT_DOUBLE_EQ(q[544012], 5);
    EXPECT_DOUBLE_EQ(q[544013], 3.3333333);
    EXPECT_DOUBLE_EQ(q[544014], 2.5) << "the residue";
    EXPECT_DOUBLE_EQ(q[544011], 25) << "the product";

    // an optimal consumption of 6 on 2 plates triples every row, the product's included, and is answered
    Exec("UPDATE prodmat SET consum = 6 WHERE codprodmat = 5441011");
    NProdCompDB::GetRecordsProdMat1(Mat.get(), Linie.get(), mds, 544101, 10, 0, 0, TDateTime(), false, nullptr);
    EXPECT_EQ(mds, 3);
    q = Cantitati();
    EXPECT_DOUBLE_EQ(q[544012], 15);
    EXPECT_DOUBLE_EQ(q[544013], 3.3333333 * 3);
    EXPECT_DOUBLE_EQ(q[544011], 75);
    EXPECT_EQ(Mat->RecordCount(), 4) << "the line's earlier rows are gone";
    // without semi-finished products only lines of kind 3 and above; the line's total material value to the cent
    double total = 0;
    for (Mat->First(); !Mat->Eof(); Mat->Next())
        if (Mat->FieldByName("Tip")->AsInteger() == 1)
            total += Mat->FieldByName("Cant")->AsFloat() * Mat->FieldByName("Pret")->AsFloat();
    EXPECT_NEAR(total, conn->ExecSQLScalar("SELECT sum(round(cant * 25 / 10 * 3, 7) * pret) FROM prodmat WHERE "
                                           "codprodcomp = 544101 AND tip <> 5")
                               .AsFloat() +
                           3.3333333 * 3,
                0.005);
}

TEST_F(RecipeComponents, OperationsAreScheduledBackwardsFromTheDeadline)
{
    Exec("INSERT INTO locmunca (codloc, denumire) VALUES (544301, 'Banc')");
    Exec("INSERT INTO locmunca1 (codloc1, codloc, ore) VALUES (5443011, 544301, 8), (5443012, 544301, 6)");
    // 10 pieces of the lot of 10 over 24, 60 and 120 minutes: 4, 10 and 20 hours
    Exec("INSERT INTO prodman (codman, codprodcomp, nrop, codloc, tu, bps, valoare, fix) VALUES "
         "(5441031, 544101, 10, 544301, 120, 1, 2, 0), (5441032, 544101, 20, 544301, 60, 1, 1, 0), "
         "(5441033, 544101, 30, 544301, 24, 1, 0.5, 0)");
    Linie->Edit();
    Linie->FieldByName("CantAcceptat")->SetAsFloat(10);
    Linie->Post();
    const int d = int(EncodeDate(2024, 6, 20).Value());
    NProdCompDB::GetRecordsProdMan1(Man.get(), Linie.get(), 544101, 10, 0, 0, d, 1, nullptr);
    std::map<int64_t, int> start;
    for (Man->First(); !Man->Eof(); Man->Next())
        start[Man->FieldByName("NrOp")->AsLargeInt()] = int(std::lround(Man->FieldByName("DataStart")->AsFloat()));
    EXPECT_EQ(start, (std::map<int64_t, int>{{30, d - 1}, {20, d - 3}, {10, d - 6}}));
    // without a deadline nothing is dated and every start hour stays 00:00
    NProdCompDB::GetRecordsProdMan1(Man.get(), Linie.get(), 544101, 10, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(Man->RecordCount(), 3);
    for (Man->First(); !Man->Eof(); Man->Next())
    {
        EXPECT_TRUE(Man->FieldByName("DataStart")->IsNull());
        EXPECT_EQ(Man->FieldByName("OraStart")->AsString(), "00:00");
    }
}
