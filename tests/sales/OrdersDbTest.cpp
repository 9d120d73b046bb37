// The orders module against the sandbox: the number book of each family, the defaults of a new order and of a new
// line as the firm's constants and the order's kind shape them, and an order of each family saved through its
// working tables and read back equal in another session.
#include "sales/orders/NComandDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/data/FakeEditForm.h"
#include "tests/support/Sandbox.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace
{
// The factory AllocModule uses to build the module behind the global ComandDB. TearDown releases
// through that same global, so the two calls form a pair.
const TQlvDBModuleClass ComandClass = &TComandDB::Make;

// Fixture shared by the database cases. It puts one order module on one connection and replaces
// the module's hooks with lambdas that read the fields below. A test therefore changes a constant,
// a right or a unit just by assigning a field, and the next order or line sees it.
class Orders : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Defaults.Ini lives in the program folder: each case its own, as cases run side by side
        platform::SetProgramFolder(programDir.path() + "/");
        // The connection must be open before the statements below run on it. The user is then set
        // twice, in the client's session values and in the server's package, and both must name
        // user 1.
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // The global main connection is set before the module is allocated. The two-session test
        // keeps the same order when it builds its second module.
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(ComandDB, ComandClass, conn);
        m = ComandDB;
        // The map is searched at each call, not copied here, so a constant set in the middle of a
        // test counts at once. A name that was not set reads as 0, so a test has to set just the
        // constants it is about.
        m->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        // Each right is granted except COMENZIALTAZI, which follows dreptAltaZi. A test that needs
        // other rights refused must replace this hook.
        m->Drept = [this](const String &c) { return c != "COMENZIALTAZI" || dreptAltaZi; };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        // The program's date is 15 March and the clock below says 16 March 10:30. The one-day gap
        // lets a test tell which of the two a new order's date came from.
        m->DataCurenta = []() { return EncodeDate(2024, 3, 15); };
        m->Acum = []() { return EncodeDateTime(2024, 3, 16, 10, 30, 0, 0); };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        // A unit counts as dedicated when it is neither 0 nor gestNededicata. As the next hook
        // answers with gestNededicata itself, setting that field to a unit makes the subunit's
        // master unit a non-dedicated one.
        m->GestDedicata = [this](int64_t g) { return g != 0 && g != gestNededicata; };
        m->GestMasterSubunit = [this](int64_t) -> int64_t { return gestNededicata; };
        // Zero means that no unit is accessible, so nothing remains to fall back on once the
        // dedicated unit is ruled out.
        m->PrimaGestiuneAccesibila = [](int64_t) -> int64_t { return 0; };
        list = std::make_unique<BrowseList>(conn, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
        m->ComandTable->SetConnection(conn);
        // The table gets a bare pointer and the fixture keeps ownership of the list. TearDown must
        // detach it before the list is destroyed.
        m->ComandTable->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        if (ComandDB)
            ComandDB->ComandTable->SetCurrentView(nullptr);
        // One release may not be enough if the module was allocated more than once, so the loop
        // runs until the global itself becomes null. The view is detached first, while the module
        // still exists.
        while (ComandDB)
            TQlvDBModule::ReleaseModule(ComandDB);
        // The temporary folder is deleted along with the fixture, so the global program folder
        // must not go on naming it.
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    // A new order of the family, the header open.
    TDataSet *Noua(int32_t familie)
    {
        // The family goes in as the tag before the table is opened, because opening chooses the
        // number book by it. A table still open from the previous order is closed first; otherwise
        // it would keep the earlier family's setup. The caller must end the order with NetCancel
        // or NetPost before starting another.
        m->SetTag(familie);
        TQlvDBMasterTable *t = m->ComandTable;
        if (t->Active())
            t->Close();
        t->Open();
        t->NetAppend();
        return t;
    }
    // Reads one value as text over the fixture's own connection, so it sees that session's
    // settings and working data. Checks on what other sessions see need a connection of their own.
    String Val(const String &sql) { return Scalar(conn, sql); }

    QTemporaryDir programDir;
    TQlvSQLConnection *conn = nullptr;
    TComandDB *m = nullptr;
    // Browse list of order codes in ascending order. Rows inserted by SQL after it was loaded need
    // a Reload before Go can find them.
    std::unique_ptr<BrowseList> list;
    std::map<String, int64_t> constante;
    bool dreptAltaZi = true;
    // With the default -1, each unit other than 0 and -1 counts as dedicated. The rental test sets
    // 77 to turn that off for one unit.
    int64_t gestNededicata = -1;
};
} // namespace

// Calls the static mapping directly, with no database. Family 18 is the one whose result depends
// on the disposition: delivery moves to template 103 and loading to 107, while production stays on
// 18 and differs by index 2 alone. Families 65, 66 and 88 borrow the templates 18, 8 and 44.
TEST(OrderNumberBook, TemplateAndIndexFollowTheFamilyAndTheDisposition)
{
    struct Caz
    {
        int32_t familie, dispozitie, tip, index;
    };
    const Caz cazuri[] = {
        {18, displivr::Niciuna, 18, 0}, {18, displivr::Livrare, 103, 1}, {18, displivr::Productie, 18, 2},
        {18, displivr::Incarcare, 107, 4}, {65, displivr::Niciuna, 18, 0}, {66, displivr::Niciuna, 8, 0},
        {88, displivr::Niciuna, 44, 0}, {53, displivr::Niciuna, 53, 0}, {94, displivr::Niciuna, 94, 0},
    };
    for (const Caz &c : cazuri)
    {
        // Starting from -1 proves that TipCarnet writes the index, even where the expected value
        // is 0.
        int32_t index = -1;
        EXPECT_EQ(TComandDB::TipCarnet(c.familie, c.dispozitie, index), c.tip) << c.familie << "/" << c.dispozitie;
        EXPECT_EQ(index, c.index) << c.familie << "/" << c.dispozitie;
    }
}

// Goes through new orders one after another, cancelling each before the next is opened. Constants
// set along the way stay set, so the later checks also show which families ignore them.
TEST_F(Orders, NewOrderDefaultsFollowFamilyAndConstants)
{
    // The template gets a prefix different from the expected one, so the "Cc" below can't have
    // come from the template.
    QlvMachete[65].Prefix = "XY";
    TDataSet *t = Noua(65);
    EXPECT_EQ(t->Fields(5)->AsString(), "Cc") << "type 65 whatever its template";
    EXPECT_EQ(t->Fields(1)->AsInteger(), 65);
    EXPECT_EQ(t->Fields(4)->AsInteger(), 1);
    // Year and month come from the working month hook, 2024 and 3, not from the date of the order.
    EXPECT_EQ(t->Fields(11)->AsInteger(), 2024);
    EXPECT_EQ(t->Fields(12)->AsInteger(), 3);
    EXPECT_EQ(t->Fields(21)->AsInteger(), 2);
    EXPECT_EQ(t->Fields(73)->AsInteger(), 1) << "type 65 numbers from a book";
    EXPECT_FALSE(m->FromNewRecord);
    m->ComandTable->NetCancel();

    // blocked: the client constant blocks client orders, not supplier ones
    constante["BlocajComCli"] = 1;
    EXPECT_EQ(Noua(18)->Fields(3)->AsInteger(), 1);
    m->ComandTable->NetCancel();
    // BlocajComCli is still 1 here. The supplier order stays unblocked because of its family, not
    // because the constant is off.
    EXPECT_EQ(Noua(8)->Fields(3)->AsInteger(), 0);
    m->ComandTable->NetCancel();

    // the internal number from the server sequence
    constante["NRIAUTOMAT"] = 1;
    // On a PostgreSQL sequence that was never used, the first call returns last_value itself; on a
    // used one it returns last_value + 1. The check below therefore accepts urm - 1 as the lower
    // bound: with last_value 1, both 1 and 2 pass.
    const int64_t urm = Val("SELECT last_value + 1 FROM seq_nri_cmdinterna").toLongLong();
    TDataSet *i = Noua(53);
    EXPECT_GE(i->Fields(31)->AsString().toLongLong(), urm - 1);
    EXPECT_FALSE(i->Fields(31)->AsString().isEmpty());
    m->ComandTable->NetCancel();
    // NRIAUTOMAT is still on, so the empty number shows that the family decides, not the constant.
    EXPECT_TRUE(Noua(18)->Fields(31)->AsString().isEmpty()) << "only internal orders";
    m->ComandTable->NetCancel();
}

