// The browse views' row sources of the orders module run on the sandbox: the computed states of client orders, the
// filter by month, "all orders" mode, user and subunit, the optional columns, the refresh of one row by key, and the
// Oracle text of the same view.
#include "tests/sales/OrderViewsFixture.h"

#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "tools/QlvTools.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte5.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <map>

// Seeds orders in a sandbox database, builds a view's SQL under chosen switches and compares what
// it returns as one "key:value" string, with ~ standing for null. A test sets its inputs first:
// the constante and texte maps, the tag that gives the document type, the session's subunit and,
// for lookups, the bounds held by the module m. Rows, Codes, Sql and ByKey then build the text
// anew, so a changed switch shows in the next call. OrderLookups extends the same fixture for the
// closing and lookup views. Oracle texts are only searched for fragments, because the sandbox runs
// PostgreSQL.
TEST_F(OrderViews, ClientOrderStatesFollowTheLinesAndTheNoInvoicingFlag)
{
    EXPECT_EQ(Rows(), "9701:FARA FACTURARE,9702:NECONFIRMATA,9703:NEFACTURATA,9704:FACTURATA INTEGRAL,"
                      "9705:FACTURATA PARTIAL,9709:NECONFIRMATA");
    // The states above rest on these sums. Nothing accepted reads NECONFIRMATA (9702, 9709) unless
    // the order is marked as not to be invoiced (9701). 9703, 9704 and 9705 have 5, 5 and 8
    // accepted and differ by how much of that is still to be invoiced.
    EXPECT_EQ(Rows("CANTACCEPTAT::int"), "9701:0,9702:0,9703:5,9704:5,9705:8,9709:0");
    EXPECT_EQ(Rows("NRTASKURI"), "9701:~,9702:~,9703:~,9704:~,9705:~,9709:~") << "the column is there, empty";
    // With CmdArticole unset the column is a single blank. With the switch on, an order without
    // articles gives null instead, so the two cases must not be merged.
    EXPECT_EQ(Rows("ARTICOLE"), "9701: ,9702: ,9703: ,9704: ,9705: ,9709: ");
}

// Runs one seeded set of orders through a table of switch settings and compares the keys listed.
// The differences between rows carry the meaning: 9707 appears only when the month is freed, 9709
// belongs to another user, and 9708 to subunit 5.
TEST_F(OrderViews, FilterFollowsMonthAllOrdersModeUserAndSubunit)
{
    // One setting of the filter: ce names the case in a failure message, k and t replace the
    // numeric and text constants, and coduri is the expected list of keys in ascending order.
    struct Caz
    {
        const char *ce;
        std::map<String, int64_t> k;
        std::map<String, String> t;
        int64_t subunit;
        const char *coduri;
    };
    // 9707 has nothing accepted yet, so it is unconfirmed: mode 4 lists it although it lies
    // outside the working month, while mode 3 leaves it out because of its state. Modes 2 and 7 do
    // not show it either, since the month still holds there or the state does not match.
    const Caz cazuri[] = {
        {"working month, session's subunit", {}, {}, 2, "9701,9702,9703,9704,9705,9709"},
        {"AllCmd 1: every month, no state", {{"AllCmd", 1}}, {}, 2, "9701,9702,9703,9704,9705,9707,9709"},
        {"AllCmd 2 keeps the month", {{"AllCmd", 2}}, {}, 2, "9701,9702,9703,9704,9705,9709"},
        {"AllCmd 3: not or partly invoiced", {{"AllCmd", 3}}, {}, 2, "9703,9705"},
        {"AllCmd 4: also unconfirmed", {{"AllCmd", 4}}, {}, 2, "9702,9703,9705,9707,9709"},
        {"AllCmd 7: not invoiced", {{"AllCmd", 7}}, {}, 2, "9703"},
        {"own orders", {{"DocUserCurent", 1}}, {}, 2, "9701,9702,9703,9704,9705"},
        {"own orders and the agent's", {{"DocUserCurent", 1}, {"DocAgentCurent", 1}}, {}, 2,
         "9701,9702,9703,9704,9705,9709"},
        {"user list wins over own orders", {{"DocUserCurent", 1}}, {{"DocUsers", "2"}}, 2, "9709"},
        {"whole firm: dedicated subunits", {}, {}, 1, "9708"},
        {"other subunit", {}, {}, 5, "9708"},
    };
    // Both temporary tables are filled for the whole table of cases. The first case still lists
    // user 1's orders, which shows that the user list is consulted only when the DocUsers text is
    // set, and the dedicated subunits only when the session is on subunit 1.
    Exec("INSERT INTO tmp_userdoc (codutilizator) VALUES (2)");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (5)");
    for (const Caz &c : cazuri)
    {
        // The maps are assigned whole, not merged, so a switch from one case cannot leak into the
        // next. The subunit is set in each pass for the same reason.
        constante = c.k;
        texte = c.t;
        conn->VS.g_Subunitate = c.subunit;
        EXPECT_EQ(Codes(), c.coduri) << c.ce;
    }
}

// The list and the by-key text come from the same handler but obey different conditions. A row
// edited until it no longer matches the list's state condition must still be found by its key, or
// the grid could not refresh it.
TEST_F(OrderViews, RefreshByKeyRereadsAnOrderTheStateConditionDrops)
{
    // Mode 3 keeps orders that are not invoiced or partly invoiced, so 9704, which is fully
    // invoiced, is outside the list and serves as the row to reread.
    constante["AllCmd"] = 3;
    TQlvDBDataViewInfo *v = m->View("ViewMareC");
    ASSERT_TRUE(v->OnCustomizeSqlText);
    // The handler has to run before either text is read, since it writes both the list text and
    // the by-key text from the constants in force at that moment.
    v->OnCustomizeSqlText(v);
    const String pk = v->SQLFilteredByPK()->Text();
    // The key condition is the last thing in the text, after trimming. The two blanks after
    // "where" are part of what is compared.
    EXPECT_TRUE(Trim(pk).endsWith(" where  CODCOMANDA = <pk_code>")) << pk.toStdString();
    EXPECT_EQ(Pos("<and_filter>", pk), 0);
    EXPECT_EQ(Pos("STARECOMANDA LIKE", pk), 0);
    EXPECT_GT(Pos("STARECOMANDA LIKE '%NEFACT%'", v->SQL()->Text()), 0);
    // The owner prefix occurs many times and needs rfReplaceAll. The empty flag set on the outer
    // call replaces only the first <pk_code>, which is enough because the key condition appears
    // once, at the end.
    const String sql = StringReplace(StringReplace(pk, "<OWNER>.", "", {rfReplaceAll}), "<pk_code>", "9704", {});
    // string_agg makes the row count visible too: a second row would add a comma and a second
    // state, and no row would give null instead of the expected text.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(starecomanda, ',') FROM (" + sql + ") x"), "FACTURATA INTEGRAL");
    EXPECT_EQ(Codes(), "9703,9705");
}

// Switches on the costly columns together and reads them one at a time, then lowers CmdArticole to
// compare its modes. The rows seeded first include ones that must not count: a later customer
// record, a waybill of another document type and a reservation without a stock batch.
TEST_F(OrderViews, OptionalColumnsOfClientOrders)
{
    // 9703 is dated 10.03.2024, so the April record is too late and the February one, with cip 2,
    // beats the January one. Taking the newest record regardless of date would read cip 1 and miss
    // "nu figureaza".
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, datastart, cip) VALUES (1, 97100, DATE '2024-01-01', 1), "
         "(2, 97100, DATE '2024-02-01', 2), (3, 97100, DATE '2024-04-01', 1)");
    // Two numbers under type 18 must be joined as A1,A2 for 9704. The row for 9705 carries type 8,
    // so it belongs to another kind of document and the column stays null.
    Exec("INSERT INTO awbcomanda (codawbcomanda, codcomanda, tipdoc, numar) VALUES (1, 9704, 18, 'A1'), "
         "(2, 9704, 18, 'A2'), (3, 9705, 8, 'B1')");
    // 9703 has all of its 5 reserved from stock. For 9705 only the 1 tied to a stock batch counts:
    // the 9 on the row with codnirstoc 0 is left aside, otherwise 1 + 9 would exceed its 8 and it
    // would not read as partial.
    Exec("INSERT INTO rezervats (codrezervats, codrezervare, codcomanda1, codnirstoc, rest) VALUES "
         "(1, 1, 970301, 5, 5), (2, 2, 970501, 5, 1), (3, 3, 970501, 0, 9)");
    constante = {{"ComVerifCIP", 1}, {"CmdArticole", 3}, {"AnalizaRezervari", 1}, {"CmdCLMasa", 1}};
    EXPECT_EQ(Rows("CIP"), "9701:neverificat,9702:neverificat,9703:nu figureaza,9704:neverificat,"
                           "9705:neverificat,9709:neverificat")
        << "the latest record on or before the order's date";
    EXPECT_EQ(Rows("NUMARAWB"), "9701:~,9702:~,9703:~,9704:A1,A2,9705:~,9709:~");
    // Mode 3 writes code and name for an article, mode 1 further down writes the name alone. The
    // articles of 9705 come out in the order of their text, M1 before S1, not in the order of the
    // line keys.
    EXPECT_EQ(Rows("ARTICOLE"), "9701:~,9702:~,9703:S1;Surub,9704:S1;Surub,9705:M1;Montaj;S1;Surub,9709:~");
    EXPECT_EQ(Rows("STAREREZERVARI"), "9701:fara rezervare,9702:fara rezervare,9703:stoc integral,9704:fara "
                                      "rezervare,9705:stoc partial,9709:fara rezervare");
    // 9703 shows 5 pieces weighing 10, that is 2 a piece. 9705 has the same 5 pieces plus 3 of an
    // article without mass, so 5 * 2 + 3 * 0 = 10; a null not turned into 0 could blank the sum.
    EXPECT_EQ(Rows("MASATOTALA::int"), "9701:0,9702:0,9703:10,9704:10,9705:10,9709:0") << "an article without mass is 0";
    // The fixture collects a separator each time one is asked for while a text is built. Five Rows
    // calls have run since the switches were set, hence five semicolons; a sixth read added above
    // must lengthen this string.
    EXPECT_EQ(separatoare, ";;;;;") << "once per text built";
    // Cleared so that the check below sees only what mode 2 asks for, which is no separator at
    // all.
    separatoare.clear();
    constante = {{"CmdArticole", 2}};
    Rows("ARTICOLE");
    EXPECT_TRUE(separatoare.isEmpty());
    constante = {{"CmdArticole", 1}};
    EXPECT_EQ(Rows("ARTICOLE"), "9701:~,9702:~,9703:Surub,9704:Surub,9705:Montaj;Surub,9709:~");
    // The map now holds only CmdArticole, so the reservation switch is off again and the column
    // falls back to a blank instead of "fara rezervare".
    EXPECT_EQ(Rows("STAREREZERVARI"), "9701: ,9702: ,9703: ,9704: ,9705: ,9709: ");
}

