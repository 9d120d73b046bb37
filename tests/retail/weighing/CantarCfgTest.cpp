// The scales' port settings of a user, through the headless driver: nothing stored selects no port or rate and the
// protocol of the constant, and OK writes that back; stored values are shown and a changed choice written; typed
// keys choose no protocol; cancel writes nothing.
#include "retail/weighing/CantarCfg.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Opens the real settings dialog and compares what it shows with what ends up in Defaults.Ini. The
// program folder is moved to a temporary directory and the main connection replaced by one that
// carries just the user name "ana", so every test starts with nothing stored. Arata queues the
// user's actions and then opens the dialog; Cheie reads the result from the file. Both globals are
// put back in TearDown.
class CantarCfg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // The text modules are shared by the whole process, so they are created only if an earlier
        // test has not done it.
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        // QTemporaryDir returns its path without a final slash, which is added here because a
        // folder prefix is expected.
        platform::SetProgramFolder(dir.path() + "/");
        conn = new TQlvSQLConnection(nullptr);
        conn->VS.g_sUser = "ana";
        oldConn = Qlv32_MainSQLConnection;
        Qlv32_MainSQLConnection = conn;
    }
    void TearDown() override
    {
        // The global is restored before the connection is deleted, so it never points to a freed
        // object.
        Qlv32_MainSQLConnection = oldConn;
        delete conn;
        platform::SetProgramFolder(oldFolder);
    }
    bool Arata(const std::function<void(TECantarCfg &)> &Body, bool Ok)
    {
        // The handler must be in place before DoConfigCantar opens the dialog, since that call
        // returns only after it closes. Body runs first and the button is clicked last; the result
        // is true for OK and false for cancel.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &c = dynamic_cast<TECantarCfg &>(f);
                Body(c);
                h.Click(Ok ? c.BOK : c.BRenunt);
            });
        return DoConfigCantar();
    }
    String Cheie(const char *k) { return ReadDefaultValue("ana", k, "Defaults.Ini"); }
    QTemporaryDir dir;
    String oldFolder;
    TQlvSQLConnection *conn = nullptr, *oldConn = nullptr;
    platform::testing::Harness h;
};

TEST_F(CantarCfg, NothingStoredSelectsNothingAndOkWritesMinusOnesAndTheConstant)
{
    EXPECT_TRUE(Arata(
        [](TECantarCfg &c)
        {
            // Index -1 means no button is chosen, which differs from 0, the first choice.
            EXPECT_EQ(c.RPort1->ItemIndex(), -1);
            EXPECT_EQ(c.RRata1->ItemIndex(), -1);
            EXPECT_EQ(c.LProtocol1->ItemIndex(), 0);
            // The two lists differ in this entry: the first scale's text ends with a space and the
            // second's does not.
            EXPECT_EQ(c.LProtocol1->Items()->Strings(0), "  Conform constantei ");
            EXPECT_EQ(c.LProtocol2->Items()->Strings(0), "  Conform constantei");
            EXPECT_EQ(c.LProtocol2->Items()->Strings(8), "  Mettler Toledo");
            EXPECT_EQ(c.LProtocol1->Count(), 16);
        },
        true));
    // OK stores the missing choice as "-1", so the keys exist afterwards even though the user
    // picked nothing.
    for (const char *k : {"CANTAR1_PORT", "CANTAR1_RATA", "CANTAR2_PORT", "CANTAR2_RATA"})
        EXPECT_EQ(Cheie(k), "-1") << k;
    EXPECT_EQ(Cheie("CANTAR1_Protocol"), "0");
    EXPECT_EQ(Cheie("CANTAR2_Protocol"), "0");
}

TEST_F(CantarCfg, StoredValuesShowAndAChangedChoiceIsWritten)
{
    WriteDefaultValue("ana", "CANTAR1_PORT", "2", "Defaults.Ini");
    WriteDefaultValue("ana", "CANTAR1_RATA", "5", "Defaults.Ini");
    WriteDefaultValue("ana", "CANTAR1_Protocol", "14", "Defaults.Ini");
    // The list has 16 entries, codes 0 to 15, so 99 cannot be selected and falls back to entry 0.
    WriteDefaultValue("ana", "CANTAR2_Protocol", "99", "Defaults.Ini");
    Arata(
        [](TECantarCfg &c)
        {
            EXPECT_EQ(c.RPort1->ItemIndex(), 2);
            EXPECT_EQ(c.RRata1->ItemIndex(), 5);
            EXPECT_EQ(c.LProtocol1->ItemIndex(), 14);
            EXPECT_EQ(c.LProtocol2->ItemIndex(), 0) << "a code the list cannot select";
            char16_t k = u'3';
            // The key is passed by reference, and the handler cancels it by setting it to 0.
            c.LProtocol1->OnKeyPress(c.LProtocol1, k);
            EXPECT_EQ(k, 0) << "typed keys are discarded";
            c.RPort2->SetItemIndex(1);
            c.LProtocol2->SetItemIndex(7);
        },
        true);
    // The untouched protocol is written back unchanged, while the second scale's 99 gives way to
    // the chosen 7.
    EXPECT_EQ(Cheie("CANTAR1_Protocol"), "14");
    EXPECT_EQ(Cheie("CANTAR2_PORT"), "1");
    EXPECT_EQ(Cheie("CANTAR2_Protocol"), "7");
}

TEST_F(CantarCfg, CancelWritesNothing)
{
    EXPECT_FALSE(Arata([](TECantarCfg &c) { c.RPort1->SetItemIndex(3); }, false));
    // The key is still absent, not "-1" as it would be after OK.
    EXPECT_EQ(Cheie("CANTAR1_PORT"), "");
}
} // namespace
