// The driver of the month's journal rebuild over a sandbox firm: a closed month, the question before a full
// rebuild and the regularisation settings passed before it, another user's rebuild in safe mode, the flag taken in
// one server call, the month's check of partner regularisations, and a dirty rebuild run to its end.
#include "documents/posting/JurnRefac.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/QlvToolsProc.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <functional>
#include <map>

// Each test arranges rows and global switches, runs the month's rebuild or one of its server
// routines, and then reads back the result, the tables and the session settings. The shared
// fixture seeds the constants and turns dialogs on, since much of the behaviour shows only through
// a modal form. A dialog blocks the call that opens it, so its answer is queued in the harness
// before that call. The switches are process-wide: the fixture resets some of them, and a test
// puts back the others it touches.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class MakeJurnalDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the constants below are written through its
        // connection.
        LunaLucru::SetUp();
        // Codes count up in list order: MonedaSitV gets 98500, CRegLitigii 98503 and TipPMP 98509.
        int cod = 98500;
        for (const char *c : {"MonedaSitV", "BancaSitV", "SitValuta", "CRegLitigii", "MarjaRegAvize", "CRegAvize",
                              "CRegCEC", "CRegAvansFact", "CRegGarantii", "TipPMP"})
        {
            // Stored before cod is incremented in the next statement, so the map and the database
            // row hold the same code.
            coduri_[c] = cod;
            ScrieConstanta(conn, cod++, c, "0");
        }
        // Runs once the rows exist, and QuietMode is set after it; the test that edits constants
        // midway keeps the same order.
        Constante();
        k->QuietMode = true;
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        SafeMODE_JurnRefac = false;
        SkipAllMessages = false;
    }
    void TearDown() override
    {
        // These three switches go back to fixed values; only Quelvar_DeskTopApp was saved by SetUp
        // and returns to what it was.
        SafeMODE_JurnRefac = false;
        SkipAllMessages = false;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // Answers the one message Action shows: "ok", "renunt" or "abort".
    String Raspunde(const char *Buton, const std::function<void()> &Action)
    {
        // Filled by the handler while Action runs, so it is meaningful only afterwards; it stays
        // empty if no message came up.
        String shown;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // The cast to a reference throws if the form shown is not a message form, so
                // another dialog cannot be answered by mistake.
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                // the waiting message's Abort is its cancel button
                if (String(Buton) == "abort")
                {
                    EXPECT_TRUE(m.BtnRenunt->Visible()) << "the wait can be abandoned";
                }
                // Anything but "ok" presses BtnRenunt; "renunt" and "abort" differ only in the
                // visibility check above.
                h.Click(String(Buton) == "ok" ? m.BtnOk : m.BtnRenunt);
            });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "no message was shown";
        return shown;
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // Changes only the stored row, so Constante() has to follow before the program is expected to
    // see the value. A name that SetUp did not seed makes at() throw.
    void Constanta(const char *s, const char *v)
    {
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    std::map<std::string, int> coduri_;

    bool oldDesk_ = false;
    Harness h;
};

TEST_F(MakeJurnalDb, AClosedMonthNeedsNoRebuild)
{
    // May 2024 plays the closed month here; the documents the other tests expect to be handled are
    // dated in June.
    g_AnLuna->SetLucru({2024, 5});
    EXPECT_TRUE(MakeJurnal(trjAll, nullptr, nullptr, nullptr, false));
    // A setting never sent reads as NULL and becomes 'nimic'. A full rebuild of an open month
    // sends it even when cancelled, so its absence shows the call returned earlier.
    EXPECT_EQ(Val("SELECT COALESCE(qlv_get_pkg('PKG_REGPART.INCLUSIV_LITIGII'), 'nimic')"), "nimic")
        << "nothing else is done";
}

