// Partners against the sandbox: a partner added and saved through its working tables the way the card does it,
// the save refusals, the deletion check, the partner views and the read-only facts about a partner.
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NGestDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Passed to AllocModule in SetUp, which uses it to fill the global DBPart; the tests never
// construct the module themselves.
const TQlvDBModuleClass PartClass = &TDBPart::Make;

// Gives each test a connection working as user 1, with January 2023 as the initial month and March
// 2024 as the working month, a loaded partner module and a browse list over npart. Much of this
// state sits in globals, so whatever SetUp assigns has to be undone in TearDown, or the next test
// would start from it.
class Partners : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so everything built here lives
        // inside its lifetime.
        DataFixture::SetUp();
        // The user code is a process-wide global; the old value is kept so that TearDown can put
        // it back.
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        // The same user is set in the global, in the connection's session values and on the
        // server. The tests that count reservations with userid = 1 need the three to agree.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // Free functions such as GetDenPart and GetInfoSediuSocial take no connection argument, so
        // the global main connection is in place before any of them is called.
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        // Messages are collected instead of being shown, and each is answered with 1, so a test
        // never waits for a person. The lambda holds this, which is why TearDown removes the hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // The working month is set on the server here and in the client object below, both to
        // 2024/3. A difference would make the views and the cards disagree about which monthly
        // record is in force.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (9601, 'Brasov') ON CONFLICT DO NOTHING");
        // Criteria 71 and 72 are named in the default discount list below. 73 is left out of it on
        // purpose, so a new partner that received 73 as well would fail the discount check.
        Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, cumulat, offinvoice) VALUES (71, 'A', 1, 0), "
             "(72, 'B', 0, 1), (73, 'C', 0, 0)");
        // Starts in 2020, well before the working month, so characterization 101 has a record in
        // force for the tests that expect it on a new partner.
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (97201, 101, 2020, 1)");
        Constanta(97201, "DiscPartImplicit", "71,72");
        Constanta(97202, "IOPartPJ", "0");
        // Built after the two constants are written and before the module is allocated, so the
        // module's code finds a KConst that already knows them.
        NouKConst();
        // T() dereferences DBPart, so nothing may call it before this line.
        TQlvDBModule::AllocModule(DBPart, PartClass, conn);
        // Rows inserted directly with Exec are not in this list until Reload, so the tests call
        // Reload before Go.
        list = std::make_unique<BrowseList>(conn, "SELECT codpart FROM npart ORDER BY codpart", "PKG_NOMPART");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view is detached while the module still exists. The check covers a SetUp that
        // stopped before the module was allocated.
        if (DBPart)
            T()->SetCurrentView(nullptr);
        // Releases until the global becomes null, so more than one allocation of the module is
        // also undone.
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        // The global is cleared before the object it points to is destroyed, so it never points at
        // freed memory.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    // Replaces the constants object. A test that writes constants calls this afterwards and before
    // it opens a card, so that the new values are the ones in use.
    void NouKConst()
    {
        // Assigning to k_ destroys the old object, so the global must stop pointing to it first.
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }

    // A new partner typed in the card: its name, a fiscal code, its first location in Brasov.
    void Nou(const String &den, const String &cf, int32_t pf = 0)
    {
        // A test may call Nou several times; the master table is opened on the first call and
        // stays open for the next ones.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("DEN_PART")->SetAsString(den);
        T()->FieldByName("PERSOANAFIZICA")->SetAsInteger(pf);
        // Edit and not Append: NetAppend has already put a first location in the card, and a
        // second row here would change the number of offices that the save check counts.
        DBPart->NAgenda->Edit();
        DBPart->NAgenda->FieldByName("CODLOCALIT")->SetAsInteger(9601);
        DBPart->NAgenda->Post();
        // With an empty code no fiscal code row is added at all, which is how the refusal for a
        // missing code is reached.
        if (!cf.isEmpty())
        {
            DBPart->NPartCodFisc->Append();
            DBPart->NPartCodFisc->FieldByName("CODFISCAL")->SetAsString(cf);
            DBPart->NPartCodFisc->Post();
        }
    }
    // Saves; the message of a refusal, empty when it was saved.
    String Salveaza()
    {
        // Old messages are dropped, so the one returned below can come only from this save.
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            // A refused card is cancelled, so the next Nou starts from a clean master table
            // instead of one still being edited.
            T()->NetCancel();
            // A refusal without a message gives "abort", so it cannot be mistaken for a successful
            // save, which gives an empty text.
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }
    // Relies on a newly saved partner receiving the highest code in npart, so it is read straight
    // after the save.
    int64_t Ultimul() { return Val("SELECT max(codpart) FROM npart").toLongLong(); }
    // Runs a view's SQL without any user filter and returns one column as text, in the order of
    // the rows. An exception from the server passes to the caller, which EveryViewRunsOnTheServer
    // depends on.
    std::vector<String> Coloana(const String &sql, const char *camp)
    {
        String s = sql;
        // The replacement is case sensitive, so both spellings of each placeholder are listed; one
        // left in the text would be a syntax error on the server.
        for (const char *p : {"<where_filter>", "<WHERE_filter>", "<and_filter>", "<AND_FILTER>"})
            s.replace(p, "");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(s);
        q.Open();
        std::vector<String> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName(camp)->AsString());
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<BrowseList> list;
    // In the order they were raised; the tests read the last one, so they clear the list before
    // the action they check.
    std::vector<String> shown;