// The extension table is optional in a schema. The first half runs the text with the join, the
// second makes the existence check answer no and expects the table's name to vanish from the text,
// with the same orders listed both times.
TEST_F(OrderViews, ExtensionTableJoinsWhenItExistsAndTheTextStaysValidWithout)
{
    constante["ViewMareCmdCExt"] = 1;
    const String cu = Text(m->View("ViewMareC"));
    EXPECT_GT(Pos("LEFT OUTER JOIN COMANDC X ON X.CODCOMANDA = CMD.CODCOMANDA", cu), 0);
    // Same keys as without the extension: the outer join keeps orders that have no extension row
    // and does not repeat any.
    EXPECT_EQ(Codes(), "9701,9702,9703,9704,9705,9709");
    // Replaces the module's existence check for the rest of the test. The text must be built again
    // afterwards, because the decision is taken while building it.
    m->TabelaExista = [](const String &) { return false; };
    const String fara = Text(m->View("ViewMareC"));
    EXPECT_EQ(Pos("COMANDC", fara), 0);
    EXPECT_EQ(Codes(), "9701,9702,9703,9704,9705,9709");
}

// Only the text is examined here, since Oracle syntax cannot run on the sandbox. Fragments are
// matched exactly, including letter case and blanks, so rewording the SQL means changing this
// list.
TEST_F(OrderViews, OracleTextUsesTheSchemasFunctionsAndALeadingBlank)
{
    constante = {{"ComVerifCIP", 1}, {"InfoStingereCMD", 1}, {"AprobariCmdcl", 1}, {"CmdArticole", 1}};
    // The flag is global and picks the dialect while the text is being built. It is off only for
    // the build and set back before the checks, so that later tests again get text that PostgreSQL
    // can run.
    Quelvar_POSTGRES = false;
    m->Make_Sql_Views(m->View("ViewMareC"));
    const String o = m->View("ViewMareC")->SQL()->Text();
    Quelvar_POSTGRES = true;
    // The Oracle label starts with a blank, ' nu figureaza', whereas the PostgreSQL view returns
    // the same label without one.
    for (const char *s : {"BITAND(COALESCE(C.LISTAT,0),1)", "KEEP (DENSE_RANK LAST ORDER BY CR.DATASTART)",
                          "WHEN 2 THEN ' nu figureaza'", "<OWNER>.PKG_COMANDA.INFO_STINGERE_COMANDA(C.CODCOMANDA)",
                          "<OWNER>.PKG_GLOBALS.STARE_APROBARI(18, C.CODCOMANDA)", "<OWNER>.String_AGG(NUMAR)",
                          "<OWNER>.vc2_nt_to_vc3200_dist(", ") a_PG"})
    {
        EXPECT_GT(Pos(s, o), 0) << s;
    }
    // Casts with :: and the window form of dense_rank belong to the PostgreSQL text; finding
    // either here would mean that a branch ignored the flag.
    EXPECT_EQ(Pos("::varchar", o), 0);
    EXPECT_EQ(Pos("dense_rank() over", o), 0);
}

// The two columns are computed by server functions, so the rows they read are prepared first: an
// order marked as invoiceable, and one needing two approval levels with only the first given.
TEST_F(OrderViews, ServerTextsOfApprovalAndSettlement)
{
    constante = {{"InfoStingereCMD", 1}, {"AprobariCmdcl", 1}};
    Exec("UPDATE comanda SET facturabil = 1 WHERE codcomanda = 9702");
    Exec("UPDATE comanda SET nrniveleaprob = 2 WHERE codcomanda = 9703");
    Exec("INSERT INTO cmdaprobari (codcmdaprobari, codcomanda, nivel, aprobat) VALUES (1, 9703, 1, 1)");
    // 9703 has one approval out of nrniveleaprob 2, hence 1/2. The invoiceable flag of 9702 yields
    // its own text although that order has no approvals either.
    EXPECT_EQ(Rows("APROBARI"), "9701:Neaprobata,9702:Facturabila,9703:In curs (1/2),9704:Neaprobata,"
                                "9705:Neaprobata,9709:Neaprobata");
    // Orders with nothing accepted give an empty text, which is neither null nor "Nestinsa". The
    // others follow what remains: all of it, none, or a part.
    EXPECT_EQ(Rows("INFOSTINGERE"), "9701:,9702:,9703:Nestinsa,9704:Stinsa,9705:Partial stinsa,9709:");
}

// The view's name decides which conditions are added. For a name that matches no family, the
// builder appends just a neutral condition and the placeholder, so the framework can still add its
// own filter after it.
TEST_F(OrderViews, AViewOutsideTheFamiliesGetsOnlyTheCommonTail)
{
    TQlvDBDataViewInfo v(m);
    v.SetName("ViewAlta");
    v.SQL()->SetText("select 1");
    m->Make_Sql_Views(&v);
    // The three lines are the original select, "1 = 1" and the placeholder. The neutral condition
    // gives whatever replaces <and_filter> something to follow.
    EXPECT_EQ(v.SQL()->Count(), 3);
    EXPECT_EQ(Trim(v.SQL()->Strings(1)), "1 = 1");
    EXPECT_EQ(v.SQL()->Strings(2), "<and_filter>");
}

// One table holds plain orders and dispositions, told apart by displivrare: 1 goes to ViewMareDL,
// 2 to ViewMareDP and 4 to ViewMareDI. Each view must list its own kind and no other, and several
// shared columns behave differently in them.
TEST_F(OrderViews, DispositionsAndSupplierOrdersEachInTheirOwnView)
{
    Exec("UPDATE comanda SET displivrare = 1 WHERE codcomanda = 9706");
    Comanda(9711, "", "");
    Exec("UPDATE comanda SET displivrare = 2 WHERE codcomanda = 9711");
    Comanda(9712, "", "");
    Exec("UPDATE comanda SET displivrare = 4 WHERE codcomanda = 9712");
    Linie(971101, 9711, 97011, 4, 4);
    Linie(971201, 9712, 97011, 4, 0);
    // A supplier order that is also a disposition. It matches the type, month and subunit of 9710,
    // so only displivrare can keep it out of ViewMareF.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, displivrare) VALUES "
         "(9713, 8, 2024, 3, 2, 1, 1)");
    // The last row gives delivery disposition 9706 a mail of its own, yet its DATA_MAIL is
    // expected blank: the dates are gathered only in the order view, where the two of 9710 are
    // joined oldest first.
    Exec("INSERT INTO mailuri (codmail, coddoc, tipdoc, data) VALUES (97001, 9710, 8, DATE '2024-03-01'), "
         "(97002, 9710, 8, DATE '2024-03-02'), (97003, 9706, 18, DATE '2024-03-02')");
    Exec("UPDATE comanda SET datacreare = TIMESTAMP '2024-03-05 08:30:00' WHERE codcomanda IN (9706, 9710)");
    constante = {{"CmdArticole", 1}, {"InfoStingereCMD", 1}, {"DLShowTermen", 1}};
    EXPECT_EQ(Rows("STARECOMANDA", "ViewMareDL"), "9706:NECONFIRMATA");
    // 9711 does have a line with an article and CmdArticole is on, so the blank comes from the
    // view and not from missing data.
    EXPECT_EQ(Rows("ARTICOLE", "ViewMareDP"), "9711: ") << "production dispositions list no articles";
    EXPECT_EQ(Rows("ARTICOLE", "ViewMareDI"), "9712:Surub");
    EXPECT_EQ(Rows("STARECOMANDA", "ViewMareDI"), "9712:FACTURATA INTEGRAL");
    EXPECT_EQ(Rows("INFOSTINGERE", "ViewMareDL"), "9706: ") << "never in delivery dispositions";
    EXPECT_EQ(Rows("DATACREARE", "ViewMareDL"), "9706:05.03.2024 08:30") << "a text in these views";
    EXPECT_EQ(Rows("DATA_MAIL", "ViewMareDL"), "9706: ");
    // The tag selects the document type, 8 for supplier orders, and must be set before ViewMareF
    // is read.
    m->SetTag(8);
    EXPECT_EQ(Rows("DATA_MAIL", "ViewMareF"), "9710:01.03.2024 00:00,02.03.2024 00:00")
        << "a disposition of a supplier order stays out";
    // Values without a text give null and not an error or the bare number: 9 is shown as ~, and 3
    // as "In curs".
    Exec("UPDATE comanda SET stadiuwms = 9 WHERE codcomanda = 9710");
    EXPECT_EQ(Rows("STADIUWMS", "ViewMareF"), "9710:~") << "a stage outside the list";
    Exec("UPDATE comanda SET stadiuwms = 3 WHERE codcomanda = 9710");
    EXPECT_EQ(Rows("STADIUWMS", "ViewMareF"), "9710:In curs");
}