// Runs one new client order for each combination of the date right, the MemoZiComenzi constant and
// the last date used. The working month is March 2024, which makes 5 March a usable remembered day
// and 1 February an unusable one.
TEST_F(Orders, NewClientOrderDateTakesThePreviousOrdersDateLast)
{
    struct Caz
    {
        const char *ce;
        bool drept;
        int64_t memo;
        TDateTime last;
        // The date expected in the header. Zero stands for a field that must be null.
        TDateTime asteptat;
    };
    const TDateTime azi = EncodeDate(2024, 3, 15), sistem = EncodeDate(2024, 3, 16), prev = EncodeDate(2024, 3, 5);
    const Caz cazuri[] = {
        {"without the right: the system date, then the program's date in the month", false, 0, 0, azi},
        {"without the right, remembered day: the previous order's", false, 1, prev, prev},
        {"with the right, remembered day outside the month: kept from before", true, 1, EncodeDate(2024, 2, 1), 0},
        {"with the right, nothing remembered: the program's date", true, 0, 0, azi},
    };
    (void)sistem; // the system date is overridden by the program's date of the working month (last step)
    for (const Caz &c : cazuri)
    {
        dreptAltaZi = c.drept;
        constante["MemoZiComenzi"] = c.memo;
        // The remembered date is written again on each pass, so whatever the previous, cancelled
        // order left there has no influence.
        m->LastDate = c.last;
        TDataSet *t = Noua(18);
        // A value below 1 is no real date, so the field must be null. Otherwise both sides are cut
        // to whole days, and a time of day in the field would not fail the comparison.
        if (double(c.asteptat) < 1)
            EXPECT_TRUE(t->Fields(8)->IsNull()) << c.ce;
        else
            EXPECT_EQ(int64_t(double(t->Fields(8)->AsDateTime())), int64_t(double(c.asteptat))) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// Follows the choice of unit down to its last step. No outgoing unit is set, the subunit's master
// unit is 77, 77 counts as not dedicated, and the accessible unit is 0, so the reservation starts
// from 0.
TEST_F(Orders, RentalWithoutDedicatedOrAccessibleUnitStartsFromUnitZero)
{
    gestNededicata = 77;
    TDataSet *t = Noua(94);
    // These two are assertions that stop the test, because the lines below read fields of the
    // reservation's current record.
    ASSERT_TRUE(m->RAC_REZ->Active());
    ASSERT_FALSE(m->RAC_REZ->IsEmpty()) << "a rental gets its reservation record";
    EXPECT_EQ(m->RAC_REZ->Fields(25)->AsInteger(), 0);
    EXPECT_EQ(m->RAC_REZ->Fields(26)->AsInteger(), 0);
    EXPECT_EQ(t->Fields(4)->AsInteger(), 0) << "a rental starts not validated";
    EXPECT_EQ(t->Fields(58)->AsInteger(), 2);
    m->ComandTable->NetCancel();
}

// Covers two defaults of a new line: its local index, one above the highest in the order, and its
// closing mode, read from ModInchidCMD for an ordinary client order and from ModInchidDL for a
// delivery disposition.
TEST_F(Orders, NewLineNumbersOnAndTakesTheClosingModeOfItsKind)
{
    constante["ModInchidCMD"] = 2;
    Noua(18);
    m->Comand1->Append();
    EXPECT_EQ(m->Comand1->Fields(2)->AsInteger(), 1) << "the first line of a new order";
    EXPECT_EQ(m->Comand1->Fields(52)->AsInteger(), 1) << "ordinary client line";
    EXPECT_DOUBLE_EQ(m->Comand1->Fields(17)->AsFloat(), 1.0);
    EXPECT_EQ(m->Comand1->Fields(83)->AsString(), "Rezervari");
    m->Comand1->Cancel();
    m->ComandTable->NetCancel();

    // The disposition flag belongs to the module and is set before the order is opened. It
    // outlives the order, so it is lowered again at the end of this part.
    m->isDispozitieLivrare = true;
    Noua(18);
    m->Comand1->Append();
    EXPECT_EQ(m->Comand1->Fields(52)->AsInteger(), 0) << "a delivery disposition's line without ModInchidDL";
    m->Comand1->Cancel();
    m->ComandTable->NetCancel();
    constante["ModInchidDL"] = 2;
    Noua(18);
    m->Comand1->Append();
    EXPECT_EQ(m->Comand1->Fields(52)->AsInteger(), 1);
    m->Comand1->Cancel();
    m->ComandTable->NetCancel();
    m->isDispozitieLivrare = false;

    // an order with lines up to local index 7: the next one is 8
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (900001, 18)");
    // The indexes 3 and 7 leave gaps on purpose of the check: the highest plus one gives 8, while
    // counting the lines would give 3.
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal) VALUES (900011, 900001, 3), "
                  "(900012, 900001, 7)");
    // The list was loaded before these rows were written, so without the reload Go would not find
    // order 900001.
    list->Reload();
    m->SetTag(18);
    TQlvDBMasterTable *t = m->ComandTable;
    if (t->Active())
        t->Close();
    t->Open();
    ASSERT_TRUE(list->Go(900001));
    // An existing order is opened in edit instead of appended, so the new line has to number on
    // from the lines loaded with it.
    t->NetEdit();
    m->Comand1->Append();
    EXPECT_EQ(m->Comand1->Fields(2)->AsInteger(), 8);
    m->Comand1->Cancel();
    t->NetCancel();
}

// For each family, fills a header and a line, remembers each field as text before saving, and
// compares these texts with what a second session loads. A field that is lost, rounded or moved to
// another position on the way shows up by its position and name.
TEST_F(Orders, AnOrderOfEachFamilySavedIsReadBackEqualInAnotherSession)
{
    for (int32_t familie : {8, 18, 43, 44, 53, 57, 60, 65, 66, 88, 92, 94})
    {
        TDataSet *t = Noua(familie);
        // the write-back is what is shown here; the save validation has its own tests
        m->ComandTable->OnValidatePost = nullptr;
        // The number includes the family, as do the series and the line's text below, so the
        // values of one family can't be taken for another's.
        t->Fields(6)->SetAsInteger(500 + familie);
        t->Fields(9)->SetAsInteger(1);
        t->Fields(10)->SetAsFloat(123.45);
        t->Fields(25)->SetAsInteger(1);
        t->Fields(29)->SetAsString("S" + IntToStr(familie));
        m->Comand1->Append();
        m->Comand1->Fields(3)->SetAsInteger(1);
        m->Comand1->Fields(5)->SetAsFloat(2.5);
        m->Comand1->Fields(6)->SetAsFloat(4);
        m->Comand1->Fields(15)->SetAsString("linie " + IntToStr(familie));
        m->Comand1->Fields(66)->SetAsFloat(10);
        m->Comand1->Post();
        std::vector<String> antet, linie;
        // Position 0 is left out because it holds the record's own key, which is not expected to
        // survive the save unchanged. For the line, position 1 is left out too: it holds the
        // order's key and is checked separately against the saved code.
        for (int i = 1; i < t->FieldCount(); ++i)
            antet.push_back(t->Fields(i)->AsString());
        for (int i = 2; i < m->Comand1->FieldCount(); ++i)
            linie.push_back(m->Comand1->Fields(i)->AsString());
        m->ComandTable->NetPost();
        // Takes the highest code of the family as the order just saved.
        const String cod = Val("SELECT max(codcomanda) FROM comanda WHERE tipdoc = " + IntToStr(familie));
        ASSERT_FALSE(cod.isEmpty()) << familie;

        // another session loads it through the package
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        // The package call fills this session's working tables with the order, so it must come
        // before the two SELECTs that read them.
        alta->ExecSQL("SELECT pkg_comanda_sp_gotorecord(" + cod + ")");
        TQlvDBSQLTable h(nullptr), l(nullptr);
        h.SetConnection(alta);
        h.SetSQLText("SELECT * FROM tmp_comanda");
        h.Open();
        ASSERT_EQ(h.RecordCount(), 1) << familie;
        // The remembered texts start at header position 1, hence the shift: position 1 is compared
        // with element 0, position 2 with element 1.
        for (int i = 1; i < t->FieldCount(); ++i)
            EXPECT_EQ(h.Fields(i)->AsString(), antet[size_t(i - 1)]) << familie << " header position " << i << " "
                                                                    << h.Fields(i)->FieldName().toStdString();
        l.SetConnection(alta);
        l.SetSQLText("SELECT * FROM tmp_comanda1");
        l.Open();
        EXPECT_EQ(h.Fields(6)->AsInteger(), 500 + familie);
        EXPECT_EQ(h.Fields(29)->AsString(), "S" + IntToStr(familie));
        ASSERT_EQ(l.RecordCount(), 1) << familie;
        EXPECT_DOUBLE_EQ(l.Fields(6)->AsFloat(), 4.0);
        EXPECT_EQ(l.Fields(15)->AsString(), "linie " + IntToStr(familie));
        EXPECT_EQ(l.Fields(1)->AsString(), cod);
        // Here the shift is 2, since the line's texts were gathered from position 2 on.
        for (int i = 2; i < m->Comand1->FieldCount(); ++i)
            EXPECT_EQ(l.Fields(i)->AsString(), linie[size_t(i - 2)]) << familie << " line position " << i << " "
                                                                   << l.Fields(i)->FieldName().toStdString();
        alta->Close();
        if (familie == 94)
        {
            EXPECT_EQ(Val("SELECT count(*) FROM rac_rez WHERE codcomanda = " + cod), "1")
                << "the reservation record is saved with the rental";
        }
    }
}