private:
    int64_t oldUser_ = 0;
};
} // namespace

TEST_F(Partners, NewPartnerComesWithItsRecordsOfficeAndDefaultDiscounts)
{
    Nou("Alfa SRL", "RO14399840");
    EXPECT_EQ(Salveaza(), "");
    const String p = IntToStr(Ultimul());
    EXPECT_EQ(Val("SELECT anstart || '/' || lunastart FROM npart1 WHERE codpart = " + p), "2023/1")
        << "the first monthly record starts at the firm's initial month";
    EXPECT_EQ(Val("SELECT count(*) FROM npart1crm WHERE codpart = " + p), "1");
    EXPECT_EQ(Val("SELECT obs || '/' || sediusocial FROM nagenda WHERE codpart = " + p), "Sediu Firma/7");
    // Each entry reads code, then the cumulat and offinvoice flags together, then the position.
    // Criterion 71 with flags 1 and 0 in first place gives 71:10:1, and 72 with 0 and 1 gives
    // 72:01:2. The flags come from criteriidisc and the order from the constant.
    EXPECT_EQ(Val("SELECT string_agg(codcategdisc || ':' || cumulat || offinvoice || ':' || indexlocal, ' ' "
                  "ORDER BY indexlocal) FROM npartdisc WHERE codpart = " + p),
              "71:10:1 72:01:2");
    // The partner's code row must refer to itself through cod_codfiscal. Since the key is assigned
    // at the save, this also shows that both columns received the same final value.
    EXPECT_EQ(Val("SELECT count(*) FROM npartcodfisc WHERE codpart = " + p + " AND cod_codfiscal = codpartcodfisc"), "1");
    EXPECT_EQ(GetDenPart(Ultimul()), "Alfa SRL");
}

TEST_F(Partners, DefaultDiscountListAcceptsOnlyIntegerCodes)
{
    // Spaces around a code and the empty entry after the last comma disappear.
    EXPECT_EQ(TDBPart::ListaCoduriIntregi(" 71, 72 ,"), "71,72");
    // There is no comma here, so the text is a single entry; it is rejected as a whole and its
    // leading 71 is not kept.
    EXPECT_EQ(TDBPart::ListaCoduriIntregi("71) OR (1=1"), "");
    EXPECT_EQ(TDBPart::ListaCoduriIntregi(""), "");
}