TEST_F(MakeJurnalDb, AFullRebuildIsAskedForAndTheSettingsGoFirst)
{
    struct Caz
    {
        const char *Litigii, *Marja, *InclusivLitigii, *MarjaServer;
    };
    // CRegLitigii 0 and 1 both send INCLUSIV_LITIGII as 1, while 2 sends 0. A margin of 0 sends
    // nothing, and 3 arrives as 3.
    const Caz cazuri[] = {{"0", "0", "1", "nimic"}, {"1", "0", "1", "nimic"}, {"2", "0", "0", "nimic"},
                          {"1", "3", "1", "3"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.Litigii) + "/" + c.Marja);
        Constanta("CRegLitigii", c.Litigii);
        Constanta("MarjaRegAvize", c.Marja);
        // The third argument false makes the setting last for the whole session, so a value left
        // from an earlier case is blanked before each call.
        Exec("SELECT set_config('PKG_REGPART.MARJA_REGAVIZE', '', false)");
        Constante();
        k->QuietMode = true;
        // Starts as true so that the false expected below can come only from the call.
        bool r = true;
        const String t = Raspunde("renunt", [&] { r = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false); });
        EXPECT_TRUE(t.contains("Aceasta optiune e necesara in cazuri grave de avarie.")) << t.toStdString();
        EXPECT_FALSE(r) << "Cancel refuses the rebuild";
        // The question was cancelled, yet the settings are on the server, which proves they are
        // sent before it is asked.
        EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_REGPART.INCLUSIV_LITIGII')"), c.InclusivLitigii);
        // NULLIF turns the blanked setting into NULL, so blank and never set both compare as
        // 'nimic'.
        EXPECT_EQ(Val("SELECT COALESCE(NULLIF(qlv_get_pkg('PKG_REGPART.MARJA_REGAVIZE'), ''), 'nimic')"),
                  c.MarjaServer);
        EXPECT_FALSE(k->FreezeConta()) << "the constants are unfrozen on the way out";
    }
}

TEST_F(MakeJurnalDb, InSafeModeAnotherUsersRebuildIsWaitedForAndAbortingRebuildsNothing)
{
    SafeMODE_JurnRefac = true;
    Exec("INSERT INTO jurnrefac (userid, tip, anluna) VALUES (999, 0, 24294)");
    bool r = true;
    const String t = Raspunde("abort", [&] { r = MakeJurnal(trjDirty, nullptr, nullptr, nullptr, false); });
    EXPECT_TRUE(t.contains("REFACERE JURNAL IN CURS DE EXECUTIE.")) << t.toStdString();
    EXPECT_FALSE(r);
    // A flag taken by this user would add a second code to the list, so "999" alone proves none
    // was left.
    EXPECT_EQ(Val("SELECT string_agg(userid::text, ';') FROM jurnrefac"), "999") << "this user took no flag";
}

