// The offers module against the sandbox: the browse and lookup views' row sources (subunit, user and month filters,
// the approvals column, the header extension, the quantity of the supplier price view, the value of an offer) run
// in a scratch copy of the firm, their Oracle text, a new offer's defaults and line order, and the number book and
// lock shared by two sessions.
#include "sales/offers/NOfertaDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include "documents/CarneteDoc.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

namespace
{
// Factory handed to AllocModule in SetUp to build the shared OfertaDB module.
const TQlvDBModuleClass OfertaClass = &TOfertaDB::Make;

// One open session as user 1 on subunit 2, with the module's callbacks answered from the members
// below, so a test steers the module by filling constante, texte or cuExtensie. The clock plays no
// part: the working month is March 2024 and today is the 15th, and the seeded offers are placed
// around those dates.
class Offers : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Defaults.Ini lives in the program folder: each case its own, as cases run side by side
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The user is set twice, here for the client side and with pkg_globals_setuserid for the
        // database session; both have to name the same user.
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(OfertaDB, OfertaClass, conn);
        // m is another name for the global OfertaDB, not a second module; TearDown releases it
        // through the global.
        m = OfertaDB;
        Leaga(m);
        Seed();
    }
    void TearDown() override
    {
        // The browse lists are locals of the test bodies and are gone by now, so the dataset drops
        // its view before the module is released.
        if (OfertaDB)
            OfertaDB->Oferta->SetCurrentView(nullptr);
        // Releases until the global pointer is null, so a module allocated more than once is let
        // go completely and the next case starts with a new one.
        while (OfertaDB)
            TQlvDBModule::ReleaseModule(OfertaDB);
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    // Takes the module as a parameter because the two-session tests bind a second one. The lambdas
    // read the maps when called, so a constant changed after this still takes effect, and it does
    // so for both modules.
    void Leaga(TOfertaDB *x)
    {
        x->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            // An unset constant reads as 0, so a case lists just the ones it switches on.
            return it == constante.end() ? 0 : it->second;
        };
        x->ConstantaText = [this](const String &s)
        {
            const auto it = texte.find(s);
            return it == texte.end() ? String() : it->second;
        };
        // Every table is reported as present except OFERTAEXT, whose answer follows cuExtensie.
        x->TabelaExista = [this](const String &t) { return t != "OFERTAEXT" || cuExtensie; };
        x->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        x->DataCurenta = []() { return EncodeDate(2024, 3, 15); };
        x->SubunitateDoc = []() -> int64_t { return 2; };
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    // Inserts a posted, uncancelled offer of user 1 for partner 98100. alte is a raw SET list
    // applied afterwards, so it can override what the insert wrote, as "userid = 2" does for 9805.
    void Oferta(int cod, int tip, int sub, const char *start, const char *end, const String &alte = String())
    {
        Exec("INSERT INTO oferta (codoferta, tipdoc, subunitatea, datastart, dataend, anulat, operat, userid, "
             "toatesubunit, partener) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", " + IntToStr(sub) + ", DATE '" + start + "', DATE '" + end +
             "', 0, 1, 1, 0, 98100)");
        if (!alte.isEmpty())
            Exec("UPDATE oferta SET " + alte + " WHERE codoferta = " + IntToStr(cod));
    }
    // Parents go in before the rows that refer to them. The offers differ in one respect each
    // (subunit, user, validity, finalised or not), so that a filter shows by which code drops out.
    void Seed()
    {
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98100, 'Client oferte')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Profil', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Profil 40')");
        Oferta(9801, 50, 2, "2024-03-01", "2024-03-31");
        Oferta(9802, 50, 5, "2024-03-01", "2024-03-31");
        // Belongs to subunit 7 but is open to all subunits, and its validity touches March on the
        // 1st alone.
        Oferta(9803, 50, 7, "2024-02-20", "2024-03-01", "toatesubunit = 1");
        // Lies inside March without touching its first or last day, the case that tells the month
        // filter from a plain overlap.
        Oferta(9804, 50, 2, "2024-03-10", "2024-03-20");
        // Touches March on the 31st alone and is the one offer of user 2.
        Oferta(9805, 50, 2, "2024-03-31", "2024-04-30", "userid = 2");
        Oferta(9806, 51, 2, "2024-03-01", "2024-03-31", "ofertat = 1");
        Oferta(9807, 51, 2, "2024-03-10", "2024-03-20", "ofertat = 0");
        // The NULL markup of 980102 makes the value depend on treating NULL as 0. The quantities
        // 12.346 and 12.345 of offer 9806 stand on either side of 12.34568, which the supplier
        // price test asks for.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret, procadaos, procdiscount) VALUES "
             "(980101, 9801, 98011, 10, 2.3333, 12.5, -7.25), (980102, 9801, 98011, 100, 1.9999, NULL, -3), "
             "(980601, 9806, 98011, 12.346, 4, 0, 0), (980602, 9806, 98011, 12.345, 5, 0, 0)");
    }
    // Gives the view's statement in a form that can run as it is: the filter placeholder becomes
    // empty and the owner prefix goes, so the names resolve in the scratch schema. The text is
    // built again on each call and so follows the constants and tag set just before.
    String Text(const char *View)
    {
        TQlvDBDataViewInfo *v = m->View(View);
        v->OnCustomizeSqlText(v);
        return StringReplace(StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll}), "<OWNER>.", "",
                             {rfReplaceAll, rfIgnoreCase});
    }
    // Runs the view as a subquery and joins one column's values in offer order. The range
    // 9801-9899 keeps out offers that are not the test's, and COALESCE turns the NULL that
    // string_agg gives for no rows into an empty string. Coloana may be an expression; the view
    // must expose codoferta. A view with a row per offer line repeats the code.
    std::string Coduri(const char *View = "ViewMareC", const char *Coloana = "codoferta")
    {
        return Scalar(conn, "SELECT COALESCE(string_agg(" + String(Coloana) +
                                "::text, ',' ORDER BY codoferta), '') FROM (" + Text(View) +
                                ") x WHERE codoferta BETWEEN 9801 AND 9899")
            .toStdString();
    }

    // A book of client offers 1-100 on subunit 2.
    void Carnet()
    {
        // The template row may already be there, hence ON CONFLICT.
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (50, 'Oferta client') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (6850, 'OF', 'Oferte clienti', 'OF', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (6850, 6850, 50)");
        // The whole range of the book is free, so the first number it gives is 1.
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 6850, 1, "
             "100)");
    }
    // A new client offer of the module over its own list, the header open.
    TDataSet *Noua(TOfertaDB *x, BrowseList &list, TQlvSQLConnection *c)
    {
        x->SetTag(tipofe::Client);
        x->Oferta->SetConnection(c);
        x->Oferta->SetCurrentView(&list);
        // A dataset left open by an earlier case is closed, so the header is opened anew over the
        // list just set.
        if (x->Oferta->Active())
            x->Oferta->Close();
        x->Oferta->Open();
        x->Oferta->NetAppend();
        return x->Oferta;
    }

    // A folder of its own for each case, removed together with the fixture.
    QTemporaryDir programDir;
    TQlvSQLConnection *conn = nullptr;
    TOfertaDB *m = nullptr;
    std::map<String, int64_t> constante;
    std::map<String, String> texte;
    bool cuExtensie = true;
};
} // namespace

