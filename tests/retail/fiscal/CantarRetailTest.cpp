// The online scale's and the customer display's port settings, through the headless driver: both modes as they
// show, the first use with no choice, the display's keys in the user's section of Defaults.Ini with the hidden
// scale type read and written, and a cancel that writes nothing.
#include "retail/fiscal/CantarRetail.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
// Each case prepares Defaults.Ini with WriteDefaultValue or leaves it absent, runs the dialog once
// through Arata and then reads the file back, by keys with Chei or as raw bytes. SetUp moves the
// program folder to a temporary directory, which is where that file lives. The connection is never
// opened: it only carries the user name that selects the section. Program folder and main
// connection are global state, so TearDown puts both back.
class CantarRetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        conn = new TQlvSQLConnection(nullptr);
        conn->VS.g_sUser = "ana";
        oldConn = Qlv32_MainSQLConnection;
        Qlv32_MainSQLConnection = conn;
    }
    void TearDown() override
    {
        // The global goes back to the old connection before this one is deleted, so it never
        // points to a destroyed object.
        Qlv32_MainSQLConnection = oldConn;
        delete conn;
        platform::SetProgramFolder(oldFolder);
    }
    // Shows the dialog in the mode, lets body act on it and closes it with the result
    void Arata(bool afisaj, const std::function<void(TEcantarOnline &)> &body, TModalResult rezultat)
    {
        // The dialog is held in its global variable, through which the modal handler reaches the
        // buttons.
        EcantarOnline = new TEcantarOnline(nullptr);
        EcantarOnline->AfisajElectronic = afisaj;
        // Set by the handler, so that a dialog that never came up fails the case instead of
        // skipping the checks in body.
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                // Messages queued by showing the dialog are handled first, so body sees it
                // settled.
                h.ProcessMessages();
                body(dynamic_cast<TEcantarOnline &>(f));
                // The dialog is left through its own buttons, so that what OK and cancel do to the
                // file really runs. Any result other than mrOk presses BRenunt.
                h.Click(rezultat == mrOk ? EcantarOnline->BOK : EcantarOnline->BRenunt);
            });
        EcantarOnline->ShowModal();
        EXPECT_TRUE(vazut);
        delete EcantarOnline;
        EcantarOnline = nullptr;
    }
    static std::vector<TQlvRadioGroup *> Grupuri(TEcantarOnline &f)
    {
        // The groups stand in the same order as the key endings in Chei.
        return {f.RPort, f.RRata, f.RBitidate, f.RBitiStop, f.Rparitate, f.RTipCantar};
    }
    // The user's keys of the device as Defaults.Ini holds them
    std::map<std::string, std::string> Chei(const char *device)
    {
        std::map<std::string, std::string> r;
        for (const char *s : {"_PORT", "_RATA", "_BITIDATE", "_BITISTOP", "_PARITATE", "_TIPCANTAR"})
        {
            // A key is the device, RETAIL and the ending: CANTAR and _PORT give CANTARRETAIL_PORT.
            const String k = String(device) + "RETAIL" + s;
            // A key that is not in the file reads as an empty text, which keeps never written
            // apart from -1, written without a choice.
            r[k.toStdString()] = ReadDefaultValue("ana", k, "Defaults.Ini").toStdString();
        }
        return r;
    }
    QTemporaryDir dir;
    String oldFolder;
    TQlvSQLConnection *conn = nullptr, *oldConn = nullptr;
    platform::testing::Harness h;
};

