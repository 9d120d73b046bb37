// The list catalogue over the sandbox: procedures and names of versions, the single and multiple version
// choices with their remembered answers, and the default printout versions of units and partners.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "lists/Lista.h"
#include "lists/ListUtils.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/grids/QlvChoose.h"
#include "framework/text/TextModules.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Drives the version choosers and the default-version lookups against a sandbox connection, with
// user rights, constants and the file of remembered answers prepared for each test. A chooser
// hands its result back as the Tag of the sender component, packed from list id and version, so
// the tests read sender.Tag() after the call and preset it to catch an unwanted write. Answers to
// dialogs are queued with AnswerList or AnswerChoose before the chooser is called, because the
// dialog opens inside that call. The current user decides which versions can be seen, and some
// tests switch it halfway to compare two users.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// KConst, g_AnLuna and the loaded user rights are process-wide and belong to this fixture while a
// test runs: it creates them and removes them again in TearDown.
class Versiuni : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // The tests answer real modal forms through the harness, so they run with the unattended
        // flag off. The former value goes back in TearDown.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        g_SetDefID = 1;
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, so that the flag is already in force when the working month is set.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        Utilizator(1);
        // Remembered answers live in this file, outside the database, and would survive from an
        // earlier test. The pick list test expects nothing preselected on its first call.
        DeleteFile(QlvIniPath("Defaults.Ini"));
    }
    void TearDown() override
    {
        // KConst stays null in tests that never call NewKConst, and deleting null does nothing. It
        // is nulled afterwards so that the next test does not meet a dangling pointer.
        delete KConst;
        KConst = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_SetDefID = 0;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    // Can be called in the middle of a test: the rights of the former user are closed before those
    // of the new one are read. The tests treat user 1 as holding "BLIND" and user 2 as not holding
    // it.
    void Utilizator(int64_t cod)
    {
        CloseDrepturiUser();
        QLVDB_UserCode = cod;
        GetDrepturiUser(cod);
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Versions 1..n of a list in set 1, named "V<ver>".
    void Versions(int id, int n, int set = 1)
    {
        // With n = 3 this gives the rows V1, V2 and V3 in one statement. The code and the display
        // order are left to the table, so tests that depend on them insert their own rows.
        Exec(QString("INSERT INTO qlvadmin.lists (listid, listver, codset, name) "
                     "SELECT %1, v, %2, 'V' || v FROM generate_series(1, %3) v")
                 .arg(id)
                 .arg(set)
                 .arg(n));
    }
    // A firm constant holding a value from 2024.1.
    void Constant(int cod, const String &simbol, const String &value)
    {
        // The code serves as key and as indexlocal, so two constants in the same test need
        // different codes.
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol));
        // The month row takes the constant's code as its own key, which lets the value row below
        // refer to it by the same number: 6601 is linked to 6601 and then to its value.
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
                     "(%1, %1, 2024, 1, 0, NULL)")
                 .arg(cod));
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(value).arg(cod));
    }
    // Qlv_TestViews is on only while the object is constructed. Call this at most once in a test,
    // since it overwrites the pointer that TearDown deletes.
    void NewKConst()
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
    }
    String Remembered(const String &key) { return ReadValueWithDefault("ADMIN", key, "<none>", "Defaults.Ini"); }

    // What the pick list showed, then row `row` chosen (below 0: cancelled).
    struct Shown
    {
        QStringList items;
        std::vector<TColor> fonts, backs;
        // The -2 cannot be mistaken for the -1 the dialog reports when no line is selected, so
        // finding it later means the handler did not fill the struct.
        int visible = 0, preselected = -2;
    };
    // Only queues the handler, which runs when the dialog opens. The Shown object must therefore
    // outlive the chooser call that follows.
    void AnswerList(int row, Shown *shown = nullptr)
    {
        h.ExpectModal(
            [row, shown](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                if (shown)
                {
                    for (int i = 0; i < l->Dlg->Count(); ++i)
                    {
                        shown->items.append(l->Dlg->GetItem(i)->Display);
                        shown->fonts.push_back(l->Dlg->GetItem(i)->FntColor);
                        shown->backs.push_back(l->Dlg->GetItem(i)->BkColor);
                    }
                    shown->visible = l->Dlg->VisibleItems();
                    shown->preselected = l->Dlg->SelectedIndex();
                }
                if (row < 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                // The row is an index from 0 in the order shown, not a version number. The choice
                // is made by a double click, the way a user would make it.
                l->Grid->SetRow(row);
                l->GridDblClick(l->Grid);
            });
    }
    // The version check list: `ticks` set on the lines and the extra box, then confirmed or cancelled.
    void AnswerChoose(std::vector<int> ticks, bool automatic, bool ok, QStringList *lines = nullptr,
                      std::vector<bool> *shownTicks = nullptr, bool *shownAuto = nullptr)
    {
        h.ExpectModal(
            [=, this](TCustomForm &f)
            {
                for (int i = 0; i < ChooseFrm->Count(); ++i)
                {
                    if (lines)
                        lines->append(ChooseFrm->Denumirea(i));
                    if (shownTicks)
                        shownTicks->push_back(ChooseFrm->Selectat(i));
                    // Unticked only after its state was recorded. The final answer then consists
                    // of `ticks` alone, whatever the remembered answer had ticked.
                    ChooseFrm->Optiuni->SetChecked(i, false);
                }
                if (shownAuto)
                    *shownAuto = ChooseFrm->xToate->Checked();
                EXPECT_EQ(ChooseFrm->xToate->Caption(), "Automatic");
                for (int i : ticks)
                    ChooseFrm->Optiuni->SetChecked(i, true);
                ChooseFrm->xToate->SetChecked(automatic);
                // The new ticks are already set when the dialog is cancelled, so a test can show
                // that a cancelled change is not remembered.
                if (ok)
                    h.Click(ChooseFrm->BOK);
                else
                    f.SetModalResult(mrCancel);
            });
    }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    bool oldUnattended = false;
};

