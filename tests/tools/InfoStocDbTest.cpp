// The stock panel of an article object over the sandbox: the central firm DEMO for the session, its retail
// workstation's database on the retail server for the sales not yet discharged there.
#include "tools/QlvTools.h"

#include "AgentFixture.h"

#include "agent/Sincronizari.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

// Runs GetInfoStoc and GetStocArticolExt against central and retail databases loaded with known
// rows, and compares the text and numbers they give with quantities that can be worked out by
// hand. SetUp puts the session into firm 1, subunit 2 and March 2024 before each case; a case then
// alters rows or constants, calls Panou with an Optiuni and looks up lines of the result through
// Index. The tested code reads globals such as KConst, g_AnLuna and ConexiuniRetail, so TearDown
// clears them before the next case. A constant changed in the database is followed by ResetOne on
// the object held in k.
FORMS_TEST_ENVIRONMENT;

using testsupport::Server;

namespace
{
// Object 9001 ("Faina alba", kilogram) and 9002 (never received); management units 1 and 3 of subunit 2 (the
// session's), 2 of subunit 3; accounting types 1 and 2 valid in March 2024.
const char *const Fixture = R"(
INSERT INTO nart (codarticol, den_articol, codum, codtva) VALUES (9001, 'Faina', 2, 1), (9002, 'Zahar', 2, 1);
INSERT INTO nartobj (codobiect, codarticol, denumire, obs, masa, rotunjire) VALUES
  (9001, 9001, 'Faina alba', 'Faina tip 000' || chr(13) || chr(10) || 'macinata fin', '1.5', 3),
  (9002, 9002, 'Zahar', NULL, NULL, 2);
INSERT INTO ioart (codioart, den_ioart) VALUES (1, 'Marfa'), (2, 'Materii prime');
UPDATE ioart1 SET anstart = 2024, lunastart = 1 WHERE codioart IN (1, 2) AND alstart = 24289;
INSERT INTO nir (codnir, nrdoc, datanir, gest, operat, anulat) VALUES
  (9101, 'R1', DATE '2024-03-01', 1, 1, 0), (9102, 'R2', DATE '2024-03-02', 3, 1, 0),
  (9103, 'R3', CURRENT_DATE + 1, 1, 1, 0), (9104, 'R4', DATE '2024-03-03', 2, 1, 0),
  (9105, 'R5', DATE '2024-03-04', 1, 0, 0);
INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, rest, pret, adaos, tg) VALUES
  (9201, 9101, 1, 9001, 1, 100, 40, 5, 1, DATE '2025-01-31'),
  (9202, 9102, 3, 9001, 2, 30, 30, 6, 1, NULL),
  (9203, 9103, 1, 9001, 1, 5, 5, 5, 1, NULL),
  (9204, 9104, 2, 9001, 1, 50, 50, 5, 1, NULL),
  (9205, 9105, 1, 9001, 1, 7, 7, 5, 1, NULL);
INSERT INTO nirser (codnirser, codnirstoc, rest, tg) VALUES
  (9301, 9201, 25, DATE '2025-01-31'), (9302, 9201, 15, DATE '2025-06-30');
INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, partener, subunitatea, codgest, operat, anulat) VALUES
  (9401, 18, 'CC', 12, DATE '2024-03-05', 1, 2, 1, 1, 0),
  (9402, 8, 'CF', 7, DATE '2024-03-06', 2, 2, 1, 1, 0);
INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat, termen) VALUES
  (9501, 9401, 9001, 10, 10, DATE '2024-03-20'),
  (9502, 9402, 9001, 20, 20, DATE '2024-03-15');
INSERT INTO inventar (codinventar, nrinventar, datainventar, gestiune, subunitate) VALUES
  (9601, 'I1', DATE '2024-03-10', 3, 2);
INSERT INTO inventar1 (codinventar1, codinventar) VALUES (9611, 9601);
INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, codinventar1, rest) VALUES
  (9701, 9201, 9301, 9501, NULL, 4), (9702, 9202, NULL, 99999, 9611, 2);
INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea) VALUES (1, 'Casa 1', 2);
INSERT INTO emulare (codemulare, codcasamarcat, preluat, facturare) VALUES (9801, 1, 0, 0), (9802, 1, 1, 0);
INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codioart, codgest, cant) VALUES
  (9811, 9801, 9001, 1, 1, 3), (9812, 9802, 9001, 1, 1, 100);
)";