// Access restrictions combine a switch with a temporary table of permitted classes, and strategic
// partners have a rule of their own. The seeded orders isolate one reason each: 9720 an article
// class, 9722 a strategic partner, 9723 a partner class.
TEST_F(OrderViews, SupplierOrdersFollowTheUsersClassesAndStrategicPartners)
{
    m->SetTag(8);
    Exec("UPDATE nart SET clasa = 501 WHERE codarticol = 97001");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, clasa) VALUES (97003, 'Permis', '0', 502), "
         "(97004, 'Fara clasa', '0', 0)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97013, 97003, 'Permis'), "
         "(97014, 97004, 'Liber')");
    Exec("INSERT INTO npart (codpart, den_part, codclasa, strategic) VALUES (97201, 'Strategic', 0, 1), "
         "(97202, 'Clasa 601', 601, 0), (97203, 'Clasa 602', 602, 0)");
    auto furn = [this](int cod, const String &partener)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, partener) VALUES (" +
             IntToStr(cod) + ", 8, 2024, 3, 2, 1, " + partener + ")");
    };
    furn(9720, "NULL");
    // One forbidden line must hide the whole order. The nine lines added next are all of permitted
    // class 502, so a test for "some permitted line" would wrongly keep 9720.
    Linie(972001, 9720, 97011, 1, 1); // class 501, forbidden
    for (int i = 2; i <= 10; ++i)
        Linie(972000 + i, 9720, 97013, 1, 1);
    furn(9721, "NULL");
    // Class 0 means no class, and such an article never restricts: 9721 stays listed in all cases.
    Linie(972101, 9721, 97014, 1, 1); // no class
    furn(9722, "97201");
    furn(9723, "97202");
    furn(9724, "97203");
    struct Caz
    {
        const char *ce;
        std::map<String, int64_t> k;
        bool claseArt, claseP, drept;
        const char *coduri;
    };
    // A switch alone restricts nothing: when the matching table is empty, 9720 or 9723 come back.
    // 9722 needs either the user's right or the InclusivStrategici constant, whatever the classes
    // say.
    const Caz cazuri[] = {
        {"no restriction but strategic partners", {}, true, true, false, "9710,9720,9721,9723,9724"},
        {"article classes", {{"AccesClaseArtDedic", 1}}, true, true, false, "9710,9721,9723,9724"},
        {"article classes asked, none dedicated", {{"AccesClaseArtDedic", 1}}, false, true, false,
         "9710,9720,9721,9723,9724"},
        {"partner classes", {{"AccesClasePartDedic", 1}}, true, true, false, "9710,9720,9721,9724"},
        {"partner classes asked, none dedicated", {{"AccesClasePartDedic", 1}}, true, false, false,
         "9710,9720,9721,9723,9724"},
        {"strategic partners by the right", {}, true, true, true, "9710,9720,9721,9722,9723,9724"},
        {"strategic partners by the constant", {{"InclusivStrategici", 1}}, true, true, false,
         "9710,9720,9721,9722,9723,9724"},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.k;
        strategici = c.drept;
        // Both tables are emptied before being refilled, since an empty table is itself one of the
        // states under test and rows of the previous case would hide it.
        Exec("DELETE FROM tmp_claseadedicate");
        Exec("DELETE FROM tmp_clasepdedicate");
        if (c.claseArt)
            Exec("INSERT INTO tmp_claseadedicate (codclasea) VALUES (502)");
        if (c.claseP)
            Exec("INSERT INTO tmp_clasepdedicate (codclasep) VALUES (602)");
        EXPECT_EQ(Codes("ViewMareF"), c.coduri) << c.ce;
    }
}

// Covers three document types: 43 between units, 44 between subunits and 60 for the centralising
// view. The orders vary month, sender, source and remaining quantity, so that each view's month
// rule and direction can be told from the keys it returns.
TEST_F(OrderViews, OrdersBetweenUnitsAndSubunitsSpeakOfDelivery)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (5, 'Punct 5') ON CONFLICT DO NOTHING");
    // extra and valori must match: columns, each led by a comma, in the first, and their values in
    // the same order in the second. Both are pasted into the statement as they are.
    auto cmd = [this](int cod, int tip, int luna, int sub, const String &extra, const String &valori)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, anulat, inchisa, nrdoc, "
             "datadoc" +
             extra + ") VALUES (" + IntToStr(cod) + ", " + IntToStr(tip) + ", 2024, " + IntToStr(luna) + ", " +
             IntToStr(sub) + ", 1, 0, 0, " + IntToStr(cod) + ", DATE '2024-03-01'" + valori + ")");
    };
    cmd(9730, 43, 3, 2, ", codgest", ", 1");
    Linie(973001, 9730, 97011, 5, 0);
    cmd(9731, 43, 3, 2, "", "");
    cmd(9732, 43, 2, 2, ", codgest", ", 1");
    Linie(973201, 9732, 97011, 5, 2);
    cmd(9740, 44, 3, 2, ", subunitsursa", ", 3");
    Linie(974001, 9740, 97011, 5, 0);
    Linie(974002, 9740, 97011, 1, 0);
    cmd(9741, 44, 2, 2, ", subunitsursa", ", 3");
    Linie(974101, 9741, 97011, 5, 2);
    // The month after the working one. It stays out of the sending view, and also out of the
    // closing view, which reaches back but not forward.
    cmd(9742, 44, 4, 2, ", subunitsursa", ", 3");
    cmd(9743, 44, 3, 3, ", subunitsursa", ", 2");
    cmd(9744, 44, 2, 5, ", subunitsursa", ", 2");
    Exec("UPDATE comanda SET anulat = 1 WHERE codcomanda = 9744");
    // Earlier, undelivered and sent from subunit 2, so it would qualify for mode 6 if it were not
    // cancelled.
    Linie(974401, 9744, 97011, 5, 5);
    cmd(9745, 44, 3, 5, ", subunitsursa", ", 2");
    Linie(974501, 9745, 97011, 5, 0);
    cmd(9750, 60, 3, 2, ", subunitdest", ", 3");
    // both lines of 9740 come from lines of client order 9703
    Exec("UPDATE comanda SET nrdoc = 123 WHERE codcomanda = 9703");
    Linie(970302, 9703, 97011, 1, 1);
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (1, 974001, 970301), "
         "(2, 974002, 970302)");

    m->SetTag(43);
    EXPECT_EQ(Rows("STARECOMANDA", "ViewMareCmdGest"), "9730:INCHISA") << "an order without a unit is not listed";
    constante["AllCmd"] = 3;
    // In the client order view mode 3 selects by state; here it changes nothing and the earlier
    // 9732 stays hidden until mode 1.
    EXPECT_EQ(Codes("ViewMareCmdGest"), "9730") << "only 1 frees the month here";
    constante["AllCmd"] = 1;
    EXPECT_EQ(Codes("ViewMareCmdGest"), "9730,9732");
    m->SetTag(44);
    struct Caz
    {
        const char *ce, *view;
        int64_t allCmd, subunit;
        const char *rows;
    };
    // The sending view compares the session with subunitatea, the receiving view with
    // subunitsursa. That is why 9740, with 2 and 3 in those columns, appears for session 2 in the
    // one and for session 3 in the other.
    const Caz cazuri[] = {
        {"sent by the session's subunit", "ViewMareCmdSubunit", 0, 2, "9740:LIVRATA INTEGRAL"},
        {"earlier months partly delivered", "ViewMareCmdSubunit", 3, 2, "9741:LIVRATA PARTIAL"},
        {"7 keeps the month", "ViewMareCmdSubunit", 7, 2, "9740:LIVRATA INTEGRAL"},
        {"closing: up to the working month", "V_INCHIDERE_CMD_SUB", 0, 2, "9740:LIVRATA INTEGRAL,9741:LIVRATA PARTIAL"},
        {"received from other subunits", "ViewMareCmdDELASubunit", 0, 3, "9740:LIVRATA INTEGRAL"},
        {"6: earlier undelivered not cancelled, and the working month", "ViewMareCmdDELASubunit", 6, 2,
         "9743:NECONFIRMATA,9745:LIVRATA INTEGRAL"},
    };
    for (const Caz &c : cazuri)
    {
        constante = {{"AllCmd", c.allCmd}};
        conn->VS.g_Subunitate = c.subunit;
        EXPECT_EQ(Rows("STARECOMANDA", c.view), c.rows) << c.ce;
    }
    constante.clear();
    conn->VS.g_Subunitate = 2;
    // The number is repeated once per link: both lines of 9740 lead to order 9703, and the text
    // does not remove duplicates.
    EXPECT_EQ(Rows("NRCMDCLI", "ViewMareCmdSubunit"), "9740:123,123");
    // The tag is still 44 here while 9750 has type 60, so this view sets its document type itself
    // and does not take it from the tag.
    EXPECT_EQ(Rows("SUBUNITATEDEST", "V_CENTR_CmdDELASubunit"), "9750:Depozit");
}