// Each case runs the view's text under its own subunit and constants and compares the offer codes
// that come back, so a wrong filter shows as a missing or extra code.
TEST_F(Offers, BrowseViewsFollowSubunitUserAndWorkingMonth)
{
    struct Caz
    {
        const char *ce, *view;
        int64_t subunit;
        std::map<String, int64_t> k;
        std::map<String, String> t;
        const char *coduri;
    };
    // Offer 9802 of subunit 5 shows up for subunit 1 because 5 is listed as dedicated, while 9801
    // of subunit 2 does not. With AllOfe 2 the client view loses 9804 (10 to 20 March holds
    // neither the 1st nor the 31st), whereas the supplier view keeps 9807 with the very same
    // dates.
    const Caz cazuri[] = {
        {"subunit 2: its offers and those for all", "ViewMareC", 2, {}, {}, "9801,9803,9804,9805"},
        {"subunit 1: dedicated subunits and those for all", "ViewMareC", 1, {}, {}, "9802,9803"},
        {"subunit 5: its own and those for all", "ViewMareC", 5, {}, {}, "9802,9803"},
        {"user list", "ViewMareC", 2, {}, {{"DocUsersOferte", "1"}}, "9805"},
        {"AllOfe 2: validity holds the month's first or last day", "ViewMareC", 2, {{"AllOfe", 2}}, {},
         "9801,9803,9805"},
        {"AllOfe 1 keeps every month", "ViewMareC", 2, {{"AllOfe", 1}}, {}, "9801,9803,9804,9805"},
        {"supplier offers never by date", "ViewMareF", 2, {{"AllOfe", 2}}, {}, "9806,9807"},
    };
    // With DocUsersOferte on, the user list admits user 2, who has just offer 9805.
    Exec("INSERT INTO tmp_userdoc (codutilizator) VALUES (2)");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (5)");
    for (const Caz &c : cazuri)
    {
        constante = c.k;
        texte = c.t;
        conn->VS.g_Subunitate = c.subunit;
        // The tag tells the module which kind of offer is being browsed, so it has to agree with
        // the view asked for.
        m->SetTag(String(c.view) == "ViewMareF" ? tipofe::Furnizor : tipofe::Client);
        EXPECT_EQ(Coduri(c.view), c.coduri) << c.ce;
    }
}

