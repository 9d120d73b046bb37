// The chooser of source lines on the sandbox: construction per kind, the set-up rules, the rate and materials
// tables, the bindings of the caller's columns, the source-line row of the client-order views and their conditions,
// the extension columns, and the chooser shown through the headless driver.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsPrelCant.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The 78 columns at their positions; 7 may also be CANT.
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

// Shared fixture: it owns the constants object, the three caller tables and the current chooser,
// and holds the connection as a plain pointer that it does not delete. Each test gets a new
// instance, so orders and constants added by one test come from its own body or from Seed.
class SelAvizCmdDb : public DataFixture
{
protected:
    // The steps depend on one another: the connection must be open before the constants object is
    // built on it, and Seed runs SQL through it. The session values of subunit 2, year 2024 and
    // month 3 match the seeded order 11, which would otherwise fall outside the session's subunit
    // or month.
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        // Ml is kept once it exists, so the main text modules are created by the first test that
        // finds none and reused afterwards.
        if (!Ml)
            CreateMainTextModules(Application);
        // The old value is kept because this is a process-wide switch that TearDown has to put
        // back for other tests.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // The data path and the program folder both move to this test's temporary directory, which
        // keeps files written under them apart from other tests and disappears with the fixture.
        oldData = Qlv_ApplicationDataPath;
        Qlv_ApplicationDataPath = dir.path() + "/";
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        // k owns the object and the global KConst merely aliases it, so the two have to be changed
        // together, as Constante and TearDown do.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        // -1 stands for no VAT percentage on the document: with it the query carries no condition
        // on NTVALUNA.PROCENT. A leftover value such as 9 would hide lines in unrelated tests.
        g_ProcTVADoc = -1;
        g_SubunitateDoc = 2;
        Seed();
        // Table names count as well as columns, since some kinds choose their source by the name
        // of the link table. DocTbl starts empty, which also matters to the rule about opening on
        // a single order.
        DocTbl = Tabel("Iesiri1", {"Cod", "DenObiect"});
        DocLink = Tabel("IesLink", {"CodIes1", "CodLinieComanda"});
        DocLinkInitial = Tabel("IesLinkInitial", {"CodIes1", "CodLinieComanda"});
    }
    // The chooser goes first because it was given raw pointers to the tables and uses the
    // connection and constants. The base class closes down last, after everything that depends on
    // its database.
    void TearDown() override
    {
        E.reset();
        // Reset here as well as in the test that sets it, so that the flag does not survive a test
        // that ends early.
        Qlv_FromTestAvizeSQL = false;
        g_ProcTVADoc = -1;
        Qlv_ApplicationDataPath = oldData;
        MsgDlgUnattended = oldUnattended;
        // The global is cleared before its object is destroyed, so it does not dangle between the
        // two lines.
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }

    // Builds an in-memory table whose field positions follow the order of Campuri, which is what
    // the binding tests compare. Every column is a float except DenObiect, matched without regard
    // to case, which is a string of 100. So Den_Articol, for example, comes out as a float column.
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

    // Client 1 in March 2024, subunit 2: order 11 (two goods lines and a service line), a car-service order 12 of
    // client 2 with a sub-order for client 1, other orders added per case.
    void Seed()
    {
        for (const char *s : {
                 "SELECT pkg_globals_setlunalucru(2024, 3)",
                 "UPDATE nart SET tiparticol = '1' WHERE codarticol = 3",
                 "INSERT INTO nmonede (codmoneda, simbol, den_moneda, zecimale) VALUES (0, 'RON', 'Lei', 2), "
                 "(1, 'EUR', 'Euro', 4), (2, 'USD', 'Dolar', 0)",
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, "
                 "luna, subunitatea, moneda, displivrare, verificat, facturabil, inchisa, curs, seriadoc, codlocatie) "
                 "VALUES (11, 18, 0, 1, 'CMD', 101, '2024-03-02', 1, 2024, 3, 2, 0, 0, 0, 0, 0, 1, 'SA', 0)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                 "restacceptat, termen) VALUES (111, 11, 1, 1, 1, 10, 5, 5, '2024-03-10'), (112, 11, 2, 2, 3, 4, 8, "
                 "8, '2024-03-20'), (113, 11, 3, 3, 1, 50, 1, 1, '2024-03-10')",
             })
            Sql(s);
    }

    // An order header of client Part with its one line (quantity Cant, rest Rest).
    void Comanda(int Cod, int Tip, int Part, double Cant, double Rest, const String &Extra = String(),
                 const String &Valori = String())
    {
        // Extra holds additional column names and Valori their values; both must begin with a
        // comma because they are spliced in after the fixed ones, as in ", facturabil" with ", 1".
        // The order is in subunit 2, March 2024 and currency 0, so a test that needs something
        // else updates it afterwards.
        Sql(Format(String("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, "
                   "luna, subunitatea, moneda, curs%s) VALUES (%d, %d, 0, 1, 'CMD', %d, '2024-03-03', %d, 2024, 3, 2, "
                   "0, 1%s)"),
                   {Extra, Cod, Tip, Cod + 100, Part, Valori}));
        Sql(Format(String("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                   "restacceptat) VALUES (%d, %d, 1, 4, 1, 7, %s, %s)"),
                   {Cod * 10 + 1, Cod, platform::FloatToSqlText(Cant), platform::FloatToSqlText(Rest)}));
    }

    // Fresh constants: the kinds of orders the firm has are read once per constants object.
    void Constante()
    {
        // KConst is cleared first because the assignment destroys the old object while the global
        // would still point to it. Values set earlier through Constanta go with the old object, so
        // Constante has to be called before Constanta.
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
    }

    void Constanta(const char *Simbol, const char *Valoare)
    {
        // The value is set on the object in memory and no SQL is run, so it lasts as long as the
        // current constants object. A chooser opened earlier keeps what it read at construction;
        // tests therefore set the constant and then call Deschide.
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // Builds the chooser for kind Tip and partner Part with the document date fixed at 15 March
    // 2024. Link replaces the default DocLink when given. The returned pointer is borrowed: the
    // next Deschide or TearDown destroys the object.
    TESelAvizCmd *Deschide(int32_t Tip, int32_t Part, bool NotaReparatii = false, int32_t Moneda = 0,
                           int64_t DoarComanda = 0, TDataSet *Link = nullptr)
    {
        // The old chooser is destroyed before the new one is constructed, so two of them never
        // exist side by side on the same tables. It also leaves E empty if the constructor throws.
        E.reset();
        E.reset(new TESelAvizCmd(Tip, Part, EncodeDate(2024, 3, 15), DocTbl.get(), Link ? Link : DocLink.get(),
                                 DocLinkInitial.get(), Moneda, 0, DoarComanda, false, nullptr, NotaReparatii));
        return E.get();
    }

    // The source lines listed, by CodLinieStinsa.
    std::vector<int64_t> Linii()
    {
        // Clears the index, walks the whole view and sorts the codes, so expected lists can be
        // written in ascending order whatever order the query returns. The walk moves the cursor
        // to the end; reading a given line afterwards needs a Locate.
        std::vector<int64_t> r;
        TQlvDBSQLTable *v = E->ViewNesosite;
        v->SetIndexName(String());
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName("CodLinieStinsa")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }

public:
    // Reads back a session variable set through the chooser, by its package-style name. It is
    // public because the lambdas in ConstructionPerKind call it through a plain SelAvizCmdDb
    // reference, and C++ does not grant a derived test class access to protected members that way.
    String Setare(const char *Nume) { return Scalar(conn, String("SELECT qlv_get_pkg('") + Nume + "')"); }

protected:
    // Declared first and therefore destroyed last, after the members that may still refer to files
    // under its path.
    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TMemTable> DocTbl, DocLink, DocLinkInitial;
    // Declared after the tables and constants it uses, so even without TearDown's reset it would
    // be destroyed before them.
    std::unique_ptr<TESelAvizCmd> E;
    bool oldUnattended = false;
    String oldData;
};