// Follows the extension setup from none at all to one table with two fields. The flags, column
// lists and fragments are refreshed by CitesteStructuri, so each change of configuration or
// constant is followed by a new call.
TEST_F(Orders, ExtensionColumnsGiveSelectFragmentsAndAFirmWithoutThemGivesNone)
{
    // no extension configured: no flags, no columns, empty fragments (the supplier exchange's fields taken away)
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.comandf DROP COLUMN codagenda, DROP COLUMN comandaclient");
    // The fields are deleted before the tables they belong to.
    conn->ExecSQL("DELETE FROM cfgtables1");
    conn->ExecSQL("DELETE FROM cfgtables");
    m->CitesteStructuri();
    EXPECT_FALSE(m->NeedExtensieComandC || m->NeedExtensieComandL || m->NeedExtensieComandC1 ||
                 m->NeedExtensieComandL1 || m->NeedExtensieComandRAC1 || m->NeedExtensieComandI1 || m->isExtNArtObj);
    for (const TStringList *l : {&m->Coloane_ComandaExt, &m->Coloane_ComandaExtC, &m->Coloane_ComandaExtF,
                                 &m->Coloane_ComandaExtG, &m->Coloane_ComandaExtL})
        EXPECT_EQ(l->Count(), 0);
    EXPECT_TRUE(m->Lista_Coloane_ComandaExt().isEmpty());
    EXPECT_TRUE(m->Lista_Coloane_ComandaExtC().isEmpty());
    EXPECT_TRUE(m->Lista_Coloane_ComandaExtF().isEmpty());
    EXPECT_TRUE(m->Lista_Coloane_ComandaExtG().isEmpty());

    // client orders with a plain and a lookup field, shown in the browse
    conn->ExecSQL("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (1801, 'ComandC')");
    // Culoare is a plain column with no link. Gest has link 7 and a display column, which makes it
    // a lookup that must be selected through a join of its own.
    conn->ExecSQL("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, lookupdisplay, "
                  "indexlocal, tip, marime) VALUES (18011, 1801, 'Culoare', 'Culoare', 0, NULL, 1, 'A', 20), "
                  "(18012, 1801, 'Gest', 'Gestiune', 7, 'DEN_GEST', 2, 'N', 0)");
    // Configuring the table isn't enough for the fragment: the columns enter it when
    // ViewMareCmdCExt is 1, as the last check with 0 shows.
    constante["ViewMareCmdCExt"] = 1;
    m->CitesteStructuri();
    EXPECT_TRUE(m->NeedExtensieComandC);
    EXPECT_FALSE(m->NeedExtensieComandC1);
    ASSERT_EQ(m->Coloane_ComandaExtC.Count(), 2);
    // The test doesn't rely on the order in which the two columns are listed. g is the position of
    // the lookup and 1 - g that of the plain column.
    const int g = m->Coloane_ComandaExtC.Strings(0).toUpper() == "GEST" ? 0 : 1;
    const String c = m->Coloane_ComandaExtC.Strings(1 - g), gc = m->Coloane_ComandaExtC.Strings(g);
    const String f = m->Lista_Coloane_ComandaExtC();
    // A plain column is read from alias X; a lookup from X followed by its position in the list.
    // With the lookup second, the fragment has the form ", X.Culoare AS CMDEXT_Culoare,
    // X1.DEN_GEST AS CMDEXT_Gest ".
    const String plain = "X." + c + " AS CMDEXT_" + c, lookup = "X" + IntToStr(g) + ".DEN_GEST AS CMDEXT_" + gc;
    // The fragment starts with a comma and ends with a space, so it can be put straight after the
    // last column of a select list. An empty fragment leaves that list unchanged.
    EXPECT_EQ(f, g == 1 ? ", " + plain + ", " + lookup + " " : ", " + lookup + ", " + plain + " ");
    EXPECT_TRUE(m->Lista_Coloane_ComandaExtF().isEmpty()) << "another family's table has no fields";
    constante["ViewMareCmdCExt"] = 0;
    m->CitesteStructuri();
    EXPECT_TRUE(m->Lista_Coloane_ComandaExtC().isEmpty()) << "the client columns only when the browse asks for them";

    // The flag adds the condition on mandatory fields. The table name is compared in upper case on
    // both sides, and a null in OBLIGATORIU counts as not mandatory.
    EXPECT_TRUE(TComandDB::SqlInfoExtensie("ComandC1", true).contains(
        " AND COALESCE(OBLIGATORIU, 0) = 1 AND UPPER(CFG.NUMETABELA) = 'COMANDC1'"));
    EXPECT_FALSE(TComandDB::SqlInfoExtensie("ComandC1", false).contains("OBLIGATORIU"));
    // without the file the colours keep their defaults
    EXPECT_EQ(clCmdNefact, 13094119);
}

// Two deliveries are set up with three batches, and the one with two batches is deleted. The test
// then checks the calls that release stock, the batches left in the working table and the lock
// rows another session sees.
TEST_F(Orders, DeletingAPlannedDeliveryDeletesItsBatchesAndGivesBackTheirStockLocks)
{
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (900101, 18)");
    list->Reload();
    m->SetTag(18);
    TQlvDBMasterTable *t = m->ComandTable;
    t->Open();
    ASSERT_TRUE(list->Go(900101));
    t->NetEdit();
    std::vector<std::pair<int64_t, int64_t>> eliberate;
    // The module's own release is kept and called from the replacement, so the test records the
    // calls while the lock rows are still really removed.
    auto elibereaza = m->ElibereazaStoc;
    m->ElibereazaStoc = [&](int64_t s, int64_t ser, double c, int64_t linie)
    {
        // Quantities are stored as whole thousandths, so that the lists can be compared exactly:
        // 1.5 becomes 1500.
        eliberate.push_back({s, int64_t(c * 1000 + 0.5)});
        elibereaza(s, ser, c, linie);
    };
    TDataSet *lt = m->LivrTot, *l1 = m->Livr1;
    ASSERT_TRUE(lt->Active());
    ASSERT_TRUE(l1->Active());
    lt->Append();
    lt->Fields(0)->SetAsInteger(-5);
    lt->Post();
    lt->Append();
    lt->Fields(0)->SetAsInteger(-6);
    lt->Post();
    struct Lot
    {
        int cod, livrtot, stoc;
        double cant;
    };
    // Negative codes serve as local keys for rows not saved yet. Batches -51 and -52 belong to
    // delivery -5, batch -61 to delivery -6.
    for (const Lot &b : {Lot{-51, -5, 901, 2}, Lot{-52, -5, 902, 1.5}, Lot{-61, -6, 903, 4}})
    {
        l1->Append();
        l1->FieldByName("CodLivr1")->SetAsInteger(b.cod);
        l1->FieldByName("CodLivrTot")->SetAsInteger(b.livrtot);
        l1->FieldByName("CodNirStoc")->SetAsInteger(b.stoc);
        l1->FieldByName("Cant")->SetAsFloat(b.cant);
        l1->Post();
        // A lock for the same stock and quantity is written beside each batch, for user 1, the
        // fixture's user. The release is judged by these rows.
        conn->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (" + IntToStr(b.stoc) +
                      ", 0, " + QString::number(b.cant) + ", 1)");
    }
    // The delivery appended last, -6, would otherwise be the current one and be deleted in place
    // of -5.
    ASSERT_TRUE(lt->Locate(lt->Fields(0)->FieldName(), Variant(-5LL)));
    lt->Delete();
    // The batches are released from the last to the first: 902 with 1.5, then 901 with 2.
    EXPECT_EQ(eliberate, (std::vector<std::pair<int64_t, int64_t>>{{902, 1500}, {901, 2000}}));
    EXPECT_TRUE(l1->Filtered()) << "the batches stay filtered on the deleted delivery";
    EXPECT_TRUE(l1->IsEmpty());
    // The filter would hide the batch of delivery -6, so it is lifted before counting.
    l1->SetFiltered(false);
    EXPECT_EQ(l1->RecordCount(), 1) << "the other delivery's batch stays";
    TQlvDBSQLTable q(nullptr);
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // Another session sees committed rows only. Finding just 903 means the locks were given back
    // at once, while the order is still in edit and before it is cancelled.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(codnirstoc::text, ',' ORDER BY codnirstoc) FROM stoclock "
                           "WHERE codnirstoc BETWEEN 901 AND 903"),
              "903");
    t->NetCancel();
}

// The starting number and its book live in settings of the server session, so they would outlast
// the order. Cancelling has to put both back to 0, or the next order on the connection would begin
// from 17 in book 3.
TEST_F(Orders, CancellingAnOrderResetsTheServersStartingNumber)
{
    Noua(8);
    conn->ExecSQL("SELECT pkg_comanda_setnrdoc_i(17, 3)");
    ASSERT_EQ(Val("SELECT current_setting('PKG_COMANDA.NRDOC_I')"), "17");
    m->ComandTable->NetCancel();
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.NRDOC_I') || '/' || current_setting('PKG_COMANDA.CARNET_I')"),
              "0/0");
}

// Mask and display format of the date field follow the family each time the table is opened. The
// cases go from 94 to 18 and 92, so a time mask left over from the rental would be noticed.
TEST_F(Orders, ARentalsDateTakesATimeAndNoOtherFamilysDoes)
{
    struct Caz
    {
        int32_t familie;
        const char *masca, *format;
    };
    for (const Caz &c : {Caz{94, "99.99.9999_99:99", "dd.mm.yyyy hh:nn"}, Caz{18, "99.99.9999", ""},
                         Caz{92, "99.99.9999", ""}})
    {
        TDataSet *t = Noua(c.familie);
        EXPECT_EQ(t->Fields(8)->EditMask(), c.masca) << c.familie;
        EXPECT_EQ(t->Fields(8)->DisplayFormat(), c.format) << c.familie;
        m->ComandTable->NetCancel();
    }
    // the rental's new date is the current date and time
    TDataSet *t = Noua(94);
    // The rental takes the clock hook, 16 March 10:30, with its time. An ordinary client order
    // takes the program's date, 15 March.
    EXPECT_DOUBLE_EQ(double(t->Fields(8)->AsDateTime()), double(EncodeDateTime(2024, 3, 16, 10, 30, 0, 0)));
    m->ComandTable->NetCancel();
}

// Checks the same mapping as the TipCarnet test, this time through the module: the three flags
// choose the disposition and opening the table binds the book.
TEST_F(Orders, OpeningAFamilyBindsTheNumberBookOfItsTemplate)
{
    struct Caz
    {
        int32_t familie;
        bool livrare, productie, incarcare;
        int32_t tip, index;
    };
    for (const Caz &c : {Caz{18, true, false, false, 103, 1}, Caz{18, false, true, false, 18, 2},
                         Caz{18, false, false, true, 107, 4}, Caz{65, false, false, false, 18, 0},
                         Caz{66, false, false, false, 8, 0}, Caz{88, false, false, false, 44, 0}})
    {
        // All three flags are written on each pass, before the order is opened, so none remains
        // from the previous case.
        m->isDispozitieLivrare = c.livrare;
        m->isDispozitieProductie = c.productie;
        m->isDispozitieIncarcare = c.incarcare;
        Noua(c.familie);
        ASSERT_NE(m->CarnetComenzi(), nullptr);
        EXPECT_EQ(m->CarnetTip(), c.tip) << c.familie;
        EXPECT_EQ(m->CarnetComenzi()->IndexMacheta, c.index) << c.familie;
        m->ComandTable->NetCancel();
    }
}