TEST_F(Offers, SupplierApprovalsColumnShowsFinalisedOffers)
{
    m->SetTag(tipofe::Furnizor);
    // With the constant off the column is a single blank; the brackets make it visible in the
    // comparison.
    EXPECT_EQ(Coduri("ViewMareF", "'['||aprobari||']'"), "[ ],[ ]");
    constante["AprobariOferte"] = 1;
    const std::string r = Coduri("ViewMareF", "aprobari");
    // Offer 9806 is finalised and sorts first, so the text must open with its 11 characters
    // "Finalizata,". The state of 9807 is left open and merely has to differ.
    EXPECT_EQ(r.substr(0, 11), "Finalizata,") << r;
    EXPECT_NE(r, "Finalizata,Finalizata");
}

TEST_F(Offers, OfferValueEqualsAnIndependentSum)
{
    const String v =
        Scalar(conn, "SELECT round(valoare::numeric, 2) FROM (" + Text("ViewMareC") + ") x WHERE codoferta = 9801");
    // The same sum taken straight from the lines: 10 x 2.3333 x 1.125 x 0.9275 = 24.3465 and 100 x
    // 1.9999 x 0.97 = 193.9903, together 218.34.
    const String suma = Scalar(conn, "SELECT round(sum(cantmin*pret*(1+COALESCE(procadaos,0)/100)*"
                                     "(1+COALESCE(procdiscount,0)/100)), 2) FROM oferta1 WHERE codoferta = 9801");
    EXPECT_EQ(v, suma);
    // The text has to end with the alias a_PG, since the key filter is appended right after it as
    // a WHERE.
    EXPECT_EQ(Trim(Text("ViewMareC")).endsWith(") a_PG"), true);
    // Either line ending is accepted between the alias and the WHERE.
    EXPECT_TRUE(Trim(m->View("ViewMareC")->SQLFilteredByPK()->Text()).endsWith("a_PG\r\n WHERE CODOFERTA = <pk_code>") ||
                Trim(m->View("ViewMareC")->SQLFilteredByPK()->Text()).endsWith("a_PG\n WHERE CODOFERTA = <pk_code>"))
        << m->View("ViewMareC")->SQLFilteredByPK()->Text().toStdString();
    // With no flags StringReplace changes the first match alone, so a second <pk_code> in the text
    // would stay and make the query fail.
    const String pk = StringReplace(StringReplace(m->View("ViewMareC")->SQLFilteredByPK()->Text(), "<OWNER>.", "",
                                                  {rfReplaceAll, rfIgnoreCase}),
                                    "<pk_code>", "9804", {});
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codoferta::text, ',') FROM (" + pk + ") x"), "9804");
}

