// Equivalence groups saved through their working tables the way the group card does it: the save checks in
// order, the members taken from another group only after the user agrees, the choice of the generic member and
// the group lookup of an object.
#include "nomenclatures/NGrEchivDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// Drives the equivalence group module without its card, through the master table of groups and the
// detail table of their members. A test opens a group with Grupa, fills it with Membru, marks the
// generic member and calls Save, which turns a refused post into the message shown. When a save
// will ask for confirmation, Answer must be called before it. A group left unsaved has to be
// cancelled before the next one is started. Results are then read back by SQL or through
// GetCodGrupa.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

const TQlvDBModuleClass GrEchivClass = &TGrEchivDB::Make;

// Fixture that opens the module on a fresh connection and points several globals at the test. The
// old desktop flag and user code are kept and put back at the end, so one test does not change the
// conditions of the next.
class GrEchiv : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Confirmation boxes must really open here, because Answer finds them as modal forms and
        // clicks their buttons.
        MsgDlgUnattended = false;
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        conn->ExecSQL("INSERT INTO num (codum, den_um) VALUES (96101, 'buc'), (96102, 'kg')");
        // Objects 96111 and 96112 belong to the same article and 96113 to another one with a
        // different unit.
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum) VALUES (96101, 'Surub', 96101), "
                      "(96102, 'Faina', 96102)");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern) VALUES "
                      "(96111, 96101, 'Surub M4', 'E1', 'I1'), (96112, 96101, 'Surub M5', 'E2', 'I2'), "
                      "(96113, 96102, 'Faina alba', 'E3', 'I3')");
        // T() and M() go through the global GrEchivDB, so the module has to exist before either is
        // used.
        TQlvDBModule::AllocModule(GrEchivDB, GrEchivClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codgrechiv FROM grechiv ORDER BY 1", "PKG_GRECHIV");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
        T()->Open();
    }
    void TearDown() override
    {
        // The table lets go of the view first, since the list is owned by the fixture and the
        // module is released before it. The loop goes on until the global pointer is null.
        T()->SetCurrentView(nullptr);
        while (GrEchivDB)
            TQlvDBModule::ReleaseModule(GrEchivDB);
        // The hook captures this fixture, so it must not outlive it.
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return GrEchivDB->GrEchiv; }
    static TQlvDBDetailTable *M() { return GrEchivDB->NECHIV; }
    // Leaves the new group in insert state; the members are added to it before anything is saved.
    void Grupa(const char *den, const char *cod)
    {
        T()->NetAppend();
        T()->FieldByName("DENUMIRE")->SetAsString(den);
        T()->FieldByName("COD")->SetAsString(cod);
    }
    // Relies on AdaugaObiect leaving the cursor on the new member, whose parity is then edited. A
    // failed assertion ends only this helper, and the calling test goes on.
    void Membru(int64_t obj, const char *den, double paritate = 1)
    {
        ASSERT_TRUE(GrEchivDB->AdaugaObiect(obj, den, "buc", "E", "I", "C"));
        M()->Edit();
        M()->FieldByName("PARITATE")->SetAsFloat(paritate);
        M()->Post();
    }
    // The next confirmation box: its text into *text, answered Yes or No.
    void Answer(bool da, String *text)
    {
        // The handler runs later, while the save is waiting on the box, so the string behind text
        // must still exist then. Any other form makes the reference cast throw.
        h.ExpectModal(
            [this, da, text](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                *text = m.MsgLAbel->Caption();
                h.Click(da ? m.BtnDa : m.BtnNu);
            });
    }
    // Gives an empty string on success, the last message when the post was aborted, or "abort"
    // when it was aborted without one. Other exceptions pass through.
    String Save()
    {
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
    int32_t oldUser_ = 0;
    bool oldDesk_ = false;
    Harness h;
};

