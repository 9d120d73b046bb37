// A user-defined document type over the sandbox: a master with details 1 and 3 (detail 3 under detail 1, detail 2
// left empty), numbered from a book, saved through the package of user-defined types and deleted with its stored
// number told to the server; the deletion check refusals and a failing check that must stop the delete.
#include "documents/NCustomFormDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"

#include <memory>

// Each test writes its documents with plain SQL, calls Modul to load the template and allocate the
// shared CustomFormDB, then drives the master table through NetAppend, NetRefresh, NetPost,
// NetDelete or NetCancel. The outcome is read back from the stored tables, so what the working
// tables claim is compared with what reached the server. The fixture, the module and the list the
// master browses share one connection. TearDown has to take them apart in order: the list off the
// master, the module, then the list itself.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

const TQlvDBModuleClass CustomClass = &TCustomFormDB::Make;

// Builds the document type from nothing for each test. Stored documents are inserted before Modul
// is called, and T() may be used only while CustomFormDB is allocated.
class CustomFormDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // The template row below carries this codfirma and the session is set to the same one, so
        // the type belongs to the current firm.
        firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'").toLongLong();
        a->VS.g_FirmaCurenta = firma;
        // g_SubunitateDoc is a global that outlives the fixture, so its value is kept here and put
        // back in TearDown.
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // The subunit is set in three places, the global, the session variables and the server
        // package, and the book below belongs to the same 1792. A new document is later expected
        // to carry it in SUBUNITATEA.
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        Superuser("CREATE TABLE demo.cfdoc (codcfdoc numeric PRIMARY KEY, legatura numeric, subunitatea numeric, "
                  "carnetdoc numeric, seriadoc varchar(10), nrdoc numeric, an numeric, luna numeric, userid numeric, "
                  "datadoc date, operat numeric, blocat numeric, anulat numeric, datacreare timestamp, "
                  "isdocument numeric, cucarnet numeric, codcarnet numeric, total numeric(15,2))");
        Superuser("CREATE TABLE demo.cfdoc1 (codcfdoc1 numeric PRIMARY KEY, codcfdoc numeric, qty numeric(15,3), "
                  "price numeric(15,2))");
        // The parent key is the second column here and in cfdoc1. The tests read it as Fields(1),
        // so the column order matters.
        Superuser("CREATE TABLE demo.cfdoc3 (codcfdoc3 numeric PRIMARY KEY, codcfdoc1 numeric, lot varchar(20))");
        for (const char *t : {"cfdoc", "cfdoc1", "cfdoc3"})
        {
            // QString::arg replaces both occurrences of %1, so cfdoc gives seq_cfdoc_codcfdoc.
            // Starting at 100 keeps generated keys away from the keys 501 and up that the tests
            // insert by hand.
            Superuser(QString("CREATE SEQUENCE demo.seq_%1_cod%1 START 100").arg(t));
            Superuser(QString("GRANT SELECT, INSERT, UPDATE, DELETE ON demo.%1 TO qlv_users").arg(t));
            Superuser(QString("GRANT USAGE, SELECT, UPDATE ON SEQUENCE demo.seq_%1_cod%1 TO qlv_users").arg(t));
        }
        // 1179 is the type number that InitCustomVariables and the doclink row also use. Detail 3
        // names CFDOC1 as its master, which makes it a grandchild of CFDOC, while both names of
        // detail 2 stay empty.
        Superuser(QString("INSERT INTO qlvadmin.maketeproprii (iddocument, codmaketeproprii, caption, tblmaster, "
                          "codfirma, tbldetail1, tblmaster1, tbldetail2, tblmaster2, tbldetail3, tblmaster3, isdocument, "
                          "cucarnet, denumire, idlista) VALUES (1179, 179, 'Fisa de lucru', 'CFDOC', %1, 'CFDOC1', "
                          "'CFDOC', '', '', 'CFDOC3', 'CFDOC1', 2, 2, 'FISA', 7)")
                      .arg(firma));
        // the master's total follows its lines
        Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (1791, 'CFDOC')");
        // The formula names its sources as table and field in brackets; a line with QTY 2 and
        // PRICE 10 is worth 20.
        Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, tipfiltruafis, filtruafis, "
             "indexlocal) VALUES (179101, 1791, 'TOTAL', 'Total', 'N', 1, '[CFDOC1.QTY] * [CFDOC1.PRICE]', 1)");
        // The book runs from 1 to 50 in series FL, so the first document numbered from it gets FL
        // 1. The doclink row ties it to type 1179 and the docfree row offers the same range as
        // free numbers.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1791, 'FL', 'Fise', 'FL', 1, 50, 0, 1792)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1791, 1791, 1179)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1791, 1, 50)");
    }
    void TearDown() override
    {
        // T() goes through CustomFormDB, so the pointer is tested first. The master holds only a
        // raw pointer to the list and must drop it before the list is freed.
        if (CustomFormDB)
            T()->SetCurrentView(nullptr);
        // Repeated until the pointer is null, so the module goes even if more than one allocation
        // is still held.
        while (CustomFormDB)
            TQlvDBModule::ReleaseModule(CustomFormDB);
        list.reset();
        // Tests that set the clock leave it set; without this the next test would run on their
        // date.
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // The template loaded, then its module made and its master opened over the list of stored documents.
    void Modul()
    {
        ASSERT_EQ(InitCustomVariables(1179), 1);
        TQlvDBModule::AllocModule(CustomFormDB, CustomClass, a);
        // The list decides which document is current: a test moves it with Go and then calls
        // NetRefresh on the master.
        list = std::make_unique<BrowseList>(a, "SELECT codcfdoc, blocat, anulat FROM cfdoc ORDER BY 1", "PKG_CUSTOMFORM");
        T()->SetConnection(a);
        T()->SetCurrentView(list.get());
        T()->Open();
    }
    static TQlvDBMasterTable *T() { return CustomFormDB->CustomTbl; }
    void Document(int64_t cod, int nrdoc, int blocat)
    {
        Exec(QString("INSERT INTO cfdoc (codcfdoc, nrdoc, carnetdoc, codcarnet, isdocument, cucarnet, blocat, anulat) "
                     "VALUES (%1, %2, 1791, 1791, 2, 2, %3, 0)")
                 .arg(cod)
                 .arg(nrdoc)
                 .arg(blocat));
        Exec(QString("INSERT INTO cfdoc1 (codcfdoc1, codcfdoc, qty, price) VALUES (%1, %2, 1, 1)").arg(cod * 10).arg(cod));
        Exec(QString("INSERT INTO cfdoc3 (codcfdoc3, codcfdoc1, lot) VALUES (%1, %2, 'L')").arg(cod * 100).arg(cod * 10));
    }
    // Gives masters and lines as one text, so a kept document with its single line reads 1/1. The
    // condition is used on cfdoc in both halves and may name only its columns.
    String Count(const String &where)
    {
        return Val("SELECT (SELECT count(*) FROM cfdoc WHERE " + where + ") || '/' || (SELECT count(*) FROM cfdoc1 "
                   "WHERE codcfdoc IN (SELECT codcfdoc FROM cfdoc WHERE " + where + "))");
    }
    int64_t firma = 0, oldSub = 0;
    // Owned here; the master only points to it.
    std::unique_ptr<BrowseList> list;
};