// The state is read from the production rows beneath the order lines, not from the rest on the
// lines themselves. The link rows then lead from an internal line to the client line it serves,
// and so to that order's number and partner.
TEST_F(OrderViews, InternalOrdersStateFollowsTheirProductionRowsAndTheirLinkedClientOrders)
{
    auto cmd = [this](int cod, const String &gest, int tranz, int luna)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, tiptranzactie, nrdoc) "
             "VALUES (" +
             IntToStr(cod) + ", 53, 2024, " + IntToStr(luna) + ", 2, 1, " + gest + ", " + IntToStr(tranz) + ", " +
             IntToStr(cod) + ")");
    };
    cmd(9760, "1", 0, 3);
    cmd(9761, "1", 0, 3);
    cmd(9762, "1", 1, 3);
    cmd(9763, "NULL", 0, 3);
    cmd(9764, "1", 0, 2);
    Linie(976101, 9761, 97011, 5, 5);
    Exec("UPDATE comanda1 SET consum = 1 WHERE codcomanda1 = 976101");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (1, 976101, 0, 3, 5), "
         "(2, 976101, 0, -2, 1), (3, 976101, 2, 7, 7)");
    Exec("UPDATE comanda SET nrdoc = 123, partener = 97100 WHERE codcomanda = 9703");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (1, 976101, 970301)");
    m->SetTag(53);
    // 9760 has no production rows at all, and nothing left to hand over reads PREDATA INTEGRAL
    // rather than some unknown state.
    EXPECT_EQ(Rows("STARE", "ViewMareProdComp"), "9760:PREDATA INTEGRAL,9761:PREDATA PARTIAL")
        << "a negative rest counts as 0 and a kind-2 row of a line consuming 1 is not counted; no unit, no row";
    EXPECT_EQ(Rows("STARE", "ViewMareProdCompRep"), "9762:PREDATA INTEGRAL") << "repair orders only";
    constante["AllCmd"] = 3;
    EXPECT_EQ(Codes("ViewMareProdComp"), "9760,9761") << "3 keeps the month here";
    constante["AllCmd"] = 1;
    EXPECT_EQ(Codes("ViewMareProdComp"), "9760,9761,9764");
    constante = {{"CmdIntPartCmdCli", 1}};
    EXPECT_EQ(Rows("PARTCMDCLI", "ViewMareProdComp"), "9760:~,9761:Client Unu");
    // Here NRCMDCLI is a blank because its own switch is off; two lines below, with the switch on,
    // the unlinked 9760 gives null.
    EXPECT_EQ(Rows("NRCMDCLI", "ViewMareProdComp"), "9760: ,9761: ");
    constante = {{"CmdIntCmdCli", 1}, {"CmdArticole", 1}};
    EXPECT_EQ(Rows("NRCMDCLI", "ViewMareProdComp"), "9760:~,9761:123");
    EXPECT_EQ(Rows("ARTICOLE", "ViewMareProdComp"), "9760:~,9761:Surub");
    // Two reads with one aggregating switch give 2, and two reads with two switches give 4, so 6
    // separators in all. The reads made before, with AllCmd alone, ask for none.
    EXPECT_EQ(separatoare, ";;;;;;") << "once per switch on, per text built";
}

// The holder is chosen in a fixed order: a source subunit first, then a unit, and the partner only
// when both are missing. 9770 has subunit and unit filled and still reads as a subunit.
TEST_F(OrderViews, CustodyOrdersNameTheirHolderAndReadReturnedOrInvoiced)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    auto cmd = [this](int cod, int luna, const String &extra, const String &valori)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, partener, datadoc" + extra +
             ") VALUES (" + IntToStr(cod) + ", 57, 2024, " + IntToStr(luna) + ", 2, 1, 97100, DATE '2024-03-01'" +
             valori + ")");
    };
    cmd(9770, 3, ", subunitsursa, codgest", ", 3, 1");
    cmd(9771, 3, ", codgest", ", 1");
    Linie(977101, 9771, 97011, 4, 0);
    cmd(9772, 3, "", "");
    Linie(977201, 9772, 97011, 4, 1);
    cmd(9773, 2, "", "");
    m->SetTag(57);
    // An order without lines reads RETURNATA, one whose line has nothing left reads FACTURATA, and
    // one with 1 left of 4 reads NERETURNATA. The unit's name is fetched from its table, so the
    // test does not depend on the seeded wording.
    EXPECT_EQ(Rows("TIPCUSTODIE || '/' || PARTENER || '/' || STARE", "ViewMareCust"),
              "9770:Sub./Depozit/RETURNATA,9771:Gest./" +
                  Scalar(conn, "SELECT den_gest FROM ngest WHERE codgest = 1").toStdString() +
                  "/FACTURATA,9772:Client/Client Unu/NERETURNATA");
    constante["AllCmd"] = 1;
    EXPECT_EQ(Codes("ViewMareCust"), "9770,9771,9772") << "the month always holds";
}

// Work passed on to production must not hold a service order open, so a line with culansare 1 is
// left out of the sums. The car's details come from a link row that an order may not have.
TEST_F(OrderViews, CarServiceOrdersCountOnlyLinesOutsideProduction)
{
    Exec("INSERT INTO nmarciauto (codmarciauto, marca) VALUES (1, 'Marca')");
    Exec("INSERT INTO nmodeleauto (codmodeleauto, codmarciauto, model) VALUES (1, 1, 'Model')");
    Exec("INSERT INTO nparcaut (codnparcaut, nrinreg, seriec, codmarca, codmodel) VALUES (97301, 'B-01-ABC', 'VIN1', "
         "1, 1)");
    auto cmd = [this](int cod, int luna)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, datadoc) VALUES (" +
             IntToStr(cod) + ", 92, 2024, " + IntToStr(luna) + ", 2, 1, DATE '2024-03-01')");
    };
    cmd(9780, 3);
    cmd(9781, 3);
    Linie(978101, 9781, 97011, 2, 2);
    // The whole quantity of this line is still open. Only the launch flag keeps 9781 from reading
    // as not invoiced.
    Exec("UPDATE comanda1 SET culansare = 1 WHERE codcomanda1 = 978101");
    cmd(9782, 3);
    Linie(978201, 9782, 97011, 2, 1);
    cmd(9783, 2);
    Exec("INSERT INTO nparccom (codnparccom, codcomanda, codnparcaut, tipcomsa) VALUES (1, 9782, 97301, 2)");
    m->SetTag(92);
    EXPECT_EQ(Rows("STARECOMANDA", "ViewMareSA"), "9780:FACTURATA,9781:FACTURATA,9782:PARTIAL FACTURATA")
        << "lines launched into production do not count";
    // Joining texts with || gives null as soon as one part is null, so an order without a car
    // collapses to a single ~ for all five columns.
    EXPECT_EQ(Rows("TIPCOMSA || '/' || NRINREG || '/' || SERIEC || '/' || MARCA || '/' || MODEL", "ViewMareSA"),
              "9780:~,9781:~,9782:Garantie/B-01-ABC/VIN1/Marca/Model");
    constante["AllCmd"] = 3;
    EXPECT_EQ(Codes("ViewMareSA"), "9780,9781,9782,9783") << "every month and no state condition";
}

// A rental is listed when one of its units is dedicated to the session. Its state also depends on
// cash register receipts, and its type text comes from the translation modules, which is why the
// last part swaps a caption for one holding a quote.
TEST_F(OrderViews, RentalsReadCashSalesTheirUnitsAndTranslatedTextsAsLiterals)
{
    auto rez = [this](int cod, int luna, const String &sursa, const String &dest, int tip)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, anulat, blocat, datadoc) VALUES (" +
             IntToStr(cod) + ", 94, 2024, " + IntToStr(luna) + ", 2, 1, 0, 0, DATE '2024-03-01')");
        Exec("INSERT INTO rac_rez (codrac_rez, codcomanda, codgestsursa, codgestdest, tiprezervare) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(cod) + ", " + sursa + ", " + dest + ", " + IntToStr(tip) + ")");
    };
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    // Unit 1 is the only dedicated one. 9790 qualifies through its departure unit, 9791 has
    // neither unit and no car and stays out, and 9792 enters only through its car, whose unit is
    // 1.
    rez(9790, 3, "1", "3", 0);
    Linie(979001, 9790, 97011, 2, 2);
    rez(9791, 3, "2", "3", 3);
    rez(9792, 3, "2", "3", 8);
    Exec("INSERT INTO nparcaut (codnparcaut, nrinreg, codgest) VALUES (97302, 'B-02', 1)");
    Exec("UPDATE comanda SET mijltransp = 97302 WHERE codcomanda = 9792");
    rez(9793, 3, "1", "1", 0);
    Linie(979301, 9793, 97011, 2, 2);
    Exec("INSERT INTO emulare (codemulare) VALUES (97401)");
    // The receipt rings up 2, the entire open rest of the line, which turns 9793 into Facturata
    // although the line itself still shows 2 left.
    Exec("INSERT INTO emulare1 (codemulare1, codemulare, codcomanda1, cant) VALUES (97411, 97401, 979301, 2)");
    rez(9794, 2, "1", "1", 0);
    Exec("UPDATE comanda SET anulat = 1 WHERE codcomanda = 9794");
    rez(9795, 2, "1", "1", 0);
    Exec("UPDATE comanda SET blocat = 1 WHERE codcomanda = 9795");
    Exec("UPDATE rac_rez SET predat = 1, datapred = TIMESTAMP '2024-03-04 09:15:00' WHERE codcomanda = 9795");
    m->SetTag(94);
    EXPECT_EQ(Rows("STARECOMANDA || '/' || TIPREZERV", "ViewMareRAC"),
              "9790:Nefacturata/Customer,9792:?/Replacement,9793:Facturata/Customer")
        << "units: departure, the car's own or arrival; open lines rung up on the cash register are invoiced";
    // Once codmonetar is filled the receipt belongs to a report, and its quantity is no longer set
    // against the open rest, so 9793 turns back to Nefacturata.
    Exec("UPDATE emulare SET codmonetar = 5 WHERE codemulare = 97401");
    EXPECT_EQ(Rows("STARECOMANDA", "ViewMareRAC"), "9790:Nefacturata,9792:?,9793:Nefacturata")
        << "a receipt already reported counts no more";
    constante["AllCmd"] = 1;
    // 9794 and 9795 are both of February and differ in two respects: the first is cancelled, the
    // second is blocked but was handed over on 4 March, within the working month.
    EXPECT_EQ(Codes("ViewMareRAC"), "9790,9792,9793,9795")
        << "a cancelled one of an earlier month drops, a blocked one handed over this month stays";
    EXPECT_EQ(Rows("ORAPRED", "ViewMareRAC"), "9790:~,9792:~,9793:~,9795:09:15");

    // a translation holding a quote stays one literal
    InitTextModules();
    ASSERT_NE(Ml5, nullptr);
    const String vechi = Ml5->mlCustomer->Text();
    Ml5->mlCustomer->SetText("Client'ul");
    // Read while the changed caption is in place and compared only after it is restored, so a
    // mismatch cannot leave the altered text or the loaded modules behind. An undoubled quote
    // would end the SQL literal early and make the query fail.
    const std::string r = Rows("TIPREZERV", "ViewMareRAC");
    Ml5->mlCustomer->SetText(vechi);
    DoneTextModules();
    EXPECT_EQ(r, "9790:Client'ul,9792:Replacement,9793:Client'ul,9795:Client'ul");
}