// ---- construction

TEST_F(SelAvizCmdDb, ConstructionPerKind)
{
    // Link is the name given to the link table. Verifica also receives the fixture, since the
    // partner cases check a session variable and not the chooser itself.
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        bool Nota;
        const char *Link;
        std::function<void(SelAvizCmdDb &, TESelAvizCmd &)> Verifica;
    };
    // The same Nota flag means different things by kind: with 8 it turns on FDispozitieIncarcare
    // and leaves NotaReparatii false, while with 7 it is the repair note. For kind 2 the name of
    // the link table decides, and only intrasteptlink makes it a pending invoice. Kinds 9, 26 and
    // 19 are recognised by the session variable that receives partner 1.
    const std::vector<Caz> cazuri = {
        {"8 as loading disposition lists supplier orders", 8, true, "IesLink",
         [](SelAvizCmdDb &, TESelAvizCmd &e)
         {
             EXPECT_TRUE(e.FDispozitieIncarcare);
             EXPECT_FALSE(e.NotaReparatii);
             EXPECT_GT(Pos("V_COMENZI_FURNIZORI", e.ViewNesosite->SQL().Text()), 0);
         }},
        {"8 without it lists orders for production", 8, false, "IesLink",
         [](SelAvizCmdDb &, TESelAvizCmd &e)
         {
             EXPECT_FALSE(e.FDispozitieIncarcare);
             EXPECT_GT(Pos("V_COMENZI_PRODUCTIE_CLIENTI", e.ViewNesosite->SQL().Text()), 0);
         }},
        {"7 repair note lists service orders", 7, true, "IesLink",
         [](SelAvizCmdDb &, TESelAvizCmd &e)
         {
             EXPECT_TRUE(e.NotaReparatii);
             EXPECT_GT(Pos("V_COMENZI_SERVICII_INTR", e.ViewNesosite->SQL().Text()), 0);
         }},
        {"2 with the pending-invoice link table, no input module", 2, false, "intrasteptlink",
         [](SelAvizCmdDb &, TESelAvizCmd &e)
         {
             EXPECT_TRUE(e.FactInAsteptare);
             EXPECT_GT(Pos("V_FACT_IN_ASTEPTARE", e.ViewNesosite->SQL().Text()), 0);
             EXPECT_TRUE(e.EditPretPrelCmd);
         }},
        {"2 with another link table", 2, false, "IntrLink",
         [](SelAvizCmdDb &, TESelAvizCmd &e) { EXPECT_FALSE(e.FactInAsteptare); }},
        {"9 sets the input-note partner", 9, false, "IntrLink",
         [](SelAvizCmdDb &f, TESelAvizCmd &) { EXPECT_EQ(f.Setare("PKG_INTRARI.PARTENERAVIZ"), "1"); }},
        {"26 sets the output-note partner", 26, false, "IesLink",
         [](SelAvizCmdDb &f, TESelAvizCmd &) { EXPECT_EQ(f.Setare("PKG_IESIRI.PARTENERAVIZ"), "1"); }},
        {"19 sets the order partner", 19, false, "IesLink",
         [](SelAvizCmdDb &f, TESelAvizCmd &) { EXPECT_EQ(f.Setare("PKG_COMANDA.PARTENERCOMANDA"), "1"); }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // One column is enough here, because these cases check the chosen source and not the link
        // positions.
        auto link = Tabel(c.Link, {"Cod"});
        Deschide(c.Tip, 1, c.Nota, 0, 0, link.get());
        EXPECT_TRUE(E->ViewNesosite->Active());
        c.Verifica(*this, *E);
        // The link table is local to this iteration, so the chooser that holds its pointer has to
        // go before it does.
        E.reset();
        // Session variables outlive the chooser because they belong to the connection. Blanking
        // them ensures that the "1" found by a later case was written by that case.
        Sql("SELECT qlv_set_pkg('PKG_INTRARI.PARTENERAVIZ', ''), qlv_set_pkg('PKG_IESIRI.PARTENERAVIZ', ''), "
            "qlv_set_pkg('PKG_COMANDA.PARTENERCOMANDA', '')");
    }
}

// The constructor itself throws for kind 50. The query afterwards matters because PostgreSQL
// refuses further statements in a transaction that has failed, so a failure left open would show
// up here.
TEST_F(SelAvizCmdDb, KindOutsideTheTableFailsToOpenAndTheConnectionStillWorks)
{
    EXPECT_ANY_THROW(Deschide(50, 1));
    EXPECT_EQ(Scalar(conn, "SELECT 1"), "1");
}

// With the flag set, construction ends once the query is open: there are no PrelObj and PrelUMS,
// no caption, and the grid columns are as they were created. Opening the same kind without the
// flag shows that the difference comes from the flag.
TEST_F(SelAvizCmdDb, TestFlagLeavesTheQueryOpenWithoutEngineCaptionOrColumnRules)
{
    Qlv_FromTestAvizeSQL = true;
    Deschide(19, 1);
    EXPECT_TRUE(E->ViewNesosite->Active());
    EXPECT_FALSE(E->PrelObj);
    EXPECT_FALSE(E->PrelUMS);
    EXPECT_EQ(E->Caption(), String());
    // rule 10 would hide the delivery column
    EXPECT_TRUE(E->Coloana("PrelDinStoc")->Visible());
    Qlv_FromTestAvizeSQL = false;
    Deschide(19, 1);
    EXPECT_TRUE(E->PrelObj && E->PrelUMS);
    EXPECT_FALSE(E->Coloana("PrelDinStoc")->Visible());
}