// The expected figures come from Fixture: 9001 has 40 + 30 + 5 = 75 operated in subunit 2 and 50
// in subunit 3, while the 7 of receipt 9105 are unoperated. Changing a quantity there shifts the
// totals in nearly every case below.
class InfoStocDb : public ::testing::Test
{
protected:
    // Declared first, so it is destroyed after the constants object, the form and the rich edit
    // that follow it.
    agenttest::AgentEnv env{false};
    std::unique_ptr<TKConst> k;
    TForm form{nullptr};
    TRichEdit *panou = nullptr;
    // Next free key for the rows Constant inserts. After a call, nextConst - 1 is the key of the
    // constant just written, which one case uses to update that value in place.
    int nextConst = 5400;

    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        // Workstation 1 leads to the real retail server, while workstation 2 points at port 1,
        // where no server is expected to listen. Both keys must be in place before WriteIni writes
        // them out.
        env.PostgresKeys["QLVRETAIL_POS1"] = "127.0.0.1:" + std::to_string(env.Db.Port(Server::Retail));
        env.PostgresKeys["QLVRETAIL_POS2"] = "127.0.0.1:1";
        env.WriteIni();
        env.ConnectCentral();
        TQlvSQLConnection *c = Qlv32_MainSQLConnection;
        c->VS.g_UserID = 1;
        c->VS.g_sUser = "ADMIN";
        c->VS.g_FirmaCurenta = 1;
        c->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        // The session's user and working month are set in the database as well as in the client
        // globals, so that SQL functions and C++ code work with the same user 1 and March 2024.
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, because the server has already been given its month by the query
        // above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        Central(Fixture);
        // Only document 1 counts as a sale not yet discharged, giving 2.5. Document 2 has
        // facturare 1, and its 9 must not show up in any retail line.
        Retail("INSERT INTO emulare (codemulare, preluat, facturare) VALUES (1, 0, 0), (2, 0, 1);"
               "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, cant) VALUES (1, 1, 9001, 2.5), (2, 2, 9001, 9)");
        // The flag is on only while TKConst is constructed, and its previous value is put back so
        // that the rest of the case runs with the usual setting.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, c);
        Qlv_TestViews = old;
        KConst = k.get();
        panou = new TRichEdit(&form);
        panou->SetParent(&form);
        panou->SetBounds(0, 0, 640, 520);
        panou->SetColor(clGray);
    }
    void TearDown() override
    {
        // The panel creates this list on demand and keeps it between calls, so without the delete
        // a later case would start with the connections of this one. It is cleared here, while env
        // still exists.
        delete ConexiuniRetail;
        ConexiuniRetail = nullptr;
        CloseDrepturiUser();
        // The global is cleared before the object it points to is destroyed, so it never dangles.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        g_SubunitateDoc = 0;
    }

    // Each call sets the search path again, so the statements can use bare table names whatever
    // ran before. Several statements may be joined by semicolons in one string.
    void Central(const std::string &sql) { env.Db.Exec(Server::Central, "SET search_path TO demo, qlvadmin; " + sql); }
    void Retail(const std::string &sql) { env.Db.Exec(Server::Retail, "SET search_path TO retail1, qlvadmin; " + sql); }
    // Gives a constant one value, valid from January 2020 and therefore in the working month of
    // March 2024. The texts are pasted into the SQL without escaping, so a simbol or value must
    // not contain a single quote.
    void Constant(const String &simbol, const String &value)
    {
        const std::string c = std::to_string(nextConst++), sim = simbol.toStdString();
        // a constant the seed defines already is replaced by the case's own
        Central("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 k ON "
                "k.codconst1 = l.codconst1 WHERE upper(k.simbol) = upper('" + sim + "')); DELETE FROM constluna WHERE "
                "codconst1 IN (SELECT codconst1 FROM const1 WHERE upper(simbol) = upper('" + sim + "')); DELETE FROM "
                "const1 WHERE upper(simbol) = upper('" + sim + "')");
        // The same number serves as codconst1, indexlocal and codconstluna, which ties the three
        // rows together and lets a case find the value again by nextConst - 1.
        Central("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES (" + c +
                ", 1, " + c + ", '" + sim + "', 'x', 0); INSERT INTO constluna (codconstluna, "
                "codconst1, anstart, lunastart, userid) VALUES (" + c + ", " + c + ", 2020, 1, 0); INSERT INTO "
                "constval (valoare, codconstluna) VALUES ('" + value.toStdString() + "', " + c + ")");
        // Makes the object behind KConst take up the new value; it was built in SetUp, before
        // these rows existed.
        k->ResetOne(simbol);
    }

    struct Optiuni
    {
        // All sections are on by default, and a case switches off those it does not check, which
        // keeps line indexes short and failures local.
        bool stoc = true, rezervari = true, previzionat = true, alteSub = true;
        int32_t gest = 0, cont = 0;
        int64_t obiect = 9001, ekiv = 0;
        String um;
        double paritate = 1;
        // Later than both order due dates in Fixture, 15 and 20 March, so by default both orders
        // enter the forecast. A case about due dates has to move it back.
        TDateTime ref = EncodeDate(2024, 3, 31);
    };
    // This text and the -7 below are values the panel would not produce, so a case can tell an
    // out-argument that was left alone from one that was written.
    String denEkiv = "neatins";
    double paritEkiv = -7;
    // Fills the panel and reads it back as plain lines. The control stays filled afterwards, which
    // La depends on: it must be given the list from the latest call, since it turns line lengths
    // into positions in the control.
    QStringList Panou(const Optiuni &o)
    {
        GetInfoStoc(o.ref, o.obiect, o.ekiv, o.paritate, o.um, panou, denEkiv, paritEkiv, o.stoc, o.rezervari,
                    o.previzionat, o.alteSub, o.gest, o.cont);
        QStringList l;
        for (int i = 0; i < panou->Lines()->Count(); ++i)
            l << panou->Lines()->Strings(i);
        return l;
    }
    QStringList Panou() { return Panou(Optiuni{}); }
    // Returns the first line that begins with the given text, or -1. A result used as an index
    // needs an ASSERT first, because a missing heading would otherwise index the list with -1.
    static int Index(const QStringList &l, const String &inceput)
    {
        for (int i = 0; i < l.count(); ++i)
            if (l[i].startsWith(inceput))
                return i;
        return -1;
    }
    static String Dump(const QStringList &l) { return "\n" + l.join("\n"); }
    // The attributes of the first character of line i.
    struct Atribute
    {
        TColor culoare;
        int marime, indent;
        bool bold, sublinat, bullet;
    };
    // Moves the selection to the line and reads the formatting found there, so it changes the
    // state of the control. On an empty line the selected character would be the line break, so
    // callers skip those.
    Atribute La(const QStringList &l, int i)
    {
        int pos = 0;
        for (int j = 0; j < i; ++j)
            pos += int(l[j].length()) + 1;
        panou->SetSelStart(pos);
        panou->SetSelLength(1);
        const TFontStyles st = panou->SelAttributes()->Style();
        return {panou->SelAttributes()->Color(), panou->SelAttributes()->Size(), panou->Paragraph()->LeftIndent(),
                st.Contains(fsBold), st.Contains(fsUnderline), panou->Paragraph()->Numbering() == nsBullet};
    }
};