TEST_F(Partners, EmailAddressesAreStoredOnePerEntry)
{
    // Line breaks, semicolons and commas all separate addresses and come out as " ; ". Spaces
    // inside an address are removed, and trailing separators leave no empty entry.
    struct Caz
    {
        const char *in, *out;
    } cazuri[] = {{"a@x.ro\nb@y.ro", "a@x.ro ; b@y.ro"},
                  {"a@x.ro; b@y.ro", "a@x.ro ; b@y.ro"},
                  {"a@x.ro , b@y.ro,", "a@x.ro ; b@y.ro"},
                  {"a @x.ro\n\n", "a@x.ro"},
                  {"", ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(TDBPart::NormalizeazaEmail(c.in), c.out) << c.in;
}

TEST_F(Partners, SaveCheckRefusesWithItsMessages)
{
    // The fiscal code checks depend on these constants, so they are written and KConst rebuilt
    // before the first card is opened.
    Constanta(97203, "ValidareCodFiscal", "1");
    Constanta(97204, "CodFiscalCorect", "3");
    NouKConst();
    // An empty mesaj means that the save must succeed. The two blocked cases repeat codes refused
    // just above them, an empty one and one with a wrong last digit, and show that a blocked
    // partner is not held to the fiscal code rules.
    struct Caz
    {
        const char *nume, *cf;
        int blocat;
        std::function<void()> pregatire;
        const char *mesaj;
    } cazuri[] = {
        {"Fara cod", "", 0, {}, "Nu ai completat codul fiscal"},
        {"Litere", "ABCDEF", 0, {}, "Codul fiscal trebuie sa contina obligatoriu si partea numerica!"},
        {"Cheie gresita", "RO14399841", 0, {}, "Cod fiscal eronat ( RO14399841 )"},
        {"RO si cifre", "RO14399840", 0, {}, ""},
        {"Blocat fara cod", "", 1, {}, ""},
        {"Blocat cheie gresita", "RO14399841", 1, {}, ""},
        {"Sediu inactiv", "RO14399840", 0,
         [] {
             // Makes the only location inactive. The save then reports no registered office, so an
             // inactive one does not count.
             DBPart->NAgenda->Edit();
             DBPart->NAgenda->FieldByName("INACTIV")->SetAsInteger(1);
             DBPart->NAgenda->Post();
         },
         "Nu ai precizat informatii privind sediul social"},
        {"Doua sedii", "RO14399840", 0,
         [] {
             // The first location already has type 7 and this one gets type 4. The message counts
             // 2, so both types are treated as a registered office.
             DBPart->NAgenda->Append();
             DBPart->NAgenda->FieldByName("OBS")->SetAsString("Al doilea");
             DBPart->NAgenda->FieldByName("SEDIUSOCIAL")->SetAsInteger(4);
             DBPart->NAgenda->Post();
         },
         "Ai precizat 2 sedii sociale !"},
    };
    for (const Caz &c : cazuri)
    {
        // Every case opens its own card; Salveaza has either saved or cancelled the previous one.
        Nou(c.nume, c.cf);
        T()->FieldByName("BLOCAT")->SetAsInteger(c.blocat);
        if (c.pregatire)
            c.pregatire();
        EXPECT_EQ(Salveaza(), c.mesaj) << c.nume;
    }
}

TEST_F(Partners, DeletionIsRefusedForTheFirstKindOfTransaction)
{
    // 97001 is used in both iesiri and comanda, yet the expected message names just IESIRI: the
    // check stops at the first kind of transaction it finds.
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97001, 'Client'), (97002, 'Producator'), (97003, 'Casa')");
    Exec("INSERT INTO iesiri (codies, tipdoc, partener) VALUES (97001, 1, 97001)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener) VALUES (97001, 1, 97001)");
    // Borrows an existing article, so the sandbox must hold at least one row in nartobj.
    Exec("UPDATE nartobj SET codproducator = 97002 WHERE codobiect = (SELECT min(codobiect) FROM nartobj)");
    // A treasury row with obiecttranz 5 refers to partner 97003, and the deletion must still be
    // allowed.
    Exec("INSERT INTO trezor1 (codtrezor1, codies, codpart, obiecttranz) VALUES (97003, 97001, 97003, 5)");
    list->Reload();
    struct Caz
    {
        int64_t cod;
        const char *mesaj;
    } cazuri[] = {{97001, "Partenerul are tranzactii  (IESIRI) . Nu poate fi sters."},
                  {97002, "Acest partener a fost asignat ca producator in nomenclatorul de articole !#Nu-l poti sterge"},
                  {97003, ""}};
    for (const Caz &c : cazuri)
    {
        ASSERT_TRUE(list->Go(c.cod));
        shown.clear();
        try
        {
            // The check is called directly, without a deletion, so the partners stay in place for
            // the next cases.
            T()->BeforeNetDelete(T());
            // Reached when nothing was refused; comparing with an empty text fails the case if a
            // message was expected.
            EXPECT_EQ(String(), c.mesaj) << c.cod;
        }
        catch (const EAbort &)
        {
            // Stops here when nothing was shown, because back() on an empty vector is undefined.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), c.mesaj) << c.cod;
        }
    }
}

TEST_F(Partners, ViewsMaskPersonalCodesAndFallBackToThePartnersDiscount)
{
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, discount) VALUES (97011, 'Ion', 1, 5), "
         "(97012, 'Beta', 0, 7), (97013, 'Inactiv', 0, 0)");
    Exec("UPDATE npart SET inactiv = 1 WHERE codpart = 97013");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES "
         "(97011, 97011, '1800101123456', 1), (97012, 97012, 'RO123', 1)");
    // In March 2024 partner 97012 has the January record with 3 in force and the June one with 9
    // still ahead. Partner 97011 has a monthly discount of 0, which hands over to the 5 on the
    // partner itself.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, discount) VALUES (97011, 97011, 2024, 1, 0), "
         "(97012, 97012, 2024, 1, 3), (97013, 97012, 2024, 6, 9)");
    // The view's text is built for the current working month and constants, so it is made before
    // it is read.
    DBPart->Make_Sql_Views(DBPart->ViewMic);
    const String sql = DBPart->ViewMic->SQL()->Text() + " ORDER BY CODPART";
    // The query runs three times, once for each column. The ORDER BY keeps the rows in the same
    // order each time, so index i means the same partner in all three vectors.
    std::vector<String> coduri = Coloana(sql, "CODFISCAL"), disc = Coloana(sql, "DISCOUNT"), p = Coloana(sql, "CODPART");
    std::map<String, std::pair<String, String>> r;
    for (size_t i = 0; i < p.size(); ++i)
        r[p[i]] = {coduri[i], disc[i]};
    // Checked with count first, because operator[] would quietly create an empty entry for a
    // missing partner.
    ASSERT_TRUE(r.count("97011"));
    EXPECT_EQ(r["97011"].first, "************ ");
    EXPECT_EQ(r["97011"].second, "5") << "a monthly discount of 0 falls back to the partner's";
    EXPECT_EQ(r["97012"].first, "RO123");
    EXPECT_EQ(r["97012"].second, "3") << "the record of June is not yet in force in March";
    EXPECT_FALSE(r.count("97013")) << "the small lookup hides inactive partners";

    Exec("INSERT INTO npart (codpart, den_part) VALUES (0, '') ON CONFLICT DO NOTHING");
    DBPart->CustomizeSql(DBPart->ViewMicProducatori);
    const std::vector<String> prod = Coloana(DBPart->ViewMicProducatori->SQL()->Text(), "CODPART");
    EXPECT_NE(std::find(prod.begin(), prod.end(), "0"), prod.end()) << "partner 0 is always offered";
}