// ---- set-up rules

TEST_F(SelAvizCmdDb, LabelFormatOutsideOneToThreeBecomesOne)
{
    // 3 is within range and stays, while 5 and 0 lie on either side of it and both fall back to 1.
    for (auto [valoare, format] : {std::pair{"5", 1}, {"3", 3}, {"0", 1}})
    {
        SCOPED_TRACE(valoare);
        Constanta("EtichetaCmdFact", valoare);
        EXPECT_EQ(Deschide(19, 1)->FormatEtichetaScanata, format);
    }
    // 2 is a valid format, so getting 1 here shows that kind 21 does not take its format from this
    // constant.
    Constanta("EtichetaCmdFact", "2");
    EXPECT_EQ(Deschide(21, 1)->FormatEtichetaScanata, 1);
}

// Only the value 1 selects the second item. The case of 7 shows that an unknown mode falls back to
// item 0 and is not used as an index.
TEST_F(SelAvizCmdDb, DeliveryModeReadFromTheDefaults)
{
    for (auto [valoare, item] : {std::pair{"7", 0}, {"1", 1}, {"0", 0}})
    {
        SCOPED_TRACE(valoare);
        // Written before Deschide, since the choice is read while the chooser is being opened.
        WriteDefaultValue("GENERATOARE", "MODLIVRAUTOMATA", valoare, "Defaults.Ini");
        EXPECT_EQ(Deschide(19, 1)->RModLivrare->ItemIndex(), item);
    }
}

TEST_F(SelAvizCmdDb, ReservationLimitDropsUnreservedGoodsKeepsServicesAndCapsTheRest)
{
    Sql("INSERT INTO nir (codnir, gest) VALUES (901, 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest) VALUES (9011, 901, 1, 2, 100)");
    Sql("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, rest) VALUES (1, 9011, 112, 3)");
    Constanta("FactCmdCuRezervare", "1");
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{112, 113}));
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(112)), {}));
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Rest")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("RestInitial")->AsFloat(), 3);
    // the rows go from the list only
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM comanda1 WHERE codcomanda = 11"), "3");
    Constanta("FactCmdCuRezervare", "0");
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113}));
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Rezervat")->AsFloat(), 0);
}

// The document is opened in currency 0 and the constant MonedaComanda is on. While order 11 is the
// sole source, its currency 1 replaces the document's. Adding order 20 in currency 2 makes the
// choice ambiguous, so the document keeps 0.
TEST_F(SelAvizCmdDb, SingleSourceCurrencyBecomesTheDocumentsCurrency)
{
    Constanta("MonedaComanda", "1");
    Sql("UPDATE comanda SET moneda = 1 WHERE codcomanda = 11");
    Deschide(19, 1);
    EXPECT_TRUE(E->NeedChangeMonedaDoc);
    EXPECT_EQ(E->FMoneda, 1);
    Comanda(20, 18, 1, 2, 2);
    Sql("UPDATE comanda SET moneda = 2 WHERE codcomanda = 20");
    Deschide(19, 1);
    EXPECT_FALSE(E->NeedChangeMonedaDoc);
    EXPECT_EQ(E->FMoneda, 0);
    // Deleting the line of order 20 leaves currency 1 as the single one again, so the unchanged
    // document shows that the constant controls the rule. The header of order 20 can stay, since
    // without lines it supplies nothing.
    Constanta("MonedaComanda", "0");
    Sql("DELETE FROM comanda1 WHERE codcomanda = 20");
    Deschide(19, 1);
    EXPECT_FALSE(E->NeedChangeMonedaDoc);
}

// The dialog opens during construction, so the expected answer has to be registered before
// Deschide. Cancel leaves the date at 0 and the query without the condition.
TEST_F(SelAvizCmdDb, StartDateDialogOkFiltersCancelAddsNoCondition)
{
    Harness h;
    Constanta("DataInceputComenzi", "1");
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    Deschide(19, 1);
    EXPECT_EQ(double(E->DataStartAnaliza), 0);
    EXPECT_EQ(Pos("C.DATADOC >=", E->ViewNesosite->SQL().Text()), 0);
    // The handler confirms without typing a date, so 1 March 2024 is the value the dialog itself
    // proposed.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    Deschide(19, 1);
    EXPECT_EQ(E->DataStartAnaliza, EncodeDate(2024, 3, 1));
    EXPECT_GT(Pos("C.DATADOC >= To_Date('01.03.2024', 'DD.MM.YYYY')", E->ViewNesosite->SQL().Text()), 0);
}

// ---- exchange rates

class SelAvizCmdCursuri : public SelAvizCmdDb
{
protected:
    // Sets up one currency with two possible banks. Order 20 is tied to contract 31, which names
    // bank 8 and a surcharge of 2, while order 21 has no contract and falls to bank 7, the firm's
    // bank. The rates are dated the day before the document; the day number counts from 30
    // December 1899, so 14 March 2024 is 45365.
    void SetUp() override
    {
        SelAvizCmdDb::SetUp();
        Sql("INSERT INTO nbank (codbank, simbol) VALUES (7, 'BNR'), (8, 'BCR')");
        // EUR at 4.97654321 (BNR) and 4.9 (BCR) on 14.03.2024
        Sql("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (1, 7, DATE '2024-03-14' - DATE "
            "'1899-12-30', 4.97654321), (1, 8, DATE '2024-03-14' - DATE '1899-12-30', 4.9)");
        // The constant is set after the base SetUp because that is where the constants object is
        // created.
        Constanta("BancaCursPUV", "7");
        Sql("INSERT INTO contract (codcontract, codbanca, procmaj) VALUES (31, 8, 2)");
        Comanda(20, 18, 1, 2, 2, ", codcontract", ", 31");
        Sql("UPDATE comanda SET moneda = 1 WHERE codcomanda = 20");
        Comanda(21, 18, 1, 2, 2);
        Sql("UPDATE comanda SET moneda = 1 WHERE codcomanda = 21");
    }
    // Finds the rate row of a bank and leaves the cursor on it, which the painting test relies on.
    // When no row matches it records a failure and returns -1, so the test goes on and reports its
    // other mismatches.
    double Curs(int Banca)
    {
        for (E->ManCursuri->First(); !E->ManCursuri->Eof(); E->ManCursuri->Next())
            if (E->ManCursuri->FieldByName("CodBanca")->AsInteger() == Banca)
                return E->ManCursuri->FieldByName("Curs")->AsFloat();
        ADD_FAILURE() << "no rate of bank " << Banca;
        return -1;
    }
};