// Right-aligns a quantity to 15 characters, as the panel does in its columns: "75,00" gets 10
// spaces in front. The padding also makes prefixes exact, since "5,00" padded this way cannot
// match the line of "25,00" or "15,00".
String Pad(const String &v)
{
    return String(15 - v.length(), ' ') + v;
}

TEST_F(InfoStocDb, ThePanelWritesItsSectionsInOrderWithTheirHeadings)
{
    Constant("InfoStocTG", "1");
    Constant("RezervatPeGest", "1");
    const QStringList l = Panou();
    const String d = Dump(l);
    // The stock of the session's subunit: 25 + 15 of two lots, 30, 5 received after today.
    const int stoc = Index(l, "STOC: \t");
    ASSERT_GE(stoc, 0) << d.toStdString();
    // The 5 of receipt 9103, dated tomorrow, are part of the 75 and are also named apart as
    // arriving later. The 7 of the unoperated receipt and the 50 of subunit 3 are left out.
    EXPECT_EQ(l[stoc], "STOC: \t" + Pad("75,00") + " kilogram - Sosit ulterior 5") << d.toStdString();
    // one line per lot and per stock line, each lot with its own reservations under it (in any order within
    // its management unit, the units in name order)
    const int lot1 = Index(l, Pad("25,00") + " kilogram\t - Magazin - raft / Marfa/ Expira la : 31.01.2025");
    ASSERT_GT(lot1, stoc) << d.toStdString();
    // Reservation 9701 names lot 9301, so its 4 come off that lot alone: 25 - 4 = 21. The lot of
    // 15 must not be followed by the same line.
    EXPECT_EQ(l[lot1 + 1], "\t\tRezervat \t" + Pad("4,00"));
    EXPECT_EQ(l[lot1 + 2], "\t\tDisponibil \t" + Pad("21,00"));
    const int lot2 = Index(l, Pad("15,00") + " kilogram\t - Magazin - raft / Marfa/ Expira la : 30.06.2025");
    const int sosit = Index(l, Pad("5,00") + " kilogram\t - Magazin - raft / Marfa");
    // Five lines belong to the first management unit: three for the reserved lot, one for the
    // other lot and one for the later receipt. They fill stoc + 1 to stoc + 5, so the second unit
    // starts at stoc + 6 whatever the order inside the first.
    EXPECT_TRUE(lot2 > stoc && lot2 < stoc + 6 && l[lot2 + 1] != "\t\tRezervat \t" + Pad("4,00")) << d.toStdString();
    EXPECT_TRUE(sosit > stoc && sosit < stoc + 6) << d.toStdString();
    EXPECT_EQ(l[stoc + 6], Pad("30,00") + " kilogram\t - Magazin - rezerva / Materii prime") << d.toStdString();
    EXPECT_EQ(l[stoc + 7], "\t\tRezervat \t" + Pad("2,00"));
    EXPECT_EQ(l[stoc + 8], "\t\tDisponibil \t" + Pad("28,00"));
    EXPECT_EQ(l[stoc + 9], "Nedescarcate pe RETAIL \t" + Pad("2,50") + " kilogram");

    const int rez = Index(l, "Rezervari:");
    ASSERT_GT(rez, stoc) << d.toStdString();
    EXPECT_EQ(l[rez], "Rezervari: \t" + Pad("6,00") + " kilogram");
    EXPECT_EQ(l[rez + 1], Pad("4,00") + " kilogram\t - Comanda CC 12 / 05.03.2024, CLIENT ALFA SRL - Magazin");
    EXPECT_EQ(l[rez + 2], Pad("2,00") + " kilogram\t - Inventar I1 / 10.03.2024, Magazin - rezerva - Magazin");
    // The 2.5 sold at retail are not taken off here, although the forecast below does subtract
    // them.
    EXPECT_EQ(l[rez + 3], "Disponibil: \t66,00 kilogram") << "75 - 6 reserved - 3 sold by emulation";

    // stock + 20 ordered from the supplier - 6 reserved - 4 promised beyond them - 3 emulated - 2.5 at retail
    const int prev = Index(l, "Previzionat : ");
    ASSERT_EQ(prev, rez + 4) << d.toStdString();
    // 75 + 20 - 6 - 4 - 3 - 2.5 = 79.5. The promised 4 are the client order's 10 less all 6
    // reserved, not less only the 4 reserved for that order.
    EXPECT_EQ(l[prev], "Previzionat : \t79,50 kilogram din care:");
    EXPECT_EQ(l[prev + 1], "Stoc 75,00 kilogram  + Nesosite  20,00 kilogram  - Rezervate 6,00 kilogram  - Promise "
                           "4,00 kilogram  - Emulare nedescarcate 3,00 kilogram  - Retail nedescarcate 2,50 kilogram");

    const int alte = prev + 2;
    EXPECT_EQ(l[alte], "Disponibil la alte subunitati:") << d.toStdString();
    EXPECT_EQ(l[alte + 1], Pad("50,00") + " kilogram\t - Depozit");
    EXPECT_EQ(l[alte + 2], "\t\t" + Pad("50,00") + " \t - Depozit central/Marfa");
    EXPECT_EQ(l[alte + 3], "");
    // The session's 75 plus the 50 of the other subunit, with no reservation or emulated sale
    // taken off.
    EXPECT_EQ(l[alte + 4], "Cumulat pe subunitati\t\t125,00 kilogram");

    const int emul = alte + 5;
    // Only document 9801 counts. Document 9802 has preluat 1, so its 100 are ignored and the
    // affected stock is 75 - 3 = 72.
    EXPECT_EQ(l[emul], "Vanzari prin emulare nedescarcate inca din stoc :3,00 din care : ") << d.toStdString();
    EXPECT_EQ(l[emul + 1], Pad("3,00") + "\t - Magazin - raft / Marfa");
    EXPECT_EQ(l[emul + 2], "Stoc afectat de emulare : 72");
    // The note is stored with a line break in the middle, which the panel turns into a single
    // space so that the description stays on one line.
    EXPECT_EQ(l[emul + 3], "Descriere : Faina tip 000 macinata fin");
    EXPECT_EQ(l[emul + 4], "Masa : 1.5000 kg") << "the mass as the database writes it";
    EXPECT_EQ(l.count(), emul + 5) << d.toStdString();

    // headings white without indent, the lines under them navy and indented, all bold in 8 points
    for (int i : {stoc, rez, prev, alte, alte + 4, emul, emul + 2})
    {
        const Atribute a = La(l, i);
        EXPECT_EQ(a.culoare, clWhite) << l[i].toStdString();
        EXPECT_EQ(a.indent, 0) << l[i].toStdString();
        EXPECT_FALSE(a.bullet) << l[i].toStdString();
    }
    for (int i : {lot1, rez + 1, prev + 1, alte + 1})
    {
        const Atribute a = La(l, i);
        EXPECT_EQ(a.culoare, clNavy) << l[i].toStdString();
        EXPECT_EQ(a.indent, 10) << l[i].toStdString();
        EXPECT_FALSE(a.bullet) << l[i].toStdString();
    }
    EXPECT_TRUE(La(l, emul + 1).bullet) << "the emulation lines are bulleted";
    // Empty lines are left out because La would read the formatting of a line break there.
    for (int i = 0; i < l.count(); ++i)
        if (!l[i].isEmpty())
        {
            const Atribute a = La(l, i);
            EXPECT_TRUE(a.bold) << l[i].toStdString();
            EXPECT_EQ(a.marime, 8) << l[i].toStdString();
        }
    EXPECT_EQ(panou->Paragraph()->Tab(0), 100);
    EXPECT_EQ(denEkiv, "neatins") << "no equivalent object known: the out-arguments are left alone";

    // The calls to La left one character selected, so the selection is cleared before the control
    // is grabbed for the picture comparison.
    panou->SetSelStart(0);
    panou->SetSelLength(0);
    platform::testing::Harness h;
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(panou), TARVOLIN_FIXTURES "/info_stoc.png", &why)) << why.toStdString();
}