// Calls the view's drawing handler on real rows without any grid and reads back the brush colour.
// A first pass covers the states of client orders, a second the clone marks of rentals, and a last
// one a row with a negative key.
TEST_F(OrderViews, RowColoursFollowCancellationAndState)
{
    Exec("UPDATE comanda SET anulat = 1 WHERE codcomanda = 9702");
    Exec("UPDATE comanda SET inchisa = 1 WHERE codcomanda = 9709");
    auto culori = [this](const char *View, const char *Filtru)
    {
        TQlvDBDataViewInfo *v = m->View(View);
        m->Make_Sql_Views(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The placeholders are emptied because the framework is not there to fill them. ORDER BY 1
        // sorts by the first column, the key, which is also what Fields(0) prints below.
        q.SetSQLText("SELECT * FROM (" +
                     StringReplace(StringReplace(v->SQL()->Text(), "<and_filter>", "", {rfReplaceAll}), "<OWNER>.", "",
                                   {rfReplaceAll}) +
                     ") x WHERE " + Filtru + " ORDER BY 1");
        q.Open();
        std::string r;
        for (q.First(); !q.Eof(); q.Next())
        {
            TCanvas c;
            // A colour no state uses serves as a marker: finding 0x123456 afterwards proves that
            // the handler left the brush alone. The canvas is new for each row, so the colour of
            // the previous one cannot carry over.
            c.Brush()->SetColor(TColor(0x123456));
            bool painted = false;
            v->OnDrawACell(&q, &c, TRect(), 0, nullptr, 0, painted);
            r += q.Fields(0)->AsString().toStdString() + ":" + std::to_string(int32_t(c.Brush()->Color())) + " ";
        }
        return r;
    };
    auto k = [](int32_t c) { return std::to_string(c); };
    // Cancelled 9702 and closed 9709 share one colour, which comes before that of their state.
    // 9701, not to be invoiced, keeps the marker.
    EXPECT_EQ(culori("ViewMareC", "codcomanda BETWEEN 9701 AND 9709"),
              "9701:" + k(0x123456) + " 9702:" + k(clCmdAnulat) + " 9703:" + k(clCmdNefact) + " 9704:" + k(clCmdFact) +
                  " 9705:" + k(clCmdPartial) + " 9709:" + k(clCmdAnulat) + " ");

    m->SetTag(94);
    // Without a dedicated unit the rental view would list none of the orders inserted below, which
    // all depart from unit 1.
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    struct Caz
    {
        int cod;
        const char *clona, *clonata;
        int32_t culoare;
    };
    // Both marks filled give the partial colour, only the first the invoiced one, only the second
    // the not invoiced one. Zero and null are treated alike and leave the brush unchanged.
    const Caz cazuri[] = {{9790, "5", "3", clCmdPartial}, {9791, "5", "0", clCmdFact}, {9792, "0", "2", clCmdNefact},
                          {9793, "0", "0", 0x123456}, {9794, "NULL", "NULL", 0x123456}};
    std::string asteptat;
    for (const Caz &c : cazuri)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, datadoc) VALUES (" +
             IntToStr(c.cod) + ", 94, 2024, 3, 2, 1, DATE '2024-03-01')");
        Exec("INSERT INTO rac_rez (codrac_rez, codcomanda, codgestsursa, codrezervare, codccv) VALUES (" +
             IntToStr(c.cod) + ", " + IntToStr(c.cod) + ", 1, " + c.clona + ", " + c.clonata + ")");
        asteptat += std::to_string(c.cod) + ":" + k(c.culoare) + " ";
    }
    EXPECT_EQ(culori("ViewMareRAC", "codcomanda BETWEEN 9790 AND 9799"), asteptat);
    // a row whose key is below 0 is red whatever its clones
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // The handler needs only these three fields, so a bare select can stand in for the view.
    // Clones 5 and 3 would give the partial colour, which makes the negative key's precedence
    // visible.
    q.SetSQLText("SELECT -1 AS codcomanda, 5 AS clona, 3 AS clonata");
    q.Open();
    TCanvas c;
    bool painted = false;
    m->View("ViewMareRAC")->OnDrawACell(&q, &c, TRect(), 0, nullptr, 0, painted);
    // TColor keeps red in its lowest byte, so 0x000000FF is pure red.
    EXPECT_EQ(int32_t(c.Brush()->Color()), 0x000000FF);
}

// ---- closing and lookup views

namespace
{
// Adds helpers that take a lookup's text from its handler and run it inside an aggregate query.
// Sql and ByKey call the handler on each use, so the constants and bounds must be set before the
// call and not after.
class OrderLookups : public OrderViews
{
protected:
    // The view's text as its handler writes it, with the framework's placeholders emptied.
    String Sql(const char *View)
    {
        TQlvDBDataViewInfo *v = m->View(View);
        // An EXPECT and not an ASSERT, because GoogleTest's fatal checks can only be used in
        // functions returning void.
        EXPECT_TRUE(v->OnCustomizeSqlText) << View;
        v->OnCustomizeSqlText(v);
        return GetSqlWithOwner(v->SQL()->Text(), false, String());
    }
    // The by-key text of the view for one key.
    String ByKey(const char *View, const String &Key)
    {
        TQlvDBDataViewInfo *v = m->View(View);
        // Run again for each key, so that the by-key text follows the bounds now in force and not
        // those of an earlier call.
        v->OnCustomizeSqlText(v);
        return GetSqlWithOwner(StringReplace(v->SQLFilteredByPK()->Text(), "<pk_code>", Key, {rfReplaceAll}), false,
                               String());
    }
    // "key:column" of every row of a text matching Where, by key.
    std::string List(const String &Text, const String &Key, const String &Column, const String &Where = "1 = 1")
    {
        // Two different nulls are handled: the inner COALESCE shows a null column as ~, while the
        // outer one turns the null that string_agg returns for no rows into an empty string.
        return Scalar(conn, "SELECT COALESCE(string_agg(" + Key + "::text || ':' || COALESCE((" + Column +
                                ")::text, '~'), ',' ORDER BY " + Key + "), '') FROM (" + Text + ") x WHERE " + Where)
            .toStdString();
    }
    // The closing views list only orders with operat set, so a test has to mark its orders here
    // before expecting them. Codes is pasted into the IN list as written.
    void Operate(const String &Codes) { Exec("UPDATE comanda SET operat = 1 WHERE codcomanda IN (" + Codes + ")"); }
};
} // namespace

