// The chooser's source views of launch and subunit orders, of orders from management units and subunits, of
// internal parcels, of value-only deliveries and of fixed-asset improvements, opened on the sandbox; and the
// net-production recompute marker.
#include "documents/linesources/NProdNetDB.h"
#include "documents/linesources/SelAvizCmd.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// Opens the order chooser TESelAvizCmd on rows that each test inserts, and checks which source
// lines its view ViewNesosite lists and with what remaining quantity and price. Rows go in as
// plain SQL and constants go into an in-memory TKConst. Deschide then builds a chooser for one
// document kind, and Lista and Camp read the view back. Tests call Deschide again after changing
// rows or constants and before reading. The fixture works through process-wide globals such as
// KConst and Qlv32_MainSQLConnection, so the order of steps in SetUp and TearDown matters. The
// last test uses no chooser and looks at the recompute marker in its server table.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The order is part of the check: name i is compared with field i of each view, so a column put in
// the middle of a view shifts the later ones and fails. The names are in upper case because the
// test upper-cases the field name before comparing.
const char *const kRand[78] = {
    "PREFIXDOC", "NRDOC", "NIVEL", "DATADOC", "CODLINIESTINSA", "PRET", "CODOBIECT", "CANTACCEPTAT", "REST",
    "RESTINITIAL", "PRELUAT", "UMSEC", "DENUM", "PROCTVA", "TIPLINIE", "TERMEN", "CONTSERVICIU", "MONEDAAVIZ",
    "CURSAVIZ", "TVAAVIZ", "CODTVA", "CODACCIZE", "CODTAXA1", "CODTAXA2", "GESTIMPLICITA", "ADDIM", "PROCDISC",
    "CODLOCATIE", "PARITATE", "AGENT", "DENAGENT", "SIMBOL", "DENOBIECT", "ECHIVALENTA", "CANTECHIVALATA", "MIFIX",
    "ARETG", "CERTIFICAT", "OBSDOC", "OBSARTICOL", "ZILEPLATA", "DENUMPRINCIPALA", "GARANTIE", "CODDOC",
    "PRELDINSTOC", "ZILEART", "INDEXLOCAL", "CODINTERN", "CODCOMANDA1", "D1", "D2", "D3", "ROTVALUTA", "CODEXTCLI",
    "REZIDUU", "RELATIEUM1", "MAT_D1", "MAT_D2", "MAT_D3", "TIPTVA", "TIPPLATA", "CADOU", "PRETPROMO", "CADOULINK",
    "BENEFICIAR", "DENLAPARTENER", "UMCORELAT", "PUCORELAT", "CANTCORELAT", "ORDINEPRELUARE", "PRODUS", "CODEXTERN",
    "CUSTODIE", "CODPROIECT", "CODPRODCOMP", "NRI", "CODSUBUNIT", "DEN_SUBUNIT"};

using Linii = std::vector<int64_t>;

