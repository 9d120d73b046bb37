// The class trees and the template lookups against the sandbox: classes added and edited through their
// working tables the way the edit forms do it, the save and delete refusals, the rename of a class's
// descendants, and the template lists over the session's TMP_MACHETE.
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClaseTree.h"
#include "nomenclatures/NMacheteDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
using ClassList = BrowseList;

// Drives the article and partner class tables through append, edit, post and delete, then checks
// the outcome with plain SQL on the same connection. SetUp makes the connection global, redirects
// message boxes into a list and gives both tables a browse list; the helpers move that list to a
// class and load it before they edit. Refusals are judged by three things together: the exception,
// the text shown and the state of the row. Later tests allocate further modules for templates,
// banks and workstations and look at the SQL text their lookups build.
const TQlvDBModuleClass ClaseArtClass = &TClaseArtDB::Make;
const TQlvDBModuleClass ClasePartClass = &TDBNClasePart::Make;
const TQlvDBModuleClass MacheteClass = &TMacheteDB::Make;

class ClaseDBTest : public DataFixture
{
protected:
    // The order matters: the connection is opened and made global before the modules are
    // allocated, and the tables get their connection before their browse list.
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // The hook captures this fixture, so TearDown has to clear it before the object goes away.
        // It answers 1 to whatever is asked, so no message waits for a user.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(ClaseArtDB, ClaseArtClass, conn);
        TQlvDBModule::AllocModule(DBNClasePart, ClasePartClass, conn);
        // The key comes first in the select list, and it is the value the tests later pass to Go
        // to place the list on a class.
        art = std::make_unique<ClassList>(conn, "SELECT codclasea, nranalitice FROM v_nclaseart ORDER BY codclasea",
                                          "PKG_CLASEART");
        part = std::make_unique<ClassList>(conn, "SELECT codclasep, nranalitice FROM v_nclasepart ORDER BY codclasep",
                                           "PKG_CLASEPART");
        TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
        t->SetConnection(conn);
        t->SetCurrentView(art.get());
        TQlvDBMasterTable *p = DBNClasePart->DBMClasePart;
        p->SetConnection(conn);
        p->SetCurrentView(part.get());
    }
    void TearDown() override
    {
        // The lists are fixture members and die after TearDown, so the tables let go of them
        // first. ClaseArtDB is dereferenced here without a check, so a test that releases the
        // module must allocate it again before it ends.
        ClaseArtDB->ClaseArtTable->SetCurrentView(nullptr);
        DBNClasePart->DBMClasePart->SetCurrentView(nullptr);
        // ReleaseModule is repeated until the global pointer is null, which covers a module
        // allocated more than once. For a module that a test did not allocate, such as MacheteDB
        // in most tests, the loop does not run.
        while (ClaseArtDB)
            TQlvDBModule::ReleaseModule(ClaseArtDB);
        while (DBNClasePart)
            TQlvDBModule::ReleaseModule(DBNClasePart);
        while (MacheteDB)
            TQlvDBModule::ReleaseModule(MacheteDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }

    // Adds an article class the way the edit form does: its own segment, the parent, the parent's level + 1.
    int64_t AddArt(const String &segment, int64_t parinte, double discofe = 0)
    {
        TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
        // The table stays open between calls, so a test can add several classes in a row and only
        // the first call opens it.
        if (!t->Active())
            t->Open();
        t->NetAppend();
        // Only the class's own segment is given. The save puts the parent's symbol in front, so
        // segment C under A.B is stored as A.B.C.
        t->FieldByName("SIMBOL")->SetAsString(segment);
        t->FieldByName("DEN_CLASEA")->SetAsString("Clasa " + segment);
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        t->FieldByName("DISCOFE")->SetAsFloat(discofe);
        t->NetPost();
        // The code is read after the post, from the row just saved, and serves as parent for the
        // next class or as key for the SQL checks.
        return t->FieldByName("CODCLASEA")->AsLargeInt();
    }
    int64_t AddPart(const String &segment, int64_t parinte)
    {
        TQlvDBMasterTable *t = DBNClasePart->DBMClasePart;
        if (!t->Active())
            t->Open();
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(segment);
        t->FieldByName("DEN_CLASEP")->SetAsString("Clasa " + segment);
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        t->NetPost();
        return t->FieldByName("CODCLASEP")->AsLargeInt();
    }
    String Simbol(int64_t cod) { return Scalar(conn, "SELECT simbol FROM nclasea WHERE codclasea = " + IntToStr(cod)); }
    // The edit form on class cod: the symbol cut to its own segment, which becomes segment.
    void RenameArt(int64_t cod, const String &segment)
    {
        TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
        // A failed ASSERT leaves this helper only, not the test that called it, so the checks
        // after the call still run and report the old symbol.
        ASSERT_TRUE(art->Go(cod));
        t->NetRefresh();
        t->NetEdit();
        t->FieldByName("SIMBOL")->SetAsString(segment);
        // A root may have a null parent in the table, while the working table is given 0 for no
        // parent, hence the COALESCE. Writing the same parent back keeps the class in its place,
        // so the rename changes nothing but the segment.
        t->FieldByName("CODPARINTE")->SetAsLargeInt(
            conn->ExecSQLScalar("SELECT COALESCE(codparinte, 0) FROM nclasea WHERE codclasea = " + IntToStr(cod))
                .AsInt64());
        t->NetPost();
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<ClassList> art, part;
    std::vector<String> shown;

private:
    int64_t oldUser_ = 0;
};
} // namespace