TEST_F(MakeJurnalDb, TheRebuildFlagIsTakenOnlyWhenNoOtherUserHoldsOne)
{
    const auto ia = [] { return qlvtools::AsInt0(qlvtools::CallFunc("PKG_GLOBALS.TRY_SET_JURNREFAC_FLG", {})); };
    // The server routine gets no arguments; it takes the caller's identity from this session
    // value.
    Exec("SELECT qlv_set_global('USERID', '5')");
    Exec("INSERT INTO jurnrefac (userid, tip, anluna) VALUES (999, 0, 24294)");
    EXPECT_EQ(ia(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM jurnrefac"), "1");
    Exec("DELETE FROM jurnrefac");
    EXPECT_EQ(ia(), 1);
    EXPECT_EQ(ia(), 1) << "this user's own flag does not stop it";
    // Two successful calls leave "5" and not "5;5": taking the flag again adds no second row.
    EXPECT_EQ(Val("SELECT string_agg(userid::text, ';') FROM jurnrefac"), "5");
}
} // namespace

namespace
{
TEST_F(MakeJurnalDb, TheMonthsChecksStopTheRebuildUnlessTheSlimSwitchLeavesThemOut)
{
    struct Caz
    {
        const char *Nume;
        int32_t TipDoc, Dirty;
        bool Slim, Rezultat;
        int32_t LunaMifix = 0; // a fixed asset's document: the month its asset (9001) starts in 2024
    };
    // Mark 1 stops the rebuild only for the regularisation types 46 and 47, and the slim switch
    // lifts that, as the 46 pair shows. Mark 2 stops type 1 with or without the switch. For type
    // 36 mark 2 counts by the asset's start: month 6 stops the June rebuild, month 5 does not.
    const Caz cazuri[] = {
        {"a partner regularisation whose balance changed stops it", 46, 1, false, false},
        {"the slim switch leaves the regularisation checks out", 46, 1, true, true},
        {"a personnel regularisation whose balance changed stops it", 47, 1, false, false},
        {"a document needing a manual save stops even the slim rebuild", 1, 2, true, false},
        {"a document needing a manual save stops the rebuild", 1, 2, false, false},
        {"a dirty mark 1 on an ordinary document stops nothing", 1, 1, false, true},
        {"a fixed asset needing a manual save, started in the working month, stops it", 36, 2, false, false, 6},
        {"a fixed asset needing a manual save, started in an earlier month, stops nothing", 36, 2, false, true, 5},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Exec("DELETE FROM jurnal1");
        Exec(Format("INSERT INTO jurnal1 (coddoc, tipdoc, an, luna, dirty, subunitatea, datadoc) VALUES "
                    "(9001, %d, 2024, 6, %d, 2, '2024-06-05')",
                    {c.TipDoc, c.Dirty}));
        // The mifix1 rows refer to mifix through codmifix, so they are deleted first.
        Exec("DELETE FROM mifix1 WHERE codmifix = 9001");
        Exec("DELETE FROM mifix WHERE codmifix = 9001");
        // Zero means the case is not about a fixed asset, and no asset rows are written.
        if (c.LunaMifix)
        {
            Exec("INSERT INTO mifix (codmifix, tip) VALUES (9001, 1)");
            Exec(Format("INSERT INTO mifix1 (codmifix1, codmifix, anstart, lunastart, codnirstoc) VALUES (9001, 9001, "
                        "2024, %d, 9002)",
                        {c.LunaMifix}));
        }
        // TearDown does not reset this switch, so it is turned off right after the call, before
        // the checks.
        Quelvar_JurnalSlim = c.Slim;
        // a check that stops the rebuild lists its documents; the list is left by its exit
        if (!c.Rezultat)
            h.ExpectModal(
                [](TCustomForm &f)
                {
                    EXPECT_EQ(f.ClassName(), "TFormJurnErr");
                    f.SetModalResult(mrCancel);
                });
        const bool r = MakeJurnal(trjDirty, nullptr, nullptr, nullptr, false);
        Quelvar_JurnalSlim = false;
        EXPECT_EQ(r, c.Rezultat);
        EXPECT_EQ(h.PendingExpectations(), 0) << "the stopping documents were listed";
        // Checked for every case, so the lock must be released both when the rebuild finishes and
        // when a check stops it.
        EXPECT_EQ(Val("SELECT qlv_flag_jurnal_detinut('ExclusiveLock')::text"), "false")
            << "the journal flag is free again";
        EXPECT_FALSE(k->FreezeConta());
    }
}
} // namespace

namespace
{
// June's partner regularisation 46 found 100 EUR open on obligation 4001; the month's check marks its journal when
// that balance is no longer what the month's rest says.
TEST_F(MakeJurnalDb, APartnerRegularisationIsMarkedWhenTheBalanceItFoundChanged)
{
    struct Caz
    {
        const char *Nume;
        const char *Rest; // the obligation's June rest; nullptr: no rest of the month yet
        bool Sters;       // the obligation is gone
        int32_t LunaReg;
        bool Marcat;
        int32_t Dirty = 0; // the regularisation journal's mark before the check
    };
    // The found balance is always 100. A rest of 90 differs and marks the journal; -100 matches by
    // size, and 100.004 is only 0.004 away, so neither does. A journal already at 2 is not lowered
    // to 1.
    const Caz cazuri[] = {
        {"the same balance", "100", false, 6, false},
        {"a balance changed by a payment", "90", false, 6, true},
        {"the same balance kept with the other sign", "-100", false, 6, false},
        {"a difference below a cent", "100.004", false, 6, false},
        {"the obligation deleted", "100", true, 6, true},
        {"no rest of the month yet: not judged", nullptr, false, 6, false},
        {"a regularisation of another month", "90", false, 5, false},
        {"a changed balance leaves a mark 2 as it is", "90", false, 6, true, 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        for (const char *t : {"jurnal1", "reg", "reg1", "obligpif", "obligpifluna"})
            Exec(String("DELETE FROM ") + t);
        Exec(Format("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs) VALUES (31, 46, 2024, %d, 1, 5)",
                    {c.LunaReg}));
        Exec("INSERT INTO reg1 (codreg1, codreg, codobligpif, solddoc) VALUES (311, 31, 4001, 100)");
        // The rest row is still written when the obligation is left out, and it equals the found
        // balance, so the mark can come only from the missing obligation.
        if (!c.Sters)
        {
            Exec("INSERT INTO obligpif (codobligpif, codpart, semnificatie) VALUES (4001, 1, 410)");
        }
        if (c.Rest)
        {
            // The rest is filed under the regularisation's own month. In the May case both rows
            // are in May and differ by 10, so only the month keeps the journal unmarked.
            Exec(Format("INSERT INTO obligpifluna (codobligpif, an, luna, rest) VALUES (4001, 2024, %d, %s)",
                        {c.LunaReg, c.Rest}));
        }
        // Journal 32 has the same type but no reg row behind it, so it must stay at 0 in every
        // case.
        Exec(Format("INSERT INTO jurnal1 (coddoc, tipdoc, an, luna, dirty, subunitatea, datadoc) VALUES (31, 46, "
                    "2024, %d, %d, 2, '2024-06-30'), (32, 46, 2024, 6, 0, 2, '2024-06-30')",
                    {c.LunaReg, c.Dirty}));
        qlvtools::CallProc("PKG_SERVICE.CHECK_REGUL_LUNA", {});
        EXPECT_EQ(Val("SELECT string_agg(coddoc || ':' || dirty, ';' ORDER BY coddoc) FROM jurnal1"),
                  c.Dirty ? "31:2;32:0" : c.Marcat ? "31:1;32:0" : "31:0;32:0")
            << "only the regularisation's own journal";
        // The case that starts with mark 2 ends with the server check; the client's verdict is
        // tried only on journals that began at 0.
        if (!c.Dirty)
        {
            if (c.Marcat)
            {
                h.ExpectModal(
                    [](TCustomForm &f)
                    {
                        EXPECT_EQ(f.ClassName(), "TFormJurnErr") << "the marked regularisation is listed";
                        f.SetModalResult(mrCancel);
                    });
            }
            // Relies on the marks the server procedure has just been checked to leave; an unmarked
            // month opens no list, so no answer is queued for it.
            EXPECT_EQ(CheckRegulLuna(), !c.Marcat) << "a marked regularisation is listed and stops the rebuild";
        }
    }
}
} // namespace

namespace
{
TEST_F(MakeJurnalDb, AFullRebuildWaitsForAnotherSessionsFlagAndAbandoningStillClearsAndMarksTheMonth)
{
    // A second connection gives a second database session, here with user 2 and the same working
    // month, June 2024.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 6)");
    // Swaps the global main connection while f runs, so code that uses it acts as session B, then
    // puts A's connection back.
    auto peB = [&](const std::function<void()> &f)
    {
        TQlvSQLConnection *a = Qlv32_MainSQLConnection;
        Qlv32_MainSQLConnection = b;
        f();
        Qlv32_MainSQLConnection = a;
    };
    peB([] { EXPECT_TRUE(Flag_OK_RefacereJurnal(0)) << "B rebuilds"; });
    // Both documents carry mark 1, but 9102 belongs to May, so only 9101 may reach jurnal_dirty.
    Exec("INSERT INTO jurnal1 (coddoc, tipdoc, an, luna, dirty, subunitatea, datadoc) VALUES "
         "(9101, 30, 2024, 6, 1, 2, '2024-06-05'), (9102, 29, 2024, 5, 1, 2, '2024-05-05')");
    // The question before a full rebuild is skipped this way, which leaves the wait as the one
    // form to cancel.
    SkipAllMessages = true;
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(MakeJurnal(trjAll, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(h.PendingExpectations(), 0) << "A did not wait";
    EXPECT_EQ(Val("SELECT string_agg(coddoc || '/' || tipdoc, ';') FROM jurnal_dirty"), "9101/30")
        << "the month's marked documents wait for the next rebuild";
    EXPECT_EQ(Val("SELECT qlv_flag_jurnal_detinut('ExclusiveLock')::text"), "false");
    // B gives its flag up only now; clearing it sooner would leave A nothing to wait for.
    peB([&] { ClearFlag_RefacereJurnal(1, b); });
}

TEST_F(MakeJurnalDb, FromTheServiceTheCostCentreMarkerIsTakenAndDeleted)
{
    QTemporaryDir dir;
    const String fost = ProgramFolder();
    platform::SetProgramFolder(String(dir.path()) + "/");
    const String marcaj = ProgramFolder() + "Service_CC.dat";
    {
        TStringList l;
        // The list is empty because only the marker's existence matters here.
        l.SaveToFile(marcaj);
    }
    ASSERT_TRUE(FileExists(marcaj));
    Quelvar_JurnalSlim = true;
    EXPECT_TRUE(MakeJurnal(trjDirty, nullptr, nullptr, nullptr, true));
    Quelvar_JurnalSlim = false;
    EXPECT_FALSE(FileExists(marcaj));
    EXPECT_TRUE(Service_CentreC);
    // The first run deleted the marker, so this one finds none and must clear the switch instead
    // of keeping the earlier true.
    EXPECT_TRUE(MakeJurnal(trjDirty, nullptr, nullptr, nullptr, true));
    EXPECT_FALSE(Service_CentreC) << "without the marker the next run sets it back";
    // The program folder is process-wide, and the temporary one is removed when dir goes out of
    // scope.
    platform::SetProgramFolder(fost);
}
} // namespace