// With both links valid, a query that follows each of them could list reservation 9702 twice and
// raise the total from 6 to 8. The total must stay 6, with the 2 under the inventory only.
TEST_F(InfoStocDb, AReservationOfAnInventoryLineAndARealOrderLineCountsOnceUnderItsInventory)
{
    Central("UPDATE rezervats SET codcomanda1 = 9501 WHERE codrezervare = 9702");
    const QStringList l = Panou();
    const String d = Dump(l);
    const int rez = Index(l, "Rezervari:");
    ASSERT_GE(rez, 0) << d.toStdString();
    EXPECT_EQ(l[rez], "Rezervari: \t" + Pad("6,00") + " kilogram") << d.toStdString();
    EXPECT_EQ(l[rez + 1], Pad("4,00") + " kilogram\t - Comanda CC 12 / 05.03.2024, CLIENT ALFA SRL - Magazin");
    EXPECT_EQ(l[rez + 2], Pad("2,00") + " kilogram\t - Inventar I1 / 10.03.2024, Magazin - rezerva - Magazin");
    EXPECT_EQ(l[rez + 3], "Disponibil: \t66,00 kilogram");
}

// Object 9002 has no receipts, so the first line depends only on which restriction is in force.
// The options are changed step by step on one object, so the order of the steps matters.
TEST_F(InfoStocDb, NoStockGivesTheZeroMessageOfTheManagementUnitOrOfTheConstant)
{
    Optiuni o;
    o.obiect = 9002;
    o.alteSub = false;
    o.previzionat = false;
    EXPECT_EQ(Panou(o)[0], "Stoc in firma zero !");
    o.gest = 1;
    EXPECT_EQ(Panou(o)[0], "`` Stoc in gestiune Zero");
    o.gest = 0;
    o.um = "sac";
    // A parity of 0 is passed on purpose: the total must still come out as 0,00 in the given unit.
    o.paritate = 0;
    EXPECT_EQ(Panou(o)[0], "STOC: \t" + Pad("0,00") + " sac") << "with a unit name the total is written";
    o.um.clear();
    // Unit 3 belongs to subunit 2 and unit 2 to subunit 3. For object 9001 the list therefore
    // yields 30 and not 30 + 50 = 80.
    Constant("InfoStocDoarGest", "3, 2");
    EXPECT_EQ(Panou(o)[0], "Stoc in gestiunile setate in constanta (InfoStocDoarGest) Zero");
    o.obiect = 9001;
    const QStringList l = Panou(o);
    EXPECT_EQ(l[0], "STOC: \t" + Pad("30,00") + " kilogram") << "only management unit 3 is in the session's subunit";

    // the list reaches the query text: anything but codes is refused
    Central("UPDATE constval SET valoare = '1) OR (1=1' WHERE codconstluna = " + std::to_string(nextConst - 1));
    // Needed because the UPDATE above bypasses Constant, which would have made this call itself.
    k->ResetOne("InfoStocDoarGest");
    EXPECT_ANY_THROW(Panou(o));
}