TEST_F(GrEchiv, SaveChecksInOrder)
{
    // Each row breaks a single rule and keeps the rest valid, so the message names the check that
    // refused it.
    struct Caz
    {
        const char *den, *cod;
        double paritate;
        int generice; // members made generic: 0, 1 or 2
        const char *mesaj;
    } cazuri[] = {
        {"", "G1", 1, 1, "Introdu denumirea grupei de echivalenta !"},
        {"Suruburi", "", 1, 1, "Introdu codul extern al grupei de echivalenta !"},
        {"Suruburi", "G1", 0, 1, "Surub M5   buc : ##Articol echivalent fara paritate precizata !"},
        {"Suruburi", "G1", -2, 1, "Surub M5   buc : ##Articol echivalent fara paritate precizata !"},
        {"Suruburi", "G1", 1, 0, "Alege un obiect generic !"},
        {"Suruburi", "G1", 1, 2, "Alege un obiect generic !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.mesaj);
        Grupa(c.den, c.cod);
        Membru(96111, "Surub M4");
        Membru(96112, "Surub M5", c.paritate);
        // Marks the member under the cursor.
        if (c.generice >= 1)
            GrEchivDB->FaGeneric();
        if (c.generice == 2)
        {
            M()->First();
            // Writing the field directly leaves the other member's mark alone, which is how the
            // group gets two generic members.
            M()->Edit();
            M()->FieldByName("GENERIC")->SetAsInteger(1);
            M()->Post();
        }
        EXPECT_EQ(Save(), String(c.mesaj));
        // A refused save keeps the group in insert with its data, hence the cancel before the next
        // case.
        EXPECT_EQ(T()->NetState(), dsNetInsert);
        T()->NetCancel();
    }
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM grechiv").toInt(), 0);

    Grupa("Suruburi", "G1");
    Membru(96111, "Surub M4");
    Membru(96112, "Surub M5", 2);
    // A duplicate is refused at once, with a message and no new row, and not only at the save.
    EXPECT_FALSE(GrEchivDB->AdaugaObiect(96111, "Surub M4", "buc", "", "", ""));
    EXPECT_EQ(shown.back(), "Ai mai selectat acest articol !");
    EXPECT_EQ(M()->RecordCount(), 2);
    M()->First();
    GrEchivDB->FaGeneric();
    EXPECT_EQ(M()->FieldByName("CODOBIECT")->AsLargeInt(), 96111) << "the grid stays on the member";
    ASSERT_EQ(Save(), "");
    // Each member reads as object:parity:generic, so 96112:2:0 is the second one, with parity 2
    // and not generic.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codobiect || ':' || paritate || ':' || generic, ',' ORDER BY codobiect) "
                           "FROM nechiv e JOIN grechiv g ON g.codgrechiv = e.codgrupa WHERE g.cod = 'G1'"),
              "96111:1:1,96112:2:0");
}

TEST_F(GrEchiv, TakingAnObjectFromAnotherGroupAsksFirst)
{
    Grupa("Suruburi", "G1");
    Membru(96111, "Surub M4");
    Membru(96112, "Surub M5");
    GrEchivDB->FaGeneric();
    ASSERT_EQ(Save(), "");
    // Read now, because the table moves on to the second group below.
    const int64_t g1 = T()->FieldByName("CODGRECHIV")->AsLargeInt();

    // The refusal goes first: it must change nothing, so the agreeing pass meets the same data.
    for (const bool da : {false, true})
    {
        SCOPED_TRACE(da);
        Grupa("Amestec", "G2");
        Membru(96112, "Surub M5");
        Membru(96113, "Faina alba");
        GrEchivDB->FaGeneric();
        String text;
        Answer(da, &text);
        const String r = Save();
        // Only 96112 is listed, since 96113 belongs to no group yet.
        EXPECT_EQ(text, "Articolele \n\nSurub M5\n\napartin altor grupe de echivalenta si vor fi eliminate\nContinui ?");
        if (!da)
        {
            EXPECT_NE(r, "");
            EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM grechiv").toInt(), 1);
            // The refused group is still pending and would get in the way of the next append.
            T()->NetCancel();
        }
        else
            EXPECT_EQ(r, "");
    }
    int64_t ind = -1;
    EXPECT_NE(GetCodGrupa(96112, ind), g1) << "moved to the new group";
    EXPECT_EQ(GetCodGrupa(96111, ind), g1);
    EXPECT_EQ(GetCodGrupa(96199, ind), 0);
    EXPECT_EQ(ind, 0);

    // an object in two groups (a data error) has no group; object 0 runs no query
    conn->ExecSQL("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (424242, 96111, 1)");
    // A value other than 0 shows that the lookup itself writes ind.
    ind = 7;
    EXPECT_EQ(GetCodGrupa(96111, ind), 0);
    EXPECT_EQ(ind, 0);
    // Without a main connection, a query for object 0 would have nothing to run on.
    Qlv32_MainSQLConnection = nullptr;
    EXPECT_EQ(GetCodGrupa(0, ind), 0);
    Qlv32_MainSQLConnection = conn;
}
} // namespace