// Builds two lines, two level-3 rows and three rows each at level 4 and in the production table,
// then deletes one level-3 row. What hangs on -31 must go and what hangs on -32 must stay.
TEST_F(Orders, DeletingACarServiceLevelThreeRowTakesItsProductionRowsLevelFourRowsAndLine)
{
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (900201, 92)");
    list->Reload();
    m->SetTag(92);
    TQlvDBMasterTable *t = m->ComandTable;
    t->Open();
    ASSERT_TRUE(list->Go(900201));
    t->NetEdit();
    TDataSet *l = m->Comand1, *c3 = m->Comand3, *c4 = m->Comand4, *pm = m->CmdProdMat;
    for (int cod : {-1, -2})
    {
        l->Append();
        l->Fields(0)->SetAsInteger(cod);
        l->Fields(3)->SetAsInteger(1);
        l->Post();
    }
    c3->Append();
    c3->Fields(0)->SetAsInteger(-31);
    // Field 14 holds the key of the order line the level-3 row belongs to. Row -31 points to line
    // -1 and row -32 to line -2, which is how the delete finds the line to remove.
    c3->Fields(14)->SetAsInteger(-1);
    c3->Post();
    c3->Append();
    c3->Fields(0)->SetAsInteger(-32);
    c3->Fields(14)->SetAsInteger(-2);
    c3->Post();
    // -31 comes twice and -32 once, so the delete must take more than one child, and one row must
    // be left in each table.
    for (int cod3 : {-31, -31, -32})
    {
        c4->Append();
        c4->FieldByName("CODCOMANDA3")->SetAsInteger(cod3);
        c4->Post();
        pm->Append();
        // The growing record count is part of the key, so the two rows under -31 get different
        // keys.
        pm->FieldByName("CODCMDPRODMAT")->SetAsInteger(cod3 * 10 - pm->RecordCount());
        pm->FieldByName("CODCOMANDA3")->SetAsInteger(cod3);
        pm->Post();
    }
    // After the appends the current row is -32, so the right one has to be found first.
    ASSERT_TRUE(c3->Locate(c3->Fields(0)->FieldName(), Variant(-31LL)));
    c3->Delete();
    EXPECT_EQ(c4->RecordCount(), 1);
    EXPECT_EQ(pm->RecordCount(), 1);
    EXPECT_FALSE(c4->Filtered()) << "the filters go once the rows are gone";
    EXPECT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->Fields(0)->AsInteger(), -2) << "the line of the deleted row goes, the other stays";
    t->NetCancel();
}

// Covers the free lookup functions on links and lines, then the two questions the module answers
// about the order in edit: whether documents were made from it, and whether it came from a
// requirement.
TEST_F(Orders, LinksLeadBackToTheSmallestOriginatingLineAndAMissingLineHasNoNode)
{
    // 700030 was made from 700020, made from 700010
    conn->ExecSQL("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (1, 700030, 700020), "
                  "(2, 700020, 700010)");
    // The walk goes through both links, 700030 to 700020 to 700010. Stopping after the first would
    // give 700020.
    EXPECT_EQ(GetLinieComandaClient(700030), 700010);
    EXPECT_EQ(GetLinieComandaClient(700020), 700010);
    EXPECT_EQ(GetLinieComandaClient(700099), 700099) << "a line without links is its own origin";

    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (900301, 18)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codanalizanod) VALUES (900311, 900301, 42), "
                  "(900312, 900301, NULL)");
    // A null node and a line that does not exist both give 0, so a caller can't tell the two apart
    // by the result.
    EXPECT_EQ(GetCodAnalizaNod(900311), 42);
    EXPECT_EQ(GetCodAnalizaNod(900312), 0);
    EXPECT_EQ(GetCodAnalizaNod(999999), 0) << "a line that does not exist";

    // outputs made from the order, and a user who may settle lines anyway
    list->Reload();
    m->SetTag(18);
    m->ComandTable->Open();
    ASSERT_TRUE(list->Go(900301));
    m->ComandTable->NetEdit();
    // The fixture's hook grants CCSTINSE, and with that right ExistaDescarcariDinComanda answers
    // false whatever the links say. All rights are refused here so that the links decide.
    m->Drept = [](const String &) { return false; };
    EXPECT_FALSE(m->ExistaDescarcariDinComanda());
    EXPECT_FALSE(m->ComandaDinNecesar());
    conn->ExecSQL("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (3, 800001, 900312)");
    conn->ExecSQL("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (1, 5, 900301)");
    EXPECT_TRUE(m->ExistaDescarcariDinComanda());
    m->Drept = [](const String &c) { return c == "CCSTINSE"; };
    EXPECT_FALSE(m->ExistaDescarcariDinComanda()) << "CCSTINSE";
    // CCSTINSE is still granted, yet the answer stays true: the right affects the question about
    // outputs, not this one.
    EXPECT_TRUE(m->ComandaDinNecesar());
    m->ComandTable->NetCancel();
}

// Sets up settling documents in three families of tables, all against the same line, with a
// different quantity in each. The result therefore shows which table the order type was settled
// from.
TEST_F(Orders, SettledQuantityCountsOnlyOperatedDocumentsOfTheFamilyThatSettlesTheType)
{
    const int64_t l = 900411;
    conn->ExecSQL("INSERT INTO iesiri (codies, operat, anulat) VALUES (910001, 1, 0), (910002, 0, 0), (910003, 1, 1)");
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies) VALUES (910011, 910001), (910012, 910002), (910013, 910003)");
    // Two links of the operated output count, 2 + 0.5 = 2.5. The 5 belongs to a document not
    // operated and the 7 to a cancelled one, so neither is added.
    conn->ExecSQL("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (910021, 910011, 900411, 2), "
                  "(910022, 910012, 900411, 5), (910023, 910013, 900411, 7), (910024, 910011, 900411, 0.5)");
    conn->ExecSQL("INSERT INTO intrari (codintr, tipdoc, operat, anulat) VALUES (920001, 1, 1, 0)");
    conn->ExecSQL("INSERT INTO intrari1 (codintr1, codintr) VALUES (920011, 920001)");
    conn->ExecSQL("INSERT INTO intrlink (codintrlink, codintr1, codliniecomanda, cant) VALUES (920021, 920011, 900411, 3)");
    conn->ExecSQL("INSERT INTO transf (codtransf, tipdoc, operat, anulat) VALUES (930001, 3, 1, 0)");
    conn->ExecSQL("INSERT INTO transf1 (codtransf1, codtransf) VALUES (930011, 930001)");
    conn->ExecSQL("INSERT INTO transflink (codtransflink, codtransf1, codliniecomanda, cant) VALUES (930021, 930011, "
                  "900411, 4)");
    struct Caz
    {
        int32_t familie;
        int64_t linie;
        double cant;
    };
    // Types 18 and 92 are settled by outputs, 8 by inputs and 43 by transfers. Type 66 is settled
    // by none of them, and a negative key, that of a line not saved yet, gives 0.
    for (const Caz &c : {Caz{18, l, 2.5}, Caz{92, l, 2.5}, Caz{8, l, 3}, Caz{43, l, 4}, Caz{18, -l, 0}, Caz{66, l, 0}})
    {
        m->SetTag(c.familie);
        EXPECT_NEAR(m->CantitateStinsa(c.linie), c.cant, 1e-9) << c.familie << " " << c.linie;
    }
    // passed on to subunit orders: only operated type 44 orders count
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat) VALUES (940001, 44, 1, 0), "
                  "(940002, 43, 1, 0)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (940011, 940001), (940012, 940002)");
    // The 6 comes from an order of type 44 and the 9 from one of type 43, so only the 6 counts.
    // For the supplier family the result is 0 although the same links exist.
    conn->ExecSQL("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (940021, 940011, 900411, "
                  "6), (940022, 940012, 900411, 9)");
    m->SetTag(18);
    EXPECT_NEAR(m->CantitateStinsaPeSub(l), 6, 1e-9);
    m->SetTag(8);
    EXPECT_NEAR(m->CantitateStinsaPeSub(l), 0, 1e-9);
}

namespace
{
// An order of the family in edit, with lines of (article, price before discount, accepted quantity, VAT, coefficient,
// guarantee, group).
struct LinieTest
{
    int64_t articol;
    double pret, cant, tva, coef, garantie;
    const char *grupa;
};
} // namespace