TEST(ListReference, PacksVersionHighAndIdLow)
{
    // The version is shifted up by 16 bits: 2 * 65536 + 101 = 131173. Version 0 leaves the bare
    // id.
    EXPECT_EQ(PackListTag(101, 2), 131173);
    EXPECT_EQ(PackListTag(101, 0), 101);
    // the reference is 32 bits sign-extended
    EXPECT_EQ(PackListTag(5, 0x8000), intptr_t(int32_t(0x80000005u)));
    struct Case
    {
        int tipdoc, lista;
    } cases[] = {{19, 102}, {20, 102}, {22, 102}, {26, 102}, {23, 85}, {21, 84}, {0, 84}};
    for (const Case &c : cases)
        EXPECT_EQ(GetIdListaDispLivr(c.tipdoc), c.lista) << c.tipdoc;
}

TEST_F(Versiuni, NamesProceduresAndRowCodes)
{
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name, storedprocname, codlists) VALUES "
         "(6601, 0, 1, 'Fara procedura', '?', 66010), (6601, 1, 1, 'Cu procedura', 'PKG_L6601.PROC', 66011)");
    String name;
    // The row of version 0 holds "?" and is passed over, so the procedure and the name both come
    // from version 1.
    EXPECT_EQ(ListStoredProcName(conn, 6601, name), "PKG_L6601.PROC");
    EXPECT_EQ(name, "Cu procedura");
    name = "old";
    // An id without rows empties both the result and the name, so "old" does not linger for the
    // caller.
    EXPECT_EQ(ListStoredProcName(nullptr, 6602, name), "");
    EXPECT_EQ(name, "");

    EXPECT_EQ(GetListaName(6601, 1), "Cu procedura");
    // A missing row still gives a readable name, built from the id and the version that were asked
    // for.
    EXPECT_EQ(GetListaName(120, 7), "??Cod sters: ID120.Ver7");
    // the older writers' name column feeds the same name
    Exec("UPDATE qlvadmin.lists SET denumire = 'Redenumita' WHERE listid = 6601 AND listver = 1");
    EXPECT_EQ(GetListaName(6601, 1), "Redenumita");

    int64_t id = -5;
    // Goes from the row's code back to its version and, through the reference, its list id. An
    // unknown code gives -1 because 0 is a valid version, and the id is set to 0.
    EXPECT_EQ(GetVersiuneLista(66011, id), 1);
    EXPECT_EQ(id, 6601);
    EXPECT_EQ(GetVersiuneLista(99999, id), -1);
    EXPECT_EQ(id, 0);
    // rows made before the code column got a code of their own
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.lists WHERE codlists IS NULL"), "0");
}