TEST_F(CantarRetail, FirstUseShowsNoChoiceAndOkWritesMinusOne)
{
    Arata(false,
          [&](TEcantarOnline &f)
          {
              EXPECT_EQ(f.Caption(), "Parametri cantar Online");
              EXPECT_EQ(f.Device, "CANTAR");
              // No file exists yet, and a missing key must leave its group without a selection
              // rather than on the first item.
              for (TQlvRadioGroup *g : Grupuri(f))
                  EXPECT_EQ(g->ItemIndex(), -1) << g->Name().toStdString();
              EXPECT_TRUE(f.RTipCantar->Visible());
              String why;
              EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/CantarRetail.png", &why))
                  << why.toStdString();
          },
          mrOk);
    for (const auto &[k, v] : Chei("CANTAR"))
        EXPECT_EQ(v, "-1") << k;
    // Saving the scale's settings must not create keys for the display.
    EXPECT_EQ(Chei("AFISAJ")["AFISAJRETAIL_PORT"], "");
}

TEST_F(CantarRetail, DisplayModeKeepsItsKeysAndTheHiddenScaleType)
{
    // The three keys cover a valid value for the group hidden in this mode, a value that is not a
    // number, and a key in another user's section.
    WriteDefaultValue("ana", "AFISAJRETAIL_TIPCANTAR", "1", "Defaults.Ini");
    WriteDefaultValue("ana", "AFISAJRETAIL_BITIDATE", "x", "Defaults.Ini");
    WriteDefaultValue("alt", "AFISAJRETAIL_PORT", "7", "Defaults.Ini");
    Arata(true,
          [&](TEcantarOnline &f)
          {
              EXPECT_EQ(f.Caption(), "Parametri afisaj electronic");
              EXPECT_EQ(f.Device, "AFISAJ");
              EXPECT_FALSE(f.RTipCantar->Visible());
              EXPECT_FALSE(f.LTipCantar->Visible());
              EXPECT_EQ(f.RTipCantar->ItemIndex(), 1) << "hidden, yet read";
              EXPECT_EQ(f.RBitidate->ItemIndex(), -1) << "not a number: no choice";
              EXPECT_EQ(f.RPort->ItemIndex(), -1) << "another user's key";
              // Only port and rate are chosen here; the other groups keep what was read from the
              // file.
              f.RPort->SetItemIndex(2);
              f.RRata->SetItemIndex(5);
              String why;
              EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/CantarRetailAfisaj.png", &why))
                  << why.toStdString();
          },
          mrOk);
    // The chosen 2 and 5 are stored, the unreadable x is replaced by -1, and the hidden scale type
    // comes back as the 1 it was read as. If hidden groups were not read, OK would overwrite that
    // 1.
    EXPECT_EQ(Chei("AFISAJ"), (std::map<std::string, std::string>{{"AFISAJRETAIL_PORT", "2"},
                                                                  {"AFISAJRETAIL_RATA", "5"},
                                                                  {"AFISAJRETAIL_BITIDATE", "-1"},
                                                                  {"AFISAJRETAIL_BITISTOP", "-1"},
                                                                  {"AFISAJRETAIL_PARITATE", "-1"},
                                                                  {"AFISAJRETAIL_TIPCANTAR", "1"}}));
    EXPECT_EQ(Chei("CANTAR")["CANTARRETAIL_PORT"], "") << "the scale's keys untouched";
    // Saving for ana leaves the same key in the other section at 7.
    EXPECT_EQ(ReadDefaultValue("alt", "AFISAJRETAIL_PORT", "Defaults.Ini"), "7");
}

TEST_F(CantarRetail, CancelWritesNothing)
{
    WriteDefaultValue("ana", "CANTARRETAIL_PORT", "3", "Defaults.Ini");
    QFile ini(dir.filePath("Defaults.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, so an added key or a mere rewrite in another form
    // would fail too, not just a changed port.
    const QByteArray inainte = ini.readAll();
    // Closed here because the same QFile is opened again after the dialog, and opening it while
    // still open would fail.
    ini.close();
    Arata(false,
          [&](TEcantarOnline &f)
          {
              // The stored 3 is shown first, then all groups move to 1, so a cancel that saved
              // anyway would alter the file.
              EXPECT_EQ(f.RPort->ItemIndex(), 3);
              for (TQlvRadioGroup *g : Grupuri(f))
                  g->SetItemIndex(1);
          },
          mrCancel);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), inainte);
}
} // namespace