// Holds what must outlive a chooser: the connection, the constants object and the three in-memory
// document tables, which Deschide hands over as raw pointers.
class SelAvizCmdSurseDb : public DataFixture
{
protected:
    // The base fixture goes first and the connection is opened before TKConst and the seed rows,
    // which both use it.
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        // Made only while Ml is still null, so later tests in the same process reuse the text
        // modules.
        if (!Ml)
            CreateMainTextModules(Application);
        // The flag and the data path outlive the test, so their old values are kept for TearDown
        // to put back.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldData = Qlv_ApplicationDataPath;
        Qlv_ApplicationDataPath = dir.path() + "/";
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The session stands in subunit 2, firm 1, March 2024. Comanda writes its orders with the
        // same subunit, year and month, so a plain order belongs to the session unless a test
        // updates it.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        // k owns the object and the global KConst only points at it, which is why TearDown clears
        // the global before it frees the object.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        g_ProcTVADoc = -1;
        g_SubunitateDoc = 2;
        Qlv_FromTestAvizeSQL = true;
        // The server is given the same working month as the session. Subunits 2 and 3 are entered
        // as dedicated and subunit 1 is not, which matches the orders
        // LaunchSubunitFilterOfTheSession expects when the session's subunit is 0 or 1.
        for (const char *s : {"SELECT pkg_globals_setlunalucru(2024, 3)",
                              "INSERT INTO nmonede (codmoneda, simbol, den_moneda, zecimale) VALUES (0, 'RON', 'Lei', "
                              "2), (1, 'EUR', 'Euro', 4)",
                              "INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)"})
            Sql(s);
        DocTbl = Tabel("Linii", {"Cod", "DenObiect"});
        DocLink = Tabel("Link", {"Cod", "CodLinieComanda"});
        DocLinkInitial = Tabel("LinkInitial", {"Cod", "CodLinieComanda"});
    }
    // The chooser goes first, while its tables, the constants and the connection still exist. The
    // base fixture is torn down last.
    void TearDown() override
    {
        E.reset();
        Qlv_FromTestAvizeSQL = false;
        Qlv_ApplicationDataPath = oldData;
        MsgDlgUnattended = oldUnattended;
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }

    // Builds an empty table in memory. DenObiect becomes a text field and any other name a float,
    // so codes are floats here and are written with SetAsFloat. The fields must be defined before
    // CreateDataSet.
    static std::unique_ptr<TMemTable> Tabel(const char *Nume, std::initializer_list<const char *> Campuri)
    {
        auto t = std::make_unique<TMemTable>();
        t->SetName(Nume);
        for (const char *c : Campuri)
            t->FieldDefs().Add(c, UpperCase(c) == "DENOBIECT" ? ftString : ftFloat, 100);
        t->CreateDataSet();
        return t;
    }

    void Sql(const String &s) { conn->ExecSQL(s); }

    // Changes the constant in the fixture's own TKConst and writes no row, so the value stays
    // until the test sets it again or the fixture ends.
    void Constanta(const char *Simbol, const char *Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // An order with one line of article object Obiect in unit Um (1 buc, 4 the box of six).
    void Comanda(int Cod, int Tip, const String &Coloane, const String &Valori, double Cant, double Rest,
                 int Obiect = 1, int Um = 1, double Pu = 10, int CuLansare = 0)
    {
        // Coloane and Valori are pasted right after the fixed lists, so each must be empty or
        // begin with a comma, and both must have the same number of entries. The document number
        // is the code plus 100: order 10 gets number 110.
        Sql(Format(String("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, an, luna, "
                          "subunitatea, moneda, curs%s) VALUES (%d, %d, 0, 1, 'CMD', %d, '2024-03-03', 2024, 3, 2, 0, 1%s)"),
                   {Coloane, Cod, Tip, Cod + 100, Valori}));
        Sql(Format(String("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, "
                          "cantacceptat, restacceptat, culansare) VALUES (%d, %d, 1, %d, %d, %s, %s, %s, %d)"),
                   {Cod * 10 + 1, Cod, Obiect, Um, platform::FloatToSqlText(Pu), platform::FloatToSqlText(Cant),
                    platform::FloatToSqlText(Rest), CuLansare}));
    }

    // Replaces the chooser held in E, dropping the old one before the new one is built on the same
    // tables. The document date is fixed at 15 March 2024. E keeps ownership, so the returned
    // pointer is good until the next call.
    TESelAvizCmd *Deschide(int32_t Tip, int32_t Part, int32_t Moneda = 0, int64_t DoarComanda = 0,
                           bool PrelFacturate = false, bool Dispozitie = false)
    {
        E.reset();
        E.reset(new TESelAvizCmd(Tip, Part, EncodeDate(2024, 3, 15), DocTbl.get(), DocLink.get(),
                                 DocLinkInitial.get(), Moneda, 0, DoarComanda, false, nullptr, false, nullptr,
                                 nullptr, PrelFacturate, Dispozitie));
        return E.get();
    }

    // The codes are sorted so that expectations do not depend on the view's own order. Duplicates
    // are kept, so a line listed twice by a wrong join fails the comparison.
    Linii Lista()
    {
        Linii r;
        TQlvDBSQLTable *v = E->ViewNesosite;
        v->SetIndexName(String());
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName("CodLinieStinsa")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }

    // A column of the listed source line.
    TField *Camp(int64_t Linie, const char *Nume)
    {
        // Leaves the view on the row it found, and the field returned reads that current row. Take
        // its value before calling Camp or Lista again.
        TQlvDBSQLTable *v = E->ViewNesosite;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CodLinieStinsa")->AsLargeInt() == Linie)
                return v->FieldByName(Nume);
        // The failure is recorded and a field is still returned, so the caller can read it without
        // a null pointer and the rest of the test runs on.
        ADD_FAILURE() << "line " << Linie << " not listed";
        return v->FieldByName(Nume);
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TMemTable> DocTbl, DocLink, DocLinkInitial;
    // Declared after the tables it points to, so it is also destroyed before them when the fixture
    // goes.
    std::unique_ptr<TESelAvizCmd> E;
    bool oldUnattended = false;
    String oldData;
};

// ---- every view opens with the row at its positions

TEST_F(SelAvizCmdSurseDb, EveryViewOpensWithTheRowAtItsPositions)
{
    // Each pair is a document kind and a partner code. No orders are inserted, so the views are
    // checked for their columns alone.
    for (auto [tip, part] : {std::pair{53, 1}, {8, 1}, {44, 3}, {12, 1}, {23, 3}, {60, 3}, {94, 3}, {86, 1}, {14, 1},
                             {mArticoleCompuse, 1}, {mImbMifix, 1}})
    {
        SCOPED_TRACE(tip);
        Deschide(tip, part);
        TQlvDBSQLTable *v = E->ViewNesosite;
        ASSERT_TRUE(v->Active());
        // Further columns may follow the 78, such as Rezervat, which the tests of kind 23 read by
        // name. Fewer would make the loop run past the end, hence the assertion.
        ASSERT_GE(v->FieldCount(), 78);
        for (int i = 0; i < 78; ++i)
            EXPECT_EQ(UpperCase(v->Fields(i)->FieldName()), kRand[i]) << i;
    }
}

// ---- launch and subunit orders

TEST_F(SelAvizCmdSurseDb, LaunchKindsSplitByTheLaunchMarkAndLaunchedQuantitiesCountByParity)
{
    Comanda(10, 18, ", partener", ", 1", 12, 12, 1, 4, 10, 1); // a box of six, half launched
    Comanda(11, 18, ", partener", ", 1", 5, 5, 1, 1, 10, 0);
    Comanda(12, 18, ", partener", ", 1", 4, 4, 1, 1, 10, 1); // fully launched
    Sql("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 0, 101, 6), (2, 0, 121, 4)");
    Deschide(53, 1);
    EXPECT_EQ(Lista(), (Linii{101}));
    EXPECT_DOUBLE_EQ(Camp(101, "Rest")->AsFloat(), 1); // (12 - 6) / 6
    // Kind 8 lists the line whose launch mark is 0, and kind 53 the ones marked 1, so the two
    // lists share no line.
    Deschide(8, 1);
    EXPECT_EQ(Lista(), (Linii{111}));
    // the edited document took the fully launched line
    Sql("INSERT INTO tmp_cmdlink_initial (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (9, 0, 121, 4)");
    Deschide(53, 1);
    EXPECT_EQ(Lista(), (Linii{101, 121}));
}

TEST_F(SelAvizCmdSurseDb, LaunchForADeliveryDispositionAndDispositionLaunchesCountedOnTheClientLine)
{
    Comanda(10, 18, ", partener, displivrare", ", 1, 0", 10, 10);
    Comanda(11, 18, ", partener, displivrare", ", 1, 1", 8, 8); // a disposition made of line 101
    Comanda(12, 44, ", subunitsursa", ", 2", 3, 3);
    Sql("INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda, cant, codcomanda1) VALUES (1, 101, 8, 111)");
    Sql("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 0, 111, 3)");
    Deschide(8, 1);
    EXPECT_EQ(Lista(), (Linii{101, 121}));
    // Only what the disposition has launched is taken off the client line: 10 - 3 = 7, not 10 - 8
    // = 2.
    EXPECT_DOUBLE_EQ(Camp(101, "Rest")->AsFloat(), 7);
    Deschide(8, 1, 0, 0, false, true);
    EXPECT_EQ(Lista(), (Linii{111}));
    EXPECT_DOUBLE_EQ(Camp(111, "Rest")->AsFloat(), 5);
}

TEST_F(SelAvizCmdSurseDb, LaunchPricesConvertedByTheReferenceRateOnlyForAllCurrencies)
{
    Comanda(10, 18, ", partener", ", 1", 2, 2);
    Sql("UPDATE comanda SET moneda = 1 WHERE codcomanda = 10");
    Comanda(11, 18, ", partener", ", 1", 2, 2);
    Comanda(12, 43, ", codgest", ", 1", 2, 2);
    Sql("UPDATE comanda SET moneda = 1 WHERE codcomanda = 12");
    Constanta("BancaSitV", "7");
    // The rate's day is stored as a number of days since 30 December 1899, so the SQL subtracts
    // the two dates. Both rates are of 14 March, the day before the document date that Deschide
    // uses.
    Sql("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (1, 7, DATE '2024-03-14' - DATE '1899-12-30', "
        "4.9), (1, 8, DATE '2024-03-14' - DATE '1899-12-30', 5)");
    Deschide(8, 1);
    EXPECT_EQ(Lista(), (Linii{101, 111, 121}));
    // The euro price 10 is shown in lei at the rate of bank 7: 10 * 4.9 = 49. The order already in
    // lei keeps its 10.
    EXPECT_DOUBLE_EQ(Camp(101, "Pret")->AsFloat(), 49);
    EXPECT_DOUBLE_EQ(Camp(111, "Pret")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(Camp(121, "Pret")->AsFloat(), 10); // orders of management units are never converted
    // With both constants set, bank 8 from BancaProdV wins over bank 7 from BancaSitV: 10 * 5 =
    // 50.
    Constanta("BancaProdV", "8");
    Deschide(8, 1);
    EXPECT_DOUBLE_EQ(Camp(101, "Pret")->AsFloat(), 50);
    // Asking for currency 1 leaves out the lei order 111 and shows the euro prices as they were
    // entered.
    Deschide(8, 1, 1);
    EXPECT_EQ(Lista(), (Linii{101, 121}));
    EXPECT_DOUBLE_EQ(Camp(101, "Pret")->AsFloat(), 10);
}

TEST_F(SelAvizCmdSurseDb, LaunchSubunitFilterOfTheSession)
{
    Comanda(10, 18, ", partener", ", 1", 2, 2);
    Comanda(11, 18, ", partener", ", 1", 2, 2);
    Sql("UPDATE comanda SET subunitatea = 3 WHERE codcomanda = 11");
    Comanda(12, 18, ", partener", ", 1", 2, 2);
    Sql("UPDATE comanda SET subunitatea = 1 WHERE codcomanda = 12");
    for (auto [sub, toate, linii] : {std::tuple{0, "0", Linii{101, 111}}, {1, "0", Linii{101, 111}},
                                     {3, "0", Linii{111}}, {3, "1", Linii{101, 111, 121}}})
    {
        SCOPED_TRACE(sub);
        conn->VS.g_Subunitate = sub;
        Constanta("F_AE_AllSubunit", toate);
        Deschide(8, 1);
        EXPECT_EQ(Lista(), linii);
    }
}

TEST_F(SelAvizCmdSurseDb, ArticleWithoutMonthlyVatIsOfferedOnlyToSubunitOrders)
{
    // the month's articles built, article 2 left at a VAT code the month does not have
    Sql("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Sql("UPDATE tmp_nart_luna SET codtva = 99 WHERE codarticol = 2");
    Comanda(10, 18, ", partener", ", 1", 2, 2, 2);
    Comanda(11, 18, ", partener", ", 1", 2, 2, 1);
    Deschide(8, 1);
    EXPECT_EQ(Lista(), (Linii{111}));
    Deschide(44, 3);
    EXPECT_EQ(Lista(), (Linii{101, 111}));
}

TEST_F(SelAvizCmdSurseDb, SubunitOrdersWithoutStockTakeReservationsOff)
{
    Comanda(10, 18, ", partener", ", 1", 5, 5);
    Comanda(11, 18, ", partener", ", 1", 5, 5);
    Comanda(12, 18, ", partener", ", 1", 5, 5);
    // 101 wholly reserved (for its article and for none), 111 partly, 121 not at all
    Sql("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, codobiect, rest) VALUES (1, 1, 101, 1, 3), "
        "(2, 1, 101, NULL, 2), (3, 1, 111, 1, 2), (4, 1, 111, 9, 3)");
    // Without the constant the reservations do not hide any line.
    Deschide(44, 3);
    EXPECT_EQ(Lista(), (Linii{101, 111, 121}));
    Constanta("CmdCliFaraStoc", "1");
    Deschide(44, 3);
    EXPECT_EQ(Lista(), (Linii{111, 121}));
    EXPECT_DOUBLE_EQ(Camp(111, "Rest")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(Camp(121, "Rest")->AsFloat(), 5);
}

// ---- orders from management units and subunits

TEST_F(SelAvizCmdSurseDb, ManagementUnitOrdersApprovedOnlyWhenTheFirmAsks)
{
    Comanda(10, 43, ", codgest, facturabil", ", 1, 1", 10, 10, 1, 4);
    Comanda(11, 43, ", codgest, facturabil", ", 1, 0", 4, 4);
    Comanda(12, 43, ", codgest, facturabil", ", 2, 1", 4, 4);
    Comanda(13, 43, ", codgest, facturabil", ", 1, 1", 4, -1);
    Deschide(12, 1);
    EXPECT_EQ(Lista(), (Linii{101, 111}));
    EXPECT_DOUBLE_EQ(Camp(101, "Rest")->AsFloat(), 10); // the parity does not divide here
    Constanta("TransferabilCmdGest", "1");
    Deschide(12, 1);
    EXPECT_EQ(Lista(), (Linii{101}));
    // Narrowed to order 11, which is not approved: the approval rule still holds for a single
    // chosen order, so the list is empty.
    Deschide(12, 1, 0, 11);
    EXPECT_EQ(Lista(), (Linii{}));
}

TEST_F(SelAvizCmdSurseDb, SubunitOrdersApprovalsGroupsAndParity)
{
    // to subunit 3 from the session's subunit 2
    Comanda(10, 44, ", subunitsursa, facturabil, nrmaxaprobari", ", 2, 0, 2", 10, 10, 1, 4);
    Comanda(11, 44, ", subunitsursa, facturabil, nrmaxaprobari", ", 2, 0, 0", 10, 10);
    Comanda(12, 18, ", partener, subunitsursa", ", 1, 2", 9, 9); // reserved: 4 in the session's subunit, 1 elsewhere
    Comanda(13, 18, ", partener, subunitsursa", ", 1, 2", 9, 9); // reserved only elsewhere
    Comanda(14, 60, ", displivrare, subunitdest", ", 1, 3", 2, 2);
    // Orders 10 to 13 are moved to subunit 3 while the session stays in 2. Order 14 stays in
    // subunit 2 and names subunit 3 as its destination.
    Sql("UPDATE comanda SET subunitatea = 3 WHERE codcomanda IN (10, 11, 12, 13)");
    Sql("INSERT INTO nir (codnir, gest, codpart) VALUES (901, 1, 1), (902, 2, 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codobiect) VALUES (901, 901, 1), (902, 902, 1)");
    Sql("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, codobiect, rest) VALUES (1, 901, 121, 1, 4), "
        "(2, 902, 121, 1, 1), (3, 902, 131, 1, 3)");
    Deschide(23, 3);
    EXPECT_EQ(Lista(), (Linii{101, 111, 121, 141}));
    // The quantity is turned into boxes, 10 / 6, while the price stays at 10.
    EXPECT_NEAR(Camp(101, "Rest")->AsFloat(), 10.0 / 6, 1e-7);
    EXPECT_DOUBLE_EQ(Camp(101, "Pret")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(Camp(121, "Rest")->AsFloat(), 4);
    EXPECT_EQ(Camp(121, "ObsDoc")->AsString(), "REZERVARE CMD CLI");
    EXPECT_DOUBLE_EQ(Camp(121, "Rezervat")->AsFloat(), 0);
    // Kind 60 offers the orders of kind 44 and leaves out the reserved client order and the
    // disposition.
    Deschide(60, 3);
    EXPECT_EQ(Lista(), (Linii{101, 111}));
    EXPECT_NEAR(Camp(101, "Rest")->AsFloat(), 10.0 / 6, 1e-7);
    // From here an order that asks for approvals is held back. Order 10 asks for two and drops
    // out; order 11 asks for none and stays, though both have facturabil at 0.
    Constanta("AprobariCmdSub", "1");
    Deschide(23, 3);
    EXPECT_EQ(Lista(), (Linii{111, 121, 141}));
    Deschide(94, 3);
    EXPECT_EQ(Lista(), (Linii{111}));
    Deschide(23, 3, 0, 12);
    EXPECT_EQ(Lista(), (Linii{121}));
}

TEST_F(SelAvizCmdSurseDb, SubunitOrdersReservedQuantityWhenTheFirmInvoicesByReservation)
{
    Comanda(10, 44, ", subunitsursa", ", 2", 10, 10);
    Comanda(11, 44, ", subunitsursa", ", 2", 10, 10);
    Sql("UPDATE comanda SET subunitatea = 3");
    Sql("INSERT INTO nir (codnir, gest, codpart) VALUES (901, 1, 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codobiect) VALUES (901, 901, 1)");
    Sql("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, codobiect, rest) VALUES (1, 901, 101, 1, 4), "
        "(2, 901, 101, 0, 2), (3, 0, 101, 1, 5), (4, 901, 101, 7, 5)");
    Constanta("FactCmdSCuRezervare", "1");
    Deschide(23, 3);
    // the unreserved goods line is dropped, the reserved one capped at its 6 reserved
    EXPECT_EQ(Lista(), (Linii{101}));
    EXPECT_DOUBLE_EQ(Camp(101, "Rezervat")->AsFloat(), 6);
}

// ---- internal parcels

TEST_F(SelAvizCmdSurseDb, InternalParcels)
{
    // hand-over 1 from production of internal-order line 71, made for the order line 101 it was launched from
    Comanda(10, 18, ", partener", ", 1", 5, 5, 1, 1, 25);
    Sql("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc) VALUES (1, 7, 1, '2024-03-01'), (2, 3, 2, "
        "'2024-03-01')");
    Sql("INSERT INTO intrari1 (codintr1, codintr, codobiect, codcmdint1) VALUES (11, 1, 1, 71), (12, 1, 1, 72), (21, "
        "2, 1, 71)");
    Sql("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 71, 101, 5)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codintr1, umsec, pret) VALUES (901, NULL, 1, 11, 1, 7), (902, "
        "NULL, 1, 12, 1, 8), (903, NULL, 1, 21, 1, 9)");
    // parcels: 1 partner 1, 2 no partner, 3 partner 2, 4 open, 5 delivered, 6 next month
    Sql("INSERT INTO pachete (codpachete, nrdoc, datap, codpart, subunitate, an, luna, operat, blocat) VALUES "
        "(1, 1, '2024-03-05', 1, 2, 2024, 3, 1, 0), (2, 2, '2024-03-05', NULL, 2, 2024, 3, 1, 0), "
        "(3, 3, '2024-03-05', 2, 2, 2024, 3, 1, 0), (4, 4, '2024-03-05', 1, 2, 2024, 3, 0, 0), "
        "(5, 5, '2024-03-05', 1, 2, 2024, 3, 1, 1), (6, 6, '2024-04-05', 1, 2, 2024, 4, 1, 0)");
    Sql("INSERT INTO pacheteobj (codpacheteobj, codpachete, codnirstoc, cant, rest) VALUES (11, 1, 901, 3, 3), "
        "(12, 1, 902, 2, 2), (13, 1, 903, 2, 2), (14, 1, 901, 2, 0), (21, 2, 901, 1, 1), (31, 3, 901, 1, 1), "
        "(41, 4, 901, 1, 1), (51, 5, 901, 1, 1), (61, 6, 901, 1, 1)");
    Deschide(86, 1);
    EXPECT_EQ(Lista(), (Linii{11, 12, 21}));
    // priced by the client-order line, or by the stock position without one
    EXPECT_DOUBLE_EQ(Camp(11, "Pret")->AsFloat(), 25);
    EXPECT_EQ(Camp(11, "CodComanda1")->AsLargeInt(), 101);
    EXPECT_DOUBLE_EQ(Camp(12, "Pret")->AsFloat(), 8);
    EXPECT_EQ(Camp(12, "CodComanda1")->AsLargeInt(), 0);
    Sql("INSERT INTO tmp_pachetelink_initial (codies1, codpachet, cant) VALUES (1, 14, 2)");
    Deschide(86, 1);
    EXPECT_EQ(Lista(), (Linii{11, 12, 14, 21}));
    // Parcel 2 has no partner, so partner 2 may take it. The single-document argument keeps out
    // partner 2's own parcel 3.
    Deschide(86, 2, 0, 2);
    EXPECT_EQ(Lista(), (Linii{21}));
}

// ---- value-only deliveries and improvements

class SelAvizCmdValoriceDb : public SelAvizCmdSurseDb
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the statements below need its connection.
        SelAvizCmdSurseDb::SetUp();
        // accounting type 2 keeps no stock, 3 discharges it
        Sql("UPDATE ioart1 SET anstart = 2020, lunastart = 1, cudescarcare = 0 WHERE codioart = 2");
        Sql("UPDATE ioart1 SET anstart = 2020, lunastart = 1, cudescarcare = 1 WHERE codioart = 3");
        Sql("INSERT INTO iesiri (codies, tipdoc, nrdoc, prefixdoc, datadoc, an, luna, subunitatea, operat, anulat) VALUES "
            "(1, 14, '7', 'F', '2024-03-02', 2024, 3, 2, 1, 0)");
        Sql("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (11, 1, 1, 5, 3)");
        Sql("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, subunitatea, operat, anulat) VALUES "
            "(1, 3, 8, '2024-03-02', 2024, 3, 2, 1, 0)");
        Sql("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pu) VALUES (11, 1, 1, 5, 4)");
    }

    // A value-only position Cod delivered with kind Tip from output line 11 (or input line 11).
    void Pozitie(int Cod, int Tip, int IoArt, double Rest, bool DinIntrare = false, int ProdComp = 0)
    {
        // One code serves the delivery, its line and its value row, so Cod is also what Lista
        // returns. Either the output columns or the input columns are filled, and the other pair
        // is NULL.
        Sql(Format(String("INSERT INTO livr (codlivr, codies, codintr, tiplivr) VALUES (%d, %s, %s, %d)"),
                   {Cod, DinIntrare ? "NULL" : "1", DinIntrare ? "1" : "NULL", Tip}));
        Sql(Format(String("INSERT INTO livr1 (codlivr1, codlivr, codies1, codintr1, cant, restiesval, umsec, codprodcomp) "
                          "VALUES (%d, %d, %s, %s, 5, %s, 1, %d)"),
                   {Cod, Cod, DinIntrare ? "NULL" : "11", DinIntrare ? "11" : "NULL", platform::FloatToSqlText(Rest),
                    ProdComp}));
        Sql(Format(String("INSERT INTO livrval (codlivr1, codobiect, gest, codioart) VALUES (%d, 1, 1, %d)"),
                   {Cod, IoArt}));
    }
};

TEST_F(SelAvizCmdValoriceDb, ValueOnlyPositionsOfferedAndLeftOut)
{
    Pozitie(1, 16, 2, 5);
    Pozitie(2, 16, 2, 0);               // discharged
    Pozitie(3, 14, 2, 5);               // an output delivery kind not of value-only positions
    Pozitie(4, 16, 3, 5);               // an accounting type that discharges stock
    Pozitie(5, 16, 2, 5, false, 9);     // of a compound product
    Pozitie(6, 1, 2, 5, true);          // of an input, any kind
    Pozitie(7, 16, 4, 5);               // of the accounting type that collects invoices
    // Type 4 is set up just like type 2, so position 7 is offered until ContIncasareFactura names
    // that type as the collecting one.
    Sql("UPDATE ioart1 SET anstart = 2020, lunastart = 1, cudescarcare = 0 WHERE codioart = 4");
    Deschide(14, 1);
    EXPECT_EQ(Lista(), (Linii{1, 6, 7}));
    EXPECT_DOUBLE_EQ(Camp(1, "Pret")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(Camp(6, "Pret")->AsFloat(), 4);
    Constanta("ContIncasareFactura", "4");
    Deschide(14, 1);
    EXPECT_EQ(Lista(), (Linii{1, 6}));
    // editing a document that took the discharged position
    DocLinkInitial->Append();
    // The document's own link table must have a row as well as the server's table of initial
    // links. Both name code 1, and the server row says that it took 5 of position 2.
    DocLinkInitial->FieldByName("Cod")->SetAsFloat(1);
    DocLinkInitial->Post();
    Sql("INSERT INTO tmp_iesvallink_initial (codies1, codlivr1, cant) VALUES (1, 2, 5)");
    Deschide(14, 1);
    EXPECT_EQ(Lista(), (Linii{1, 2, 6}));
    EXPECT_DOUBLE_EQ(Camp(2, "Rest")->AsFloat(), 0);
    // The same tables opened for compound products give the complement: position 5 alone, which
    // the value-only list leaves out, and at price 0.
    Deschide(mArticoleCompuse, 1);
    EXPECT_EQ(Lista(), (Linii{5}));
    EXPECT_DOUBLE_EQ(Camp(5, "Pret")->AsFloat(), 0);
}

TEST_F(SelAvizCmdValoriceDb, ImprovementsOfAFixedAsset)
{
    Sql("INSERT INTO mifix (codmifix, nrinventar) VALUES (1, 'MF1')");
    Sql("INSERT INTO mifix (codmifix, nrinventar, codmifiximb, restimbmf) VALUES (2, 'MF2', 1, 300), (3, 'MF3', 1, 50)");
    Sql("INSERT INTO nir (codnir, gest, codpart) VALUES (901, 1, 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, adaos) VALUES (901, 901, 1, 12, 2), (902, 901, 1, 20, 0)");
    // asset 2 priced 300 from January, 320 from April; asset 3 starts only in May
    Sql("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart, pret) VALUES (1, 2, 901, 2024, 1, 300), "
        "(2, 2, 901, 2024, 4, 320), (3, 3, 901, 2024, 5, 50)");
    Sql("INSERT INTO nc (codnc, nrdoc, datadoc, an, luna, subunitatea, curs) VALUES (1, 5, '2024-03-04', 2024, 3, 2, "
        "4.9), (2, 6, '2024-03-04', 2024, 3, 2, 0)");
    // A note's value is multiplied by its rate: 100 * 4.9 = 490. The second note has rate 0 and
    // keeps its 100 rather than becoming 0.
    Sql("INSERT INTO nc1 (codnc1, codnc, valoare, restimbmf, codmifix) VALUES (11, 1, 100, 100, 1), (21, 2, 100, 100, 1)");
    // consumption output 2 of the asset: line 21 took 10 units at 12 with mark-up 2, line 22 nothing
    Sql("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, an, luna, subunitatea, operat, anulat) VALUES "
        "(2, 14, '9', '2024-03-02', 2024, 3, 2, 1, 0)");
    Sql("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, restimbmf, codmifix) VALUES (21, 2, 1, 10, 11, 100, "
        "1), (22, 2, 1, 1, 5, 5, 1)");
    Sql("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (1, 2, 14)");
    Sql("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (1, 1, 21, 901, 10)");
    Sql("UPDATE intrari1 SET codmifix = 1, restimbmf = 20 WHERE codintr1 = 11");
    Deschide(mImbMifix, 1);
    TQlvDBSQLTable *v = E->ViewNesosite;
    // Keyed by kind and line together, because line codes repeat between tables: 11 is both an
    // input line and a note line, 21 both an output line and a note line.
    std::map<std::pair<int, int64_t>, double> pret;
    for (v->First(); !v->Eof(); v->Next())
        pret[{v->FieldByName("TipDoc")->AsInteger(), v->FieldByName("CodLinieStinsa")->AsLargeInt()}] =
            v->FieldByName("Pret")->AsFloat();
    // The output line shows 10, which agrees with the stock price 12 less the mark-up 2 and not
    // with the line's own price 11. Asset 2 shows its price of January, 300, since 320 starts
    // after the working month. Asset 3 has no price yet in March and is missing.
    const std::map<std::pair<int, int64_t>, double> asteptat = {
        {{3, 11}, 20}, {{14, 21}, 10}, {{35, 11}, 490}, {{35, 21}, 100}, {{36, 2}, 300}};
    EXPECT_EQ(pret, asteptat);
    ASSERT_TRUE(v->Locate("TipDoc", Variant(int64_t(36)), {}));
    EXPECT_EQ(v->FieldByName("NrDoc")->AsString(), "MF2");
    EXPECT_TRUE(v->FieldByName("DataDoc")->IsNull());
}

// ---- net-production marker

TEST_F(SelAvizCmdSurseDb, NetProductionMarkerReachesTheServerAndAFailureReachesTheCaller)
{
    // Marked twice on purpose: the aggregate would read "77/2024/3/1,77/2024/3/1" if the second
    // call added a row.
    SetDirtyProdNet1(77, 2024, 3, 1);
    SetDirtyProdNet1(77, 2024, 3, 1);
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcmdprodmat || '/' || an || '/' || luna || '/' || tip, ',') FROM "
                           "prodnet_dirty"),
              "77/2024/3/1");
    // Type 5 is refused with an exception, and the count below shows that the failed call left no
    // row behind.
    EXPECT_ANY_THROW(SetDirtyProdNet1(78, 2024, 3, 5));
    EXPECT_EQ(Scalar(conn, "SELECT COUNT(*) FROM prodnet_dirty"), "1");
}
} // namespace