TEST_F(Versiuni, SingleVersionIsTakenWithoutAskingUnlessTold)
{
    Versions(6610, 1);
    TComponent sender(nullptr);
    // The third argument is the one that forces the question. Without it a single version is taken
    // directly, which the empty modal history confirms.
    EXPECT_TRUE(CereVerLista(6610, &sender, false, "Alege", true));
    EXPECT_EQ(sender.Tag(), PackListTag(6610, 1));
    EXPECT_EQ(h.ModalHistory().size(), 0u);

    // Cleared so that the check below cannot pass on the tag left by the first call.
    sender.SetTag(0);
    Shown shown;
    AnswerList(0, &shown);
    EXPECT_TRUE(CereVerLista(6610, &sender, true, "Alege", false));
    EXPECT_EQ(sender.Tag(), PackListTag(6610, 1));
    EXPECT_EQ(shown.items, QStringList{"V1"});
    // One line more than the number of versions.
    EXPECT_EQ(shown.visible, 2);
}

TEST_F(Versiuni, PickListShowsVisibleVersionsAndRemembersTheChoice)
{
    Versions(6611, 5);
    // outside every set: shown grey to a user holding "BLIND", in its display order
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name, ordine) VALUES (6611, 9, NULL, 'Libera', 0)");
    // another set: never shown
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (6611, 8, 2, 'Alt set')");
    NewKConst();
    // With this constant at 1 the lines end in the version, as in "V1 (v.1)". The test before this
    // one has no such constant and sees a plain "V1".
    Constant(6601, "ListeCuVer", "1");

    TComponent sender(nullptr);
    Shown shown;
    // Row 4 is V4 because "Libera", with display order 0, takes row 0.
    AnswerList(4, &shown);
    ASSERT_TRUE(CereVerLista(6611, &sender, false, "Alege", true));
    EXPECT_EQ(shown.items, (QStringList{"Libera (v.9)", "V1 (v.1)", "V2 (v.2)", "V3 (v.3)", "V4 (v.4)", "V5 (v.5)"}));
    EXPECT_EQ(shown.fonts.front(), TColor(0x808080));
    EXPECT_EQ(shown.fonts.back(), clBlack);
    EXPECT_EQ(shown.backs[0], TColor(MColors[idxCl1].Value));
    EXPECT_EQ(shown.backs[1], TColor(MColors[idxCl2].Value));
    EXPECT_EQ(shown.preselected, -1); // nothing remembered yet
    EXPECT_EQ(sender.Tag(), PackListTag(6611, 4));
    // The key carries the list id and the value is the plain version, not the packed tag.
    EXPECT_EQ(Remembered("PrintDocVER6611"), "4");

    // the remembered version is preselected; cancelling keeps the tag
    sender.SetTag(777);
    shown = Shown();
    AnswerList(-1, &shown);
    EXPECT_FALSE(CereVerLista(6611, &sender, false, "Alege", true));
    // This 4 is a row index. It equals the remembered version only because "Libera" pushes V4 down
    // from row 3 to row 4.
    EXPECT_EQ(shown.preselected, 4);
    EXPECT_EQ(sender.Tag(), 777);
    EXPECT_EQ(Remembered("PrintDocVER6611"), "4");

    // a user without "BLIND" sees only the set's versions
    Utilizator(2);
    shown = Shown();
    AnswerList(0, &shown);
    ASSERT_TRUE(CereVerLista(6611, &sender, false, "Alege", false));
    EXPECT_EQ(shown.items.size(), 5);
    // Without "Libera" the rows move up by one, so row 0 is now V1.
    EXPECT_EQ(sender.Tag(), PackListTag(6611, 1));
}