// Both orders are in EUR, yet there are two rows because the bank is part of what tells rates
// apart. Order 11 is in currency 0 and adds no row. The stored 4.97654321 is cut to the 4 decimals
// of EUR, giving 4.9765.
TEST_F(SelAvizCmdCursuri, ContractBankAndFirmBankGiveTwoRowsTheContractPainted)
{
    Deschide(19, 1);
    E->Show();
    ASSERT_EQ(E->ManCursuri->RecordCount(), 2);
    EXPECT_TRUE(E->GCursuri->Visible());
    // the cursor rests on the contract row
    EXPECT_EQ(E->ManCursuri->FieldByName("Contract")->AsInteger(), 1);
    EXPECT_EQ(E->ManCursuri->FieldByName("CodBanca")->AsInteger(), 8);
    EXPECT_DOUBLE_EQ(E->ManCursuri->FieldByName("MajCurs")->AsFloat(), 2);
    // EUR has 4 decimals
    EXPECT_DOUBLE_EQ(Curs(7), 4.9765);
    EXPECT_DOUBLE_EQ(Curs(8), 4.9);
    // The brush starts as fuchsia so that an untouched colour can be recognised: the contract row
    // must change it and the other row must leave it as it was.
    TBitmap b;
    b.SetWidth(4);
    b.SetHeight(4);
    for (auto [banca, culoare] : {std::pair{8, TColor(7721603)}, {7, clFuchsia}})
    {
        // Called for its side effect of moving to that bank's row, since the draw handler takes
        // the current row into account.
        Curs(banca);
        b.Canvas()->Brush()->SetColor(clFuchsia);
        E->GCursuriDrawACell(nullptr, b.Canvas(), TRect(0, 0, 4, 4), 0, nullptr, 0);
        EXPECT_EQ(b.Canvas()->Brush()->Color(), culoare) << banca;
    }
    E->Close();
}

// The same two orders are opened as kind 18. The contract's bank 8 is not used there, so both fall
// under bank 7 and share one row with Contract 0.
TEST_F(SelAvizCmdCursuri, ViewWithoutBankColumnUsesTheFirmBank)
{
    Deschide(18, 1);
    E->Show();
    ASSERT_EQ(E->ManCursuri->RecordCount(), 1);
    EXPECT_EQ(E->ManCursuri->FieldByName("CodBanca")->AsInteger(), 7);
    EXPECT_EQ(E->ManCursuri->FieldByName("Contract")->AsInteger(), 0);
    E->Close();
}

// Order 20 stays in EUR at bank 8, whose rates are deleted, so its rate becomes 1. Order 21 moves
// to USD at bank 7, where partner 1's 10 percent raises 4.56789 to 5.024679. With 0 decimals for
// USD the rate is left unrounded, where rounding would have given 5.
TEST_F(SelAvizCmdCursuri, DayRateZeroBecomesOneDecimalsZeroKeepTheRateAndTheButtonWritesItUnrounded)
{
    Sql("UPDATE comanda SET moneda = 2 WHERE codcomanda = 21");
    Sql("DELETE FROM nmonede1 WHERE codbank = 8");
    Sql("UPDATE npart SET proccurstransf = 10 WHERE codpart = 1");
    Sql("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 7, DATE '2024-03-14' - DATE "
        "'1899-12-30', 4.56789)");
    Deschide(19, 1);
    // no USD rate of bank 8: 1; USD has no decimals: 4.56789 * 1.1 as computed
    E->Show();
    ASSERT_EQ(E->ManCursuri->RecordCount(), 2);
    for (E->ManCursuri->First(); !E->ManCursuri->Eof(); E->ManCursuri->Next())
        if (E->ManCursuri->FieldByName("CodMoneda")->AsInteger() == 2)
            EXPECT_NEAR(E->ManCursuri->FieldByName("Curs")->AsFloat(), 4.56789 * 1.1, 1e-9);
        else
            EXPECT_DOUBLE_EQ(E->ManCursuri->FieldByName("Curs")->AsFloat(), 1);
    // The loop above ended past the last row, so the cursor has to be brought back to the USD row
    // before the button handler works on it.
    E->ManCursuri->First();
    while (E->ManCursuri->FieldByName("CodMoneda")->AsInteger() != 2)
        E->ManCursuri->Next();
    // The Curs column is selected first because the handler is called directly, without the click
    // that would have selected it. The result is the stored rate, without the partner's 10
    // percent.
    E->GCursuri->SetSelectedIndex(E->GCursuri->GetColumnByFieldName("Curs")->Index());
    E->GCursuriEditButtonClick(nullptr);
    EXPECT_DOUBLE_EQ(E->ManCursuri->FieldByName("Curs")->AsFloat(), 4.56789);
    E->Close();
}

// ---- materials of composite articles