TEST(ClaseTree, LevelWalkEndsAtRootsMissingParentsAndLoops)
{
    // The map leads from a class to its parent. Class 7 names parent 99, which is not in the map,
    // and 10 and 11 are each other's parent.
    const std::map<int64_t, int64_t> parinti = {{1, 0}, {2, 1}, {3, 2}, {7, 99}, {10, 11}, {11, 10}};
    struct Case
    {
        // The level is one more than the number of known ancestors met on the way up. Parent 3
        // gives 3, 2, 1 and so level 4; parent 42 is unknown and gives 1; parent 10 gives 10 and
        // 11, then meets 10 again and stops at 3.
        int64_t parinte;
        int nivel;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {7, 2}, {42, 1}, {10, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(GetNivel(1, parinti, c.parinte), c.nivel) << "parent " << c.parinte;
}

TEST(ClaseTree, SegmentRewrite)
{
    // The position counts from zero: A is 0 and B is 1, so B is replaced while the segments on
    // both sides of it stay.
    EXPECT_EQ(SimbolCuSegmentNou("A.B.C.D", 1, "X"), "A.X.C.D");
    EXPECT_EQ(SimbolCuSegmentNou("A", 1, "X"), "A"); // fewer segments than the class's level: kept
    EXPECT_EQ(UltimulSegment("A.X"), "X");
}

TEST_F(ClaseDBTest, SubclassSymbolAndLevelAndRenameOfDescendants)
{
    const int64_t a = AddArt("A", 0);
    EXPECT_EQ(Simbol(a), "A");
    const int64_t b = AddArt("B", a);
    const int64_t c = AddArt("C", b);
    EXPECT_EQ(Simbol(c), "A.B.C");
    EXPECT_EQ(Scalar(conn, "SELECT nivel FROM nclasea WHERE codclasea = " + IntToStr(c)).toInt(), 3);
    // D lies two levels below the class to be renamed and Q is a separate root, so the test sees
    // both how deep the rewrite goes and that it stays inside the branch.
    const int64_t d = AddArt("D", c);
    const int64_t other = AddArt("Q", 0);

    RenameArt(b, "X");
    EXPECT_EQ(Simbol(b), "A.X");
    EXPECT_EQ(Simbol(c), "A.X.C");
    EXPECT_EQ(Simbol(d), "A.X.C.D");
    EXPECT_EQ(Simbol(other), "Q");
    EXPECT_TRUE(shown.empty());
}

TEST_F(ClaseDBTest, FailedRenameOfDescendantsKeepsTheTreeWhole)
{
    const int64_t a = AddArt("A", 0);
    const int64_t b = AddArt("B", a);
    const int64_t c = AddArt("C", b);
    // The prefix A.B.C. takes 6 characters and the segment 24. Renaming B to XXX lengthens the
    // prefix by two, so this symbol would need 32.
    const int64_t d = AddArt("DDDDDDDDDDDDDDDDDDDDDDDD", c); // 30 characters, the column's width
    shown.clear();
    // The new segment fits the class (A.XXX, 5) and its first descendant, but not the deepest one.
    RenameArt(b, "XXX");
    // The failure is reported by one message and does not leave NetPost as an exception, otherwise
    // RenameArt would have ended the test.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Simbol(b), "A.XXX");
    // A.XXX.C would have fitted with 7 characters, yet C keeps its old symbol too: the descendants
    // are rewritten all together or not at all. The class's own new symbol, saved before them,
    // stays.
    EXPECT_EQ(Simbol(c), "A.B.C");
    EXPECT_EQ(Simbol(d), "A.B.C.DDDDDDDDDDDDDDDDDDDDDDDD");
    EXPECT_EQ(ClaseArtDB->ClaseArtTable->NetState(), dsNetBrowse);
}

TEST_F(ClaseDBTest, SaveRefusalsKeepTheRowInEdit)
{
    // Each case breaks one rule and keeps the other two, so the message names the rule under test.
    // A text of blanks counts as empty, and a discount is refused as soon as it is above zero.
    struct Case
    {
        String simbol, den;
        double disc;
        String msg;
    } cases[] = {{" ", "Den", 0, "Introdu simbol clasa"},
                 {"S", "  ", 0, "Introdu denumire clasa"},
                 {"S", "Den", 0.01, "Discount invalid"}};
    TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
    t->Open();
    for (const Case &k : cases)
    {
        shown.clear();
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(k.simbol);
        t->FieldByName("DEN_CLASEA")->SetAsString(k.den);
        t->FieldByName("CODPARINTE")->SetAsInteger(0);
        t->FieldByName("DISCOFE")->SetAsFloat(k.disc);
        EXPECT_THROW(t->NetPost(), EAbort) << k.msg.toStdString();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], k.msg);
        // The refused row is still being inserted, so a user could correct it and post again. The
        // test cancels it instead, so that the next case can append a fresh one.
        EXPECT_EQ(t->NetState(), dsNetInsert);
        t->NetCancel();
    }
    // Two of the refused rows carried this name, so a row that slipped through in spite of its
    // exception would be counted.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasea WHERE den_clasea = 'Den'").toInt(), 0);
    // 0 and negative discounts pass
    AddArt("Z", 0, 0);
    // There is no check after these two calls because a refusal would throw out of NetPost and
    // fail the test by itself.
    AddArt("N", 0, -5);
}