TEST_F(InfoStocDb, TheForecastCountsOrdersByTheirDueDateUnlessEveryOpenOrderCounts)
{
    // the supplier order is due on the 15th; a client order beyond the reservations is promised
    Optiuni o;
    o.alteSub = false;
    // Before both due dates, 15 March for the supplier order and 20 March for the client order, so
    // neither may count yet.
    o.ref = EncodeDate(2024, 3, 10);
    QStringList l = Panou(o);
    int p = Index(l, "Stoc 75,00");
    ASSERT_GE(p, 0) << Dump(l).toStdString();
    EXPECT_TRUE(l[p].contains("+ Nesosite  0,00 kilogram")) << l[p].toStdString();
    EXPECT_TRUE(l[p].contains("- Promise 0,00 kilogram")) << "the client order is due after the date too";

    // With the value 2 the due dates no longer matter: the reference date is still 10 March, yet
    // both orders now enter the forecast.
    Constant("PrevizionatLaData", "2");
    l = Panou(o);
    p = Index(l, "Stoc 75,00");
    EXPECT_TRUE(l[p].contains("+ Nesosite  20,00 kilogram")) << l[p].toStdString();
    EXPECT_TRUE(l[p].contains("- Promise 4,00 kilogram")) << l[p].toStdString();

    // outgoing orders below the reservations promise nothing, never a negative quantity
    Central("UPDATE comanda1 SET restacceptat = 1 WHERE codcomanda1 = 9501");
    l = Panou(o);
    p = Index(l, "Stoc 75,00");
    EXPECT_TRUE(l[p].contains("- Promise 0,00 kilogram")) << l[p].toStdString();
    EXPECT_EQ(l[p - 1], "Previzionat : \t83,50 kilogram din care:") << "75 + 20 - 6 - 0 - 3 - 2.5";
}