TEST_F(SelAvizCmdDb, CumulatedMaterialsSumOneLinePerMaterialWithoutLinkOrPrice)
{
    // recipes 61 (makes 2) and 62 (makes 4) share material 5
    Sql("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (61, 1, 2), (62, 2, 4)");
    // Quantities are per batch: recipe 61 uses 1 of material 5 to make 2, and recipe 62 uses 1 of
    // material 5 and 3 of material 4 to make 4.
    Sql("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (1, 61, 5, 1), (2, 62, 5, 1), "
        "(3, 62, 4, 3)");
    Sql("INSERT INTO livr (codlivr) VALUES (1)");
    Sql("INSERT INTO livr1 (codlivr1, codlivr, codprodcomp) VALUES (71, 1, 61), (72, 1, 62)");
    Constanta("MatCumulatBC", "1");
    Deschide(mArticoleCompuse, 0);
    E->InitContext();
    // The chooser writes this document by column position, so the names are placeholders and the
    // table merely has to be wide enough. Positions 3, 74, 75 and 81 are strings and the others
    // floats.
    auto doc = std::make_unique<TMemTable>();
    for (int i = 0; i < 102; ++i)
        doc->FieldDefs().Add("F" + IntToStr(i), i == 3 || i == 74 || i == 75 || i == 81 ? ftString : ftFloat, 100);
    doc->CreateDataSet();
    // Replaces the small table given to the constructor, so the material lines are written to the
    // wide one.
    E->DocTbl = doc.get();
    int importate = 0;
    E->AfterLineImported = [&](TDataSet *) { ++importate; };
    TFormatSettings vechi = FormatSettings();
    // Under a comma separator, 1.5 turned into text carelessly would become "1,5" in the SQL. The
    // stored "1.5;2" checked below shows that it did not.
    FormatSettings().DecimalSeparator = u',';
    TQlvDBSQLTable *v = E->ViewNesosite;
    for (auto [linie, cant] : {std::pair{71, 1.5}, {72, 2.0}})
    {
        v->Append();
        v->FieldByName("CodLinieStinsa")->SetAsInteger(linie);
        v->FieldByName("Preluat")->SetAsFloat(cant);
        v->Post();
    }
    // The chooser is called inside a transaction of the caller. The bank row 99 is a marker: if
    // the calls below committed, it would survive the rollback and the count would be 1.
    conn->StartTransaction();
    Sql("INSERT INTO nbank (codbank, simbol) VALUES (99, 'MARCA')");
    E->MakeManevraMateriale();
    FormatSettings() = vechi;
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(cant::text, ';' ORDER BY codcomanda1) FROM tmp_manevra_consum"),
              "1.5;2");
    // Works from the quantities that MakeManevraMateriale has just put into tmp_manevra_consum, so
    // it must follow that call and come before the rollback.
    E->AdaugaMaterialeCumulate();
    conn->Rollback();
    // the block's COMMIT did not end the caller's transaction
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nbank WHERE codbank = 99"), "0");
    // material 5: 1 * 1.5 / 2 + 1 * 2 / 4; material 4: 3 * 2 / 4
    ASSERT_EQ(doc->RecordCount(), 2);
    EXPECT_EQ(importate, 2);
    std::map<int64_t, double> cant;
    for (doc->First(); !doc->Eof(); doc->Next())
    {
        // In this layout position 7 is the article and position 10 its quantity, so the map shows
        // one total per material.
        cant[doc->Fields(7)->AsLargeInt()] = doc->Fields(10)->AsFloat();
        EXPECT_EQ(doc->Fields(3)->AsString(), "=");
        EXPECT_DOUBLE_EQ(doc->Fields(77)->AsFloat(), 1);
        EXPECT_TRUE(doc->Fields(9)->IsNull()) << "no price";
    }
    EXPECT_DOUBLE_EQ(cant[5], 1.25);
    EXPECT_DOUBLE_EQ(cant[4], 1.5);
}

TEST_F(SelAvizCmdDb, PerLineMaterialsOfRecipesAndProjectsByTakenLine)
{
    Sql("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (61, 1, 2)");
    Sql("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (1, 61, 5, 1), (2, 61, 4, 3)");
    // project 81 makes 10 (its root node) from 4 of material 2; a node of another type is no material
    Sql("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant) VALUES "
        "(1, 81, 1, 0, NULL, 10), (2, 81, 2, 3, 1, 4), (3, 81, 3, 1, 1, 7)");
    Sql("INSERT INTO livr (codlivr) VALUES (1)");
    Sql("INSERT INTO livr1 (codlivr1, codlivr, codprodcomp, codproiect) VALUES (71, 1, 61, NULL), (72, 1, 61, "
        "NULL), (73, 1, NULL, 81)");
    Deschide(mArticoleCompuse, 0);
    TQlvDBSQLTable *v = E->ViewNesosite;
    for (auto [linie, cant] : {std::pair{71, 1.0}, {72, 0.0}, {73, 2.0}})
    {
        v->Append();
        v->FieldByName("CodLinieStinsa")->SetAsInteger(linie);
        v->FieldByName("Preluat")->SetAsFloat(cant);
        v->Post();
    }
    E->MakeManevraMateriale();
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codunic::text, ';' ORDER BY codunic) FROM tmp_manevra"), "71;73");
    std::vector<String> m1, m2;
    for (E->Materiale1->First(); !E->Materiale1->Eof(); E->Materiale1->Next())
        m1.push_back(E->Materiale1->FieldByName("CodLivr1")->AsString() + ":" +
                     E->Materiale1->FieldByName("CodObiect")->AsString() + "x" +
                     E->Materiale1->FieldByName("Cant")->AsString() + "/" +
                     E->Materiale1->FieldByName("CantProd")->AsString());
    for (E->Materiale2->First(); !E->Materiale2->Eof(); E->Materiale2->Next())
        m2.push_back(E->Materiale2->FieldByName("CodLivr1")->AsString() + ":" +
                     E->Materiale2->FieldByName("CodObiect")->AsString() + "x" +
                     E->Materiale2->FieldByName("Cant")->AsString() + "/" +
                     E->Materiale2->FieldByName("CantProd")->AsString());
    // Recipe 61 has two materials whose order is not fixed by the test, so the texts are sorted.
    // The project list is expected to hold one row: node 3, of type 1, is left out, and the 10
    // comes from the root node.
    std::sort(m1.begin(), m1.end());
    EXPECT_EQ(m1, (std::vector<String>{"71:4x3/2", "71:5x1/2"}));
    EXPECT_EQ(m2, (std::vector<String>{"73:2x4/10"}));
}

// ---- bindings of the caller's columns