// Enters the same two lines under different partners, constants and families, and checks the value
// GetValoareComanda gives the order.
TEST_F(Orders, CreditValueCountsReverseChargeArticlesOfRoPartnersWithoutVatAndAZeroCoefficientAsOne)
{
    conn->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (5, 'Ro'), (6, 'Alt') ON CONFLICT DO NOTHING");
    // The tax code is written in lower case with spaces around it, so it is recognised as RO only
    // if trimmed and compared without regard to case.
    conn->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal) VALUES "
                  "(8801, 5, ' ro123 ', 8801), (8802, 6, '123', 8802)");
    conn->ExecSQL("UPDATE nartobj SET codd394 = NULL");
    // Article 1 carries a code that marks it; article 2 holds just spaces, which must count as
    // unmarked. The CASE has no ELSE, so the other articles get null.
    conn->ExecSQL("UPDATE nartobj SET codd394 = CASE codobiect WHEN 1 THEN '31' WHEN 2 THEN '  ' END");
    struct Caz
    {
        const char *ce;
        int32_t familie, limita, cereale;
        int64_t codfiscal;
        double valoare;
    };
    // line 1: 10 x 2, VAT 19, coefficient 0 (counts 1), reverse-charge article; line 2: 5 x 1 x 0.5, VAT 19
    const double cuTva = 10 * 2 * 1.19 + 5 * 0.5 * 1.19, faraTva = 10 * 2 + 5 * 0.5 * 1.19;
    // With VAT on both lines the value is 23.8 + 2.975 = 26.775. When the first line goes without
    // VAT it is 20 + 2.975 = 22.975. The first line's coefficient is 0; multiplying by it would
    // lose the line entirely, so it counts as 1.
    const Caz cazuri[] = {
        {"RO partner: the reverse-charge line without VAT", 18, 1, 1, 8801, faraTva},
        {"another partner: every line with VAT", 18, 1, 1, 8802, cuTva},
        {"without the grain module no partner is looked at", 18, 1, 0, 8801, cuTva},
        {"the credit check does not count orders", 18, 0, 1, 8801, 0},
        {"a supplier order has no credit value", 8, 1, 1, 8801, 0},
    };
    for (const Caz &c : cazuri)
    {
        constante["ModulCereale"] = c.cereale;
        m->LimitaCredCMD2 = c.limita;
        TDataSet *t = Noua(c.familie);
        t->Fields(22)->SetAsLargeInt(c.codfiscal);
        for (const LinieTest &l : {LinieTest{1, 10, 2, 19, 0, 0, ""}, LinieTest{2, 5, 1, 19, 0.5, 0, ""}})
        {
            // The loop calls no Post. The expected value holds both lines, so the first has to be
            // stored by the second Append and the second by GetValoareComanda itself.
            m->Comand1->Append();
            m->Comand1->Fields(3)->SetAsLargeInt(l.articol);
            m->Comand1->Fields(16)->SetAsFloat(l.pret);
            m->Comand1->Fields(7)->SetAsFloat(l.cant);
            m->Comand1->Fields(68)->SetAsFloat(l.tva);
            m->Comand1->Fields(17)->SetAsFloat(l.coef);
        }
        // the second line is still being edited: it is posted first
        EXPECT_NEAR(m->GetValoareComanda(), c.valoare, 1e-9) << c.ce;
        EXPECT_EQ(m->Comand1->State(), dsBrowse) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The guarantee is a sum over the order's lines, picked by their group, and is written to the
// reservation record. The constants RAC_SCDW and RAC_CASCO name the groups; here they are 5 and 7,
// or both 0 for none.
TEST_F(Orders, RentalGuaranteeSumsTheDamageGroupsOrAllLinesAndDoublesWithACascoLine)
{
    struct Caz
    {
        const char *ce;
        int64_t scdw, casco;
        std::vector<LinieTest> linii;
        double garantie;
    };
    // With groups 5 and 7: lines of 100 in group 7 and 50 in group 3, with none in group 5, are
    // all summed and doubled, 150 x 2 = 300. Once a line of 10 in group 5 is there, group 3 drops
    // out: (10 + 100) x 2 = 220. Without a group 7 line nothing is doubled and 10 remains.
    const Caz cazuri[] = {
        {"no groups set: every line", 0, 0, {{1, 0, 0, 0, 0, 100, "7"}, {1, 0, 0, 0, 0, 50, "3"}}, 150},
        {"casco lines only: every line, doubled", 5, 7, {{1, 0, 0, 0, 0, 100, "7"}, {1, 0, 0, 0, 0, 50, "3"}}, 300},
        {"a damage-waiver line: its and the casco lines, doubled",
         5,
         7,
         {{1, 0, 0, 0, 0, 10, "5"}, {1, 0, 0, 0, 0, 100, "7"}, {1, 0, 0, 0, 0, 50, "3"}},
         220},
        {"a damage-waiver line without casco: its group only",
         5,
         7,
         {{1, 0, 0, 0, 0, 10, "5"}, {1, 0, 0, 0, 0, 50, "3"}},
         10},
    };
    for (const Caz &c : cazuri)
    {
        constante["RAC_SCDW"] = c.scdw;
        constante["RAC_CASCO"] = c.casco;
        Noua(94);
        for (const LinieTest &l : c.linii)
        {
            m->Comand1->Append();
            m->Comand1->Fields(3)->SetAsLargeInt(l.articol);
            m->Comand1->Fields(28)->SetAsFloat(l.garantie);
            m->Comand1->Fields(85)->SetAsString(l.grupa);
            m->Comand1->Post();
        }
        m->CalcGarantieRezervare();
        EXPECT_NEAR(m->RAC_REZ->Fields(11)->AsFloat(), c.garantie, 1e-9) << c.ce;
        // deleting a line recomputes it
        m->Comand1->Last();
        // The amount is read before the delete, since afterwards another line is current.
        const double ultima = m->Comand1->Fields(28)->AsFloat();
        m->Comand1->Delete();
        // Plain subtraction holds only without groups, for example 150 - 50 = 100. With groups
        // set, the deleted line may not have been counted at all, as with the 50 in the case of
        // 220.
        if (c.scdw + c.casco == 0)
        {
            EXPECT_NEAR(m->RAC_REZ->Fields(11)->AsFloat(), c.garantie - ultima, 1e-9) << c.ce;
        }
        m->ComandTable->NetCancel();
    }
}

// Puts lines into the launch tables and the weekly programme, then asks under different families.
// TestLansari answers true when it finds nothing that binds the order.
TEST_F(Orders, LaunchesCountTheLaunchTableOfTheFamilyAndTheWeeklyProgrammeOnlyForSupplierAndInternalOrders)
{
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (901801, 18), (901802, 18), (900801, 8), "
                  "(905301, 53)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (9018011, 901801), (9018021, 901802), "
                  "(9008011, 900801), (9053011, 905301)");
    // The weekly programme holds a line of client order 901801 and one of supplier order 900801.
    // Each of the next two tables holds one line of another order, so each answer can be traced to
    // a single table.
    conn->ExecSQL("INSERT INTO lansz1 (codlansz1, codcmd1_joi) VALUES (1, 9018011), (2, 9008011)");
    conn->ExecSQL("INSERT INTO lansare (codlansare, codcmd1) VALUES (1, 9018021)");
    conn->ExecSQL("INSERT INTO lansare0 (codlansare0) VALUES (1)");
    conn->ExecSQL("INSERT INTO lansare1 (codlansare1, codlansare0, codcmd1) VALUES (1, 1, 9053011)");
    list->Reload();
    struct Caz
    {
        int32_t familie;
        int64_t comanda;
        bool libera;
    };
    // The tag decides, not the type stored with the order. Order 901801 is free under 18 but bound
    // under 8, which looks at the weekly programme; 901802 is bound under 18 but free under 92.
    for (const Caz &c : {Caz{18, 901801, true}, Caz{18, 901802, false}, Caz{8, 900801, false}, Caz{53, 905301, false},
                         Caz{8, 901801, false}, Caz{92, 901802, true}})
    {
        m->SetTag(c.familie);
        ASSERT_TRUE(list->Go(c.comanda));
        EXPECT_EQ(m->TestLansari(), c.libera) << c.familie << " " << c.comanda;
    }
    // the order being edited is planned
    m->SetTag(8);
    ASSERT_TRUE(list->Go(900801));
    m->ComandTable->Open();
    m->ComandTable->NetEdit();
    // The supplier order is found through its line in the weekly programme. Order 905301 below
    // appears only in a launch table, which this question doesn't look at.
    EXPECT_TRUE(m->ExistaPlanificari());
    m->ComandTable->NetCancel();
    // The table is closed before the list moves, so the next Open loads the newly chosen order.
    m->ComandTable->Close();
    ASSERT_TRUE(list->Go(905301));
    m->ComandTable->Open();
    m->ComandTable->NetEdit();
    EXPECT_FALSE(m->ExistaPlanificari()) << "launched, not planned";
    m->ComandTable->NetCancel();
}

