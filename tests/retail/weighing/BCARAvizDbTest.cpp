// The ticket over its module in the sandbox: a field change's follow-ups (kind, partner, currency,
// price at standard), and the offline take-over of scale delivery notes between two sessions: a weighing another
// user holds, or one another ticket took, is refused with a message and leaves the ticket's weights; a free one is
// locked for the user, and the saved ticket, read back in a new session, names it while it names the ticket.
#include "tests/retail/weighing/BCARFixture.h"
#include "tests/support/SearchWindow.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/FrameworkHooks.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using doctests::Shown;

// Checks how a weighing ticket takes over scale delivery notes when two users work on the same
// table, and what changing one ticket field does to the others. Each test starts with a new
// unsaved ticket in a form over the database module and three prepared weighings. A second
// connection, logged in as another user, takes locks and reads back what is visible outside the
// ticket's own session. A take-over first locks the weighing through its useridblocaj column;
// saving the ticket then replaces the lock with a link from the weighing to the ticket.
class BCARAvizDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        // 9301 and 9302 are free. 9303 already carries a document kind and code, so another ticket
        // has taken it even though nobody holds a lock on it.
        Exec(
            "INSERT INTO cantar (codcantar, codobiect, total_kg, tara_kg, net_kg, nraviz, anulat, tipdoc, coddoc1) "
            "VALUES (9301, 2, 15000, 5000, 10000, 31, 0, NULL, NULL), (9302, 2, 12500, 4500, 8000, 32, 0, NULL, NULL), "
            "(9303, 2, 9000, 3000, 6000, 33, 0, 67, 5)");
        TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, a);
        DBCantar->CodObiect = 2;
        f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
        f->ResetIndici();
        // The ticket is only appended, not saved, and is given the fields a take-over relies on:
        // kind, partner, date and subunit.
        B()->NetAppend();
        B()->FieldByName("TipBCAR")->SetAsInteger(0);
        B()->FieldByName("CodPartener")->SetAsInteger(1);
        B()->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2025, 6, 15));
        B()->FieldByName("CodSubunitate")->SetAsInteger(1);
    }
    void TearDown() override
    {
        // The form goes before the database module it shows, and the second connection is closed
        // before the base teardown.
        f.reset();
        if (alta)
            alta->Close();
        BCARTicket::TearDown();
    }
    // The weighing as the delivery-notes view offers it
    bool Preia(int64_t Cod)
    {
        // Builds the one-row dataset PreiaAviz reads, with the weighing's code, note number,
        // article and weights. It lives until the call returns, and the result tells whether the
        // weighing was taken.
        auto q = qlvtools::OpenSql("SELECT CodCantar, NrAviz, CodObiect, Total_Kg, Tara_Kg, Net_Kg FROM cantar WHERE "
                                   "codcantar = " +
                                   IntToStr(Cod));
        return f->PreiaAviz(q.get());
    }
    // The session of another user
    TQlvSQLConnection *Alta()
    {
        // The second session is opened at first use and then shared, so a lock and the later
        // checks come from the same user. The user id 2 is set inside that database session.
        if (!alta)
        {
            alta = NewConnection("DEMO", "ana");
            alta->Open();
            alta->ExecSQL("SELECT pkg_globals_setuserid(2)");
        }
        return alta;
    }
    TQlvSQLConnection *alta = nullptr;
};

TEST_F(BCARAvizDb, AWeighingHeldElsewhereIsRefusedAndTheTicketKeepsItsWeights)
{
    // the other user's ticket locked 9301 first, by the same statement
    Scalar(Alta(), "UPDATE cantar SET useridblocaj = current_setting('PKG_GLOBALS.USERID', true)::numeric "
                   "WHERE codcantar = 9301 AND COALESCE(useridblocaj, 0) = 0 RETURNING codcantar");
    struct Caz
    {
        int64_t Cod;
        const char *Blocaj;
    };
    // Two reasons for the same refusal: 9301 is held by user 2 and must stay so, while 9303 is
    // taken without a lock and must end with none.
    for (const Caz &c : {Caz{9301, "2"}, Caz{9303, "0"}})
    {
        SCOPED_TRACE(c.Cod);
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(Preia(c.Cod));
        EXPECT_EQ(Shown(m.text),
                  "Cantarirea " + IntToStr(c.Cod) + " este blocata de alt utilizator sau preluata deja.");
        // A refused take-over must not leave half of the weighing in the ticket, so both the link
        // and the gross weight are still zero.
        EXPECT_EQ(B()->FieldByName("CodCantarIn")->AsLargeInt(), 0);
        EXPECT_EQ(B()->FieldByName("BrutKg")->AsFloat(), 0);
        EXPECT_EQ(Val("SELECT COALESCE(useridblocaj, 0) FROM cantar WHERE codcantar = " + IntToStr(c.Cod)), c.Blocaj)
            << "the holder keeps it; a taken one is not left locked";
    }
}