TEST_F(ClaseDBTest, UsedOrParentClassesAreNotDeleted)
{
    const int64_t a = AddArt("A", 0);
    const int64_t b = AddArt("B", a);
    const int64_t used = AddArt("U", 0);
    // One article is given the class straight in the table, which is enough for the delete to find
    // it in use. The class has no subclasses, so this reason is tested apart from the other one.
    conn->ExecSQL("UPDATE nart SET clasa = " + IntToStr(used) + " WHERE codarticol = (SELECT min(codarticol) FROM nart)");
    TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
    struct Case
    {
        int64_t cod;
        String msg;
    } cases[] = {{used, "Clasa este deja folosita.##Nu o poti sterge"},
                 {a, "Nu poti sterge o clasa care are subclase !"}};
    for (const Case &k : cases)
    {
        shown.clear();
        // Go moves the browse list and NetRefresh then loads that class into the working table.
        // Without the refresh the delete would work on whatever row was loaded before.
        ASSERT_TRUE(art->Go(k.cod));
        t->NetRefresh();
        EXPECT_THROW(t->NetDelete(), EAbort);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], k.msg);
        EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasea WHERE codclasea = " + IntToStr(k.cod)).toInt(), 1);
    }
    // B is neither used nor a parent, so the same steps that were refused above now remove it.
    ASSERT_TRUE(art->Go(b));
    t->NetRefresh();
    t->NetDelete();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasea WHERE codclasea = " + IntToStr(b)).toInt(), 0);
}