// The join depends on the table's existence and the extra columns on the configured lists as well,
// so the cases vary the two separately.
TEST_F(Offers, HeaderExtensionJoinAndColumnsOnlyWhereTheyExist)
{
    constante["ViewMareOfCExt"] = 1;
    // the link column stands in for a configured one
    Exec("INSERT INTO ofertaext (codofertaext, codoferta) VALUES (98001, 9801)");
    struct Caz
    {
        const char *ce;
        bool tabela;
        bool coloana;
        bool join;
        const char *nota;
    };
    // In the first case a column is configured but the table is missing: neither the join nor the
    // column may appear, or the statement would name a table that is not there.
    const Caz cazuri[] = {
        {"no table", false, true, false, nullptr},
        {"table, no column", true, false, true, nullptr},
        {"table and column", true, true, true, "9801"},
    };
    for (const Caz &c : cazuri)
    {
        cuExtensie = c.tabela;
        // The three lists run in parallel, one entry per column (name, type, lookup), so they are
        // cleared and filled together.
        m->Coloane_OfertaExtC.Clear();
        m->TipColoane_OfertaExtC.Clear();
        m->Coloane_LkpOfertaExtC.Clear();
        if (c.coloana)
        {
            m->Coloane_OfertaExtC.Add("CODOFERTA");
            m->TipColoane_OfertaExtC.Add("0");
            m->Coloane_LkpOfertaExtC.Add("");
        }
        const String t = Text("ViewMareC");
        EXPECT_EQ(Pos("JOIN OFERTAEXT X ON X.CODOFERTA = OFE.CODOFERTA", t) > 0, c.join) << c.ce;
        EXPECT_EQ(Pos("OFEEXT_", t) > 0, c.nota != nullptr && c.tabela) << c.ce;
        // With a column the joined value is read back; without one the browse must still return
        // the usual four offers, which shows that the join neither drops nor doubles rows.
        if (c.nota && c.tabela)
            EXPECT_EQ(Scalar(conn, "SELECT ofeext_codoferta FROM (" + t + ") x WHERE codoferta = 9801"), c.nota);
        else
            EXPECT_EQ(Coduri(), "9801,9803,9804,9805") << c.ce;
    }
    // The table still counts as present after the last case, so it is the constant alone that
    // removes the join.
    constante["ViewMareOfCExt"] = 0;
    EXPECT_EQ(Pos("OFERTAEXT", Text("ViewMareC")), 0) << "the supplier and plain views never join it";
}

TEST_F(Offers, LookupViewsOfPostedOffers)
{
    // Taken out of posted state, 9804 must disappear from the lookups although its dates and
    // subunit fit.
    Exec("UPDATE oferta SET operat = 0 WHERE codoferta = 9804");
    m->TipOfe = 50;
    EXPECT_EQ(Coduri("ViewMicImport"), "9801,9803,9805");
    m->SetTag(tipofe::Client);
    // On 15 March 9803 has ended, 9805 has not begun, 9804 is unposted and 9802 belongs to subunit
    // 5, which leaves 9801.
    EXPECT_EQ(Coduri("ViewMicActualeF"), "9801") << "valid on the 15th";
    m->CodObjArt = 98011;
    m->MatGeneric = false;
    // One row per matching line, so offer 9801 appears twice.
    EXPECT_EQ(Coduri("ViewMicPeObiect"), "9801,9801");
    // CodObjArt now holds the code of the article instead of the object, and MatGeneric tells the
    // view which of the two it is.
    m->CodObjArt = 98001;
    m->MatGeneric = true;
    EXPECT_EQ(Coduri("ViewMicPeObiect"), "9801,9801") << "by article";
    EXPECT_EQ(Pos("<pk_code>", m->View("ViewMicPeObiect")->SQLFilteredByPK()->Text()), 0);
}

