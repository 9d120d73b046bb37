// A project structure read from CSV files, records copied by position, check boxes, indexes and emptied working
// tables.
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "platform/rtl/Files.h"

namespace
{
using namespace doctests;

// Runs the project import on small CSV texts and checks the in-memory table it fills. Each test
// writes its text to a file of its own, has the import read it back, and then looks at the
// returned flag, the rows or the message shown. The remaining tests use the plain fixture: one
// copies a record between two in-memory tables and tries small helpers, the other empties a
// working table in the database.
class Csv : public DocTests
{
protected:
    String fisier;
    void SetUp() override
    {
        DocTests::SetUp();
        // The running test's name is part of the file name, so two tests never write to the same
        // file.
        fisier = ExtractFilePath(Application->ExeName()) + "proiect_" +
                 String(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".csv";
    }
    void TearDown() override
    {
        DeleteFile(fisier);
        DocTests::TearDown();
    }
    void Scrie(const char *Text) { WriteFileBytes(fisier, QByteArray(Text)); }
    // The import hands the table back through a raw pointer, which is wrapped at once so that it
    // is freed whatever the outcome. It starts as null, so the wrapper stays empty if the import
    // sets nothing.
    std::unique_ptr<TMemTable> Citeste(bool &ok)
    {
        TMemTable *t = nullptr;
        ok = ImportProiectDinCSV(fisier, ';', '"', t);
        return std::unique_ptr<TMemTable>(t);
    }
};

TEST_F(Csv, HeadingsAreDroppedAndEachLineBecomesARowInFileOrder)
{
    // Two heading lines come before the data, which starts at the line whose position is 0. The
    // other lines vary on purpose: fields missing at the end, a position with a letter (P12 is
    // read as 12), doubled quotes that vanish from the name, and a quantity written as 2.5 or 2,5.
    Scrie("Structura proiect;;\r\nPoz;Identificator;UM;Cant;Tip;Gest\r\n\"0\";\"Ansamblu\";buc;1;A;G1\r\n"
          "1;Reper;kg;2.5;R\r\nP12;\"Material \"\"x\"\"\";kg;2,5\r\n13;Operatie\r\n");
    bool ok = false;
    auto t = Citeste(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(t->RecordCount(), 4);
    struct Rand
    {
        int idx, poz;
        const char *id, *um;
        double cant;
        const char *tip, *gest;
    };
    const Rand randuri[] = {{0, 0, "Ansamblu", "buc", 1, "A", "G1"},
                            {1, 1, "Reper", "kg", 2.5, "R", ""},
                            {2, 12, "Material x", "kg", 2.5, "", ""},
                            {3, 13, "Operatie", "", 0, "", ""}};
    t->First();
    for (const Rand &r : randuri)
    {
        EXPECT_EQ(t->FieldByName("Idx")->AsInteger(), r.idx);
        EXPECT_EQ(t->FieldByName("Pozitie")->AsInteger(), r.poz) << r.id;
        EXPECT_EQ(t->FieldByName("Identificator")->AsString(), r.id);
        EXPECT_EQ(t->FieldByName("UM")->AsString(), r.um) << r.id;
        EXPECT_DOUBLE_EQ(t->FieldByName("Cant")->AsFloat(), r.cant) << r.id;
        EXPECT_EQ(t->FieldByName("Tip")->AsString(), r.tip) << r.id;
        EXPECT_EQ(t->FieldByName("Gest")->AsString(), r.gest) << r.id;
        t->Next();
    }
    // An empty quantity also reads as 0 through AsFloat, so the loop above can't tell the two
    // apart; three steps from the first row lead to the fourth, where the null is checked
    // directly.
    t->First();
    t->Next();
    t->Next();
    t->Next();
    EXPECT_TRUE(t->FieldByName("Cant")->IsNull()) << "no quantity stays empty";
    EXPECT_EQ(t->IndexName(), "Idx");
    EXPECT_EQ(t->FieldByName("CodParinte")->IsNull(), true);
}

TEST_F(Csv, FilesThatDoNotHoldAStructureGiveFalse)
{
    struct Caz
    {
        const char *nume, *text;
    };
    // Silent: nothing opens the structure, or a line is not one.
    const Caz cazuri[] = {
        {"no line starting with 0", "Poz;Id\r\n1;A\r\n2;B\r\n"},
        {"no second line starting with 1", "0;Root\r\n2;B\r\n"},
        {"a position without any digit", "0;Root\r\n1;A\r\nabc;B\r\n"},
        {"a quantity that is no number", "0;Root\r\n1;A;kg;doi\r\n"},
        {"a line with one field", "0;Root\r\n1;A\r\n7\r\n"},
    };
    for (const Caz &c : cazuri)
    {
        Scrie(c.text);
        // Starts as true, so a false afterwards must have been set by the import.
        bool ok = true;
        auto t = Citeste(ok);
        EXPECT_FALSE(ok) << c.nume;
    }

    // Unlike the cases above, an empty file and a missing one are reported to the user, so a
    // message is expected before each call.
    Scrie("");
    Mesaj m;
    ExpectMessage(m);
    bool ok = true;
    Citeste(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(m.text, Shown("Nu am putut deschide fisierul ## sau fisier cu structura neconforma !"));
    DeleteFile(fisier);
    ExpectMessage(m);
    Citeste(ok);
    EXPECT_FALSE(ok) << "missing file";
}

// ---- records and small dataset routines ----

TEST_F(DocTests, RecordsAreCopiedByPositionIntoWritableFields)
{
    TMemTable s(nullptr), d(nullptr);
    s.FieldDefs().Add("A", ftString, 10);
    s.FieldDefs().Add("B", ftInteger);
    s.CreateDataSet();
    s.AppendRecord({Variant(String("unu")), Variant()});
    // The target has the same names in the opposite order and with other types, so a copy by name
    // would give a different result.
    d.FieldDefs().Add("B", ftString, 10);
    d.FieldDefs().Add("A", ftInteger);
    d.FieldDefs().Add("C", ftInteger);
    d.CreateDataSet();
    d.AppendRecord({Variant(String("x")), Variant(5), Variant(7)});
    d.Fields(1)->SetReadOnly(true);
    EXPECT_ANY_THROW(MoveRecord(&s, &d)) << "not in edit state";
    d.Edit();
    MoveRecord(&s, &d);
    EXPECT_EQ(d.Fields(0)->AsString(), "unu") << "by position, not by name";
    EXPECT_TRUE(d.Fields(1)->IsNull()) << "a null is copied too";
    EXPECT_FALSE(d.Fields(1)->ReadOnly()) << "stays writable";
    // The source has two fields, so the target's third has no counterpart and keeps its value.
    EXPECT_EQ(d.Fields(2)->AsInteger(), 7);
    d.Post();
    d.Edit();
    EXPECT_ANY_THROW(MoveRecord(&d, &s)) << "fewer fields in the target";
    d.Cancel();

    d.IndexDefs().Add("IdxA", "A");
    EXPECT_TRUE(IndexExists(&d, "IdxA"));
    EXPECT_FALSE(IndexExists(&d, "idxa")) << "letter case counts";

    TQlvActiveCheckBox b(nullptr);
    b.SetChecked(true);
    b.SetVisible(false);
    // The second argument makes visibility count: the box is checked but hidden, so it gives 0
    // with true and 1 with false.
    EXPECT_EQ(chkValInt(&b, true), 0);
    EXPECT_EQ(chkValInt(&b, false), 1);
    EXPECT_EQ(BolToInt(true) + BolToInt(false), 1);
}

TEST_F(DocTests, AWorkingTableIsEmptiedAndOpenedForTheCaller)
{
    // Two rows go in first, so the count of 0 further down shows that the call itself emptied the
    // table.
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (1), (2)");
    // The caller owns the returned query, hence the smart pointer.
    std::unique_ptr<TQlvDBSQLTable> q(GetCursorTmpTable("TMP_MANEVRA"));
    ASSERT_TRUE(q->Active());
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_manevra"), "0");
    EXPECT_ANY_THROW(GetCursorTmpTable("TMP_NU_EXISTA"));
}

} // namespace