// Checks the wiring made from the template row alone, with no stored document.
TEST_F(CustomFormDb, TheTemplateGivesTheTablesTheirDetailsAndViews)
{
    Modul();
    TCustomFormDB *m = CustomFormDB;
    EXPECT_EQ(T()->TableName(), "TMP_CFDOC");
    EXPECT_EQ(m->xFirstField, "CodCFDOC");
    // detail 2 is left out of the master's details, detail 3 keeps its place after detail 1
    ASSERT_EQ(T()->DetailCount(), 2);
    // The master's list holds detail 3 as well, although its own master is detail 1: the list is
    // flat, and RecMasterTable tells who hangs from whom.
    EXPECT_EQ(T()->Detail(0), m->DetailTbl1);
    EXPECT_EQ(T()->Detail(1), m->DetailTbl3);
    EXPECT_EQ(m->DetailTbl1->RecMasterTable, T());
    EXPECT_EQ(m->DetailTbl3->RecMasterTable, m->DetailTbl1);
    EXPECT_EQ(m->DetailTbl2->RecMasterTable, nullptr);
    EXPECT_EQ(m->DetailTbl3->TableName(), "TMP_CFDOC3");
    EXPECT_EQ(m->ViewMic->InfoDecodeTable, "CFDOC");
    EXPECT_TRUE(m->ViewMare->SQLFilteredByPK()->Text().contains(") aPG WHERE CodCFDOC = <pk_code>"));
    EXPECT_TRUE(m->ViewMare->SQL()->Text().contains("select CodCFDOC, 0 Cod "));
    // the master's formula found its field and both sources once the master opened
    ASSERT_EQ(m->Formule.Surse.size(), 2u);
    // The sources come in name order, PRICE before QTY, although the formula names QTY first.
    EXPECT_EQ(m->Formule.Surse[0].SrcField + " " + m->Formule.Surse[1].SrcField, "CFDOC1.PRICE CFDOC1.QTY");
    ASSERT_NE(m->Carnet, nullptr);
    EXPECT_EQ(m->Carnet->Table(), T());
}