TEST_F(BCARAvizDb, AFreeWeighingIsLockedThenLinkedToTheSavedTicket)
{
    ASSERT_TRUE(Preia(9302));
    const String eu = Val("SELECT qlv_userid()");
    // The lock is seen from the other session before the ticket is saved, so it cannot be waiting
    // in an open transaction of the first one.
    EXPECT_EQ(Scalar(Alta(), "SELECT useridblocaj FROM cantar WHERE codcantar = 9302"), eu);
    // the other session can no longer lock it
    EXPECT_EQ(Scalar(Alta(), "WITH u AS (UPDATE cantar SET useridblocaj = 2 WHERE codcantar = 9302 AND "
                             "COALESCE(useridblocaj, 0) = 0 RETURNING 1) SELECT count(*) FROM u"),
              "0");
    // a weighing this user still holds from an earlier choice
    Exec("UPDATE cantar SET useridblocaj = qlv_userid() WHERE codcantar = 9301");
    DeSalvat();
    B()->NetPost();
    // The navigator's follow-up is called by hand, because the test posts the dataset directly
    // without pressing the navigator's button.
    f->QlvDBDefNavigatorToolbar1AfterOperation(nullptr, nopPost);
    const String bon = B()->FieldByName("CodBCAR")->AsString();
    ASSERT_FALSE(bon.isEmpty());

    // A new session reads the result, so the checks see what was stored and not what the form
    // still holds.
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    // The casts fix three decimals for a stable text. A missing value would be skipped by
    // concat_ws and shorten the string, so it fails the comparison as well.
    EXPECT_EQ(Scalar(c, "SELECT concat_ws(':', codcantarin, nravizin, codobiect, brutkg::numeric(15,3), "
                        "tara::numeric(15,3), netkg::numeric(15,3), modcantar) FROM bcar WHERE codbcar = " +
                            bon),
              "9302:32:2:12500.000:4500.000:8000.000:0");
    // After the save the weighing names the ticket as its document and is no longer locked; from
    // here on the link alone keeps others from taking it.
    EXPECT_EQ(Scalar(c, "SELECT concat_ws(':', tipdoc, coddoc1, COALESCE(useridblocaj, 0)) FROM cantar WHERE "
                        "codcantar = 9302"),
              "67:" + bon + ":0");
    EXPECT_EQ(Scalar(c, "SELECT COALESCE(useridblocaj, 0) FROM cantar WHERE codcantar = 9301"), "0")
        << "the save releases the user's other holds";
    c->Close();
}
TEST_F(BCARAvizDb, TheTakeOverOffersTheFreeNotesOfTheArticleAndCounterpartAndTakesTheChosenOne)
{
    testsupport::SearchWindowsAsFound cautari;
    InstallFrameworkHooks();
    // a subunit of its own: the view lists the session subunit's notes
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
    const int64_t oldSub = g_SubunitateDoc;
    // The subunit is kept in three places, the global, the connection and the database session,
    // and all three are changed so that the view and the ticket agree.
    g_SubunitateDoc = 1792;
    a->VS.g_Subunitate = 1792;
    Exec("SELECT pkg_globals_setsubunitate(1792)");
    const String luna =
        " an = " + SQL_AnLucru() + ", luna = " + SQL_LunaLucru() + ", subunitatea = " + "1792" + ", destinatie = 1";
    Exec("UPDATE cantar SET" + luna + ", furnizor = 1 WHERE codcantar IN (9301, 9302, 9303)");
    // another supplier's note
    Exec("INSERT INTO cantar (codcantar, codobiect, total_kg, tara_kg, net_kg, nraviz, anulat) VALUES "
         "(9304, 2, 100, 0, 100, 34, 0)");
    Exec("UPDATE cantar SET" + luna + ", furnizor = 7 WHERE codcantar = 9304");
    B()->FieldByName("CodObiect")->SetAsInteger(2);
    // another user's ticket holds 9301
    Scalar(Alta(), "UPDATE cantar SET useridblocaj = current_setting('PKG_GLOBALS.USERID', true)::numeric "
                   "WHERE codcantar = 9301 RETURNING codcantar");
    std::vector<int64_t> oferite;
    // The handler is queued before the button is pressed. It notes every weighing offered and then
    // chooses 9302, as a user would in the search window.
    testsupport::LaCautare(h,
                           [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                           {
                               for (v->First(); !v->Eof(); v->Next())
                                   oferite.push_back(v->FieldByName("CODCANTAR")->AsLargeInt());
                               EXPECT_TRUE(testsupport::Alege(h, sf, "CODCANTAR", 9302));
                           });
    f->BPrelClick(nullptr);
    // Sorted so that the comparison does not depend on the view's order.
    std::sort(oferite.begin(), oferite.end());
    EXPECT_EQ(oferite, (std::vector<int64_t>{9302})) << "neither another user's, another supplier's nor a taken note";
    EXPECT_EQ(B()->FieldByName("CodCantarIn")->AsLargeInt(), 9302);
    EXPECT_EQ(B()->FieldByName("NetKg")->AsFloat(), 8000);
    EXPECT_EQ(Val("SELECT useridblocaj FROM cantar WHERE codcantar = 9302"), Val("SELECT qlv_userid()"));
    // The global outlives this test, so the former subunit is put back for the ones that follow.
    g_SubunitateDoc = oldSub;
}

TEST_F(BCARAvizDb, AFieldChangeFollowsUp)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9402, 'Doi') ON CONFLICT DO NOTHING");
    // Both addresses are marked the same way, so the partner has no single location that could be
    // filled in automatically.
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, sediusocial) VALUES (9421, 9402, 0, 1), (9422, 9402, 0, 1)");
    auto I = [](const char *c) { return B()->FieldByName(c)->AsLargeInt(); };
    // Location and contract line start with nonzero values, so the zeros after the change of
    // partner prove that they were cleared.
    B()->FieldByName("CodSediu")->SetAsLargeInt(5);
    B()->FieldByName("CodContract1")->SetAsLargeInt(5);
    B()->FieldByName("CodPartener")->SetAsLargeInt(9402);
    EXPECT_EQ(I("CodSediu"), 0) << "a partner of two locations leaves the choice to the user";
    EXPECT_EQ(I("CodContract1"), 0) << "a new partner clears the contract line";
    B()->FieldByName("TipBCAR")->SetAsInteger(1);
    EXPECT_EQ(I("CodPartener"), 0) << "a new kind clears the counterpart";

    // A rate entered by hand survives the choice of currency 2, while currency 0 forces the rate
    // to 1.
    B()->FieldByName("Curs")->SetAsFloat(4.97);
    B()->FieldByName("Moneda")->SetAsInteger(2);
    EXPECT_EQ(B()->FieldByName("Curs")->AsFloat(), 4.97);
    B()->FieldByName("Moneda")->SetAsInteger(0);
    EXPECT_EQ(B()->FieldByName("Curs")->AsFloat(), 1);

    B()->FieldByName("UtilKg")->SetAsFloat(10000);
    B()->FieldByName("UtilStasKg")->SetAsFloat(10232.5581395);
    // The purchase price is set last, when both weights are known. The value is spread over the
    // standard weight: 1.2 x 10000 / 10232.5581395 gives 1.172727, rounded to six decimals.
    B()->FieldByName("PretAchiz")->SetAsFloat(1.2);
    EXPECT_DOUBLE_EQ(B()->FieldByName("PretLaStas")->AsFloat(), 1.172727);
}
} // namespace