// Seeds one order for each reason to be left out, then reads the list, the list narrowed by user,
// and one order by key after closing it. Unlike the monthly browse view, this one also shows 9707
// from outside the working month.
TEST_F(OrderLookups, UnfulfilledClientOrdersTheirStatesAndAClosedOrderRereadByKey)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("UPDATE comanda SET partener = 97100 WHERE codcomanda BETWEEN 9701 AND 9709");
    Linie(970101, 9701, 97011, 5, 5);
    Linie(970201, 9702, 97011, 0, 3);
    Linie(970601, 9706, 97011, 5, 5);
    Exec("UPDATE comanda SET displivrare = 2 WHERE codcomanda = 9706");
    Linie(970701, 9707, 97011, 5, 5);
    Linie(970901, 9709, 97011, 5, 5);
    Comanda(9714, ", partener", ", 97100");
    // Signed sums would give -5 + 5 = 0 accepted, and the order would read as unconfirmed. In
    // absolute values 10 are accepted and 5 remain, hence FACTURATA PARTIAL.
    Linie(971401, 9714, 97011, -5, 0);
    Linie(971402, 9714, 97011, 5, 5);
    Comanda(9715, ", partener", ", 97100");
    Exec("UPDATE comanda SET luna = 4 WHERE codcomanda = 9715");
    Linie(971501, 9715, 97011, 5, 5);
    Comanda(9716, ", partener", ", 97100");
    Exec("UPDATE comanda SET anulat = 1 WHERE codcomanda = 9716");
    Linie(971601, 9716, 97011, 5, 5);
    Comanda(9717, ", partener", ", 97100");
    Linie(971701, 9717, 97011, 5, 5);
    Operate("9701, 9702, 9703, 9704, 9705, 9706, 9707, 9709, 9714, 9715, 9716");
    Exec("UPDATE comanda SET operat = 0 WHERE codcomanda = 9717");
    Exec("INSERT INTO tmp_utilizator (codutilizator, username) VALUES (1, 'ion')");
    const String text = Sql("V_INCHIDERE_CC");
    EXPECT_EQ(List(text, "codcomanda", "starecomanda"),
              "9701:FARA FACTURARE,9702:NECONFIRMATA,9703:NEFACTURATA,9705:FACTURATA PARTIAL,9707:NEFACTURATA,"
              "9709:NEFACTURATA,9714:FACTURATA PARTIAL")
        << "out: no rest left (9704), a production disposition (9706), another subunit (9708), a later month "
           "(9715), cancelled (9716), not operated (9717); absolute quantities (9714)";
    // Only user 1 has a row in tmp_utilizator. The order of user 2 is still listed, but its
    // missing name makes the whole joined text null.
    EXPECT_EQ(List(text, "codcomanda", "username || '/' || ziua::int", "codcomanda IN (9703, 9709)"),
              "9703:ion/10,9709:~");
    texte["DocUsers"] = "2";
    Exec("INSERT INTO tmp_userdoc (codutilizator) VALUES (2)");
    EXPECT_EQ(List(Sql("V_INCHIDERE_CC"), "codcomanda", "den_part"), "9709:Client Unu") << "only the listed users";
    texte.clear();

    TQlvDBDataViewInfo *v = m->View("V_INCHIDERE_CC");
    v->OnCustomizeSqlText(v);
    const String pk = v->SQLFilteredByPK()->Text();
    EXPECT_TRUE(Trim(pk).endsWith(" WHERE CODCOMANDA=<pk_code>")) << pk.toStdString();
    // The by-key text must not carry the list's filter: an order closed from this very list has to
    // be reread afterwards, although the list itself no longer shows it.
    EXPECT_EQ(Pos("where_filter", pk), 0);
    EXPECT_GT(Pos("<where_filter>", v->SQL()->Text()), 0);
    Exec("UPDATE comanda SET inchisa = 1 WHERE codcomanda = 9703");
    EXPECT_EQ(List(ByKey("V_INCHIDERE_CC", "9703"), "codcomanda", "starecomanda"), "9703:NEFACTURATA")
        << "the order just closed is reread";
    EXPECT_EQ(List(Sql("V_INCHIDERE_CC"), "codcomanda", "1", "codcomanda = 9703"), "") << "the list drops it";
}

// The order is flagged as not to be invoiced and belongs to user 2, yet it reads NEFACTURATA. It
// is listed although tmp_userdoc holds no rows, so the DocUsers text has no effect on this view.
TEST_F(OrderLookups, UnfulfilledSupplierOrdersKnowNoInvoicingFlagNorUsers)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Furnizor Unu')");
    Exec("UPDATE comanda SET partener = 97100, operat = 1, farafactura = 1, userid = 2, datadoc = DATE "
         "'2024-03-10' WHERE codcomanda = 9710");
    Linie(971001, 9710, 97011, 5, 5);
    texte["DocUsers"] = "2";
    const String text = Sql("V_INCHIDERE_CF");
    EXPECT_EQ(List(text, "codcomanda", "starecomanda || '/' || den_part"), "9710:NEFACTURATA/Furnizor Unu");
    // This check stands last because PostgreSQL refuses further statements in a transaction once
    // one has failed.
    EXPECT_ANY_THROW(List(text, "codcomanda", "username")) << "no user column";
}

// Two ways of measuring what is left: internal orders add up their production rows with negative
// rests taken as 0, unit orders add up their lines with the sign kept.
TEST_F(OrderLookups, UnfulfilledInternalAndUnitOrdersReadTheirProductionAndSignedSums)
{
    auto cmd = [this](int cod, int tip)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, operat, anulat, "
             "datadoc) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", 2024, 3, 2, 1, 1, 1, 0, DATE '2024-03-02')");
    };
    cmd(9760, 53);
    Linie(976001, 9760, 97011, 5, 5);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (1, 976001, 0, 3, 5), "
         "(2, 976001, 0, -2, 1), (3, 976001, 2, 9, 9)");
    cmd(9761, 53);
    Linie(976101, 9761, 97011, 5, 5);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (4, 976101, 0, 4, 4)");
    cmd(9762, 53);
    Linie(976201, 9762, 97011, 5, 5);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (5, 976201, 0, 0, 4)");
    // 9760 has 3 left of 6 and is partly handed over, 9761 has 4 of 4 and is not handed over. 9762
    // has 0 left in production and disappears, although its order line still shows 5.
    EXPECT_EQ(List(Sql("V_INCHIDERE_CInt"), "codcomanda", "starecomanda"), "9760:PREDATA PARTIAL,9761:NEPREDATA")
        << "a negative rest counts as 0; a row of another kind is not counted; nothing left: not listed";
    EXPECT_EQ(List(Sql("V_INCHIDERE_CInt"), "codcomanda", "den_gest", "codcomanda = 9761"),
              "9761:" + Scalar(conn, "SELECT den_gest FROM ngest WHERE codgest = 1").toStdString());
    cmd(9730, 43);
    Linie(973001, 9730, 97011, 5, 3);
    cmd(9731, 43);
    Linie(973101, 9731, 97011, 5, 3);
    Linie(973102, 9731, 97011, -5, -5);
    // For 9731 the quantities give 5 - 5 = 0 and the rests 3 - 5 = -2, so nothing positive remains
    // to be listed.
    EXPECT_EQ(List(Sql("V_INCHIDERE_CG"), "codcomanda", "starecomanda"), "9730:PREDATA INTEGRAL")
        << "signed sums: a returned line cancels the rest of 9731";
    Exec("UPDATE comanda SET inchisa = 1 WHERE codcomanda = 9730");
    EXPECT_EQ(List(Sql("V_INCHIDERE_CG"), "codcomanda", "1"), "");
    EXPECT_EQ(List(ByKey("V_INCHIDERE_CG", "9730"), "codcomanda", "1"), "9730:1");
}

// A line is offered for launching while it is marked for production and still has something to
// deliver. Quantity, amount left to launch and project version come from three different places,
// so all three are checked together as 5/4/2.
TEST_F(OrderLookups, ClientOrderLinesToLaunch)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("INSERT INTO proiect (codproiect, versiune) VALUES (97501, 2)");
    Exec("UPDATE comanda SET partener = 97100, operat = 1 WHERE codcomanda IN (9703, 9705, 9707)");
    Exec("UPDATE comanda1 SET consum = 1, culansare = 1, codproiect = 97501, restlansat = 4 WHERE codcomanda1 IN "
         "(970301, 970501, 970502)");
    Exec("UPDATE comanda1 SET culansare = 0 WHERE codcomanda1 = 970502");
    Linie(970701, 9707, 97011, 6, 6);
    Exec("UPDATE comanda1 SET consum = 1, culansare = 1, codproiect = 97501, restlansat = 6 WHERE codcomanda1 = "
         "970701");
    const String text = Sql("ViewMicCliLans");
    EXPECT_EQ(List(text, "codcomanda1", "cant::int || '/' || restlansat::int || '/' || versiune"),
              "970301:5/4/2,970501:5/4/2,970701:6/6/2")
        << "a line outside launching (970502) and one with nothing left to deliver (970502) stay out";
    EXPECT_EQ(List(ByKey("ViewMicCliLans", "970501"), "codcomanda1", "denumire"), "970501:Surub");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText(text);
    // The data set has to be open first: the handler sets masks and formats on its fields, and
    // these can be looked up by name only once the query has run.
    q.Open();
    m->View("ViewMicCliLans")->BeforeShowSearch(nullptr, &q);
    EXPECT_EQ(q.FieldByName("DataDoc")->EditMask(), "99.99.9999");
    EXPECT_EQ(q.FieldByName("Termen")->EditMask(), "99.99.9999");
    EXPECT_EQ(q.FieldByName("Cant")->DisplayFormat(), "#,##0.00");
    EXPECT_EQ(q.FieldByName("RestLansat")->DisplayFormat(), "#,##0.00");
}