TEST_F(SelAvizCmdDb, BindingsPerKind)
{
    auto pachete = Tabel("PacheteLink", {"Cod"});
    // InitContext fills the fDoc_ and fLINK_ positions for the kind the chooser was opened with,
    // so it is called after Deschide. A position of -1 means that the value is not written to the
    // caller's table.
    Deschide(22, 1);
    E->InitContext();
    EXPECT_EQ(E->fDoc_Cod, -1);
    EXPECT_EQ(E->fLINK_CodStins, -1);
    Deschide(86, 1, false, 0, 0, pachete.get());
    E->InitContext();
    EXPECT_EQ(E->fDoc_Cant, 10);
    EXPECT_EQ(E->fDoc_NrDocLink, -1);
    Deschide(mArticoleCompuse, 0);
    E->InitContext();
    EXPECT_EQ(E->fLINK_CodParinte, -1);
    EXPECT_EQ(E->fLINK_CodDocMaster, 3);
    EXPECT_EQ(E->fDoc_CodLivr1ProdVal, 31);
    EXPECT_EQ(E->fDoc_GestImplicita, -1);
    Deschide(7, 1, true);
    E->InitContext();
    EXPECT_EQ(E->fDOC_IndexInterventie, 86);
    EXPECT_EQ(E->fDOC_CodCentru, 38);
    Deschide(7, 1, false);
    E->InitContext();
    EXPECT_EQ(E->fDOC_IndexInterventie, -1);
    EXPECT_EQ(E->fDOC_CodCentru, -1);
    // The chooser is not reopened here, so the change from -1 to 38 shows that InitContext reads
    // this constant each time it runs.
    Constanta("NPPrelCCCmdInt", "1");
    E->InitContext();
    EXPECT_EQ(E->fDOC_CodCentru, 38);
    // an invoice writes its lines where this client's output lines table has the columns, and its order links by
    // the link table's own column names
    Deschide(19, 1);
    E->InitContext();
    EXPECT_EQ(E->fDoc_CodAuto, fIESIRI1_Codauto);
    EXPECT_EQ(E->fDoc_Cant, fIESIRI1_Cant);
    EXPECT_EQ(E->fDoc_DenObiect, fIESIRI1_Denobiect) << "not the column of the article's guarantee flag";
    EXPECT_EQ(E->fDoc_DenUM, fIESIRI1_Denum);
    EXPECT_EQ(E->fDoc_GestImplicita, fIESIRI1_Gestimplicita);
    EXPECT_EQ(E->fDoc_PUMaximal, -1) << "the output lines keep no maximal price";
    // DocLink was created with CodIes1 and CodLinieComanda, in that order, hence 0 and 1. It has
    // no quantity or date column, so those two positions are -1.
    EXPECT_EQ(E->fLINK_CodParinte, 0);
    EXPECT_EQ(E->fLINK_CodStins, 1);
    EXPECT_EQ(E->fLINK_Cant, -1);
    EXPECT_EQ(E->fLINK_DataComanda, -1);
    // race: parcels into an order: its lines and links by the order tables' own column names, a column the table
    // does not have is not written
    E.reset();
    // The assignment frees the table the previous chooser was using, which is why that chooser is
    // destroyed just before. Expected positions follow this list: Den_Articol is 1, CantAcceptat
    // is 3 and CodCentru is 4.
    DocTbl = Tabel("Comand1", {"CodComanda1", "Den_Articol", "CodObiect", "CantAcceptat", "CodCentru"});
    auto colete = Tabel("PacheteDLLink", {"CodPacheteDLLink", "CodComanda1", "CodPachet", "Cant"});
    Deschide(86, 1, false, 0, 0, colete.get());
    E->InitContext();
    EXPECT_EQ(E->fDoc_Cod, 0);
    EXPECT_EQ(E->fDoc_DenObiect, 1);
    EXPECT_EQ(E->fDoc_Cant, 3);
    EXPECT_EQ(E->fDOC_CodCentru, 4);
    EXPECT_EQ(E->fDoc_AdDim, -1);
    EXPECT_EQ(E->fLINK_CodParinte, 1) << "not the link's own key";
    EXPECT_EQ(E->fLINK_CodStins, 2);
    EXPECT_EQ(E->fLINK_Cant, 3);
}

// ---- the source-line row and the client-order views

TEST_F(SelAvizCmdDb, EveryClientOrderViewReturnsTheRowAtItsPositions)
{
    // Order 40 serves kind 88, which is opened with 3. That number matches the order's
    // subunitsursa and not a partner, so the client orders from Seed would not give this view a
    // row.
    Sql("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc, partener, an, luna, subunitatea, "
        "subunitsursa) VALUES (40, 44, 0, 1, 1, '2024-03-01', 0, 2024, 3, 2, 3)");
    Sql("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
        "restacceptat) VALUES (401, 40, 1, 1, 1, 1, 2, 2)");
    for (auto [tip, part] : {std::pair{19, 1}, {18, 1}, {65, 1}, {88, 3}})
    {
        SCOPED_TRACE(tip);
        Deschide(tip, part);
        TQlvDBSQLTable *v = E->ViewNesosite;
        // Extension columns may follow the fixed row, so more than 78 is accepted. Fewer stops the
        // test before the loop reads a position that does not exist.
        ASSERT_GE(v->FieldCount(), 78);
        for (int i = 0; i < 78; ++i)
            EXPECT_EQ(UpperCase(v->Fields(i)->FieldName()), kRand[i]) << i;
        EXPECT_FALSE(v->IsEmpty());
    }
    // a text constant is one blank
    Deschide(65, 1);
    EXPECT_EQ(E->ViewNesosite->FieldByName("Beneficiar")->AsString(), " ");
}

TEST_F(SelAvizCmdDb, SubunitFilterOfTheSession)
{
    Comanda(30, 18, 1, 2, 2);
    Sql("UPDATE comanda SET subunitatea = 3 WHERE codcomanda = 30");
    Sql("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    for (auto [sub, linii] : {std::pair{0, std::vector<int64_t>{111, 112, 113, 301}},
                              {1, std::vector<int64_t>{111, 112, 113, 301}}, {3, std::vector<int64_t>{301}}})
    {
        SCOPED_TRACE(sub);
        conn->VS.g_Subunitate = sub;
        Deschide(18, 1);
        EXPECT_EQ(Linii(), linii);
    }
    // the client views of invoices drop the filter below 2 and with CmdClientiAll
    conn->VS.g_Subunitate = 3;
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{301}));
    // The session is still in subunit 3, so the return of the lines of subunit 2 is due to the
    // constant alone.
    Constanta("CmdClientiAll", "1");
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 301}));
}

// The percentage becomes part of the SQL text, where a decimal comma would change the statement's
// meaning. The text is captured first and the separator restored before the checks, so the rest of
// the test runs under the usual format.
TEST_F(SelAvizCmdDb, VatPercentageWrittenWithAPointUnderACommaLocale)
{
    TFormatSettings vechi = FormatSettings();
    FormatSettings().DecimalSeparator = u',';
    g_ProcTVADoc = 9.5;
    Deschide(19, 1);
    const String text = E->ViewNesosite->SQL().Text();
    FormatSettings() = vechi;
    EXPECT_GT(Pos("NTVALUNA.PROCENT = 9.5 AND", text), 0);
    g_ProcTVADoc = 9;
    Deschide(19, 1);
    // articles 1 and 2 are at 9%, the service at 19%
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112}));
    g_ProcTVADoc = -1;
    Deschide(19, 1);
    EXPECT_EQ(Pos("NTVALUNA.PROCENT =", E->ViewNesosite->SQL().Text()), 0);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("ProcTVA")->AsFloat(), 9);
}

// A line is open when its rest is not zero and has the sign of its quantity. So 10 with rest 0 is
// closed, -5 with rest -2 is an open return, and -5 with rest 1 is not listed.
TEST_F(SelAvizCmdDb, OpenRestRuleAndLinesLinkedAsLoaded)
{
    Comanda(30, 18, 1, 10, 0);
    Comanda(31, 18, 1, -5, -2);
    Comanda(32, 18, 1, -5, 1);
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 311}));
    // A closed line comes back when the document being edited was loaded with a link to it, so the
    // user can still see it. Its rest is shown as 0; the linked 10 is not added to it.
    Sql("INSERT INTO tmp_ieslink_initial (codies1, codliniecomanda, cant) VALUES (1, 301, 10)");
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 301, 311}));
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(301)), {}));
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Rest")->AsFloat(), 0);
    // kind 18 reads the client-order links as loaded
    Deschide(18, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 311}));
    Sql("INSERT INTO tmp_cmdlivrlink_initial (codcmdlivrlink, codliniecomanda, cant) VALUES (1, 301, 10)");
    Deschide(18, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 301, 311}));
}