// Changes only the subunit on the connection, which is what selects the section. SetUp writes it
// again for the next case, so it is not restored here.
TEST_F(InfoStocDb, SubunitOneHasNoOtherSubunitsSectionAndSubunitZeroListsThemAll)
{
    Optiuni o;
    o.previzionat = false;
    Qlv32_MainSQLConnection->VS.g_Subunitate = 1;
    QStringList l = Panou(o);
    EXPECT_EQ(Index(l, "Disponibil la alte subunitati"), -1) << Dump(l).toStdString();
    EXPECT_EQ(Index(l, "Cumulat pe subunitati"), -1);

    Qlv32_MainSQLConnection->VS.g_Subunitate = 0;
    l = Panou(o);
    const int t = Index(l, "Disponibil la alte subunitati:");
    ASSERT_GE(t, 0) << Dump(l).toStdString();
    // every subunit from 2 up, by name: unoperated receipts count, reservations are taken off
    EXPECT_EQ(l[t + 1], Pad("50,00") + " kilogram\t - Depozit") << Dump(l).toStdString();
    // Magazin has 75 operated plus 7 unoperated, less 6 reserved, which is 76. Its line is two
    // below that of Depozit because a detail line comes between them.
    EXPECT_EQ(l[t + 3], Pad("76,00") + " kilogram\t - Magazin");
    // the firm's own stock is not added a second time to the subunits'
    EXPECT_GE(Index(l, "Cumulat pe subunitati\t\t132,00 kilogram"), 0) << Dump(l).toStdString();
}

TEST_F(InfoStocDb, PurchasePricesOnlyForUsersWithTheRightToSeeThem)
{
    Constant("InfoStocPretAchiz", "1");
    Optiuni o;
    o.alteSub = o.previzionat = o.rezervari = false;
    QLVDB_UserCode = 1;
    GetDrepturiUser(1);
    QStringList l = Panou(o);
    // The stock line of unit 3 has pret 6 and adaos 1, and the purchase price shown is the
    // difference, 5.
    EXPECT_GE(Index(l, Pad("30,00") + " kilogram\t - Magazin - rezerva / Materii prime/ Pret achizitie : 5"), 0)
        << Dump(l).toStdString();
    Central("DELETE FROM qlvadmin.grupfunctie WHERE codfunctie = 112");
    // The rights were loaded by the first GetDrepturiUser, so they are closed and loaded again for
    // the deleted row to have an effect.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    l = Panou(o);
    QLVDB_UserCode = 0;
    EXPECT_FALSE(l.join("\n").contains("Pret achizitie")) << Dump(l).toStdString();
}

TEST_F(InfoStocDb, AnUnreachableWorkstationIsReportedOnceAndLeftOut)
{
    // Adds workstation 2, whose address in SetUp cannot be reached. The quantity from workstation
    // 1 must still be shown.
    Central("INSERT INTO constval (valoare, codconstluna) VALUES ('2', 20)");
    Optiuni o;
    o.alteSub = o.previzionat = o.rezervari = false;
    // The panel is filled twice because the failure must be remembered: a new attempt on each call
    // would report the message twice.
    for (int i = 0; i < 2; ++i)
    {
        const QStringList l = Panou(o);
        EXPECT_GE(Index(l, "Nedescarcate pe RETAIL \t" + Pad("2,50")), 0) << Dump(l).toStdString();
    }
    int mesaje = 0;
    for (const auto &m : env.Messages)
        mesaje += m.second.contains("Nu ma pot conecta la postul retail") ? 1 : 0;
    EXPECT_EQ(mesaje, 1);
    ASSERT_NE(ConexiuniRetail, nullptr) << "the connections are kept for the session";
    // The unreachable workstation keeps its entry in the list beside the working one.
    EXPECT_EQ(ConexiuniRetail->ListaConexiuni().size(), 2u);
}

// Without any workstation the line is missing altogether rather than written with 0,00, and the
// global pointer stays null.
TEST_F(InfoStocDb, NoWorkstationKeepsNoConnectionListAndAddsNothing)
{
    Central("DELETE FROM constval WHERE codconstluna IN (20, 21, 22)");
    Optiuni o;
    o.alteSub = o.previzionat = o.rezervari = false;
    const QStringList l = Panou(o);
    EXPECT_EQ(Index(l, "Nedescarcate pe RETAIL"), -1);
    EXPECT_EQ(ConexiuniRetail, nullptr);
}