// Calls CheckModifLansat for a line of 10 with three new quantities. It must never leave less than
// what the materials used require, and it must carry the accepted change over to the structure
// rows.
TEST_F(Orders, ALaunchedLineKeepsWhatWasProducedAndItsStructureFollowsTheNewQuantity)
{
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (905302, 53)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, cantacceptat, restacceptat, consum) VALUES "
                  "(9053021, 905302, 10, 10, 1)");
    // a material used up, the product half made
    conn->ExecSQL("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, ccant, rest) VALUES "
                  "(1, 9053021, 1, 1, 4, 8, 0), (2, 9053021, 2, 0, 10, 10, 6)");
    list->Reload();
    struct Caz
    {
        const char *ce;
        int64_t iesProd;
        double nou, acceptat, cantMat, ccantMat, restMat, cantProd, restProd;
        bool semnal;
    };
    // Planned amounts scale by new over old quantity, and what is left is the new plan less what
    // was used or made. For 5 instead of 10, the material becomes 2 with 2 - 4 = -2 left and the
    // product 5 with 5 - 4 = 1. For 20, they become 8 with 4 left and 20 with 16 left.
    const Caz cazuri[] = {
        {"a used-up material binds the whole quantity: raised back, beep", 1, 6, 10, 4, 8, 0, 10, 6, true},
        {"without the link the lower quantity stands and the structure halves", 0, 5, 10, 2, 4, -2, 5, 1, false},
        {"a higher quantity rescales without a beep", 1, 20, 10, 8, 16, 4, 20, 16, false},
    };
    for (const Caz &c : cazuri)
    {
        constante["LegaturaCmdIesProd"] = c.iesProd;
        m->SetTag(53);
        TQlvDBMasterTable *t = m->ComandTable;
        if (t->Active())
            t->Close();
        t->Open();
        ASSERT_TRUE(list->Go(905302));
        t->NetEdit();
        bool semnal = false;
        m->Semnal = [&semnal] { semnal = true; };
        bool garda = false;
        // The module gets the address of a local flag and must have it lowered again when the call
        // returns. The pointer is cleared right after the call, because the flag ends with this
        // pass of the loop.
        m->ReentryGuard = &garda;
        ASSERT_TRUE(m->Comand1->Locate("CodComanda1", Variant(9053021LL)));
        // The new quantity is passed in but never written to field 7 by the test. That is why 10
        // is expected there in all three cases, and in the first it is also the value the quantity
        // is raised back to.
        m->CheckModifLansat(10, 1, c.nou);
        m->ReentryGuard = nullptr;
        EXPECT_EQ(semnal, c.semnal) << c.ce;
        EXPECT_FALSE(garda) << c.ce;
        EXPECT_NEAR(m->Comand1->Fields(7)->AsFloat(), c.acceptat, 1e-9) << c.ce;
        TDataSet *s = m->CmdProdMat;
        ASSERT_TRUE(s->Locate("CodCmdProdMat", Variant(1LL)));
        EXPECT_NEAR(s->FieldByName("Cant")->AsFloat(), c.cantMat, 1e-9) << c.ce;
        EXPECT_NEAR(s->FieldByName("CCant")->AsFloat(), c.ccantMat, 1e-9) << c.ce;
        EXPECT_NEAR(s->FieldByName("Rest")->AsFloat(), c.restMat, 1e-9) << c.ce;
        ASSERT_TRUE(s->Locate("CodCmdProdMat", Variant(2LL)));
        EXPECT_NEAR(s->FieldByName("Cant")->AsFloat(), c.cantProd, 1e-9) << c.ce;
        EXPECT_NEAR(s->FieldByName("Rest")->AsFloat(), c.restProd, 1e-9) << c.ce;
        // Cancelling drops the rescaled structure, so the next case starts again from the stored
        // 10, 4 and 6.
        t->NetCancel();
    }
}

// GenerateNextLot is driven by GenerareLot. With 1 it numbers within the unit, day and shift and
// keeps a batch already given; with 2 it numbers over all orders and draws a new batch on each
// call.
TEST_F(Orders, ProductionBatchKeptOrDrawnAsTheConstantSaysOnTheHeadersShiftAndBatchColumns)
{
    // Only 905310 shares unit 3, 15 March and shift 1 with the new order. The others differ in
    // shift, unit or day and hold higher batches, so a condition left out would give 10, 12 or 13
    // instead of 5. The time 08:00 shows that the day is compared without it.
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, codgest, datadoc, schimb, lot) VALUES "
                  "(905310, 53, 3, '2024-03-15 08:00', 1, 4), (905311, 53, 3, '2024-03-15', 2, 9), "
                  "(905312, 53, 4, '2024-03-15', 1, 11), (905313, 53, 3, '2024-03-14', 1, 12)");
    TDataSet *t = Noua(53);
    // The fields are used by position below, so their names are checked first. A column moved in
    // the table would show up here and not as a wrong batch.
    EXPECT_EQ(t->Fields(44)->FieldName().toUpper(), "SCHIMB");
    EXPECT_EQ(t->Fields(50)->FieldName().toUpper(), "LOT");
    EXPECT_EQ(m->Comand1->Fields(8)->FieldName().toUpper(), "RESTACCEPTAT");
    EXPECT_TRUE(t->Fields(50)->IsNull()) << "no batch without the constant";
    t->Fields(25)->SetAsInteger(3);
    t->Fields(8)->SetAsDateTime(EncodeDate(2024, 3, 15));
    t->Fields(44)->SetAsInteger(1);
    constante["GenerareLot"] = 1;
    GenerateNextLot(t);
    EXPECT_EQ(t->Fields(50)->AsInteger(), 5) << "the next of the unit's orders of that day and shift";
    GenerateNextLot(t);
    EXPECT_EQ(t->Fields(50)->AsInteger(), 5) << "an order with a batch keeps it";
    // Batch and shift are both emptied, so the null that follows is due to the shift and not to a
    // batch being kept.
    t->Fields(50)->Clear();
    t->Fields(44)->Clear();
    GenerateNextLot(t);
    EXPECT_TRUE(t->Fields(50)->IsNull()) << "no shift, no batch";
    constante["GenerareLot"] = 2;
    GenerateNextLot(t);
    // One above the highest stored batch, 12, with no shift needed. After 905310 is raised to 20
    // the next call gives 21, although the field already held 13.
    EXPECT_EQ(t->Fields(50)->AsInteger(), 13);
    conn->ExecSQL("UPDATE comanda SET lot = 20 WHERE codcomanda = 905310");
    GenerateNextLot(t);
    EXPECT_EQ(t->Fields(50)->AsInteger(), 21) << "a new batch on every call";
    m->ComandTable->NetCancel();
}

// A hand-over is allowed while the materials consumed cover all pieces received so far plus the
// new ones. The line plans 20 of material for 10 pieces, so each piece needs 2.
TEST_F(Orders, HandOverIsCoveredOnlyForAProductOfTheLineWhoseMaterialsWereConsumed)
{
    // product 1 (10 planned) needs 20 of material 2; 5 received already on another input, 12 consumed
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (905320, 53, 77, '2024-03-02')");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, consum) VALUES (9053201, 905320, 1)");
    conn->ExecSQL("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES "
                  "(11, 9053201, 1, 0, 10, 5), (12, 9053201, 2, 1, 20, 8)");
    conn->ExecSQL("INSERT INTO intrari (codintr, tipdoc, operat, anulat) VALUES (925001, 1, 1, 0), (925002, 1, 1, 1)");
    // The cancelled input with 50 pieces, like the cancelled output with 100 below, must be
    // ignored; counting either would turn the answers around.
    conn->ExecSQL("INSERT INTO intrari1 (codintr1, codintr, codcmdint1, codobiect, cant) VALUES "
                  "(9250011, 925001, 9053201, 1, 5), (9250021, 925002, 9053201, 1, 50)");
    conn->ExecSQL("INSERT INTO iesiri (codies, operat, anulat) VALUES (925101, 1, 0), (925102, 1, 1)");
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies) VALUES (9251011, 925101), (9251021, 925102)");
    conn->ExecSQL("INSERT INTO iesprodlink (codiesprodlink, codies1, codcmdprodmat, cant) VALUES "
                  "(1, 9251011, 12, 12), (2, 9251021, 12, 100)");
    // 5 received + 1 new = 6 pieces, which need 12, exactly what was consumed, so equality still
    // passes. With 1.5 new the need is 13 and the answer is no.
    EXPECT_TRUE(CheckConsConfPredari(1, 9053201, 0, 1)) << "6 handed over need 12";
    EXPECT_FALSE(CheckConsConfPredari(1, 9053201, 0, 1.5)) << "6.5 need 13";
    // The third argument names the input line being saved, whose stored 5 are left out. The 6
    // handed over then stand alone and need 12.
    EXPECT_TRUE(CheckConsConfPredari(1, 9053201, 9250011, 6)) << "the input being saved is not counted twice";
    EXPECT_FALSE(CheckConsConfPredari(2, 9053201, 0, 0)) << "a material is not a product of the line";
    EXPECT_NEAR(GetRestDePredat(905320), 5, 1e-9);
    EXPECT_NEAR(GetCantProdCmd(9053201), 10, 1e-9);
    EXPECT_EQ(GetCodCmdProdMatByMat(9053201, 2), 12);
    // An article not in the line's structure gives 0 in place of a key.
    EXPECT_EQ(GetCodCmdProdMatByMat(9053201, 3), 0);
    EXPECT_FALSE(CmdIntLibera(905320)) << "an input uses its line";
    TQlvDBSQLTable q(nullptr);
    // The line has two structure rows, and the call brings back one, the material row 12. The
    // order is shown as number and date joined by a slash.
    PreiaStructuraComandaInterna(905320, &q, true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("codcmdprodmat")->AsInteger(), 12);
    EXPECT_EQ(q.FieldByName("comanda")->AsString(), "77/02.03.2024");
    String gest, formatie, schimb, lot, cmd, nr;
    EXPECT_TRUE(GetRivuVidLot(12, gest, formatie, schimb, lot, cmd, nr));
    EXPECT_EQ(nr, "77");
    // An unknown structure row is reported by the return value, so callers must test it before
    // they use the texts.
    EXPECT_FALSE(GetRivuVidLot(99, gest, formatie, schimb, lot, cmd, nr));
}