TEST_F(Offers, SupplierPriceViewComparesTheQuantityRoundedToFiveDecimals)
{
    m->CodObjArt = 98011;
    m->DataRef = EncodeDate(2024, 3, 5);
    // Rounds to 12.34568 at five decimals. The line of 12.345 qualifies and gives price 5, the
    // line of 12.346 does not.
    m->CantMin = 12.3456789;
    const String t = Text("ViewMicPrOfeF");
    EXPECT_GT(Pos("   AND O1.CantMin <= 12.34568", t), 0) << t.toStdString();
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(pret::text, ',') FROM (" + t + ") x"), "5.0000")
        << "12.346 is above, 12.345 below";
    // After the end of offer 9806, so the same quantity finds no price.
    m->DataRef = EncodeDate(2024, 4, 5);
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM (" + Text("ViewMicPrOfeF") + ") x"), "0");
}

TEST_F(Offers, OracleTextsOfTheViews)
{
    constante = {{"AprobariOferte", 1}};
    m->SetTag(tipofe::Furnizor);
    // The switch is off just while the texts are built; they are compared as strings and not run.
    // It goes back on before the checks, since the rest of the program reads the same global.
    Quelvar_POSTGRES = false;
    const String f = Text("ViewMareF");
    m->CantMin = 12.3456789;
    const String p = Text("ViewMicPrOfeF");
    const String l = Text("v_lista_oferte");
    Quelvar_POSTGRES = true;
    EXPECT_GT(Pos("CASE WHEN COALESCE(O.OFERTAT, 0) = 1 THEN 'Finalizata' ELSE PKG_GLOBALS.STARE_APROBARI( 51, "
                  "O.CODOFERTA) END AS Aprobari ",
                  f),
              0)
        << f.toStdString();
    // The ::varchar cast is PostgreSQL syntax, which Oracle would reject.
    EXPECT_EQ(Pos("::varchar", f), 0);
    EXPECT_GT(Pos("   AND O1.CantMin <= 12.34568", p), 0);
    EXPECT_GT(Pos("  WHERE O.CodOferta = pkg_globals.GET_RECID_DOC_LISTARE", l), 0) << l.toStdString();
}