TEST_F(ClaseDBTest, PartnerClassesTakeTheParentSymbolAndKeepUsedClasses)
{
    const int64_t a = AddPart("PA", 0);
    const int64_t b = AddPart("PB", a);
    EXPECT_EQ(Scalar(conn, "SELECT simbol || '/' || nivel FROM nclasep WHERE codclasep = " + IntToStr(b)), "PA.PB/2");
    conn->ExecSQL("UPDATE nclasep SET codident = 'ID7' WHERE codclasep = " + IntToStr(b));
    // Any existing partner will do, so the one with the lowest code is taken and moved into class
    // PB.
    const int64_t p = conn->ExecSQLScalar("SELECT min(codpart) FROM npart").AsInt64();
    conn->ExecSQL("UPDATE npart SET codclasa = " + IntToStr(b) + " WHERE codpart = " + IntToStr(p));
    // The lookup goes from the partner to its class and returns the class's codident. Code 0 gives
    // an empty text instead of an error.
    EXPECT_EQ(GetIdentClsPart(p), "ID7");
    EXPECT_EQ(GetIdentClsPart(0), "");

    ASSERT_TRUE(part->Go(b));
    DBNClasePart->DBMClasePart->NetRefresh();
    EXPECT_THROW(DBNClasePart->DBMClasePart->NetDelete(), EAbort);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Clasa este deja folosita.##Nu o poti sterge");
}

TEST_F(ClaseDBTest, OnlyTheArticleClassLookupMarksSeveralRows)
{
    const std::pair<TQlvDBDataViewInfo *, bool> vederi[] = {
        {ClaseArtDB->ViewMicClase, true}, {ClaseArtDB->ViewMare, false}, {DBNClasePart->ViewMic, false}};
    for (const auto &[info, multi] : vederi)
    {
        SCOPED_TRACE(info->Name().toStdString());
        // GetView hands over a new dataset, which the unique_ptr frees at the end of each round.
        std::unique_ptr<TDataSet> v(info->GetView(1));
        TQlvDBDataViewProps *p = GetDataViewProps(v.get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->MultiSelect, multi);
    }
}

TEST_F(ClaseDBTest, DedicatedClassesNarrowTheLookup)
{
    ClaseArtDB->ViewMicClaseCustomizeSqlText(ClaseArtDB->ViewMicClase);
    // The text ends in white space, hence the trim. After customising it still selects the whole
    // view without a WHERE, and the <OWNER> mark is still in place.
    EXPECT_EQ(ClaseArtDB->ViewMicClase->SQL()->Text().trimmed(), "SELECT * FROM <OWNER>.V_NCLASEART V");
}