TEST_F(Partners, SupplierBalancesLeaveOutOtherCurrenciesLaterMonthsAndBlockedPartners)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97021, 'Furnizor'), (97022, 'Blocat')");
    Exec("UPDATE npart SET blocat = 1 WHERE codpart = 97022");
    // Just the first document counts. The second is in currency 1, the third falls in April, after
    // the working month of March, and the fourth belongs to the blocked partner. That leaves 97021
    // with a balance of 100.
    struct Doc
    {
        int cod, part, moneda, an, luna;
        double rest;
    } docs[] = {{1, 97021, 0, 2024, 2, 100}, {2, 97021, 1, 2024, 2, 40}, {3, 97021, 0, 2024, 4, 30},
                {4, 97022, 0, 2024, 1, 50}};
    for (const Doc &d : docs)
    {
        // One number serves as the key in general, intrari and obligpif, so the currency, the
        // month and the remaining amount of a document join up.
        const String c = IntToStr(97020 + d.cod);
        Exec("INSERT INTO general (codgeneral, moneda, subunitatea) VALUES (" + c + ", " + IntToStr(d.moneda) + ", 1)");
        Exec("INSERT INTO intrari (codintr, tipdoc, partener, operat, anulat, an, luna, subunitatea) VALUES (" + c + ", 1, " +
             IntToStr(d.part) + ", 1, 0, " + IntToStr(d.an) + ", " + IntToStr(d.luna) + ", 1)");
        Exec("INSERT INTO obligpif (codobligpif, coddoc, codpart, valoare, codgeneral, rest, semnificatie) VALUES (" + c +
             ", " + c + ", " + IntToStr(d.part) + ", " + QString::number(d.rest) + ", " + c + ", " +
             QString::number(d.rest) + ", 100)");
    }
    // The subunit and the currency are given to the module before CustomizeSql, and the text is
    // read after it.
    DBPart->SubunitateSoldPart = 1;
    DBPart->MonedaSoldPart = 0;
    DBPart->CustomizeSql(DBPart->VSoldDePlata);
    const String sql = DBPart->VSoldDePlata->SQL()->Text();
    EXPECT_EQ(Coloana(sql, "CODPART"), std::vector<String>{"97021"});
    EXPECT_EQ(Coloana(sql, "SOLD"), std::vector<String>{"100"});
}

TEST_F(Partners, AccessorsAnswerForOfficesPersonsAndConfigurations)
{
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (97031, 'Firma', 0), (97032, 'Ion', 1)");
    // Eight locations with eight different types. The first call below must pick types 4 to 7, the
    // second must return all eight.
    for (int rol : {1, 2, 3, 4, 5, 6, 7, 9})
        Exec("INSERT INTO nagenda (codagenda, tip, codpart, sediusocial, codlocalit, strada) VALUES (" +
             IntToStr(97100 + rol) + ", 0, 97031, " + IntToStr(rol) + ", 9601, 'Lunga')");
    TQlvDBSQLTable q(nullptr);
    ASSERT_TRUE(GetInfoSediuSocial(97031, &q));
    std::vector<int64_t> roluri;
    for (q.First(); !q.Eof(); q.Next())
        roluri.push_back(q.FieldByName("SEDIUSOCIAL")->AsLargeInt());
    // Sorted here so that the test does not depend on the order in which the query returns the
    // offices.
    std::sort(roluri.begin(), roluri.end());
    EXPECT_EQ(roluri, (std::vector<int64_t>{4, 5, 6, 7}));
    TQlvDBSQLTable s(nullptr);
    ASSERT_TRUE(GetInfoSediiPart(97031, &s));
    EXPECT_EQ(s.RecordCount(), 8);

    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (97032, 97032, '', 1)");
    shown.clear();
    EXPECT_TRUE(PersoanaFisicaFaraCNP(97032, false)) << "a natural person whose code row has an empty code";
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(PersoanaFisicaFaraCNP(97031, true));
    EXPECT_TRUE(shown.empty());

    EXPECT_EQ(GetTipSediuVanzare(0), 0);
    EXPECT_EQ(GetTipSediuVanzare(999999), 0);
    TQlvDBSQLTable d(nullptr);
    EXPECT_FALSE(GetInfoDelegat(0, &d));
    // For delegate 0 the function answers without even giving the table a query.
    EXPECT_TRUE(d.SQL().Text().isEmpty());
}

TEST_F(Partners, GeneratedCodesAreHeldForTheUserUntilTheSaveOrTheCancel)
{
    Constanta(97205, "GenCodIntPart", "1");
    Constanta(97206, "GenIDSediu", "1");
    NouKConst();
    // User 2 already holds internal code 1, so the first free one for user 1 is 2.
    Exec("INSERT INTO coduri_rezervate_part (tip, cod, userid) VALUES ('CODINTERN', '1', 2)");
    Nou("Gama SRL", "RO14399840");
    EXPECT_EQ(T()->FieldByName("CODINTERN")->AsString(), "2") << "the code another user holds is skipped";
    EXPECT_FALSE(DBPart->NAgenda->FieldByName("IDSEDIU")->AsString().isEmpty());
    // One reservation for the internal code and one for the location identifier.
    EXPECT_EQ(Val("SELECT count(*) FROM coduri_rezervate_part WHERE userid = 1"), "2");
    T()->NetCancel();
    EXPECT_EQ(Val("SELECT count(*) FROM coduri_rezervate_part WHERE userid = 1"), "0") << "released on cancel";
    EXPECT_EQ(Val("SELECT count(*) FROM coduri_rezervate_part"), "1") << "another user's codes stay";
    Nou("Gama SRL", "RO14399840");
    EXPECT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT count(*) FROM coduri_rezervate_part WHERE userid = 1"), "0") << "released on save";
}