// Appends an offer under each set of constants, looks at the header and a first line, then cancels
// both, so the cases share one book without using it up.
TEST_F(Offers, NewOfferDefaultsFollowTheConstants)
{
    Carnet();
    BrowseList list(conn, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    struct Caz
    {
        const char *ce;
        std::map<String, int64_t> k;
        int ofertat;
        bool dataStart;
    };
    const Caz cazuri[] = {
        {"none", {}, 0, false},
        {"finalised by default", {{"OfFinImplicit", 1}}, 1, false},
        {"start today", {{"OfeDataStart", 1}}, 0, true},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.k;
        TDataSet *t = Noua(m, list, conn);
        EXPECT_EQ(t->FieldByName("TipDoc")->AsInteger(), 50) << c.ce;
        EXPECT_EQ(t->FieldByName("Operat")->AsInteger(), 1) << c.ce;
        // Three flags in one sum: it is 0 when none of them is set.
        EXPECT_EQ(t->FieldByName("Anulat")->AsInteger() + t->FieldByName("Blocat")->AsInteger() +
                      t->FieldByName("TipBeneficiar")->AsInteger(),
                  0)
            << c.ce;
        EXPECT_EQ(t->FieldByName("Subunitatea")->AsInteger(), 2) << c.ce;
        // Year and month as one number, 2024 x 100 + 3, taken from the working month and not from
        // the offer's date.
        EXPECT_EQ(t->FieldByName("An")->AsInteger() * 100 + t->FieldByName("Luna")->AsInteger(), 202403) << c.ce;
        EXPECT_EQ(t->FieldByName("DATAOFERTA")->AsDateTime(), EncodeDate(2024, 3, 15)) << c.ce;
        EXPECT_EQ(t->FieldByName("OFERTAT")->AsInteger(), c.ofertat) << c.ce;
        EXPECT_EQ(t->FieldByName("DataStart")->IsNull(), !c.dataStart) << c.ce;
        EXPECT_EQ(t->FieldByName("CarnetDoc")->AsInteger(), 6850) << c.ce;
        EXPECT_EQ(t->FieldByName("NrDoc")->AsInteger(), 1) << c.ce << ": the cancelled one's number again";
        // new lines follow one another
        m->Oferta1->Append();
        EXPECT_EQ(m->Oferta1->FieldByName("IndexLocal")->AsInteger(), 1) << c.ce;
        EXPECT_EQ(m->Oferta1->FieldByName("PeArticol")->AsInteger(), 0) << c.ce;
        m->Oferta1->Cancel();
        m->Oferta->NetCancel();
        // The next case expects its first line to be number 1 again, so the counter starts over.
        m->LastOfe1Idx = 0;
    }
}

// The second session's module is made by hand beside the global one. The first offer stays open
// and unsaved while the second is appended, which is what makes the two compete for a number.
TEST_F(Offers, TwoSessionsOnOneBookGetDifferentNumbersAndACancelledOneIsGivenBack)
{
    Carnet();
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    b->VS.g_Subunitate = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    BrowseList listA(conn, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    EXPECT_EQ(Noua(m, listA, conn)->FieldByName("NrDoc")->AsInteger(), 1);

    // The global main connection has to follow the session that is acting: b while its module is
    // built and used, conn again before the first session goes on.
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TOfertaDB>(nullptr, b);
    Leaga(mb.get());
    BrowseList listB(b, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    EXPECT_EQ(Noua(mb.get(), listB, b)->FieldByName("NrDoc")->AsInteger(), 2) << "the first session's number is held";
    mb->Oferta->NetCancel();
    // The module lets go of listB and is destroyed while the list and its connection still exist.
    mb->Oferta->SetCurrentView(nullptr);
    mb.reset();

    Qlv32_MainSQLConnection = conn;
    m->Oferta->NetCancel();
    // Both offers were cancelled, so the book is whole again and its lowest number, 1, comes back.
    EXPECT_EQ(Noua(m, listA, conn)->FieldByName("NrDoc")->AsInteger(), 1) << "given back on cancel";
    m->Oferta->NetCancel();
    b->Close();
}

TEST_F(Offers, EditedOfferLinesContinueTheOrderAndOnlyClientLinesGetAnExtensionRow)
{
    // Indexes 3 and 7 leave a gap, so the next line must be 8, the highest plus one. Counting the
    // two lines would give 3.
    Exec("UPDATE oferta1 SET indexlocal = CASE codoferta1 WHEN 980101 THEN 3 ELSE 7 END WHERE codoferta = 9801");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret, indexlocal) VALUES "
         "(980701, 9807, 98011, 1, 1, 2)");
    // Set for both kinds of offer, so the missing row on the supplier's side comes from the kind
    // and not from the setting.
    m->NeedExtensieOferta1Ext = true;
    BrowseList list(conn, "SELECT codoferta, tipdoc FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    struct Caz
    {
        int32_t tip;
        int64_t cod;
        int index, randuriExt;
    };
    for (const Caz &c : {Caz{tipofe::Client, 9801, 8, 1}, Caz{tipofe::Furnizor, 9807, 3, 0}})
    {
        m->SetTag(c.tip);
        m->Oferta->SetConnection(conn);
        m->Oferta->SetCurrentView(&list);
        if (m->Oferta->Active())
            m->Oferta->Close();
        m->Oferta->Open();
        ASSERT_TRUE(list.Go(c.cod));
        m->Oferta->NetEdit();
        m->Oferta1->Append();
        EXPECT_EQ(m->Oferta1->FieldByName("IndexLocal")->AsInteger(), c.index) << c.tip;
        const int64_t linie = m->Oferta1->Fields(0)->AsLargeInt();
        int randuri = 0;
        // The extension dataset may be closed for a supplier offer, which then counts as no rows.
        // Rows are matched to the new line by its key.
        if (m->Oferta1Ext->Active())
            for (m->Oferta1Ext->First(); !m->Oferta1Ext->Eof(); m->Oferta1Ext->Next())
                randuri += m->Oferta1Ext->Fields(1)->AsLargeInt() == linie ? 1 : 0;
        EXPECT_EQ(randuri, c.randuriExt) << c.tip;
        // The line is cancelled before its header, as it is still being inserted.
        m->Oferta1->Cancel();
        m->Oferta->NetCancel();
    }
}

// The first session keeps offer 9801 in edit throughout, so the second finds the lock held when it
// asks for the same offer.
TEST_F(Offers, WhileOneSessionEditsAnOfferAnothersEditIsRefused)
{
    BrowseList listA(conn, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    m->Oferta->SetConnection(conn);
    m->Oferta->SetCurrentView(&listA);
    m->Oferta->Open();
    ASSERT_TRUE(listA.Go(9801));
    m->Oferta->NetEdit();

    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    b->VS.g_Subunitate = 2;
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TOfertaDB>(nullptr, b);
    Leaga(mb.get());
    BrowseList listB(b, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    mb->Oferta->SetConnection(b);
    mb->Oferta->SetCurrentView(&listB);
    mb->Oferta->Open();
    ASSERT_TRUE(listB.Go(9801));
    EXPECT_ANY_THROW(mb->Oferta->NetEdit());
    EXPECT_NE(mb->Oferta->State(), dsEdit);
    // There is nothing to cancel here because the refused edit did not begin; the module just
    // drops the list.
    mb->Oferta->SetCurrentView(nullptr);
    mb.reset();
    Qlv32_MainSQLConnection = conn;
    m->Oferta->NetCancel();
    b->Close();
}

TEST_F(Offers, AnOfferLoadsItsExtensionRowsAndTheirCopiesAndDeletesThem)
{
    Exec("INSERT INTO ofertaext (codofertaext, codoferta) VALUES (98001, 9801)");
    Exec("INSERT INTO oferta1ext (codoferta1ext, codoferta1) VALUES (98011, 980101), (98012, 980102)");
    // A row of another offer's line, put in to catch a load or delete that does not filter by
    // offer.
    Exec("INSERT INTO oferta1ext (codoferta1ext, codoferta1) VALUES (98061, 980601)");
    Exec("SELECT pkg_oferta_sp_gotorecord(9801)");
    for (const char *t : {"tmp_oferta1ext", "tmp_oferta1ext_ini"})
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(codoferta1ext::text, ',' ORDER BY 1) FROM " + String(t)),
                  "98011,98012")
            << t << ": only this offer's lines";
    for (const char *t : {"tmp_ofertaext", "tmp_ofertaext_ini"})
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(codofertaext::text, ',') FROM " + String(t)), "98001") << t;
    Exec("SELECT pkg_oferta_sp_deleterecord(9801)");
    // No filter on purpose: of the three rows the one left must be 98061.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM oferta1ext"), "1") << "the other offer's row stays";
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM ofertaext WHERE codoferta = 9801"), "0");
}