// Partner 1 is moved to category 2, so its price is 9.6 without VAT and 9.6 * 1.19 = 11.42 with
// it. The rows of subunit 3, a price of 50 and a discount of 50, are there to be filtered out.
TEST_F(InfoStocDb, PricesOfThePartnerAndOfTheCategoriesAndPromotionsByThreshold)
{
    Central(R"(
INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (0, 'RON', 'Leu'), (10, 'EUR', 'Euro') ON CONFLICT DO NOTHING;
INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9, 'Pret valuta', 2);
UPDATE npart SET codcategpret = 2 WHERE codpart = 1;
INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, valuta, moneda, implicit, subunitatea) VALUES
  (90011, 9001, 1, 11.99, 11.99, 0, 0, 1, 2), (90012, 9001, 2, 9.6, 9.6, 0, 0, 0, 2),
  (90019, 9001, 9, 2.4, 0, 2.4, 10, 0, 2), (90013, 9001, 2, 50, 50, 0, 0, 0, 3);
INSERT INTO promo (codpromo, denumire, datastart, datastop, tippromo, subunitatea) VALUES
  (901, 'Faina', CURRENT_DATE - 1, CURRENT_DATE + 1, 0, NULL),
  (902, 'Alta subunitate', CURRENT_DATE - 1, CURRENT_DATE + 1, 0, 3);
INSERT INTO promosub (codpromosub, codpromo, codsubunit) VALUES (902, 902, 3);
INSERT INTO promo1 (codpromo1, codpromo, codobiect, cantmin, discount) VALUES (901, 901, 9001, 1, -5), (902, 902, 9001, 1, 50);
INSERT INTO promoprag (codpromoprag, codpromo, prag, discount) VALUES (9012, 901, 20, -10), (9011, 901, 10, -5);
)");
    Constant("InfoStocPromo", "1");
    // The panel takes the current partner from this module, so it must exist and have CodPart set
    // before Panou is called. It is released before the checks, so a failed ASSERT cannot leave it
    // allocated.
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, Qlv32_MainSQLConnection);
    ArticoleDB->CodPart = 1;
    Optiuni o;
    o.alteSub = o.previzionat = o.rezervari = o.stoc = false;
    const QStringList l = Panou(o);
    TQlvDBModule::ReleaseModule(ArticoleDB);
    const String d = Dump(l);
    // category 2 holds prices without VAT (19 %)
    EXPECT_EQ(l[1], "Pret pentru partenerul curent: \t9,60 lei fara TVA (11,42 lei cu TVA)") << d.toStdString();
    // category 1 holds them with VAT: 11.99 / 1.19 = 10.07563 rounded by the object's code 3 (4 decimals)
    EXPECT_EQ(l[2], "Pret vanzare implicit fara TVA: \t10,0756 lei fara TVA (11,99 lei cu TVA)");
    // the second paragraph of the same item
    EXPECT_TRUE(l[3].startsWith("Alte categorii de pret: \t\t\t")) << d.toStdString();
    EXPECT_TRUE(l[3].contains("Pret en-gros: 9,60 lei fara TVA (11,42 lei cu TVA); ")) << d.toStdString();
    // A price held in currency keeps its symbol and gets VAT in the same way: 2.4 * 1.19 = 2.856,
    // shown as 2,86.
    EXPECT_TRUE(l[3].contains("Pret valuta: 2,40 EUR fara TVA (2,86 EUR cu TVA); ")) << d.toStdString();
    EXPECT_FALSE(l[3].contains("50,00")) << "another subunit's price";
    const int p = Index(l, "Promotii : ");
    ASSERT_GE(p, 0) << d.toStdString();
    // the partner's price leads the discounts; thresholds in ascending quantity, the other subunit's left out
    EXPECT_EQ(l[p], "Promotii :  la 10 kilogram - Disc 5% (9,12 lei fara TVA, 10,85 lei cu TVA) ; la 20 kilogram - "
                    "Disc 10% (8,64 lei fara TVA, 10,28 lei cu TVA) ;");
}