TEST_F(Partners, LocationIdentifiersAreUniqueWithoutRegardToCase)
{
    Constanta(97207, "IDSediuUnic", "1");
    NouKConst();
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97041, 'Detinator')");
    // Stored in lower case and typed below in upper case, so a plain comparison of the two texts
    // would miss the clash.
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, sediusocial, idsediu) VALUES (97041, 0, 97041, 7, 'abc1')");
    Nou("Delta SRL", "RO14399840");
    DBPart->NAgenda->Edit();
    DBPart->NAgenda->FieldByName("IDSEDIU")->SetAsString("ABC1");
    DBPart->NAgenda->Post();
    EXPECT_EQ(Salveaza(), "``ID-ul de sediu exista deja in baza de date##Vezi partenerul Detinator");
    Nou("Delta SRL", "RO14399840");
    // Here the two identifiers clash inside the card being saved, not with a stored location, so
    // the message names the new partner itself.
    for (const char *id : {"x9", "X9"})
    {
        DBPart->NAgenda->Append();
        DBPart->NAgenda->FieldByName("OBS")->SetAsString(id);
        DBPart->NAgenda->FieldByName("CODLOCALIT")->SetAsInteger(9601);
        DBPart->NAgenda->FieldByName("IDSEDIU")->SetAsString(id);
        DBPart->NAgenda->Post();
    }
    EXPECT_EQ(Salveaza(), "``ID-ul de sediu exista deja in baza de date##Vezi partenerul Delta SRL");
}

TEST_F(Partners, SavedPartnerKeepsItsLocationsMonthlyRecordsUnderTheNewKeys)
{
    Nou("Epsilon SRL", "RO14399840");
    // Added while the location has its temporary key from the working table. The join below finds
    // the record only if the save gave both rows the same new key.
    DBPart->Nagenda1->Append();
    DBPart->Nagenda1->FieldByName("SCADENTAV")->SetAsInteger(15);
    DBPart->Nagenda1->Post();
    ASSERT_EQ(Salveaza(), "");
    const String p = IntToStr(Ultimul());
    EXPECT_EQ(Val("SELECT n.anstart || '/' || n.lunastart || '/' || n.scadentav FROM nagenda1 n JOIN nagenda a ON "
                  "a.codagenda = n.codagenda WHERE a.codpart = " + p),
              "2023/1/15")
        << "a location's first monthly record starts at the firm's initial month";
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codpart = " + p + " AND codagenda > 0"), "1");
}

TEST_F(Partners, LaterMonthlyRecordStartsInTheWorkingMonthAndCopiesTheTermsOfTheOneBefore)
{
    // Gives characterization 102 a record in force, so that the value typed below is a valid one
    // in the working month.
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (97202, 102, 2020, 1)");
    Nou("Zeta SRL", "RO14399840");
    DBPart->NPart1->Edit();
    DBPart->NPart1->Fields(2)->SetAsInteger(102);
    // Field i gets 10 + i, so 13, 15, 19, 20 and 21. The values all differ, and a term copied into
    // the wrong column would show up.
    for (int i : {3, 5, 9, 10, 11})
        DBPart->NPart1->Fields(i)->SetAsInteger(10 + i);
    DBPart->NPart1->Fields(4)->SetAsInteger(77); // the due term at supply is not copied
    DBPart->NPart1->Post();
    ASSERT_EQ(Salveaza(), "");
    const int64_t p = Ultimul();
    // The new partner was saved after the list was loaded, so the list is reloaded, moved to the
    // partner, and the card is then read again and put into editing.
    list->Reload();
    ASSERT_TRUE(list->Go(p));
    T()->NetRefresh();
    T()->NetEdit();
    ASSERT_TRUE(DBPart->NPart1_DetailObj->AddNewRecord());
    // Year times 100 plus month, so 2024 and 3 give 202403.
    EXPECT_EQ(DBPart->NPart1->FieldByName("ANSTART")->AsInteger() * 100 + DBPart->NPart1->FieldByName("LUNASTART")->AsInteger(),
              202403);
    EXPECT_EQ(DBPart->NPart1->Fields(2)->AsInteger(), 102);
    for (int i : {3, 5, 9, 10, 11})
        EXPECT_EQ(DBPart->NPart1->Fields(i)->AsInteger(), 10 + i) << i;
    EXPECT_TRUE(DBPart->NPart1->Fields(4)->IsNull());
    EXPECT_FALSE(DBPart->NPart1_DetailObj->AddNewRecord()) << "one record per start month";
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT string_agg(anstart || '/' || lunastart, ' ' ORDER BY anstart, lunastart) FROM npart1 "
                  "WHERE codpart = " + IntToStr(p)),
              "2023/1 2024/3");
}