// First checks that a line's key and an order's key both open the same order. Then runs the two
// colour dialogs, one that succeeds and one that throws halfway, and looks at the file and at the
// SkipColors switch after each.
TEST_F(Orders, ALinesCodeOpensItsOrderAndTheColourDialogsWriteTheirKeysAndRestoreTheSwitch)
{
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc) VALUES (905330, 8)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (9053301, 905330)");
    std::vector<std::pair<int64_t, int32_t>> deschise;
    // The registered handler refers to a local list, so it is taken out of the registry again as
    // soon as both calls are made.
    InregistreazaEditForm(8, [&](const TDeschideEditFormArgs &a) { deschise.push_back({a.CodDoc, a.TipDoc}); });
    m->ShowRecord(9053301, "CodComanda1");
    m->ShowRecord(905330, "CodComanda");
    StergeRandEditForm(8);
    EXPECT_EQ(deschise, (std::vector<std::pair<int64_t, int32_t>>{{905330, 8}, {905330, 8}}));

    const String ini = ProgramFolder() + "Defaults.Ini";
    DeleteFile(ini);
    // The colours are globals that outlive the test, so their values are kept here and put back at
    // the end. They also serve as the base for the expected c + 1.
    const int32_t vechi[] = {clCmdNefact, clCmdPartial, clCmdFact, clCmdAnulat};
    // The switch is raised beforehand. If it started off, a dialog that forgot to restore it would
    // go unnoticed.
    SkipColors = true;
    std::vector<String> titluri;
    m->AlegeCuloare = [&titluri](int32_t c, const String &t)
    {
        EXPECT_FALSE(SkipColors) << "colours are picked with the switch off";
        titluri.push_back(t);
        return c + 1;
    };
    m->CuloriView(nullptr);
    EXPECT_TRUE(SkipColors);
    EXPECT_EQ(titluri, (std::vector<String>{"Comenzi nefacturate", "Comenzi facturate partial", "Comenzi facturate",
                                            "Comenzi anulate/inchise"}));
    EXPECT_EQ(ReadIntWithDefault("CMDColors", "Nefact", 0, "Defaults.Ini"), vechi[0] + 1);
    EXPECT_EQ(ReadIntWithDefault("CMDColors", "Anulat", 0, "Defaults.Ini"), vechi[3] + 1);
    // The default -1 stands for a key that isn't in the file. CuloriView must write just the keys
    // of its own group.
    EXPECT_EQ(ReadIntWithDefault("CMDColors", "Nepred", -1, "Defaults.Ini"), -1) << "the production keys untouched";
    // a failing dialog: the switch comes back, nothing half-written
    m->AlegeCuloare = [](int32_t, const String &t) -> int32_t
    {
        if (t == "Comenzi predate partial")
            throw Exception("dialog");
        return 1;
    };
    // The exception must reach the caller. The pick that threw leaves no production key behind, so
    // Nepred still reads as absent.
    EXPECT_THROW(m->CuloriViewProd(nullptr), Exception);
    EXPECT_TRUE(SkipColors);
    EXPECT_EQ(ReadIntWithDefault("CMDColors", "Nepred", -1, "Defaults.Ini"), -1);
    DeleteFile(ini);
    clCmdNefact = vechi[0], clCmdPartial = vechi[1], clCmdFact = vechi[2], clCmdAnulat = vechi[3];
    SkipColors = false;
}

// With CereDateComandC1 at 3 the description holds the mandatory field alone, one row; with 1 it
// holds both. The constant is read in CitesteStructuri, so that is called again for each value.
TEST_F(Orders, MandatoryLineFieldsOnlyAreDescribedWhenTheConstantAsksForThem)
{
    conn->ExecSQL("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (1811, 'ComandC1')");
    conn->ExecSQL("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, indexlocal, tip, marime, "
                  "obligatoriu) VALUES (18111, 1811, 'Obl', 'Obl', 1, 'A', 20, 1), (18112, 1811, 'Liber', 'Liber', 2, "
                  "'A', 20, 0)");
    for (int64_t cere : {3, 1})
    {
        constante["CereDateComandC1"] = cere;
        m->CitesteStructuri();
        ASSERT_TRUE(m->InfoComandC1);
        EXPECT_EQ(m->InfoComandC1->RecordCount(), cere == 3 ? 1 : 2) << cere;
        EXPECT_EQ(m->InfoComandC->RecordCount(), 0) << "the header table has no fields";
    }
}

// Builds an order with each further level, using negative keys for the links, and saves it. It
// then checks that the stored rows still point to one another, that another session loads them
// linked, and what a later removal takes with it.
TEST_F(Orders, FurtherLevelsPlannedDeliveriesAndTheirBatchesAreSavedUnderTheirOwnersAndReadBack)
{
    TDataSet *t = Noua(92);
    // the write-back is what is shown here; the save validation has its own tests
    m->ComandTable->OnValidatePost = nullptr;
    t->Fields(6)->SetAsInteger(9201);
    TDataSet *l = m->Comand1, *c2 = m->Comand2, *c3 = m->Comand3, *c4 = m->Comand4, *lt = m->LivrTot, *l1 = m->Livr1;
    l->Append();
    // Rows are tied by local negative keys until the save. Children name their owners by these
    // keys, so they are set by hand before the children are added.
    l->Fields(0)->SetAsInteger(-1);
    l->Fields(3)->SetAsInteger(1);
    l->Post();
    c2->Append();
    c2->Fields(0)->SetAsInteger(-2);
    c2->Post();
    EXPECT_EQ(c2->Fields(5)->AsInteger(), 0);
    c3->Append();
    c3->Fields(0)->SetAsInteger(-3);
    // The owner's key is filled in by the append itself, from the row current in Comand2, so that
    // row must be posted and current beforehand.
    EXPECT_EQ(c3->Fields(1)->AsInteger(), -2) << "a level-3 row belongs to the current level-2 row";
    c3->FieldByName("Tarif")->SetAsFloat(12.5);
    c3->FieldByName("CODCOMANDA1")->SetAsInteger(-1);
    c3->Post();
    c4->Append();
    c4->Fields(0)->SetAsInteger(-4);
    c4->FieldByName("CODCOMANDA3")->SetAsInteger(-3);
    c4->FieldByName("VALOARE")->SetAsFloat(7);
    c4->Post();
    m->Livr->Append();
    m->Livr->Fields(0)->SetAsInteger(-7);
    m->Livr->Post();
    lt->Append();
    EXPECT_EQ(lt->Fields(13)->AsString(), "?\r?") << "a planned delivery not yet resolved to a batch";
    lt->Fields(0)->SetAsInteger(-5);
    lt->FieldByName("CODLIVR")->SetAsInteger(-7);
    lt->FieldByName("CODCOMANDA1")->SetAsInteger(-1);
    lt->FieldByName("CANT")->SetAsFloat(3);
    lt->Post();
    l1->Append();
    l1->FieldByName("CodLivr1")->SetAsInteger(-6);
    l1->FieldByName("CodLivrTot")->SetAsInteger(-5);
    l1->FieldByName("CodLivr")->SetAsInteger(-7);
    l1->FieldByName("CodNirStoc")->SetAsInteger(77);
    l1->FieldByName("Cant")->SetAsFloat(3);
    l1->Post();
    m->ComandTable->NetPost();
    const String cod = Val("SELECT codcomanda FROM comanda WHERE tipdoc = 92 AND nrdoc = 9201");
    ASSERT_FALSE(cod.isEmpty());
    // every level points at its saved owner
    EXPECT_EQ(Val("SELECT count(*) FROM comanda1 c1 JOIN livrtot lt ON lt.codcomanda1 = c1.codcomanda1 "
                  "JOIN livr1 b ON b.codlivrtot = lt.codlivrtot JOIN livr d ON d.codlivr = b.codlivr AND d.codlivr = "
                  "lt.codlivr WHERE b.codnirstoc = 77 AND d.codcomanda = c1.codcomanda AND c1.codcomanda = " +
                  cod),
              "1");
    EXPECT_EQ(Val("SELECT count(*) FROM comanda2 c2 JOIN comanda3 c3 ON c3.codcomanda2 = c2.codcomanda2 "
                  "JOIN comanda4 c4 ON c4.codcomanda3 = c3.codcomanda3 JOIN comanda1 c1 ON c1.codcomanda1 = "
                  "c3.codcomanda1 WHERE c3.tarif = 12.5 AND c4.valoare = 7 AND c2.codcomanda = " +
                  cod),
              "1");
    // another session loads them
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    alta->ExecSQL("SELECT pkg_comanda_sp_gotorecord(" + cod + ")");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM tmp_comanda3 t3 JOIN tmp_comanda2 t2 ON t2.codcomanda2 = "
                           "t3.codcomanda2 JOIN tmp_comanda4 t4 ON t4.codcomanda3 = t3.codcomanda3"),
              "1");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM tmp_livr1 b JOIN tmp_livrtot lt ON lt.codlivrtot = b.codlivrtot "
                           "JOIN tmp_comanda1 c1 ON c1.codcomanda1 = lt.codcomanda1"),
              "1");
    // Loading an order also fills a second table with its batches, beside the working one.
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM tmp_livr1_initial"), "1");
    alta->Close();

    // a material batch takes two values of its planned delivery
    Noua(53);
    m->LivrTotMat->Append();
    EXPECT_EQ(m->LivrTotMat->Fields(11)->AsInteger(), 1);
    // The values are the same as the field numbers, 31 and 32, so a swap on the way to fields 51
    // and 52 of the batch would be seen.
    m->LivrTotMat->Fields(31)->SetAsInteger(31);
    m->LivrTotMat->Fields(32)->SetAsInteger(32);
    m->LivrTotMat->Post();
    m->Livr1Mat->Append();
    EXPECT_EQ(m->Livr1Mat->Fields(51)->AsInteger(), 31);
    EXPECT_EQ(m->Livr1Mat->Fields(52)->AsInteger(), 32);
    m->Livr1Mat->Cancel();
    m->ComandTable->NetCancel();
    alta = NewConnection();
    alta->Open();
    alta->ExecSQL("SELECT pkg_comanda_sp_gotorecord(" + cod + ")");
    // a removed level-2 row takes its level-3 and level-4 rows with it on the next save
    alta->ExecSQL("DELETE FROM tmp_comanda2");
    alta->ExecSQL("SELECT * FROM pkg_comanda_sp_postrecords(0, 0)");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM comanda3 c3 WHERE c3.tarif = 12.5"), "0");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM comanda4 WHERE valoare = 7"), "0");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM livr1 WHERE codnirstoc = 77"), "1") << "the deliveries stay";
    // Deleting the whole order, unlike removing a level-2 row, takes the lines and the delivery
    // batches too.
    alta->ExecSQL("SELECT pkg_comanda_sp_deleterecord(" + cod + ")");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM livr1 WHERE codnirstoc = 77"), "0");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM comanda1 WHERE codcomanda = " + cod), "0");
    alta->Close();
}