// Follows one number through its life: held in doclock by NetAppend, taken for good by NetPost, or
// given back by NetCancel.
TEST_F(CustomFormDb, ANewDocumentIsNumberedFromTheBookAndSavedWithItsLines)
{
    platform::SetClockOverride(true, EncodeDate(2024, 1, 15));
    Modul();
    TCustomFormDB *m = CustomFormDB;
    T()->NetAppend();
    EXPECT_EQ(T()->FieldByName("CARNETDOC")->AsLargeInt(), 1791);
    EXPECT_EQ(T()->FieldByName("NRDOC")->AsInteger(), 1);
    EXPECT_EQ(T()->FieldByName("SERIADOC")->AsString(), "FL");
    EXPECT_EQ(T()->FieldByName("SUBUNITATEA")->AsInteger(), 1792);
    // The tail 100 is three marks run together: OPERAT 1, BLOCAT 0 and ANULAT 0.
    EXPECT_EQ(IntToStr(T()->FieldByName("AN")->AsInteger()) + "/" + IntToStr(T()->FieldByName("LUNA")->AsInteger()) +
                  " u" + IntToStr(T()->FieldByName("USERID")->AsInteger()) + " " +
                  IntToStr(T()->FieldByName("OPERAT")->AsInteger()) + IntToStr(T()->FieldByName("BLOCAT")->AsInteger()) +
                  IntToStr(T()->FieldByName("ANULAT")->AsInteger()),
              "2024/1 u1 100");
    EXPECT_EQ(T()->FieldByName("DATADOC")->AsDateTime(), EncodeDate(2024, 1, 15)) << "today lies in the month";
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1791"), "1") << "the number is held";
    // a line and a row under it: each takes the key of the row it hangs from
    m->DetailTbl1->Append();
    m->DetailTbl1->FieldByName("QTY")->SetAsFloat(2);
    m->DetailTbl1->FieldByName("PRICE")->SetAsFloat(10);
    m->DetailTbl1->Post();
    EXPECT_EQ(m->DetailTbl1->Fields(1)->AsLargeInt(), T()->Fields(0)->AsLargeInt());
    m->DetailTbl3->Append();
    EXPECT_EQ(m->DetailTbl3->Fields(1)->AsLargeInt(), m->DetailTbl1->Fields(0)->AsLargeInt());
    m->DetailTbl3->FieldByName("LOT")->SetAsString("L-1");
    // The row in detail 3 was never posted by itself; NetPost on the master has to store it with
    // the rest.
    T()->NetPost();
    // The inner joins need all three levels, so a missing line or row would leave the result
    // empty.
    EXPECT_EQ(Val("SELECT string_agg(d.nrdoc || ' ' || to_char(d.datadoc, 'YYYY-MM-DD') || ' ' || l.qty::numeric(5,0) || ' ' || r.lot, ';') "
                  "FROM cfdoc d JOIN cfdoc1 l ON l.codcfdoc = d.codcfdoc JOIN cfdoc3 r ON r.codcfdoc1 = l.codcfdoc1"),
              "1 2024-01-15 2 L-1");
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1791"), "0") << "the number is taken for good";
    EXPECT_EQ(Val("SELECT nrcurent FROM doccarnete WHERE codcarnet = 1791"), "1");
    // the next document of the session takes the last one's date, even on another day of the month
    platform::SetClockOverride(true, EncodeDate(2024, 1, 20));
    T()->NetAppend();
    EXPECT_EQ(T()->FieldByName("DATADOC")->AsDateTime(), EncodeDate(2024, 1, 15));
    EXPECT_EQ(T()->FieldByName("NRDOC")->AsInteger(), 2);
    T()->NetCancel();
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1791"), "0") << "released on cancel";
}

// The working month is January 2024, as the test above shows, so on 2 March today's date cannot be
// proposed and DATADOC stays null.
TEST_F(CustomFormDb, OutsideTheWorkingMonthANewDocumentHasNoDate)
{
    platform::SetClockOverride(true, EncodeDate(2024, 3, 2));
    Modul();
    T()->NetAppend();
    EXPECT_TRUE(T()->FieldByName("DATADOC")->IsNull());
    T()->NetCancel();
}