// The alias must differ between two openings of the same kind for the same client, so the two
// texts are compared at that spot and not as a whole.
TEST_F(SelAvizCmdDb, TwoViewsInOneRunGetDifferentAliases)
{
    Deschide(19, 1);
    const String a = E->ViewNesosite->SQL().Text();
    Deschide(19, 1);
    const String b = E->ViewNesosite->SQL().Text();
    // Cuts out the part from " PG_" up to the client condition that follows it, which leaves the
    // alias alone.
    auto alias = [](const String &s)
    {
        const int p = Pos(" PG_", s);
        return Copy(s, p, Pos(" WHERE CODCLIENT", s) - p);
    };
    // Without this check the comparison below would say nothing, because the helper assumes that
    // the alias is present.
    EXPECT_GT(Pos(" PG_", a), 0);
    EXPECT_NE(alias(a), alias(b));
}

TEST_F(SelAvizCmdDb, ClientOrderConditions)
{
    struct Caz
    {
        const char *Nume;
        int Tip;
        const char *Coloane, *Valori, *Constanta;
        bool Listat;
    };
    // The cases come in near pairs that differ in one value, so a failure points to one condition.
    // A delivery disposition needs both verificat and facturabil, and a closed order is still
    // listed for type 94 but not for type 18.
    const Caz cazuri[] = {
        {"disposition checked and approved", 18, ", displivrare, verificat, facturabil", ", 1, 1, 1", nullptr, true},
        {"disposition not checked", 18, ", displivrare, verificat, facturabil", ", 1, 0, 1", nullptr, false},
        {"disposition not approved", 18, ", displivrare, verificat, facturabil", ", 1, 1, 0", nullptr, false},
        {"approved order with FacturabilCC", 18, ", facturabil", ", 1", "FacturabilCC", true},
        {"unapproved order with FacturabilCC", 18, ", facturabil", ", 0", "FacturabilCC", false},
        {"approved car-service order with FacturabilCC", 92, ", facturabil", ", 1", "FacturabilCC", false},
        {"unapproved order with AprobariCmdCl", 18, ", facturabil", ", 0", "AprobariCmdCl", false},
        {"closed rent-a-car order", 94, ", inchisa", ", 1", nullptr, true},
        {"closed client order", 18, ", inchisa", ", 1", nullptr, false},
        {"order without invoice", 18, ", farafactura", ", 1", nullptr, false},
        {"order at a warehouse stage", 18, ", stadiuwms", ", 2", nullptr, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Order 30 is rebuilt for each case, lines before header, so the columns set by one case
        // do not leak into the next.
        Sql("DELETE FROM comanda1 WHERE codcomanda = 30");
        Sql("DELETE FROM comanda WHERE codcomanda = 30");
        Comanda(30, c.Tip, 1, 2, 2, c.Coloane, c.Valori);
        // The order type changes between cases and the kinds in use are remembered by the
        // constants object, so it is renewed after the order is inserted. It must also come before
        // Constanta, whose value would otherwise be lost.
        Constante();
        if (c.Constanta)
            Constanta(c.Constanta, "1");
        Deschide(19, 1);
        if (c.Constanta)
            Constanta(c.Constanta, "0");
        const std::vector<int64_t> l = Linii();
        EXPECT_EQ(std::find(l.begin(), l.end(), 301) != l.end(), c.Listat);
    }
}

TEST_F(SelAvizCmdDb, OneOrderOnlyWhileTheDocumentHasNoLines)
{
    Comanda(12, 18, 1, 2, 2);
    Deschide(19, 1, false, 0, 12);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{121}));
    DocTbl->Append();
    DocTbl->FieldByName("Cod")->SetAsFloat(1);
    DocTbl->Post();
    Deschide(19, 1, false, 0, 12);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 121}));
}

TEST_F(SelAvizCmdDb, CarServiceLineOfASubOrderOfAnotherPartnerListsForThatPartner)
{
    Comanda(12, 92, 2, 2, 2);
    Sql("INSERT INTO comanda2 (codcomanda2, codcomanda, codpart, codlocatie) VALUES (51, 12, 1, 0)");
    Sql("INSERT INTO comanda3 (codcomanda3, codcomanda2, codcomanda1) VALUES (52, 51, 121)");
    // The constants are renewed because they remember which order kinds the firm has, and type 92
    // has just been added.
    Constante();
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 121}));
    Constante();
    Deschide(19, 2);
    EXPECT_EQ(Linii(), std::vector<int64_t>{});
    // without the sub-order the order's own partner
    Sql("DELETE FROM comanda3");
    Constante();
    Deschide(19, 2);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{121}));
}

TEST_F(SelAvizCmdDb, RentACarLineForTheDriverListsForTheDriverWithHisLocation)
{
    Comanda(12, 94, 2, 2, 2);
    Sql("UPDATE comanda SET codlocatie = 0 WHERE codcomanda = 12");
    Sql("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
        "restacceptat, culansare) VALUES (122, 12, 2, 4, 1, 7, 1, 1, 2)");
    Sql("INSERT INTO rac_rez (codrac_rez, codcomanda, codsofer) VALUES (1, 12, 1)");
    Constante();
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{111, 112, 113, 122}));
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(122)), {}));
    // one of the driver's locations (client 1 has locations 3 and 10)
    const String locatie = E->ViewNesosite->FieldByName("CodLocatie")->AsString();
    EXPECT_TRUE(locatie == "3" || locatie == "10") << locatie.toStdString();
    Constante();
    Deschide(19, 2);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{121}));
}

TEST_F(SelAvizCmdDb, DeliveryDispositionWithReservationsShowsTheReservedQuantity)
{
    Sql("INSERT INTO nir (codnir, gest) VALUES (901, 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest) VALUES (9011, 901, 1, 2, 100)");
    Sql("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, rest) VALUES (1, 9011, 112, 3), (2, 9011, "
        "112, 1.5)");
    Constanta("DoarCmdCuRezervare", "1");
    Deschide(18, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{112}));
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Rest")->AsFloat(), 4.5);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("RestInitial")->AsFloat(), 4.5);
}

// ---- extension columns