// A number is held as soon as a new order is opened, before any save, and returned when the order
// is cancelled. Two sessions with unsaved orders from book 6808 show both halves.
TEST_F(Orders, TwoSessionsNumberingFromOneBookGetDifferentNumbersAndACancelledOneIsGivenAgain)
{
    conn->ExecSQL(
        "INSERT INTO tmp_machete (codmacheta, numeext) VALUES (8, 'Comanda furnizor') ON CONFLICT DO NOTHING");
    // The book runs from 1 to 100 and belongs to subunit 2, the one both sessions use. The link to
    // template 8 and the free range 1 to 100 below complete it.
    conn->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                  "VALUES (6808, 'CF', 'Comenzi furnizori', 'CF', 1, 100, 0, 2)");
    conn->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (6808, 6808, 8)");
    conn->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 6808, "
                  "1, 100)");
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    b->VS.g_Subunitate = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    TDataSet *ta = Noua(8);
    EXPECT_EQ(ta->Fields(7)->AsInteger(), 6808);
    const int64_t nrA = ta->Fields(6)->AsLargeInt();
    EXPECT_EQ(nrA, 1);

    // the second session's own module on its connection
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TComandDB>(nullptr, b);
    mb->Constanta = m->Constanta;
    mb->Drept = m->Drept;
    mb->LunaLucru = m->LunaLucru;
    mb->DataCurenta = m->DataCurenta;
    mb->Acum = m->Acum;
    mb->SubunitateDoc = m->SubunitateDoc;
    BrowseList listB(b, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    mb->SetTag(8);
    mb->ComandTable->SetConnection(b);
    mb->ComandTable->SetCurrentView(&listB);
    mb->ComandTable->Open();
    mb->ComandTable->NetAppend();
    const int64_t nrB = mb->ComandTable->Fields(6)->AsLargeInt();
    EXPECT_EQ(nrB, 2) << "the first session's number is held";
    // Number 2 is returned here, before the first session returns 1, so the last order starts with
    // the full range free again.
    mb->ComandTable->NetCancel();
    // The second list lives on the stack and the module is destroyed before it. The view is
    // detached first, as in TearDown.
    mb->ComandTable->SetCurrentView(nullptr);
    mb.reset();

    // the first session gives its number back: the next order takes it again
    Qlv32_MainSQLConnection = conn;
    m->ComandTable->NetCancel();
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.NRDOC_I') || '/' || current_setting('PKG_COMANDA.CARNET_I')"),
              "0/0");
    // The lowest free number is given, so the first number comes back and the series doesn't go on
    // at 2 or 3.
    EXPECT_EQ(Noua(8)->Fields(6)->AsLargeInt(), 1);
    m->ComandTable->NetCancel();
    b->Close();
}

// Opens each family by document type, as the rest of the program does, with a fake window in place
// of the real one. The edit, the lock check and the save happen inside the window's OnShow.
TEST_F(Orders, EachFamilyOpenedByTypeThroughTheRegistryIsLockedEditedSavedAndReadBack)
{
    InregistreazaComenziDoc();
    for (int32_t t : {8, 18, 43, 44, 53, 57, 60, 65, 66, 92, 94, -94})
        EXPECT_TRUE(AreEditForm(t)) << t;
    // The window factory is a global hook. The small guard object below clears it and OnShow on
    // each way out, including a failed check that returns early or an exception.
    FereastraComanda = [](TComponent *o, int32_t) -> TComponent * { return new FakeEditForm(o); };
    struct TRestaurare
    {
        ~TRestaurare()
        {
            FereastraComanda = nullptr;
            FakeEditForm::OnShow = nullptr;
        }
    } restaurare;
    // each order is written just before it is opened: the list has the earlier ones before it
    const std::vector<int32_t> familii{8, 18, 43, 44, 53, 57, 60, 65, 66, 92, 94};
    for (int32_t familie : familii)
    {
        // The codes rise with the family numbers, from 960008 to 960094, so each new order comes
        // after the earlier ones in the list.
        const int64_t cod = 960000 + familie;
        conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, an, luna, nrdoc) VALUES (" + IntToStr(cod) + ", " +
                      IntToStr(familie) + ", 2024, 3, 1)");
        conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, cantacceptat) VALUES (" +
                      IntToStr(cod * 10) + ", " + IntToStr(cod) + ", 1, 2)");
        // Both results start empty. If OnShow never ran, the comparisons after DeschideEditForm
        // would fail.
        int32_t tag = 0;
        String blocat;
        FakeEditForm::OnShow = [&]
        {
            // The module is taken from the global, since that is the one the opened form works
            // with. The fixture's own pointer isn't assumed to be the same.
            TComandDB *cm = ComandDB;
            tag = int32_t(cm->Tag());
            cm->ComandTable->NetEdit();
            // The lock must be visible to others while the edit is still open, so it is read
            // through a new connection between NetEdit and NetPost.
            TQlvSQLConnection *alta = NewConnection();
            alta->Open();
            // the order is locked for the other sessions while it is edited
            blocat = Scalar(alta, "SELECT count(*) FROM doceditat WHERE coddoc = " + IntToStr(cod));
            alta->Close();
            // the write-back is what is shown here; the save validation has its own tests
            cm->ComandTable->OnValidatePost = nullptr;
            cm->ComandTable->Fields(13)->SetAsString("prin registru " + IntToStr(familie));
            cm->ComandTable->Fields(44)->SetAsInteger(3);
            cm->Comand1->First();
            cm->Comand1->Edit();
            cm->Comand1->Fields(8)->SetAsFloat(1.5);
            cm->Comand1->Post();
            cm->ComandTable->NetPost();
        };
        DeschideEditForm(nullptr, cod, familie);
        EXPECT_EQ(tag, familie);
        EXPECT_EQ(blocat, "1") << familie;
        EXPECT_EQ(Val("SELECT obs || '/' || schimb FROM comanda WHERE codcomanda = " + IntToStr(cod)),
                  "prin registru " + IntToStr(familie) + "/3");
        // The quantity 1.5 is compared as the whole number 15, which doesn't depend on how the
        // server writes decimals.
        EXPECT_EQ(Val("SELECT (restacceptat * 10)::int FROM comanda1 WHERE codcomanda1 = " + IntToStr(cod * 10)), "15")
            << familie;
    }
}

// The file gets one key, so a single call shows both outcomes: the colour read from the file and
// the colour kept for a key that isn't there.
TEST_F(Orders, GridColoursComeFromTheFileWhereItHasThem)
{
    const String ini = ProgramFolder() + "Defaults.Ini";
    const int32_t nefact = clCmdNefact, partial = clCmdPartial;
    WriteDefaultInt("CMDColors", "Nefact", 255, "Defaults.Ini");
    m->CitesteStructuri();
    EXPECT_EQ(clCmdNefact, 255);
    EXPECT_EQ(clCmdPartial, partial) << "a key the file lacks keeps its colour";
    DeleteFile(ini);
    // The colour is a global, so the earlier value is put back for the tests that follow in the
    // same run.
    clCmdNefact = nefact;
}

// Three effects of adding or deleting a row: the reservation takes unit and localities, a client
// line brings its extension row, and a level-2 row takes its level-3 rows along.
TEST_F(Orders, ARentalStartsAtItsUnitsLocalityAndLinesOfAClientOrderGetTheirExtensionRow)
{
    conn->ExecSQL("INSERT INTO nagenda (codagenda, codgest, codlocalit) VALUES (889901, 3, 4242)");
    // Unit 3 counts as dedicated, since gestNededicata keeps its default -1. The reservation
    // therefore starts from it and not from 0, and its locality 4242 goes into both the pick-up
    // and the delivery field.
    constante["GestIesiri"] = 3;
    Noua(94);
    EXPECT_EQ(m->RAC_REZ->Fields(25)->AsInteger(), 3);
    EXPECT_EQ(m->RAC_REZ->FieldByName("CODLOCALIT_Prel")->AsInteger(), 4242);
    EXPECT_EQ(m->RAC_REZ->FieldByName("CODLOCALIT_Livr")->AsInteger(), 4242);
    m->ComandTable->NetCancel();

    // a line of an ordinary client order brings its extension row, tied to it
    m->NeedExtensieComandC1 = true;
    Noua(18);
    m->Comand1->Append();
    const int64_t linie = m->Comand1->Fields(0)->AsLargeInt();
    // The extension row is tied by this key, so the key has to exist as soon as the line is
    // appended, before any post.
    EXPECT_NE(linie, 0) << "a new line has its local key at once";
    ASSERT_EQ(m->ComandC1->RecordCount(), 1);
    EXPECT_EQ(m->ComandC1->Fields(1)->AsLargeInt(), linie);
    // The other line extension table stays empty, as its own flag was not raised.
    EXPECT_EQ(m->COMANDL1->RecordCount(), 0);
    m->Comand1->Cancel();
    m->ComandTable->NetCancel();
    m->NeedExtensieComandC1 = false;

    // a level-2 row takes its level-3 rows with it
    Noua(92);
    m->Comand2->Append();
    m->Comand2->Fields(0)->SetAsInteger(-2);
    m->Comand2->Post();
    // No owner is given: both rows take the current level-2 row, -2, and so are removed when it is
    // deleted.
    for (int c : {-31, -32})
    {
        m->Comand3->Append();
        m->Comand3->Fields(0)->SetAsInteger(c);
        m->Comand3->Post();
    }
    ASSERT_EQ(m->Comand3->RecordCount(), 2);
    m->Comand2->Delete();
    EXPECT_EQ(m->Comand3->RecordCount(), 0);
    m->ComandTable->NetCancel();
}