// The caller narrows these lookups through fields of the module: a date limit, a unit, and for
// machine lines also team, work centre and shift. The bounds persist between calls, so the order
// of the steps below matters.
TEST_F(OrderLookups, InternalOrderLinesFollowTheCallersBounds)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs) VALUES (97601, 97011, 'Reteta A')");
    auto cmd = [this](int cod, const String &data, int gest, const String &extra, const String &valori)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, operat, anulat, "
             "prefixdoc, nrdoc, datadoc" +
             extra + ") VALUES (" + IntToStr(cod) + ", 53, 2024, 3, 2, 1, " + IntToStr(gest) + ", 1, 0, 'CI', " +
             IntToStr(cod) + ", DATE '" + data + "'" + valori + ")");
        Linie(cod * 100 + 1, cod, 97011, 5, 5);
        Exec("UPDATE comanda1 SET consum = 1, codreteta = 97601 WHERE codcomanda1 = " + IntToStr(cod * 100 + 1));
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(cod * 100 + 1) + ", 0, 2, 5)");
    };
    cmd(9760, "2024-03-05", 1, ", codformatie, schimb", ", 7, 1");
    cmd(9761, "2024-03-20", 1, "", "");
    cmd(9762, "2024-03-05", 2, "", "");
    cmd(9763, "2024-03-05", 1, ", inchisa", ", 1");
    m->DataLimita = EncodeDate(2024, 3, 10);
    // Closed 9763 is still offered by this view, which has no condition on closing; the
    // machine-line lookup further down drops it.
    EXPECT_EQ(List(Sql("ViewMicProdComp"), "codcomanda1", "comanda || '/' || produs || '/' || reteta"),
              "976001:CI9760/05.03.2024/Surub/Reteta A,976201:CI9762/05.03.2024/Surub/Reteta A,"
              "976301:CI9763/05.03.2024/Surub/Reteta A")
        << "a line of an order after the date limit stays out";
    m->DoarGestiunea = 1;
    EXPECT_EQ(List(Sql("ViewMicProdComp"), "codcomanda1", "1"), "976001:1,976301:1");
    TQlvDBDataViewInfo *v = m->View("ViewMicProdComp");
    v->OnCustomizeSqlText(v);
    // The key condition stands outside the wrapped select, so it can use the output column's name
    // without touching the inner conditions.
    EXPECT_TRUE(v->SQLFilteredByPK()->Text().contains(") a_PG" + String(sLineBreak) + "WHERE CODCOMANDA1=<pk_code>"));
    EXPECT_EQ(List(ByKey("ViewMicProdComp", "976301"), "codcomanda1", "1"), "976301:1");

    // the machine-line lookup: closed orders out, then the team, the work centre and the shift
    Exec("INSERT INTO npart (codpart, den_part, codextern) VALUES (97100, 'Client Unu', 'EXT1'), (97101, 'Furnizor', "
         "NULL)");
    Exec("INSERT INTO utilaje (codutilaj, codobiect, serief, codpart, codfurnizor) VALUES (97701, 97012, 'SF1', 97100, "
         "97101)");
    Exec("INSERT INTO utilaje2c (codutilaje2c, codutilaj, codcomanda1) VALUES (97711, 97701, 976001)");
    Exec("UPDATE comanda SET tiptranzactie = 1 WHERE codcomanda = 9760");
    Exec("UPDATE comanda1 SET codcentru = 4 WHERE codcomanda1 = 976101");
    // Three bounds are at work at once: DoarGestiunea is still 1 and removes 9762, the limit of 10
    // March removes 9761, and closing removes 9763. That leaves the line of 9760, whose machine is
    // found through utilaje2c.
    EXPECT_EQ(List(Sql("ViewMicProdMan"), "codcomanda1",
                   "tipcmd || '/' || COALESCE(utilaj, '-') || '/' || COALESCE(clientu, '-') || '/' || "
                   "COALESCE(codexterncliu, '-') || '/' || COALESCE(furnu, '-') || '/' || COALESCE(serief, '-') || "
                   "'/' || cant::int"),
              "976001:Mentenanta/Montaj/Client Unu/EXT1/Furnizor/SF1/5");
    EXPECT_TRUE(m->View("ViewMicProdMan")->SQLFilteredByPK()->Text().isEmpty());
    EXPECT_EQ(Pos("filter", m->View("ViewMicProdMan")->SQL()->Text()), 0);
    // Moving the limit to the end of March brings 9761 back, which gives the cases below two lines
    // to choose between.
    m->DataLimita = EncodeDate(2024, 3, 31);
    struct Caz
    {
        const char *ce;
        int64_t formatie, centru, schimb;
        const char *linii;
    };
    // Zero means no bound. Team 7 and shift 1 are stored on order 9760, while work centre 4 is
    // stored on the line of 9761.
    const Caz cazuri[] = {{"no bound", 0, 0, 0, "976001:1,976101:1"},
                          {"team", 7, 0, 0, "976001:1"},
                          {"work centre", 0, 4, 0, "976101:1"},
                          {"shift", 0, 0, 1, "976001:1"}};
    for (const Caz &c : cazuri)
    {
        m->DoarFormatia = c.formatie;
        m->DoarCentrul = c.centru;
        m->DoarSchimbul = c.schimb;
        EXPECT_EQ(List(Sql("ViewMicProdMan"), "codcomanda1", "1"), c.linii) << c.ce;
    }
}

// Starts from an internal line with something left to produce, goes through cmdlink to the client
// line and shows that order's number, date and partner. Lines that are finished or belong to
// another subunit are left out.
TEST_F(OrderLookups, UnfinishedInternalOrderLinesNameTheClientOrderTheyServe)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("UPDATE comanda SET partener = 97100, prefixdoc = 'CC', nrdoc = 3 WHERE codcomanda = 9703");
    auto cmd = [this](int cod, int sub, double rest)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, operat, anulat, "
             "prefixdoc, nrdoc, datadoc) VALUES (" +
             IntToStr(cod) + ", 53, 2024, 3, " + IntToStr(sub) + ", 1, 1, 1, 0, 'CI', " + IntToStr(cod) +
             ", DATE '2024-03-05')");
        Linie(cod * 100 + 1, cod, 97011, 5, 5);
        Exec("UPDATE comanda1 SET consum = 1 WHERE codcomanda1 = " + IntToStr(cod * 100 + 1));
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(cod * 100 + 1) + ", 0, " + FloatToStr(rest) + ", 5)");
    };
    cmd(9760, 2, 2);
    cmd(9761, 2, 0);
    cmd(9762, 5, 2);
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (1, 976001, 970301)");
    const String text = Sql("ViewMicCIActive");
    EXPECT_EQ(List(text, "codcomanda1", "comanda || '/' || COALESCE(cmdcli, '-') || '/' || COALESCE(client, '-')"),
              "976001:CI9760/05.03.2024/CC3/10.03.2024/Client Unu")
        << "finished (9761) and another subunit's (9762) lines stay out";
    m->DoarGestiunea = 2;
    EXPECT_EQ(List(Sql("ViewMicCIActive"), "codcomanda1", "1"), "");
    // The unit bound must be lifted again, or the by-key read at the end would find nothing
    // either.
    m->DoarGestiunea = 0;
    TQlvDBDataViewInfo *v = m->View("ViewMicCIActive");
    v->OnCustomizeSqlText(v);
    EXPECT_TRUE(v->SQL()->Text().contains(" <and_filter>"));
    // The key condition is added with AND to the existing WHERE here, not around a wrapped select
    // as in the production lookup, so the view's own conditions still hold when a row is reread.
    EXPECT_TRUE(v->SQLFilteredByPK()->Text().contains(" AND CODCOMANDA1=<pk_code>"));
    EXPECT_EQ(v->InfoDecodeTable, "COMANDA");
    EXPECT_EQ(List(ByKey("ViewMicCIActive", "976001"), "codcomanda1", "1"), "976001:1");
}

// The picker begins with a row of key 0 and text ".." so that a payment can be left without an
// order. It remains even when the partner has no orders, and the TrezSelCom constant decides which
// columns and which condition are used.
TEST_F(OrderLookups, OrdersAPaymentPicksStartWithThePlaceholderRow)
{
    Exec("UPDATE comanda SET partener = 97100, operat = 1, moneda = 0 WHERE codcomanda IN (9703, 9704, 9705)");
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codmoneda) VALUES (97801, 'RO01', 0), (97802, 'RO02', 1)");
    Exec("INSERT INTO trezor (codtrezor, codbanca) VALUES (97811, 97801), (97812, 97802)");
    Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, codcomanda, valdoc) VALUES (11, 97811, 9703, 100), "
         "(12, 97811, 9703, 50), (13, 97812, 9705, 70)");
    m->TipCmdForTrezor = 18;
    m->CodPartTrezor = 97100;
    m->CodMoneda = 0;
    struct Caz
    {
        const char *ce;
        int64_t selCom, partener, trezor1;
        const char *randuri;
    };
    const Caz cazuri[] = {
        {"with what is paid: the lines in lei but the current one", 1, 97100, 12,
         "0:..,9703:CC/5/100,9705:CC/2/-"},
        {"with what is paid, nothing matching", 1, 99999, 12, "0:.."},
        {"not paid elsewhere", 0, 97100, 13, "0:..,9705:CC1"},
        {"not paid elsewhere, nothing matching", 0, 99999, 13, "0:.."},
    };
    Exec("UPDATE comanda SET prefixdoc = 'CC', nrdoc = 1 WHERE codcomanda IN (9703, 9704, 9705)");
    for (const Caz &c : cazuri)
    {
        constante = {{"TrezSelCom", c.selCom}};
        m->CodPartTrezor = c.partener;
        m->CodTrezor1 = c.trezor1;
        // The two modes return different columns: one has the rest and the amount paid, the other
        // the order number. Asking for a column of the wrong mode would make the query fail.
        const String col = c.selCom == 1 ? "prefixdoc || COALESCE('/' || restcomanda::int || '/' || "
                                           "COALESCE(valstinsa::int::text, '-'), '')"
                                         : "prefixdoc || COALESCE(nrdoc::text, '')";
        EXPECT_EQ(List(Sql("ViewMicCCTrezor"), "codcomanda",
                       "CASE WHEN codcomanda = 0 THEN prefixdoc ELSE " + col + " END"),
                  c.randuri)
            << c.ce;
    }
    EXPECT_EQ(m->View("ViewMicCCTrezor")->Caption(), "Comenzi de la client");
    m->TipCmdForTrezor = 8;
    Sql("ViewMicCCTrezor");
    EXPECT_EQ(m->View("ViewMicCCTrezor")->Caption(), "Comenzi catre furnizori");
    m->TipCmdForTrezor = 18;
    m->CodPartTrezor = 97100;
    TQlvDBDataViewInfo *v = m->View("ViewMicCCTrezor");
    v->OnCustomizeSqlText(v);
    EXPECT_TRUE(v->SQLFilteredByPK()->Text().contains(") a_PG " + String(sLineBreak) + "WHERE CODCOMANDA=<pk_code>"));
    // The condition applies to the wrapped union, so the placeholder row with key 0 is filtered
    // out as well and one row remains.
    EXPECT_EQ(List(ByKey("ViewMicCCTrezor", "9705"), "codcomanda", "prefixdoc"), "9705:CC");
}