TEST_F(Partners, EveryViewRunsOnTheServer)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (0, '') ON CONFLICT DO NOTHING");
    // Some lookups show the rows of a current partner held in these globals; they are set before
    // the SQL is built.
    Part_Curent_CF = PART_CURENT = Part_Curent_Locatii = 1;
    TDBPart *m = DBPart;
    for (TQlvDBDataViewInfo *v : {m->ViewMare, m->ViewMic, m->ViewMicAll})
        m->Make_Sql_Views(v);
    for (TQlvDBDataViewInfo *v : {m->ViewMicTask, m->ViewMicLeads, m->ViewMicMailuri, m->ViewMicComisionari,
                                  m->ViewMicProducatori, m->ViewAccounts, m->ViewLeads, m->ViewMicCodFisc,
                                  m->ViewMicContact, m->ViewMicLocatiiPart, m->ViewPromoOf, m->VSoldDePlata})
        m->CustomizeSql(v);
    // ViewMicCont appears only in this list: its SQL is run as it stands, without being customized
    // first.
    for (TQlvDBDataViewInfo *v : {m->ViewMare, m->ViewMic, m->ViewMicAll, m->ViewMicCont, m->ViewMicTask,
                                  m->ViewMicLeads, m->ViewMicMailuri, m->ViewMicComisionari, m->ViewMicProducatori,
                                  m->ViewAccounts, m->ViewLeads, m->ViewMicCodFisc, m->ViewMicContact,
                                  m->ViewMicLocatiiPart, m->ViewPromoOf, m->VSoldDePlata})
    {
        EXPECT_NO_THROW(Coloana(v->SQL()->Text(), "CODPART")) << v->Name().toStdString();
        // Not every view has a text for reading one row by key; an empty one is skipped.
        if (!v->SQLFilteredByPK()->Text().trimmed().isEmpty())
        {
            String k = v->SQLFilteredByPK()->Text();
            k.replace("<pk_code>", "1");
            EXPECT_NO_THROW(Coloana(k, "CODPART")) << v->Name().toStdString() << " by key";
        }
    }
    Part_Curent_Locatii = 0;
    m->CustomizeSql(m->ViewPromoOf);
    EXPECT_EQ(m->ViewPromoOf->SQL()->Text().contains("TOATE"), false) << "no row for every location without a partner";
    // These are globals that outlive the test, so they go back to 0.
    Part_Curent_CF = PART_CURENT = 0;
}

TEST_F(Partners, EuRegisterVerdictsAndTheOfferedName)
{
    struct Caz
    {
        int raspuns;
        const char *mesaj;
    } cazuri[] = {{0, "Codul fiscal al clientului nu se afla in baza de date UE !"},
                  {1, "Cod fiscal valid in baza de date UE.##Nume  : Alfa GmbH ##Adresa  :Berlin"},
                  {3, "Eroare de conexiune la serverul UE."},
                  {5, "Aplicatia chkVies nu a fost gasita."},
                  {6, "Aplicatia chkVies nu s-a putut executa."}};
    // The lookup in the EU register is a replaceable function; it is swapped for one that answers
    // at once and put back after the loop, so no real query is sent.
    const auto vechi = ValideazaCodFiscalInBazaEU;
    for (const Caz &c : cazuri)
    {
        ValideazaCodFiscalInBazaEU = [&c](const String &, String &n, String &a)
        {
            // Name and address are filled in for every answer, but only the message for answer 1
            // may contain them.
            n = "Alfa GmbH";
            a = "Berlin";
            return c.raspuns;
        };
        shown.clear();
        DBPart->ValidareUE();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.mesaj);
    }
    ValideazaCodFiscalInBazaEU = vechi;
}

TEST_F(Partners, AccountingCharacterizationOfANewRecordNeedsARecordInTheWorkingMonth)
{
    struct Caz
    {
        const char *iopart;
        const char *asteptat;
    } cazuri[] = {{"0", "101"}, {"555", ""}};
    // With 0 in the constant the new record gets 101, the characterization inserted in SetUp. 555
    // has no record in iopart1, so the field stays empty.
    for (const Caz &c : cazuri)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = 97202").arg(c.iopart));
        NouKConst();
        Nou("Eta SRL", "RO14399840");
        DBPart->NPart1->First();
        EXPECT_EQ(DBPart->NPart1->Fields(2)->AsString(), c.asteptat) << c.iopart;
        // Frees the master table, so the next case can append a new card under the changed
        // constant.
        T()->NetCancel();
    }
}

TEST_F(Partners, DeletedCrmRecordsAndLocationsTakeTheirRowsWithThem)
{
    Nou("Theta SRL", "RO14399840");
    TDBPart *m = DBPart;
    const int64_t crm = m->NPart1CRM->FieldByName("CODPART1CRM")->AsLargeInt();
    for (TQlvDBDetailTable *t : {m->NPartConcurenti, m->NPartActivit, m->NPartDomAct})
    {
        // The test does not set CODPART1CRM; the new row must take it from the current CRM record.
        t->Append();
        t->Post();
        EXPECT_EQ(t->FieldByName("CODPART1CRM")->AsLargeInt(), crm);
    }
    m->Nagenda1->Append();
    m->Nagenda1->Post();
    m->NPart1CRM->Delete();
    m->NAgenda->Delete();
    for (TQlvDBDetailTable *t : {m->NPartConcurenti, m->NPartActivit, m->NPartDomAct})
        EXPECT_TRUE(t->IsEmpty()) << t->Name().toStdString();
    // With the filter on, rows of the deleted location could merely be hidden. Without it, the
    // table is empty only if they are really gone.
    m->Nagenda1->SetFiltered(false);
    EXPECT_TRUE(m->Nagenda1->IsEmpty());
    T()->NetCancel();
}