TEST_F(ClaseDBTest, TemplateListsOverTheSessionTemplates)
{
    TQlvDBModule::AllocModule(MacheteDB, MacheteClass, conn);
    // These four rows are the session's own templates. The doubled quote puts an apostrophe into
    // the last name, which must not break the SQL built around the list.
    conn->ExecSQL("INSERT INTO tmp_machete VALUES (1, 'fac', 'Fact', 'Factura'), (2, 'nir', 'Nir', 'NIR'), "
                  "(14, 'bon', 'Bon', 'Bon consum'), (300, 'x', 'X', 'Alt''a')");
    // The two rows of own templates differ in their last column, 2 against 0. The first one
    // reaches the ViewMic list below and the second does not.
    conn->ExecSQL("INSERT INTO qlvadmin.maketeproprii VALUES (9001, 'dp', 'Doc propriu', 'Document propriu', 2, 2), "
                  "(9002, 'dn', 'Fara carnet', 'Fara carnet', 2, 0)");
    // The SQL text is customised anew on each call and then run as it stands, sorted by its first
    // column, so the expected codes can be compared in a fixed order.
    auto codes = [this](TQlvDBDataViewInfo *v) {
        MacheteDB->ViewMicCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(v->SQL()->Text() + " ORDER BY 1");
        q.Open();
        std::vector<int> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.Fields(0)->AsInteger());
        return r;
    };
    // Template 2 and own template 9002 are left out of this list, while 503 is in it although the
    // test did not insert it. The stock list keeps 2 but drops 300 and 9001.
    EXPECT_EQ(codes(MacheteDB->ViewMic), (std::vector<int>{1, 14, 300, 503, 9001}));
    EXPECT_EQ(codes(MacheteDB->ViewMicStoc), (std::vector<int>{1, 2, 14}));
    const std::vector<int> sv = codes(MacheteDB->ViewStructVar);
    EXPECT_EQ(sv.size(), 3u + 15u);
    EXPECT_EQ(sv.back(), 526);

    TQlvDBDataViewInfo other(nullptr);
    // A view that is none of the module's gets as many rows as there are session templates, four,
    // with nothing added or filtered out.
    EXPECT_EQ(codes(&other).size(), 4u);
}

namespace
{
const TQlvDBModuleClass BanciClass = &TDBNBanci::Make;
const TQlvDBModuleClass PostRetailClass = &TPostRetailDB::Make;
} // namespace

TEST_F(ClaseDBTest, BankWithAccountsIsKeptAndUnknownBankHasNoSymbol)
{
    conn->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (9101, 'BK1', 'Banca unu'), "
                  "(9102, 'BK2', 'Banca doi')");
    conn->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank) VALUES (9101, 'RO49AAAA1B31007593840000', 9101)");
    EXPECT_EQ(GetSimbolBanca(9101), "BK1");
    EXPECT_EQ(GetSimbolBanca(987654), "... Nedef ...");

    TQlvDBModule::AllocModule(DBNBanci, BanciClass, conn);
    ClassList banks(conn, "SELECT codbank FROM nbank ORDER BY codbank", "PKG_BANCI_NIVNATIONAL");
    DBNBanci->NBankTable->SetCurrentView(&banks);
    ASSERT_TRUE(banks.Go(9101));
    shown.clear();
    // The handler is called directly, so the check runs without deleting a bank. Nothing but the
    // position of the browse list tells it which bank is meant: 9101 has an account and is
    // refused, 9102 has none and passes.
    EXPECT_THROW(DBNBanci->NBankTableBeforeNetDelete(nullptr), EAbort);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Banca cu conturi existente !");
    ASSERT_TRUE(banks.Go(9102));
    EXPECT_NO_THROW(DBNBanci->NBankTableBeforeNetDelete(nullptr));
    // The list is a local of this test, so the table must let go of it before the function ends.
    DBNBanci->NBankTable->SetCurrentView(nullptr);
    while (DBNBanci)
        TQlvDBModule::ReleaseModule(DBNBanci);
}

TEST_F(ClaseDBTest, WorkstationLookupAlwaysOffersThePlaceholder)
{
    conn->ExecSQL("INSERT INTO postretail (cod, id, denumire, numefirma, subunitatea) VALUES "
                  "(9201, 'P1', 'Post unu', 'F', 3)");
    TQlvDBModule::AllocModule(PostRetailDB, PostRetailClass, conn);
    auto rows = [this] {
        // The text is rebuilt on each call, otherwise a change of DoarSubunitatea between two
        // calls would not show.
        PostRetailDB->ViewMicCustomizeSqlText(PostRetailDB->ViewMic);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The lookup's text becomes a subquery so that the result can be cut down to the
        // placeholder, code 0, and the test's own workstation, whatever else the table holds.
        q.SetSQLText("SELECT cod, id, denumire FROM (" + PostRetailDB->ViewMic->SQL()->Text() +
                     ") a_PG WHERE cod IN (0, 9201) ORDER BY cod");
        q.Open();
        std::vector<String> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.Fields(1)->AsString() + "/" + q.Fields(2)->AsString());
        return r;
    };
    EXPECT_EQ(rows(), (std::vector<String>{"0/...nedefinit...", "P1/Post unu"}));
    // Workstation 9201 belongs to subunit 3, so asking for subunit 5 drops it and leaves the
    // placeholder alone.
    PostRetailDB->DoarSubunitatea = 5; // no workstation of that subunit
    EXPECT_EQ(rows(), (std::vector<String>{"0/...nedefinit..."}));
    while (PostRetailDB)
        TQlvDBModule::ReleaseModule(PostRetailDB);
}