// Follows a chain from the production line through its material rows, the issue lines and the
// deliveries to the serial batch and its serial number. A break anywhere in the chain means no
// row.
TEST_F(OrderLookups, MaterialsConsumedByAProductionLineThroughTheirSerialBatches)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid) VALUES (9760, 53, 2024, 3, 2, 1)");
    Linie(976001, 9760, 97011, 5, 5);
    Linie(976002, 9760, 97011, 5, 5);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, rest, cant) VALUES (1, 976001, 0, 5, 5), "
         "(2, 976001, 1, 3, 3), (3, 976002, 0, 5, 5)");
    Exec("INSERT INTO iesiri (codies) VALUES (97801)");
    Exec("INSERT INTO iesiri1 (codies1, codies) VALUES (978011, 97801), (978012, 97801)");
    Exec("INSERT INTO iesprodlink (codiesprodlink, codcmdprodmat, codies1) VALUES (1, 2, 978011), (2, 3, 978012)");
    Exec("INSERT INTO livr (codlivr, nrlivr, datalivr) VALUES (97901, 12, DATE '2024-03-05')");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect) VALUES (98001, 97011)");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (98101, 'S-01', 97011)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, obs, dataprod) VALUES (98011, 98001, 98101, 'lot bun', "
         "DATE '2024-01-02')");
    // the second line's delivery has a stock batch but no serial batch
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, codnirser, cant) VALUES (979011, 97901, 978011, "
         "98001, 98011, 3), (979012, 97901, 978012, 98001, NULL, 2)");
    m->MainCodComanda1 = 976001;
    const String text = Sql("ViewMicSerCons");
    EXPECT_EQ(List(text, "codobiect", "denumire || '|' || serie || '|' || livr || '|' || obs || '|' || dataprod || "
                                      "'|' || cant::int"),
              "97011:Surub|S-01|12/05.03.2024|lot bun|02.01.2024|3");
    // The second line has the same chain up to its delivery, but codnirser is null there, so a
    // stock batch alone is not enough to be listed.
    m->MainCodComanda1 = 976002;
    EXPECT_EQ(List(Sql("ViewMicSerCons"), "codobiect", "1"), "") << "no consumed serial batch";
    EXPECT_TRUE(m->View("ViewMicSerCons")->SQLFilteredByPK()->Text().isEmpty());
}

// The span is the working month and the one before it. With January 2024 as working month the
// previous one is December 2023, so comparing month numbers alone would fail at the turn of the
// year.
TEST_F(OrderLookups, SupplierOrdersToAssociateSpanTheMonthBeforeAcrossTheYear)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Furnizor Unu')");
    auto furn = [this](int cod, int an, int luna, int inchisa)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, partener, operat, inchisa, "
             "prefixdoc, nrdoc, datadoc) VALUES (" +
             IntToStr(cod) + ", 8, " + IntToStr(an) + ", " + IntToStr(luna) + ", 2, 1, 97100, 1, " +
             IntToStr(inchisa) + ", 'CF', " + IntToStr(cod) + ", DATE '2024-01-03')");
    };
    furn(9720, 2023, 11, 0);
    furn(9721, 2023, 12, 0);
    furn(9722, 2024, 1, 0);
    furn(9723, 2024, 1, 1);
    furn(9724, 2024, 2, 0);
    // Replaces the source of the working month; the year and month are handed back through the
    // reference parameters.
    m->LunaLucru = [](int32_t &an, int32_t &luna)
    {
        an = 2024;
        luna = 1;
    };
    EXPECT_EQ(List(Sql("V_CmdF_Asoc"), "codcomanda", "comanda || '/' || den_part || '/' || den_subunit || '/' || ziua"),
              "9721:CF9721/03.01.2024/Furnizor Unu/Magazin/3,9722:CF9722/03.01.2024/Furnizor Unu/Magazin/3");
    EXPECT_EQ(List(ByKey("V_CmdF_Asoc", "9723"), "codcomanda", "1"), "")
        << "not a closing view: the closed condition stays in the by-key text";
}

// Orders of types 18, 92 and 94 can be imported if they lie between the firm's first month and the
// working month, are not closed and still have something open. Most of the seeded orders break
// exactly one of these conditions.
TEST_F(OrderLookups, ClientOrdersToImportFromStartAtTheFirmsFirstMonth)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97100, 'Client Unu')");
    Exec("UPDATE firmaluni SET aninitial = 2024, lunainitiala = 2");
    auto cmd = [this](int cod, int tip, int luna, int sub, int inchisa, double rest)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, partener, inchisa, nrdoc, obs, "
             "valoare, datadoc) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", 2024, " + IntToStr(luna) + ", " + IntToStr(sub) +
             ", 1, 97100, " + IntToStr(inchisa) + ", " + IntToStr(cod) + ", 'o', 10, DATE '2024-03-01')");
        Linie(cod * 100 + 1, cod, 97011, 5, rest);
    };
    cmd(9790, 18, 3, 2, 0, 5);
    // A rest of -1 still counts as open, so the condition is "not zero" and not "above zero".
    cmd(9791, 92, 2, 2, 0, -1);
    cmd(9792, 94, 3, 2, 0, 5);
    cmd(9793, 18, 1, 2, 0, 5);
    cmd(9794, 18, 4, 2, 0, 5);
    cmd(9795, 18, 3, 2, 1, 5);
    cmd(9796, 18, 3, 2, 0, 0);
    cmd(9797, 18, 3, 3, 0, 5);
    cmd(9798, 57, 3, 2, 0, 5);
    struct Caz
    {
        const char *ce;
        int64_t subunit;
        const char *randuri;
    };
    // On subunit 1 the browse views read the dedicated subunits, but this view falls back to
    // subunit 2, so the first two cases list the same orders.
    const Caz cazuri[] = {
        {"out: before the firm's first month, after the working month, closed, nothing open, another subunit, "
         "another type",
         2, "9790:Client Unu/o/10,9791:Client Unu/o/10,9792:Client Unu/o/10"},
        {"a session on the whole firm reads subunit 2", 1, "9790:Client Unu/o/10,9791:Client Unu/o/10,9792:Client "
                                                           "Unu/o/10"},
        {"the session's subunit", 3, "9797:Client Unu/o/10"},
    };
    for (const Caz &c : cazuri)
    {
        conn->VS.g_Subunitate = c.subunit;
        // The condition on the key keeps the fixture's own orders, numbered below 9790, out of the
        // comparison.
        EXPECT_EQ(List(Sql("V_Import_From_Doc"), "coddoc", "client || '/' || obs || '/' || valdoc::int", "coddoc >= 9790"), c.randuri)
            << c.ce;
    }
}

// Builds the Oracle texts in one go, stores them and checks them afterwards, so that the dialect
// flag is switched only around the handler calls.
TEST_F(OrderLookups, OracleTextsOfTheClosingAndLookupViewsUseTheirDialect)
{
    struct Caz
    {
        const char *view, *parte;
    };
    const Caz cazuri[] = {
        {"V_INCHIDERE_CC", "ELSE '' END AS STARECOMANDA"},
        {"V_INCHIDERE_CInt", "ELSE '' END AS STARECOMANDA"},
        {"ViewMicCCTrezor", "union select 0 , '..', 0 , null , null FROM  DUAL) a_PG "},
        {"V_Import_From_Doc", "FROM <OWNER>.FIRMALUNI WHERE RowNum = 1) ) a_PG"},
        {"V_CmdF_Asoc", "(C.PREFIXDOC||c.nrdoc||'/'||to_char(c.datadoc,'dd.mm.yyyy')) Comanda,"},
        {"ViewMicProdMan", "else 'Mentenanta' end TipCmd"},
    };
    Quelvar_POSTGRES = false;
    std::map<String, String> oracle;
    for (const Caz &c : cazuri)
    {
        TQlvDBDataViewInfo *v = m->View(c.view);
        v->OnCustomizeSqlText(v);
        // The text is copied at once, because the view keeps only what its handler wrote last.
        oracle[c.view] = v->SQL()->Text();
    }
    // A value set beforehand makes a change visible: on PostgreSQL the handler puts COMANDA here,
    // on Oracle it must leave the name as it finds it.
    m->View("ViewMicCIActive")->InfoDecodeTable = "V_CMDINTACTIVE";
    m->View("ViewMicCIActive")->OnCustomizeSqlText(m->View("ViewMicCIActive"));
    Quelvar_POSTGRES = true;
    for (const Caz &c : cazuri)
    {
        EXPECT_GT(Pos(c.parte, oracle[c.view]), 0) << c.view;
        EXPECT_EQ(Pos("::varchar", oracle[c.view]), 0) << c.view;
        EXPECT_EQ(Pos("LIMIT 1", oracle[c.view]), 0) << c.view;
    }
    EXPECT_EQ(m->View("ViewMicCIActive")->InfoDecodeTable, "V_CMDINTACTIVE") << "renamed on PostgreSQL only";
}