TEST_F(Versiuni, ListHeightFollowsTheNumberOfVersions)
{
    // The height is the number of versions plus one, up to 12: 5 gives 6, 11 just reaches 12 and
    // 30 stays at 12.
    struct Case
    {
        int id, versions, visible;
    } cases[] = {{6612, 5, 6}, {6613, 11, 12}, {6614, 30, 12}};
    for (const Case &c : cases)
    {
        Versions(c.id, c.versions);
        TComponent sender(nullptr);
        Shown shown;
        AnswerList(-1, &shown);
        EXPECT_FALSE(CereVerLista(c.id, &sender, false, "Alege", false));
        EXPECT_EQ(shown.items.size(), c.versions);
        EXPECT_EQ(shown.visible, c.visible) << c.versions;
    }
}

TEST_F(Versiuni, NoVisibleVersionGivesVersionZeroOnlyToBlind)
{
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (6615, 1, 2, 'Alt set')");
    for (int id : {6615, 6616}) // rows of another set only, and no rows at all
    {
        Utilizator(1);
        TComponent sender(nullptr);
        sender.SetTag(5);
        EXPECT_TRUE(CereVerLista(id, &sender, false, "Alege", false)) << id;
        EXPECT_EQ(sender.Tag(), id);
        // Starts as true so that the check below proves the call clears it.
        bool automatic = true;
        std::unique_ptr<std::vector<intptr_t>> l;
        EXPECT_TRUE(CereMultiVerLista(l, automatic, id, &sender, false, "Alege", false));
        ASSERT_TRUE(l);
        EXPECT_EQ(*l, std::vector<intptr_t>{id});
        EXPECT_FALSE(automatic);

        // A refusal leaves the sender's tag alone but drops the list, which still held one entry
        // from the call made as user 1.
        Utilizator(2);
        sender.SetTag(5);
        EXPECT_FALSE(CereVerLista(id, &sender, false, "Alege", false)) << id;
        EXPECT_EQ(sender.Tag(), 5);
        EXPECT_FALSE(CereMultiVerLista(l, automatic, id, &sender, false, "Alege", false));
        EXPECT_FALSE(l);
    }
    EXPECT_EQ(h.ModalHistory().size(), 0u);
}

TEST_F(Versiuni, SeveralVersionsWithTheAutomaticChoice)
{
    Versions(6620, 5);
    TComponent sender(nullptr);
    bool automatic = false;
    std::unique_ptr<std::vector<intptr_t>> l;

    // versions 3 and 5 with the automatic box, in line order
    AnswerChoose({2, 4}, true, true);
    ASSERT_TRUE(CereMultiVerLista(l, automatic, 6620, &sender, false, "Alege", true));
    EXPECT_TRUE(automatic);
    EXPECT_EQ(*l, (std::vector<intptr_t>{PackListTag(6620, 3), PackListTag(6620, 5)}));
    // Each entry carries a comma on both sides, which is why two meet between neighbours. A search
    // for ",3," then cannot hit version 13.
    EXPECT_EQ(Remembered("MultiPrintDocVER6620"), ",AUTOMATIC,,3,,5,");

    // the remembered answer ticks the lines again; a cancel writes it back unchanged
    std::vector<bool> ticks;
    bool shownAuto = false;
    QStringList lines;
    AnswerChoose({0}, false, false, &lines, &ticks, &shownAuto);
    EXPECT_FALSE(CereMultiVerLista(l, automatic, 6620, &sender, false, "Alege", true));
    EXPECT_FALSE(l);
    EXPECT_FALSE(automatic);
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_TRUE(shownAuto);
    EXPECT_EQ(Remembered("MultiPrintDocVER6620"), ",AUTOMATIC,,3,,5,");

    // only the automatic box: no list, but the answer is remembered
    AnswerChoose({}, true, true);
    // The result is false here, as after a cancel. The automatic flag is what tells the caller
    // that the user did confirm.
    EXPECT_FALSE(CereMultiVerLista(l, automatic, 6620, &sender, false, "Alege", true));
    EXPECT_FALSE(l);
    EXPECT_TRUE(automatic);
    EXPECT_EQ(Remembered("MultiPrintDocVER6620"), ",AUTOMATIC,");
    // the chooser is gone, its extra box back to normal for the next caller
    EXPECT_EQ(ChooseFrm, nullptr);

    // one version: taken at once, whatever the flag
    Versions(6621, 1);
    EXPECT_TRUE(CereMultiVerLista(l, automatic, 6621, &sender, true, "Alege", true));
    EXPECT_EQ(*l, std::vector<intptr_t>{PackListTag(6621, 1)});
}

