// The weighings module over the sandbox: a saved weighing's net and party columns read back in a new session, the
// defaults of a new weighing (the management unit of the constants, the number book), the batch of an article
// without batches, the unsaved line's view showing only its own user's reservations, the views' texts on both
// dialects, and the weighable unit checks.
#include "retail/weighing/CantarDB.h"
#include "retail/weighing/Cantar.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

#include <gtest/gtest.h>

namespace
{
// Runs the weighings module on a sandbox prepared with its own subunit, 1792. Salveaza appends a
// weighing, lets the test fill it and posts it, so defaults and save rules act as in real use;
// Citeste then reads the row through a second connection. Other tests set the module's fields,
// such as TipDestinatie or CodDoc1, and look at the new record or the view text that results.
// Those fields must be set before the append or the text call that reads them.
class CantarDb : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // The subunit is held in three places, the program's global, the connection's variables
        // and the database session, and they have to agree for the views and defaults to match.
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, a);
        // the browse view the weighings are opened from
        TDataSet *lista = DBCantar->ViewMare->GetView(0);
        // The list is opened before the weighings table, and only if it is not open already.
        if (!lista->Active())
            lista->Open();
        DBCantar->Cantar->Open();
    }
    void TearDown() override
    {
        if (DBCantar)
        {
            // A test that stopped halfway can leave a record being edited; it is cancelled so that
            // closing does not meet pending changes.
            if (DBCantar->Cantar->State() == dsInsert || DBCantar->Cantar->State() == dsEdit)
                DBCantar->Cantar->NetCancel();
            DBCantar->Cantar->Close();
            TQlvDBModule::ReleaseModule(DBCantar);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    static TQlvDBMasterTable *C() { return DBCantar->Cantar; }
    // A new weighing, written by Body, saved; its code
    String Salveaza(const std::function<void(TDataSet *)> &Body)
    {
        C()->NetAppend();
        C()->Fields(fCANTAR_CodObiect)->SetAsLargeInt(2);
        Body(C());
        C()->NetPost();
        return C()->Fields(fCANTAR_CodCantar)->AsString();
    }
    // A column of the saved weighing, read in a new session
    String Citeste(const String &Cod, const String &Coloane)
    {
        // The second connection is opened at first use and then kept for the rest of the test. It
        // sees committed data only, so a value read through it has really been saved.
        if (!alta)
        {
            alta = NewConnection("DEMO", "admin");
            alta->Open();
        }
        // concat_ws leaves NULLs out instead of printing them, so a NULL column would shorten the
        // result: "11:0:0:0" proves that zeros were stored. Callers that accept NULL wrap the
        // column in COALESCE.
        return Scalar(alta, "SELECT concat_ws(':', " + Coloane + ") FROM cantar WHERE codcantar = " + Cod);
    }
    int64_t oldSub = 0;
    TQlvSQLConnection *alta = nullptr;
};

TEST_F(CantarDb, NetIsGrossLessTareAndNeverNegative)
{
    struct Caz
    {
        double Brut, Tara;
        const char *Net;
    };
    // The last case would give 20 - 23 = -3 and is stored as 0.
    for (const Caz &c : {Caz{1234.5, 23, "1211.5"}, Caz{23, 23, "0"}, Caz{20, 23, "0"}})
    {
        SCOPED_TRACE(c.Brut);
        const String cod = Salveaza(
            [&](TDataSet *d)
            {
                d->Fields(fCANTAR_Total_Kg)->SetAsFloat(c.Brut);
                d->Fields(fCANTAR_Tara_Kg)->SetAsFloat(c.Tara);
                // A wrong net is entered on purpose, to show that the save computes it anew from
                // gross and tare.
                d->Fields(fCANTAR_Net_Kg)->SetAsFloat(-99);
            });
        EXPECT_EQ(Citeste(cod, "net_kg::float8"), c.Net);
    }
}

TEST_F(CantarDb, OnlyTheDestinationsPartyColumnIsKept)
{
    struct Caz
    {
        int32_t Destinatie;
        const char *Parti; // furnizor:client:gestiune:subunitate
    };
    // The destination decides which party survives: 1 keeps the supplier, 2 the client, 3, 5 and 7
    // the management unit, 4 and 6 the subunit, and 0 none. All four are filled in every case, so
    // the zeros come from the save.
    for (const Caz &c : {Caz{1, "11:0:0:0"}, Caz{2, "0:12:0:0"}, Caz{3, "0:0:13:0"}, Caz{4, "0:0:0:14"},
                         Caz{5, "0:0:13:0"}, Caz{6, "0:0:0:14"}, Caz{7, "0:0:13:0"}, Caz{0, "0:0:0:0"}})
    {
        SCOPED_TRACE(c.Destinatie);
        const String cod = Salveaza(
            [&](TDataSet *d)
            {
                d->Fields(fCANTAR_Destinatie)->SetAsInteger(c.Destinatie);
                d->Fields(fCANTAR_Furnizor)->SetAsInteger(11);
                d->Fields(fCANTAR_Client)->SetAsInteger(12);
                d->Fields(fCANTAR_Gestiune)->SetAsInteger(13);
                d->Fields(fCANTAR_Subunitate)->SetAsInteger(14);
            });
        EXPECT_EQ(Citeste(cod, "furnizor, client, gestiune, subunitate"), c.Parti);
    }
}

TEST_F(CantarDb, AStandAloneWeighingTakesTheConstantsManagementUnit)
{
    Seteaza(88215, "GestCantarIn", "31");
    Seteaza(88216, "GestCantarOut", "32");
    struct Caz
    {
        int32_t Destinatie, OldGest;
        int64_t Gestiune;
    };
    // Destination 5 takes the outgoing unit, 32, and destination 3 the incoming one, 31. An
    // OldGest other than 0 goes before the constant, so the last case gets 7.
    for (const Caz &c : {Caz{5, 0, 32}, Caz{3, 0, 31}, Caz{5, 7, 7}})
    {
        SCOPED_TRACE(c.Destinatie);
        // Both values are set before NetAppend, which is where the new record gets its defaults.
        DBCantar->TipDestinatie = c.Destinatie;
        DBCantar->OldGest = c.OldGest;
        C()->NetAppend();
        EXPECT_EQ(C()->Fields(fCANTAR_Destinatie)->AsLargeInt(), c.Destinatie);
        EXPECT_EQ(C()->Fields(fCANTAR_Gestiune)->AsLargeInt(), c.Gestiune);
        EXPECT_EQ(C()->Fields(fCANTAR_An)->AsLargeInt(), 2024);
        EXPECT_EQ(C()->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt(), 0);
        C()->NetCancel();
    }
}

TEST_F(CantarDb, ABatchIsKeptOnlyForArticlesWithBatches)
{
    // Type 2 marks an article with batches; if article 2 were one, the test below would prove
    // nothing.
    ASSERT_NE(GetTipSerie(2), 2) << "article 2 keeps no batches";
    const String cod = Salveaza([](TDataSet *d) { d->Fields(fCANTAR_Lot)->SetAsString("L-7"); });
    // NULL and the empty string both read as "-", since either one means that the batch was not
    // kept.
    EXPECT_EQ(Citeste(cod, "COALESCE(NULLIF(lot, ''), '-')"), "-");
    EXPECT_EQ(DBCantar->LotBuffer, "");
}

TEST_F(CantarDb, NumberBooksOnWithoutABookLeaveTheWeighingUnnumbered)
{
    Seteaza(88217, "CarneteCantar", "1");
    // Every number book linked to template 70 is made inactive, so the constant asks for a book
    // and none can be found.
    Exec("UPDATE doccarnete SET inactiv = 1 WHERE codcarnet IN (SELECT codcarnet FROM doclink WHERE codmacheta = 70)");
    Mesaj m;
    // The message has to be expected before the append, which is the step that looks for the book.
    ExpectMessage(m);
    C()->NetAppend();
    EXPECT_EQ(C()->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt(), 0);
    C()->Fields(fCANTAR_CodObiect)->SetAsLargeInt(2);
    C()->Fields(fCANTAR_Total_Kg)->SetAsFloat(5);
    // The missing book brings a message but does not block the save; the weighing is stored with
    // number 0.
    ASSERT_NO_THROW(C()->NetPost());
    EXPECT_EQ(Citeste(C()->Fields(fCANTAR_CodCantar)->AsString(), "COALESCE(nraviz, 0), COALESCE(arecarnetdoc, 0)"),
              "0:0");
}

TEST_F(CantarDb, AnUnsavedLinesViewShowsOnlyItsOwnUsersReservations)
{
    Exec("INSERT INTO cantar (codcantar, codobiect, tipdoc, coddoc1, total_kg, net_kg, an, luna, subunitatea, "
         "datacreare, anulat, useridblocaj) VALUES "
         "(9201, 2, 1, 0, 5, 5, 2024, 1, 1792, localtimestamp, 0, 1), (9202, 2, 1, 0, 6, 6, 2024, 1, 1792, "
         "localtimestamp, 0, 2), "
         "(9203, 2, 1, -4, 7, 7, 2024, 1, 1792, localtimestamp, 0, 1), (9204, 2, 1, 88, 8, 8, 2024, 1, 1792, "
         "localtimestamp, 0, 2)");
    DBCantar->FromDocument = true;
    DBCantar->CodObiect = 2;
    DBCantar->TipDoc = 1;
    auto coduri = [](const String &Sql)
    {
        // The view's text is wrapped as a subquery and its codes joined in order, so one string
        // shows exactly which rows it lets through.
        auto q = qlvtools::OpenSql("SELECT string_agg(codcantar::text, ',' ORDER BY codcantar) FROM (" + Sql + ") x");
        return q->Fields(0)->AsString();
    };
    DBCantar->CodDoc1 = 0;
    EXPECT_EQ(coduri(DBCantar->TextViewMic()), "9201");
    DBCantar->CodDoc1 = -4;
    EXPECT_EQ(coduri(DBCantar->TextViewMic()), "9203");
    DBCantar->CodDoc1 = 88;
    EXPECT_EQ(coduri(DBCantar->TextViewMic()), "9204") << "a saved line sees its weighings whoever holds them";
}

TEST_F(CantarDb, TheViewsTextsOnBothDialects)
{
    DBCantar->FromDocument = true;
    DBCantar->CodObiect = 2;
    DBCantar->TipDoc = 1;
    DBCantar->CodDoc1 = 0;
    // The dialect is a global switch, so its value is kept here and restored before any text is
    // run.
    const bool pg = Quelvar_POSTGRES;
    for (bool postgres : {true, false})
    {
        SCOPED_TRACE(postgres);
        Quelvar_POSTGRES = postgres;
        // With the switch turned off the texts are only built and compared, as the sandbox could
        // not run the other dialect.
        const String mare = DBCantar->TextViewMare(), mic = DBCantar->TextViewMic(), aviz = DBCantar->TextViewMicAviz();
        EXPECT_TRUE(mare.startsWith("SELECT * FROM (") && mare.endsWith(") a_PG "));
        EXPECT_TRUE(aviz.endsWith(") b_PG "));
        EXPECT_TRUE(mare.contains(postgres ? "to_date(To_Char(c.datacreare, 'DD.MM.YYYY'),'DD.MM.YYYY') datacreare"
                                           : "trunc(c.datacreare) datacreare"));
        EXPECT_EQ(mare.contains("'HH24:MI:SS')::varchar oracreare"), postgres);
        EXPECT_TRUE(mare.contains("WHEN 7 THEN 'Transf' ELSE '?' END"));
        EXPECT_TRUE(mic.contains(" C.SUBUNITATEA = 1792"));
        EXPECT_TRUE(mic.contains("COALESCE(c.useridblocaj, 0) = 1")) << "a line not saved yet";
        EXPECT_TRUE(mic.contains("COALESCE(c.anulat, 0) = 0"));
    }
    Quelvar_POSTGRES = pg;
    // the PostgreSQL text runs
    EXPECT_NO_THROW(qlvtools::OpenSql(DBCantar->TextViewMare()));
    EXPECT_NO_THROW(qlvtools::OpenSql(DBCantar->TextViewMicAviz()));
}

TEST_F(CantarDb, WeighableUnits)
{
    // The factor starts at 7 so that the 0 below is known to have been written by the call.
    double coef = 7;
    EXPECT_FALSE(EsteUMCantaribila(987654, coef));
    EXPECT_EQ(coef, 0) << "a unit that does not exist";
    // The three units separate the conditions: 9301 is a mass unit with a factor, 9302 has a
    // factor but is no mass unit, and 9303 is a mass unit with an empty factor.
    Exec("INSERT INTO num (codum, den_um, tipum, coef) VALUES (9301, 'kg', 1, 1), (9302, 'buc', 0, 1), "
         "(9303, 't', 1, NULL)");
    EXPECT_TRUE(EsteUMCantaribila(9301, coef));
    EXPECT_EQ(coef, 1);
    EXPECT_FALSE(EsteUMCantaribila(9302, coef)) << "not a mass unit";
    // The type alone decides whether a unit can be weighed, so a caller must be ready for a factor
    // of 0 along with true.
    EXPECT_TRUE(EsteUMCantaribila(9303, coef));
    EXPECT_EQ(coef, 0) << "an empty factor is handed back as it is";
    // Article 2 is reached through its object row and given the kg unit, so the next check goes
    // from object to article to unit.
    Exec("UPDATE nart SET codum = 9301 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 2)");
    KConst->ResetValues();
    EXPECT_TRUE(EsteObiectCantaribil(2, coef));
}
TEST_F(CantarDb, ProtocolZeroTakesTheFirmsConstant)
{
    Seteaza(88210, "TipProtocolCantar", "14");
    TCantar c;
    // Code 0 hands the choice to the stored constant, here 14, which turns the BX1 flag on.
    SetTipProtocol(c, 0);
    EXPECT_TRUE(c.ProtocolFlintab_BX1);
    // The same object is set again while the constant is still 14, so this also shows that the
    // earlier flag is cleared.
    SetTipProtocol(c, 1);
    EXPECT_FALSE(c.ProtocolFlintab_BX1) << "a chosen code is the user's";
}
} // namespace