TEST_F(ClaseDBTest, TheExtensionRowFollowsTheConfiguredFieldsAndItsClass)
{
    conn->ExecSQL("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (5261, 'NClaseAExt')");
    conn->ExecSQL("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp) VALUES (52611, 5261, 'Culoare')");
    // the module brings the table up to date when it is made; this session's working table is older
    ClaseArtDB->ClaseArtTable->SetCurrentView(nullptr);
    while (ClaseArtDB)
        TQlvDBModule::ReleaseModule(ClaseArtDB);
    TQlvDBModule::AllocModule(ClaseArtDB, ClaseArtClass, conn);
    // The new module comes with a new table object, so it needs its connection and browse list
    // again, as in SetUp.
    ClaseArtDB->ClaseArtTable->SetConnection(conn);
    ClaseArtDB->ClaseArtTable->SetCurrentView(art.get());
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM information_schema.columns WHERE table_name = 'nclaseaext' AND "
                           "column_name = 'culoare'"),
              "1");

    TQlvDBMasterTable *t = ClaseArtDB->ClaseArtTable;
    TQlvDBDetailTable *ext = ClaseArtDB->NCLASEAEXT;
    t->Open();
    t->NetAppend();
    t->FieldByName("SIMBOL")->SetAsString("E");
    t->FieldByName("DEN_CLASEA")->SetAsString("Clasa E");
    t->FieldByName("CODPARINTE")->SetAsLargeInt(0);
    ASSERT_TRUE(ext->Active());
    // The extension row is added while the class itself is not yet saved. Posting the class then
    // stores both, and the row must end up under the code the class receives.
    ext->Append();
    ext->FieldByName("CULOARE")->SetAsString("rosu");
    ext->Post();
    t->NetPost();
    const int64_t cod = t->FieldByName("CODCLASEA")->AsLargeInt();
    // The row count stands before the values, so a second extension row would show as 2:rosu,verde
    // instead of passing unseen.
    const String rand = "SELECT count(*) || ':' || string_agg(culoare, ',') FROM nclaseaext WHERE codclasea = ";
    EXPECT_EQ(Scalar(conn, rand + IntToStr(cod)), "1:rosu") << "the new class's own code";

    // The browse list was read before the class existed, so it is reloaded or Go would not find
    // the new code.
    art->Reload();
    ASSERT_TRUE(art->Go(cod));
    t->NetRefresh();
    t->NetEdit();
    ASSERT_EQ(ext->RecordCount(), 1);
    EXPECT_EQ(ext->FieldByName("CULOARE")->AsString(), "rosu");
    ext->Edit();
    ext->FieldByName("CULOARE")->SetAsString("verde");
    ext->Post();
    t->NetPost();
    EXPECT_EQ(Scalar(conn, rand + IntToStr(cod)), "1:verde") << "still one row";

    // a class saved without touching its extension keeps it
    const int64_t alta = AddArt("F", 0);
    // The new class F has no extension row at all, and the one of class E is untouched, so the
    // save does not carry rows from one class to another.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclaseaext WHERE codclasea = " + IntToStr(alta)), "0");
    EXPECT_EQ(Scalar(conn, rand + IntToStr(cod)), "1:verde");
}