TEST_F(SelAvizCmdDb, ExtensionColumnsAndTheirCaptions)
{
    // two columns: only the join
    Deschide(19, 1);
    EXPECT_EQ(E->XCampuriComandaSupl, " \n");
    EXPECT_GT(Pos("LEFT OUTER JOIN ComandC XCI_QWXZ ON C.CodComanda = XCI_QWXZ.CodComanda", E->XFromComandaSupl), 0);
    EXPECT_EQ(E->SuplIndex, 0);
    // Adds one column of each sort the grid treats differently: text, date and number. The change
    // is made through the superuser helper and not through the test's own connection.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.comandc1 ADD COLUMN culoare varchar(20), ADD COLUMN livrat "
                                 "timestamp, ADD COLUMN greutate numeric(15,3)");
    Sql("INSERT INTO comandc1 (codcomandc1, codcomanda1, culoare) VALUES (1, 111, 'rosu')");
    // A caption is configured for culoare alone, so the other two columns show the fallback to the
    // column's own name.
    Sql("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (5, 'comandc1')");
    Sql("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption) VALUES (1, 5, 'CULOARE', 'Culoarea')");
    // The added columns are found when a chooser is opened, so a new one is needed after the table
    // has changed. SuplIndex now counts the 3 of them.
    Deschide(19, 1);
    EXPECT_EQ(E->SuplIndex, 3);
    EXPECT_GT(Pos(", XCI1_QWXZ.culoare as S2_culoare", E->XCampuriComandaSupl1), 0);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    EXPECT_EQ(E->ViewNesosite->FieldByName("S2_culoare")->AsString(), "rosu");
    struct Caz
    {
        const char *Camp, *Titlu;
        int Tip;
        TAlignment Aliniere;
    };
    // The data type decides the alignment: text (0) goes left, a date (2) is centred and a number
    // (1) goes right. Width, title colour and the read-only state are the same for the three.
    for (const Caz &c : {Caz{"S2_culoare", "Culoarea", 0, taLeftJustify}, Caz{"S2_livrat", "livrat", 2, taCenter},
                         Caz{"S2_greutate", "greutate", 1, taRightJustify}})
    {
        SCOPED_TRACE(c.Camp);
        TQlvDBColumn *col = E->Coloana(c.Camp);
        ASSERT_TRUE(col);
        EXPECT_EQ(col->Title()->Caption(), c.Titlu);
        EXPECT_EQ(col->DataType, c.Tip);
        EXPECT_EQ(col->Alignment(), c.Aliniere);
        EXPECT_EQ(col->Width(), 50);
        EXPECT_EQ(col->Title()->Color(), TColor(0xFFE6CC));
        EXPECT_TRUE(col->ReadOnly());
        EXPECT_TRUE(col->Visible());
    }
}

// ---- shown through the headless driver

TEST_F(SelAvizCmdDb, ShownPerKindWithCaptionsAndColumnRules)
{
    Harness h;
    Sql("INSERT INTO mifix (codmifix, nrinventar) VALUES (5, 'INV-7')");
    // Poza names the reference picture and is null for the case that is not compared with one. For
    // mImbMifix, Part is the fixed asset's code and not a partner.
    struct Caz
    {
        int32_t Tip, Part;
        const char *Titlu, *Poza;
        std::function<void(TESelAvizCmd &)> Verifica;
    };
    const Caz cazuri[] = {
        {19, 1, "Comenzi de la clientul curent", "SelAvizCmd19.png",
         [](TESelAvizCmd &e)
         {
             EXPECT_EQ(e.Coloana("Custodie")->Title()->Caption(), "Pret UMs");
             EXPECT_TRUE(e.Coloana("Custodie")->Visible());
             EXPECT_EQ(e.Coloana("Nivel")->Title()->Caption(), "Idx.cmd.");
             EXPECT_EQ(e.Coloana("Beneficiar")->Title()->Caption(), "Nr.cmd.cli.");
             EXPECT_EQ(e.Coloana("CodExtCli")->Title()->Caption(), "Cod la client");
             EXPECT_EQ(e.Coloana("CursAviz")->Title()->Caption(), "Curs cmd");
             EXPECT_TRUE(e.Coloana("ListatPF")->Visible());
             EXPECT_FALSE(e.Coloana("PrelDinStoc")->Visible());
             EXPECT_EQ(e.ViewNesosite->RecordCount(), 3);
         }},
        {7, 1, "Comenzi in curs la Magazin - raft", "SelAvizCmd7.png",
         [](TESelAvizCmd &e)
         {
             EXPECT_EQ(e.Coloana("DenAgent")->Title()->Caption(), "Client");
             EXPECT_EQ(e.Coloana("Beneficiar")->Title()->Caption(), "Serie doc.");
             EXPECT_TRUE(e.Coloana("Nivel")->Visible());
             EXPECT_EQ(e.Coloana("CursAviz")->Title()->Caption(), "Comanda client");
             EXPECT_TRUE(e.BPretCoef->Visible());
             EXPECT_FALSE(e.RLocatii->Visible());
         }},
        {mImbMifix, 5, "Imbunatatiri mijloc fix : Motor - Nr.Inventar INV-7", nullptr,
         [](TESelAvizCmd &e)
         {
             EXPECT_EQ(e.Coloana("Pret")->Title()->Caption(), "Valoare");
             EXPECT_EQ(e.Coloana("DenObiect")->Title()->Caption(), "Denumire imbunatatire");
             EXPECT_FALSE(e.Coloana("DenAgent")->Visible());
             EXPECT_FALSE(e.Coloana("CodIntern")->Visible());
         }},
    };
    // The asset caption takes "Motor" from the document's current row and INV-7 from mifix 5, so
    // the row has to exist before the chooser is constructed.
    DocTbl->Append();
    DocTbl->FieldByName("DenObiect")->SetAsString("Motor");
    DocTbl->Post();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        Deschide(c.Tip, c.Part);
        EXPECT_EQ(E->Caption(), c.Titlu);
        // Registered before ShowModal, because the handler runs while that call is waiting. The
        // column rules are thus checked on the form as it is displayed.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &e = dynamic_cast<TESelAvizCmd &>(f);
                c.Verifica(e);
                EXPECT_EQ(e.LAll->Caption(), "Toate inregistrarile.");
                if (c.Poza)
                {
                    String why;
                    EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + c.Poza, &why)) << why.toStdString();
                }
                // Ends the modal loop; without it ShowModal would not return. Cancelling also
                // avoids taking over lines, so the next case starts from the same tables.
                h.Click(e.BCancel);
            });
        EXPECT_EQ(E->ShowModal(), mrCancel);
    }
}
} // namespace