TEST_F(InfoStocDb, TheDefaultsFileAndTheEquivalentObject)
{
    Central("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (1, 9001, 2, 0), (1, 9002, 4, 1)");
    Optiuni o;
    o.alteSub = o.previzionat = o.rezervari = o.stoc = false;
    o.gest = 3;
    o.ekiv = 9002;
    QStringList l = Panou(o);
    // The parities are 2 for object 9001 and 4 for object 9002, so one unit of the second is worth
    // 2 / 4 = 0.5 of the first.
    EXPECT_EQ(l[0], " 1 kilogram Zahar <=> 0,50 kilogram Faina alba");
    EXPECT_EQ(denEkiv, l[0]);
    EXPECT_DOUBLE_EQ(paritEkiv, 0.5);
    const Atribute a = La(l, 0);
    EXPECT_EQ(a.culoare, clBlack);
    EXPECT_TRUE(a.sublinat);
    // The panel stores the chosen management unit by name. The second call below has none, and
    // must empty this entry rather than leave the old name behind.
    EXPECT_EQ(ReadDefaultValue("ADMIN", "GestInfoStoc_1", "Defaults.Ini"), "Magazin - rezerva");
    EXPECT_EQ(ReadDefaultValue("ADMIN", "ContInfoStoc_1", "Defaults.Ini"), "") << "no accounting type given";

    o.gest = 0;
    o.cont = 2;
    // Unlike an ekiv of 0, which leaves the out-arguments untouched, an object without equivalence
    // data resets them to an empty text and a parity of 1.
    o.ekiv = 9003; // without equivalence data
    TQlvDBModule::AllocModule(ProiectSecDB, TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDB->SetCodObiectEkiv(9003);
    l = Panou(o);
    // Read before ReleaseModule, since the module is not available for the check afterwards.
    const int64_t uitat = ProiectSecDB->CodObiectEkiv();
    TQlvDBModule::ReleaseModule(ProiectSecDB);
    // The stock heading comes even though the stoc option is off.
    EXPECT_TRUE(l[0].startsWith("STOC: ")) << "no equivalence line" << Dump(l).toStdString();
    EXPECT_EQ(denEkiv, "");
    EXPECT_DOUBLE_EQ(paritEkiv, 1);
    EXPECT_EQ(uitat, 0) << "the lookup module forgets an equivalent object without data";
    EXPECT_EQ(ReadDefaultValue("ADMIN", "GestInfoStoc_1", "Defaults.Ini"), "");
    EXPECT_EQ(ReadDefaultValue("ADMIN", "ContInfoStoc_1", "Defaults.Ini"), "Materii prime");
}

TEST_F(InfoStocDb, UnoperatedStockIsShownApartAndTheAvailableQuantityStaysOnTheOperatedOne)
{
    Constant("InfoStocNeoperat", "1");
    Constant("InfoStocTG", "1");
    Constant("InfoStocPeSerii", "1");
    // the unoperated receipt line has two lots with serials
    Central("INSERT INTO nserii (codserie, serie) VALUES (1, 'S-A'), (2, 'S-B');"
            "UPDATE nirstoc SET tipserie = 1 WHERE codnirstoc = 9205;"
            "INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, tg) VALUES (9311, 9205, 1, 0, NULL), "
            "(9312, 9205, 2, 0, NULL)");
    Optiuni o;
    o.alteSub = o.previzionat = false;
    const QStringList l = Panou(o);
    const String d = Dump(l);
    const int n = Index(l, "STOC NEOPERAT: \t");
    ASSERT_GE(n, 0) << d.toStdString();
    EXPECT_EQ(l[n], "STOC NEOPERAT: \t" + Pad("7,00") + " kilogram") << "the received 7 counted once";
    EXPECT_EQ(l[n + 1], Pad("7,00") + " kilogram\t - Magazin - raft / Marfa (S-A,S-B)") << d.toStdString();
    EXPECT_GE(Index(l, "Disponibil: \t66,00 kilogram"), 0) << d.toStdString();
}

TEST_F(InfoStocDb, TheOperatedStockNumberOfAnObject)
{
    Central("INSERT INTO nir (codnir, datanir, gest, operat, anulat) VALUES (9106, DATE '2024-03-05', 3, 1, 1),"
            " (9107, DATE '2024-03-05', 3, 2, 0);"
            "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES (9206, 9106, 9001, 1, 100),"
            " (9207, 9107, 9001, 1, 100), (9208, 9102, 9001, 1, -2);"
            "INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest) VALUES (9209, NULL, 1, 9001, 1, 4)");
    struct Caz
    {
        const char *nume;
        int64_t obiect;
        int32_t gest;
        double stoc;
    };
    // subunit 2: 40 + 5 and a summary of 4 without receipt (management unit 1), 30 - 2 (3); cancelled,
    // unoperated and other flags do not count
    const Caz cazuri[] = {{"every unit (-1)", 9001, -1, 77}, {"every unit (0)", 9001, 0, 77},
                          {"one unit, negative rest with its sign", 9001, 3, 28}, {"never received", 9002, -1, 0}};
    for (const Caz &c : cazuri)
        EXPECT_DOUBLE_EQ(GetStocArticolExt(c.obiect, c.gest), c.stoc) << c.nume;
    Qlv32_MainSQLConnection->VS.g_Subunitate = 0;
    // Subunit 0 lifts the restriction, so the 50 in subunit 3 are added: 77 + 50 = 127.
    EXPECT_DOUBLE_EQ(GetStocArticolExt(9001, 0), 127) << "the whole firm";
}

} // namespace