TEST_F(CustomFormDb, ANumberedDeleteTellsTheServerItsNumberAndHonoursTheCheck)
{
    Document(501, 7, 0);
    Document(502, 8, 1);
    Modul();
    // a blocked document is kept, with the reason shown
    ASSERT_TRUE(list->Go(502));
    T()->NetRefresh();
    Mesaj refuz;
    // The expected message is registered before the delete, because it is shown while NetDelete
    // runs.
    ExpectMessage(refuz);
    EXPECT_THROW(T()->NetDelete(), EAbort);
    EXPECT_EQ(refuz.text, Shown("Document BLOCAT. Nu poti sterge!##"));
    EXPECT_EQ(Count("codcfdoc = 502"), "1/1");
    // the other goes, its lines and their rows with it, the server told the number it had
    ASSERT_TRUE(list->Go(501));
    T()->NetRefresh();
    T()->NetDelete();
    EXPECT_EQ(Count("codcfdoc = 501"), "0/0");
    // Count does not look at the third table, so the row 50100 is checked by its own key.
    EXPECT_EQ(Val("SELECT count(*) FROM cfdoc3 WHERE codcfdoc3 = 50100"), "0");
    // The settings hold the number and the book of document 501 just deleted, 7 and 1791, not
    // those of the refused 502.
    EXPECT_EQ(Val("SELECT current_setting('PKG_CUSTOMFORM.NRDOC_I') || '/' || "
                  "current_setting('PKG_CUSTOMFORM.CARNET_I')"),
              "7/1791");
}

TEST_F(CustomFormDb, AFailingDeletionQueryStopsTheDelete)
{
    Document(503, 9, 0);
    Modul();
    ASSERT_TRUE(list->Go(503));
    T()->NetRefresh();
    // the working table still has the column the check reads; the stored table lost it
    Superuser("ALTER TABLE demo.cfdoc DROP COLUMN codcarnet");
    // Caught by hand because the text of the error matters too: it must name the dropped column.
    try
    {
        T()->NetDelete();
        ADD_FAILURE() << "deleted without its check";
    }
    catch (const std::exception &e)
    {
        EXPECT_TRUE(String(e.what()).contains("codcarnet", Qt::CaseInsensitive)) << e.what();
    }
    // These queries would fail if the error had left an aborted transaction open, since PostgreSQL
    // refuses further statements until a rollback.
    EXPECT_EQ(Val("SELECT count(*) FROM cfdoc WHERE codcfdoc = 503"), "1");
    // the session goes on after the refused delete
    EXPECT_EQ(Val("SELECT count(*) FROM cfdoc1 WHERE codcfdoc = 503"), "1");
    T()->NetRefresh();
    EXPECT_EQ(T()->FieldByName("NRDOC")->AsInteger(), 9);
}

TEST_F(CustomFormDb, OnlyADocumentThatIsBothADocumentAndNumberedIsCheckedBeforeItsDelete)
{
    // blocked, so the check would refuse them; each lacks one of the two marks
    Document(504, 10, 1);
    Document(505, 11, 1);
    // Document writes 2 in both marks, so 504 keeps only cucarnet at 2 and 505 only isdocument.
    // The template still says 2 and 2, which shows that the row's own marks decide.
    Exec("UPDATE cfdoc SET isdocument = 1 WHERE codcfdoc = 504");
    Exec("UPDATE cfdoc SET cucarnet = 1 WHERE codcfdoc = 505");
    Modul();
    for (int64_t cod : {504, 505})
    {
        // Names the document in a failure, since both pass through the same lines.
        SCOPED_TRACE(cod);
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
        T()->NetDelete();
        EXPECT_EQ(Count("codcfdoc = " + IntToStr(cod)), "0/0");
    }
}
} // namespace

namespace
{
TEST_F(CustomFormDb, ARowUnderALineFollowsItsLineAndGoesWithIt)
{
    Document(504, 10, 0);
    Exec("INSERT INTO cfdoc1 (codcfdoc1, codcfdoc, qty, price) VALUES (5041, 504, 3, 1)");
    Exec("INSERT INTO cfdoc3 (codcfdoc3, codcfdoc1, lot) VALUES (50411, 5041, 'M'), (50412, 5041, 'N')");
    Modul();
    ASSERT_TRUE(list->Go(504));
    T()->NetRefresh();
    TCustomFormDB *m = CustomFormDB;
    // Joins the lots that detail 3 shows for the current line.
    auto loturi = [&]
    {
        String r;
        for (m->DetailTbl3->First(); !m->DetailTbl3->Eof(); m->DetailTbl3->Next())
            r += m->DetailTbl3->FieldByName("LOT")->AsString();
        return r;
    };
    ASSERT_TRUE(m->DetailTbl1->Locate("CODCFDOC1", Variant(5041LL)));
    EXPECT_EQ(loturi(), "MN");
    ASSERT_TRUE(m->DetailTbl1->Locate("CODCFDOC1", Variant(5040LL)));
    EXPECT_EQ(loturi(), "L");
    T()->NetEdit();
    m->DetailTbl1->Delete();
    T()->NetPost();
    // Reads the whole table without a join, so a row left behind without its line would still show
    // up.
    EXPECT_EQ(Val("SELECT string_agg(lot, '' ORDER BY lot) FROM cfdoc3"), "MN") << "the deleted line's row went";
}
} // namespace