TEST_F(Partners, MonthlyRecordInForceAndThePartnersKind)
{
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (97051, 'Ion', 1), (97052, 'Firma', 0)");
    // Two records, from June 2023 with 10 days and from February 2024 with 20. May 2023 comes
    // before both and finds nothing, while January 2030 finds the later one.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, scadentav) VALUES (97051, 97051, 2023, 6, 10), "
         "(97052, 97051, 2024, 2, 20)");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (97052, 97052, 'RO1', 1)");
    TQlvDBSQLTable q(nullptr);
    EXPECT_FALSE(GetRecordNPart1(97051, 2023, 5, &q));
    EXPECT_TRUE(q.Active() && q.IsEmpty()) << "open and empty before the first record";
    EXPECT_TRUE(GetRecordNPart1(97051, 2030, 1, &q));
    EXPECT_EQ(q.FieldByName("SCADENTAV")->AsInteger(), 20) << "after the last record: the last one";
    // Both start with the opposite of the expected answers, so the checks below fail if the
    // function leaves them unset.
    bool cf = false, loc = true;
    // The fiscal code passed in belongs to 97052, yet it still counts as the person's own. For the
    // firm, the same check depends on whose code it is.
    EXPECT_EQ(GetTipPartener(97051, 97052, 0, cf, loc), 1);
    EXPECT_TRUE(cf) << "a natural person's fiscal code always counts as its own";
    EXPECT_FALSE(loc);
    EXPECT_EQ(GetTipPartener(97052, 1, 0, cf, loc), 0);
    EXPECT_FALSE(cf) << "another partner's fiscal code";
    EXPECT_TRUE(GetTipPartener(97052, 97052, 0, cf, loc) == 0 && cf);
}

TEST_F(Partners, LocationEditedOnItsOwnNeedsItsBillingLocation)
{
    // the location as its module's load leaves it in the working table: under the module's own rows
    conn->SetInstantaModul(DBPart->Instanta());
    Exec("DELETE FROM pg_temp.tmp_nagenda");
    Exec("INSERT INTO pg_temp.tmp_nagenda (codagenda, codpart, tip, obs, codlocalit, sediusocial) "
         "VALUES (0, 1, 0, 'Nou', 9601, 1)");
    TQlvDBMasterTable *a = DBPart->AgendaTable;
    a->SetConnection(conn);
    a->Open();
    // Type 1 is refused without a billing location, type 3 passes, and 0 means that no type was
    // chosen.
    for (auto [sediu, mesaj] : {std::pair{1, "Introdu sediu facturare"}, std::pair{3, ""}, std::pair{0, "Introdu tip sediu"}})
    {
        a->Edit();
        a->FieldByName("SEDIUSOCIAL")->SetAsInteger(sediu);
        shown.clear();
        bool can = false;
        // A refusal may end in an abort; it is swallowed here because the result is judged by can
        // and by the message shown.
        try
        {
            DBPart->AgendaTableValidatePost(a, can);
        }
        catch (const EAbort &)
        {
        }
        EXPECT_EQ(can, String(mesaj).isEmpty()) << sediu;
        EXPECT_EQ(shown.empty() ? String() : shown.back(), mesaj) << sediu;
        a->Cancel();
    }
}

TEST_F(Partners, LocationAddedFromTheLookupBelongsToThePartnerShownThere)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97061, 'Iota')");
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, sediusocial, obs, codlocalit) VALUES (97061, 0, 97061, 1, 'Depozit', 9601)");
    Part_Curent_Locatii = 97061;
    DBPart->CustomizeSql(DBPart->ViewMicLocatiiPart);
    String sql = DBPart->ViewMicLocatiiPart->SQL()->Text();
    sql.replace("<WHERE_filter>", "");
    TQlvDBSQLTable v(nullptr);
    v.SetConnection(conn);
    v.SetSQLText(sql);
    v.Open();
    // Called by hand in place of the lookup window. It takes the partner from the rows of the view
    // and leaves it in CodPart, from where the new location gets its owner.
    DBPart->ViewMicLocatiiPart->BeforeShowSearch(DBPart->ViewMicLocatiiPart, &v);
    EXPECT_EQ(DBPart->CodPart, 97061);
    Part_Curent_Locatii = 0;

    BrowseList locatii(conn, "SELECT codagenda FROM nagenda ORDER BY codagenda", "PKG_AGENDA");
    TQlvDBMasterTable *a = DBPart->AgendaTable;
    a->SetConnection(conn);
    a->SetCurrentView(&locatii);
    a->Open();
    a->NetAppend();
    // The partner already has a location of type 1 but no registered office, and the new one is
    // offered as type 7.
    EXPECT_EQ(a->FieldByName("SEDIUSOCIAL")->AsInteger(), 7);
    a->FieldByName("OBS")->SetAsString("Sediu");
    a->FieldByName("CODLOCALIT")->SetAsInteger(9601);
    a->NetPost();
    // The list is a local object, so the table must let go of it before the test ends.
    a->SetCurrentView(nullptr);
    // CODPART was never typed in this test, so finding the row under 97061 proves that it came
    // from the lookup.
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codpart = 97061 AND obs = 'Sediu' AND tip = 0"), "1");
}