TEST_F(Versiuni, DefaultVersionsOfUnitsAndPartners)
{
    // The unit gives version 2 for list 101 and version 4 for 102, while the column behind list 85
    // is left NULL.
    Exec("INSERT INTO ngest (codgest, den_gest, verfacties, verdisplivr, verdisplivrsubunit) "
         "VALUES (6601, 'G1', 2, 4, NULL)");
    Exec("INSERT INTO npart (codpart, den_part, verfact, verdisplivr, veravizies) VALUES (6601, 'P1', 3, NULL, NULL)");
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name, codlists) VALUES (101, 6, 1, 'Fact', 66016), "
         "(140, 7, 1, 'Aviz', 66017)");
    NewKConst();
    Constant(6602, "VerListaFact", "66016");
    Constant(6603, "VerListaAviz", "66017");

    TComponent s(nullptr);
    EXPECT_TRUE(VerListaImplicitaPeGestiune(6601, 101, &s));
    EXPECT_EQ(s.Tag(), PackListTag(101, 2));
    // The three refusals below must leave this value in place, and it is checked once after the
    // last of them.
    s.SetTag(1);
    EXPECT_FALSE(VerListaImplicitaPeGestiune(6601, 85, &s)); // empty column
    EXPECT_FALSE(VerListaImplicitaPeGestiune(6601, 140, &s)); // no column for that list
    EXPECT_FALSE(VerListaImplicitaPeGestiune(9999, 101, &s)); // no such unit
    EXPECT_EQ(s.Tag(), 1);
    // Type 19 maps to list 102, whose column holds 4. Type 23 maps to 85, whose column is empty,
    // hence -1.
    EXPECT_EQ(GetVerListaDispLivr(6601, 19), 4);
    EXPECT_EQ(GetVerListaDispLivr(6601, 23), -1);

    // The partner's own version 3 wins over the firm's constant, which would lead through code
    // 66016 to version 6.
    EXPECT_TRUE(VerListaImplicitaPePartener(6601, 101, &s, false));
    EXPECT_EQ(s.Tag(), PackListTag(101, 3));
    // the partner has none for 140: the firm's constant names the catalogue row
    EXPECT_TRUE(VerListaImplicitaPePartener(6601, 140, &s, false));
    // The constant holds a row code, not a version: 66017 is looked up in the catalogue and found
    // as list 140, version 7.
    EXPECT_EQ(s.Tag(), PackListTag(140, 7));

    // list 102: the remembered version counts only in quiet mode, and no constant stands behind it
    WriteDefaultValue("ADMIN", "PrintDocVER102", "5", "Defaults.Ini");
    s.SetTag(1);
    EXPECT_FALSE(VerListaImplicitaPePartener(6601, 102, &s, false));
    EXPECT_EQ(s.Tag(), 1);
    EXPECT_TRUE(VerListaImplicitaPePartener(6601, 102, &s, true));
    EXPECT_EQ(s.Tag(), PackListTag(102, 5));
    // a remembered value that is no number reaches the caller
    WriteDefaultValue("ADMIN", "PrintDocVER102", "x", "Defaults.Ini");
    // Quiet mode does not swallow the failed conversion, so callers have to expect an exception
    // from it.
    EXPECT_ANY_THROW(VerListaImplicitaPePartener(6601, 102, &s, true));
}
} // namespace