// A partner's card and a management unit's card open together on one connection both keep their addresses in the
// address working table. Whichever is opened second, saving one and cancelling the other gives each exactly its
// own result: the saved card its typed address alone, the cancelled one the address it had.
TEST_F(Partners, PartnerAndUnitCardsOpenTogetherEachGetExactlyTheirOwnAddresses)
{
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, conn);
    BrowseList units(conn, "SELECT codgest FROM ngest ORDER BY codgest", "PKG_NOMGEST");
    TQlvDBMasterTable *g = DBGest->GestTable;
    g->SetConnection(conn);
    g->SetCurrentView(&units);
    // Matches the subunit 2 that is given to the new management unit below.
    conn->VS.g_Subunitate = 2;
    // Edits the address if there is one and adds it otherwise, so each card keeps exactly one
    // address and a second one in the results can only have come from the other card.
    auto tasteaza = [](TDataSet *agenda, const String &adresa)
    {
        if (agenda->IsEmpty())
            agenda->Append();
        else
            agenda->Edit();
        agenda->FieldByName("ADRESA")->SetAsString(adresa);
        agenda->Post();
    };
    auto deschide = [](TQlvDBMasterTable *t, BrowseList &l, int64_t cod)
    {
        l.Reload();
        ASSERT_TRUE(l.Go(cod));
        t->NetRefresh();
        t->NetEdit();
    };
    // every address row of the unit or the partner, as saved
    auto adrese = [&](const char *legatura, int64_t cod)
    {
        // The count in front reveals extra rows. string_agg skips nulls, so a row without an
        // address is turned into a question mark to stay visible.
        return Val(QString("SELECT count(*) || ':' || COALESCE(string_agg(COALESCE(adresa, '?'), ','), '') FROM "
                           "nagenda WHERE %1 = %2")
                       .arg(legatura)
                       .arg(cod));
    };

    // a saved partner and a saved unit, each with one address
    Nou("Theta SRL", "RO14399840");
    tasteaza(DBPart->NAgenda, "Str. Clientului 1");
    ASSERT_EQ(Salveaza(), "");
    const int64_t p = Ultimul();
    g->Open();
    g->NetAppend();
    g->FieldByName("DEN_GEST")->SetAsString("Depozit Nord");
    g->FieldByName("CODSUBUNIT")->SetAsLargeInt(2);
    tasteaza(DBGest->NAgenda, "Str. Depozitului 1");
    g->NetPost();
    // Looked up by name, because the key is assigned during the save.
    const int64_t u = Val("SELECT codgest FROM ngest WHERE den_gest = 'Depozit Nord'").toLongLong();
    ASSERT_EQ(adrese("codpart", p), "1:Str. Clientului 1");
    ASSERT_EQ(adrese("codgest", u), "1:Str. Depozitului 1");

    // the partner's card opened first and saved, the unit's opened over it and cancelled
    deschide(T(), *list, p);
    tasteaza(DBPart->NAgenda, "Str. Clientului 2");
    // From here both cards have typed but unsaved rows in the shared address table, so the
    // partner's save must pick out its own.
    deschide(g, units, u);
    tasteaza(DBGest->NAgenda, "Str. Depozitului 2");
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(adrese("codpart", p), "1:Str. Clientului 2");
    EXPECT_EQ(DBGest->NAgenda->FieldByName("ADRESA")->AsString(), "Str. Depozitului 2")
        << "the partner's save left the unit's typed address in its card";
    g->NetCancel();
    EXPECT_EQ(adrese("codgest", u), "1:Str. Depozitului 1");
    EXPECT_EQ(adrese("codpart", p), "1:Str. Clientului 2");

    // the unit's card opened first and saved, the partner's opened over it and cancelled
    deschide(g, units, u);
    tasteaza(DBGest->NAgenda, "Str. Depozitului 3");
    deschide(T(), *list, p);
    tasteaza(DBPart->NAgenda, "Str. Clientului 3");
    g->NetPost();
    EXPECT_EQ(adrese("codgest", u), "1:Str. Depozitului 3");
    EXPECT_EQ(DBPart->NAgenda->FieldByName("ADRESA")->AsString(), "Str. Clientului 3")
        << "the unit's save left the partner's typed address in its card";
    T()->NetCancel();
    EXPECT_EQ(adrese("codpart", p), "1:Str. Clientului 2");
    EXPECT_EQ(adrese("codgest", u), "1:Str. Depozitului 3");

    // The units list is local to this test and TearDown releases just the partner module, so the
    // unit module is detached and released here.
    g->SetCurrentView(nullptr);
    while (DBGest)
        TQlvDBModule::ReleaseModule(DBGest);
}
