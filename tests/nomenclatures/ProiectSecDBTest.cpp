// The shared lookup views opened the way a form opens them, against the sandbox: the module allocated on the
// main connection, its variables set, the view's dataset (re)opened.
#include "nomenclatures/NProiectSecDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvSQLBulk.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Graphics.h"
#include "session/ConstGlobals.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
// Runs the lookup module's SQL and handlers against a sandbox database and compares the rows,
// texts and colours with expected values. SetUp opens the main connection, gives it user 1,
// subunit 2 and January 2024 as working month, then allocates the module on it. From there a test
// takes one of two paths: List and Run resolve a view's text and query it directly, while Opened
// goes through a data connection and yields a live dataset. Module variables, the user code and
// the database dialect flag are shared state, so a test sets them before it calls a handler or
// reopens a view.
const TQlvDBModuleClass ProiectSecClass = &TProiectSecDB::Make;

class ProiectSecDBTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        a = NewConnection();
        a->SetName("Principala");
        a->Open();
        // The user, the month and the subunit are held twice, in the program and in the database
        // session. Both copies must agree, because view texts are built from the first and server
        // functions read the second.
        a->VS.g_UserID = 1;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        // The global connection, the subunit and the working month must be in place before the
        // module is allocated on this connection at the end of SetUp.
        Qlv32_MainSQLConnection = a;
        SetSubunit(2);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        TQlvDBModule::AllocModule(ProiectSecDB, ProiectSecClass, a);
    }
    void TearDown() override
    {
        // The data connections point at datasets of the module's views, so they go before the
        // module does.
        connections.clear();
        // Opened allocates the module again on each call, so one release may not be enough; the
        // loop goes on until the pointer is cleared.
        while (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    void SetSubunit(int64_t s)
    {
        // The variable is set for any value, but the server is told only of a positive subunit;
        // with 0 or less the session keeps its previous one.
        a->VS.g_Subunitate = s;
        if (s > 0)
            a->ExecSQL("SELECT pkg_globals_setsubunitate(" + IntToStr(s) + ")");
    }
    void Exec(const String &sql) { a->ExecSQL(sql); }
    void Superuser(const String &sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql.toStdString());
    }

    // Runs a text the way the framework resolves it: with the filter (empty: none) or, for a by-key text, the key.
    TQlvSQLRows Run(const String &text, const String &filter = String())
    {
        // The second argument says whether a filter is applied, and it follows from the text being
        // non-empty. A by-key text gets its key through the same argument, so "9002" there is a
        // key and not a condition.
        return TQlvSQLBulk(a).Query(GetSqlWithOwner(Trim(text), !filter.isEmpty(), filter));
    }
    TQlvSQLRows List(TQlvDBDataViewInfo *v, const String &filter = String())
    {
        // The handler rebuilds the view's SQL from the module's current variables, so it has to
        // run before the text is read. It is called without a check, so List takes only views that
        // have a handler.
        v->OnCustomizeSqlText(v);
        return Run(v->SQL()->Text(), filter);
    }
    // One column of the rows as a set of texts.
    static std::set<String> Col(const TQlvSQLRows &r, const String &name)
    {
        // A set drops order and duplicates, so tests that care about the number of rows or their
        // order check those separately.
        std::set<String> out;
        const int c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            out.insert(r.AsString(i, c));
        return out;
    }
    // The view's dataset as a lookup's data connection receives it, reopened and filtered by the grid.
    TDataSet *Opened(TQlvDBDataViewInfo *v, const String &filter)
    {
        TQlvDBModule::AllocModule(ProiectSecDB, ProiectSecClass, a);
        auto dc = std::make_unique<TQlvDBDataConnection>(nullptr);
        dc->SetDataSet(v->GetView(0));
        TDataSet *d = dc->GetDataSet();
        // The fixture keeps the data connection until TearDown, so the returned dataset stays
        // usable after this method ends. The caller doesn't own the dataset.
        connections.push_back(std::move(dc));
        // The view may already be open from an earlier call with another user or other variables;
        // closing it first makes Open run the query again.
        d->Close();
        d->Open();
        GetDataViewProps(d)->SetSQLFilterText(filter);
        return d;
    }
    static std::set<String> Col(TDataSet *d, const String &name)
    {
        std::set<String> out;
        // The walk moves the dataset's cursor and leaves it at the end, so callers use Locate
        // before reading fields.
        for (d->First(); !d->Eof(); d->Next())
            out.insert(d->FieldByName(name)->AsString());
        return out;
    }

    TQlvSQLConnection *a = nullptr;
    std::vector<std::unique_ptr<TQlvDBDataConnection>> connections;
};

TEST_F(ProiectSecDBTest, PartnersLeaveOutStrategicOnesWithoutTheRightAndTakeTheTermsInForce)
{
    // Only 9002 is strategic. All three carry their own terms of 10 days and discount 1, so any
    // other value read later must come from npart1.
    Exec("INSERT INTO npart (codpart, den_part, scadentac, discount, strategic) VALUES "
         "(9001, 'Obisnuit', 10, 1, 0), (9002, 'Strategic', 10, 1, 1), (9003, 'Lunar', 10, 1, 0)");
    // records of 9003: one in force since December, one starting after the working month
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, scadentac, discount) VALUES "
         "(91, 9003, 2023, 12, 30, 5), (92, 9003, 2024, 3, 60, 9), (93, 9001, 2024, 2, 45, 7)");
    // The right is granted to group 1 only. The tables are in the qlvadmin schema, hence the
    // superuser helper instead of the main connection.
    Superuser("INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) "
              "VALUES (900, 'PARTSTRATEGICI', 'Parteneri strategici', 900, 0, 0); "
              "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
              "VALUES (1, 900, 'PARTSTRATEGICI', 63)");

    QLVDB_UserCode = 100;
    GetDrepturiUser(100); // no such right
    TDataSet *d = Opened(ProiectSecDB->ViewMicPart, "CODPART BETWEEN 9001 AND 9003");
    EXPECT_EQ(Col(d, "CODPART"), (std::set<String>{"9001", "9003"}));
    ASSERT_TRUE(d->Locate("CODPART", Variant(int64_t(9003)), {}));
    EXPECT_EQ(d->FieldByName("SCADENTAC")->AsInteger(), 30);
    EXPECT_EQ(d->FieldByName("DISCOUNT")->AsInteger(), 5);
    ASSERT_TRUE(d->Locate("CODPART", Variant(int64_t(9001)), {}));
    EXPECT_EQ(d->FieldByName("SCADENTAC")->AsInteger(), 10) << "a record starting later leaves the partner's own";

    // Changing the user takes both steps, the code and the reload of the rights, and the view must
    // then be reopened for 9002 to appear.
    QLVDB_UserCode = 1;
    GetDrepturiUser(1);
    d = Opened(ProiectSecDB->ViewMicPart, "CODPART BETWEEN 9001 AND 9003");
    EXPECT_EQ(Col(d, "CODPART"), (std::set<String>{"9001", "9002", "9003"}));
    // the by-key text re-reads one partner
    EXPECT_EQ(Run(ProiectSecDB->ViewMicPart->SQLFilteredByPK()->Text(), "9002").RowCount(), 1);
}

TEST_F(ProiectSecDBTest, BlockedPartnersAreDrawnBlackOnSilver)
{
    Exec("INSERT INTO npart (codpart, den_part, blocat) VALUES (9011, 'Blocat', 1), (9012, 'Liber', 0)");
    TDataSet *d = Opened(ProiectSecDB->ViewMicPart, "CODPART IN (9011, 9012)");
    ASSERT_TRUE(ProiectSecDB->ViewMicPart->OnDrawACell);
    for (int64_t cod : {9011, 9012})
    {
        ASSERT_TRUE(d->Locate("CODPART", Variant(cod), {}));
        // Each row gets a fresh canvas with white and red set beforehand, so colours left over
        // from the blocked row can't pass for those of the free one, and an untouched canvas can
        // be recognised.
        TCanvas c;
        c.Brush()->SetColor(clWhite);
        c.Font()->SetColor(clRed);
        bool painted = false;
        ProiectSecDB->ViewMicPart->OnDrawACell(d, &c, TRect(), 0, nullptr, 0, painted);
        EXPECT_EQ(c.Brush()->Color(), cod == 9011 ? clBlack : clWhite) << cod;
        EXPECT_EQ(c.Font()->Color(), cod == 9011 ? TColor(12632256) : clRed) << cod;
        EXPECT_FALSE(painted) << "the grid still draws the text";
    }
}

TEST_F(ProiectSecDBTest, PersonZeroStaysUnderAGridFilter)
{
    // Both persons are inactive. Code 0 must still come through, although neither its name nor its
    // activity matches, while 70 must stay out even when the filter names it.
    Exec("INSERT INTO npers (codpers, nume, prenume, activ) VALUES (0, '...', '...', 0), (70, 'INACTIV', 'X', 0)");
    TDataSet *d = Opened(ProiectSecDB->ViewMicPers, "P.NUME = 'POPESCU'");
    EXPECT_EQ(Col(d, "CODPERS"), (std::set<String>{"0", "1"}));
    d = Opened(ProiectSecDB->ViewMicPers, "P.NUME = 'INACTIV'");
    EXPECT_EQ(Col(d, "CODPERS"), (std::set<String>{"0"})) << "an inactive person is not listed";
}

TEST_F(ProiectSecDBTest, NumberBooksOfTheTemplateBySubunit)
{
    // 804 is the dedicated book, 805 is the one linked to template 7, and 806 has no subunit. Each
    // differs from the plain books in one respect, so a wrong result points to the condition that
    // failed.
    Exec("INSERT INTO doccarnete (codcarnet, simbol, serie, startnr, endnr, subunitatea, dedicat) VALUES "
         "(801, 'B1', 'A', 1, 100, 1, 0), (802, 'B2', 'B', 1, 100, 2, 0), (803, 'B3', 'C', 1, 100, 3, 0), "
         "(804, 'B4', 'D', 1, 100, 2, 1), (805, 'N1', 'E', 1, 100, 2, 0), (806, 'B6', 'F', 1, 100, NULL, 0)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES "
         "(1, 801, 24), (2, 802, 24), (3, 803, 24), (4, 804, 24), (5, 805, 7), (6, 806, 24)");
    struct Case
    {
        int64_t sub;
        // Subunit 1 sees the books of all subunits, including 806 with none. The others see only
        // their own: 2 gets 802 but not the dedicated 804, and 5 gets nothing, not even 806.
        std::set<String> books;
    } cases[] = {{1, {"801", "802", "803", "806"}}, {2, {"802"}}, {3, {"803"}}, {5, {}}};
    for (const Case &c : cases)
    {
        ProiectSecDB->SetSubunitatea(c.sub);
        // The condition "1=1" excludes no row, but being non-empty it makes Run take the filtered
        // form of the text.
        EXPECT_EQ(Col(List(ProiectSecDB->ViewMicCarneteBC, "1=1"), "CODCARNET"), c.books) << c.sub;
    }
    // The loop ended on subunit 5, and 805 belongs to 2.
    ProiectSecDB->SetSubunitatea(2);
    EXPECT_EQ(Col(List(ProiectSecDB->ViewMicCarneteNP, "1=1"), "CODCARNET"), (std::set<String>{"805"}));
    EXPECT_EQ(Run(ProiectSecDB->ViewMicCarneteNP->SQLFilteredByPK()->Text(), "805").RowCount(), 1);
}

TEST_F(ProiectSecDBTest, OutputsForAnOrderNeedAPartnerOrASubunitFilter)
{
    // 7001 and 7003 share partner 1 and differ by month, January against February; 7002 has
    // another partner and is the only one with codsubunit 3.
    Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, tipdoc, prefixdoc, an, luna, subunitatea, codsubunit) "
         "VALUES (7001, '1', DATE '2024-01-05', 1, 19, 'F', 2024, 1, 2, NULL), "
         "(7002, '2', DATE '2024-01-06', 2, 19, 'F', 2024, 1, 2, 3), "
         "(7003, '3', DATE '2024-02-06', 1, 19, 'F', 2024, 2, 2, NULL)");
    TProiectSecDB *m = ProiectSecDB;
    m->SetSubunitateSursa(2);
    m->SetTipCorectieNC("1,2");
    // With neither a partner nor a subunit chosen the list is empty instead of holding every
    // output.
    EXPECT_EQ(List(m->ViewIES_PtOnorareCom).RowCount(), 0);
    // Running the handler puts the correction types back to "-1", so a value set by the caller
    // lasts for one build of the text.
    EXPECT_EQ(m->TipCorectieNC(), "-1");
    m->SetFiltruPart(1);
    EXPECT_EQ(Col(List(m->ViewIES_PtOnorareCom), "CODIES"), (std::set<String>{"7001"}));
    // The partner is cleared first, so that the subunit alone selects 7002, whose partner is 2.
    m->SetFiltruPart(0);
    m->SetFiltruSub(3);
    EXPECT_EQ(Col(List(m->ViewIES_PtOnorareCom), "CODIES"), (std::set<String>{"7002"}));
}

TEST_F(ProiectSecDBTest, EveryHandlerTextRunsInItsForms)
{
    TProiectSecDB *m = ProiectSecDB;
    m->SetDataRef(EncodeDate(2024, 1, 1));
    m->SetDoarDePeComanda(5);
    m->SetFiltruPart(1);
    m->SetTipDoc(1);
    int checked = 0;
    for (int i = 0; i < m->ComponentCount(); ++i)
    {
        auto *v = dynamic_cast<TQlvDBDataViewInfo *>(m->Components(i));
        // Skips components that are not views, and views with neither a handler nor a text, which
        // have nothing to run.
        if (!v || (!v->OnCustomizeSqlText && v->SQL()->Text().trimmed().isEmpty()))
            continue;
        SCOPED_TRACE(v->Name().toStdString());
        if (v->OnCustomizeSqlText)
            v->OnCustomizeSqlText(v);
        const String text = v->SQL()->Text();
        EXPECT_NO_THROW(Run(text));
        // Only a text with a filter placeholder has a second form; the others would run the same
        // way twice.
        if (Pos("_FILTER>", UpperCase(text)) > 0)
        {
            EXPECT_NO_THROW(Run(text, "1=1"));
        }
        const String byKey = v->SQLFilteredByPK()->Text();
        if (!byKey.trimmed().isEmpty())
        {
            // A by-key text may not hold a filter placeholder, since the key travels in the
            // filter's argument.
            EXPECT_EQ(Pos("_FILTER>", UpperCase(byKey)), 0);
            EXPECT_NO_THROW(Run(byKey, "0"));
        }
        ++checked;
    }
    // Without this the test would also pass if the loop found no view at all.
    EXPECT_GT(checked, 0);
}

TEST_F(ProiectSecDBTest, OracleTextsDifferOnlyByTheDialect)
{
    TProiectSecDB *m = ProiectSecDB;
    m->ViewMicIesCustomizeSqlText(m->ViewMicIes);
    const String pg = m->ViewMicIes->SQL()->Text();
    // The dialect flag is global and is read while a text is built. The checks made before it is
    // restored use EXPECT, which carries on after a failure; an ASSERT there would return early
    // and leave the Oracle dialect on.
    Quelvar_POSTGRES = false;
    m->ViewMicIesCustomizeSqlText(m->ViewMicIes);
    const String ora = m->ViewMicIes->SQL()->Text();
    m->ViewMicCCadruCustomizeSqlText(m->ViewMicCCadru);
    const String oraCadru = m->ViewMicCCadru->SQL()->Text();
    // Under Oracle these functions give a plain view name, so the result holds no blank, unlike a
    // query written in its place.
    for (const String &name : {V_IOART_MIFIX(), V_STOC_PT_REZERVARI(), V_OBIECTEECHIVALENTE(), V_STOC_SERII()})
        EXPECT_FALSE(name.contains(' ')) << name.toStdString();
    EXPECT_EQ(V_STOC_SERII(), "V_STOC_SERII");
    Quelvar_POSTGRES = true;
    EXPECT_EQ(Trim(ora).toStdString(), (Trim(pg) + " FROM  DUAL").toStdString());
    EXPECT_FALSE(oraCadru.contains("::varchar"));
    EXPECT_TRUE(oraCadru.contains("FROM  DUAL"));
}

TEST_F(ProiectSecDBTest, HandlerTextsAreIndependentAndVariablesBelongToTheConnection)
{
    TProiectSecDB *m = ProiectSecDB;
    m->SetCodPart(5);
    m->ViewMicFacturareCustomizeSqlText(m->ViewMicFacturare);
    EXPECT_TRUE(m->ViewMicFacturare->SQL()->Text().contains("A.CODPART = 5"));
    // The same handler is run again with other values. The old condition on partner 5 must be
    // gone, which shows that the text is built anew and not added to.
    m->SetCodPart(0);
    m->SetToateSediilePart(true);
    m->ViewMicFacturareCustomizeSqlText(m->ViewMicFacturare);
    const String second = m->ViewMicFacturare->SQL()->Text();
    EXPECT_FALSE(second.contains("A.CODPART = 5"));
    EXPECT_FALSE(second.contains("SEDIUSOCIAL"));

    TQlvSQLConnection *b = NewConnection();
    b->SetName("Alaturata");
    m->SetDataStart("01.01.2024");
    // Any non-null address will do, as the pointer is only compared with null after the switch and
    // is not followed here.
    m->SetPropsVar(TProiectSecDB::NArtObjPropsIndex, reinterpret_cast<TQlvDBDataViewProps *>(m));
    // Switching the connection switches the whole set of variables: the new one starts from
    // defaults, 0, false, empty and null. The 8 set on it next must not show up after going back
    // to the first, where ToateSediilePart is still true.
    m->SetSQLConnection(b);
    EXPECT_EQ(m->CodPart(), 0);
    EXPECT_FALSE(m->ToateSediilePart());
    EXPECT_EQ(m->DataStart(), "");
    EXPECT_EQ(m->NArtObjProps(), nullptr);
    m->SetCodPart(8);
    m->SetSQLConnection(a);
    EXPECT_EQ(m->CodPart(), 0);
    EXPECT_TRUE(m->ToateSediilePart());
}

TEST_F(ProiectSecDBTest, TheRecordBehindALookupField)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (4001, 53)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (4101, 4001)");
    Exec("INSERT INTO contract (codcontract, tipdoc) VALUES (4201, 27)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract) VALUES (4301, 4201)");
    // A detail code leads to its parent document, so 4101 gives 4001 with type 53. The field name
    // is matched whatever its case. A detail code without a row still returns true, with document
    // and type 0, while a field that leads to no record returns false.
    struct Case
    {
        const char *field;
        int64_t cod;
        bool opens;
        int64_t doc, tip;
    } cases[] = {
        {"CODPARTENER", 12, true, 12, 500},     {"CodComanda1", 4101, true, 4001, 53},
        {"CODCOMANDA", 4001, true, 4001, 53},   {"CODCONTRACT1", 4301, true, 4201, 27},
        {"CODCONTRACTF", 4201, true, 4201, 27}, {"CODCOMANDA1", 999999, true, 0, 0},
        {"CODPERS", 3, true, 3, 502},           {"CODCENTRU", 3, true, 3, 517},
        {"CODOBIECT", 1, true, 1, 501},         {"DEN_PART", 1, false, 0, 0},
    };
    for (const Case &c : cases)
    {
        // Starting from -1 tells a 0 written by the call from a variable it left alone.
        int64_t doc = -1, tip = -1;
        EXPECT_EQ(ProiectSecDB->RecordOfField(c.cod, c.field, doc, tip), c.opens) << c.field;
        if (c.opens)
        {
            EXPECT_EQ(doc, c.doc) << c.field;
            EXPECT_EQ(tip, c.tip) << c.field;
        }
    }
}

TEST_F(ProiectSecDBTest, ArchivedDocumentsByType)
{
    Exec("INSERT INTO dosare (coddosar, denumire, dulap, raft) VALUES (1, 'Dosar 1', 'D1', 'R1')");
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datadoc, partener, subunitatea) VALUES "
         "(5001, 10, 7, DATE '2024-01-02', 1, 2), (5002, 27, 8, DATE '2024-01-03', 1, 2)");
    // A fixed asset has only a month and a year of entry, so its document date comes out as the
    // first of the month: 3 and 2023 give 01.03.2023.
    Exec("INSERT INTO mifix (codmifix, tip, nrinventar, lunaintrare, anintrare) VALUES (5003, 'MF', 'INV1', 3, 2023)");
    Exec("INSERT INTO documente (coddoc, tipdoc, coddosar) VALUES (5001, 10, 1), (5002, 27, 1), (5003, 36, 1)");
    TProiectSecDB *m = ProiectSecDB;
    // Types 0 and 777 have no archive family, yet they still give one row, with a blank prefix,
    // folder 0 and the zero date, 30.12.1899.
    struct Case
    {
        int64_t tip;
        const char *prefix;
        const char *data;
    } cases[] = {{10, "CF", "02.01.2024"},
                 {27, "CC", "03.01.2024"},
                 {36, "MF", "01.03.2023"},
                 {0, " ", "30.12.1899"},
                 {777, " ", "30.12.1899"}};
    for (const Case &c : cases)
    {
        m->SetTipDoc(c.tip);
        const TQlvSQLRows r = List(m->ViewMicDoc);
        // An ASSERT, because the lines after it read row 0.
        ASSERT_EQ(r.RowCount(), 1) << c.tip;
        EXPECT_EQ(r.AsString(0, r.ColIndex("PREFIXDOC")), c.prefix) << c.tip;
        EXPECT_EQ(r.AsString(0, r.ColIndex("DATADOC")), c.data) << c.tip;
        EXPECT_EQ(r.AsString(0, r.ColIndex("CODDOSAR")), c.tip == 0 || c.tip == 777 ? "0" : "1") << c.tip;
    }
}

TEST_F(ProiectSecDBTest, EveryArchiveFamilyRunsInItsForms)
{
    TProiectSecDB *m = ProiectSecDB;
    // Outputs (14-16, 19-21, 23, 24, 26) compare NrDoc with 0 while the firm schema keeps it as text.
    for (int64_t tip : {1, 2, 7, 9, 8, 18, 53, 10, 27, 12, 13, 28, 29, 31, 35, 36, 82, 89, 503, 998})
    {
        m->SetTipDoc(tip);
        EXPECT_NO_THROW(List(m->ViewMicDoc)) << tip;
        EXPECT_NO_THROW(List(m->ViewMicDoc, "CODDOC > 0")) << tip;
        EXPECT_NO_THROW(Run(m->ViewMicDoc->SQLFilteredByPK()->Text(), "1")) << tip;
    }
}

TEST_F(ProiectSecDBTest, StockFreeForReservationBySerialLessReservationsAndLocks)
{
    // The free stock is built up from these rows. 9001 has serial 1 with 2 and serial 2 with 3;
    // one piece of serial 2 is reserved, leaving 2, and both pieces of serial 1 are locked,
    // leaving 0. The 3 pieces of 9004 are all reserved.
    Exec("INSERT INTO nart (codarticol, den_articol, codum, tipserie) VALUES (900, 'Anvelopa', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (900, 900, 'Anvelopa')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, codarticol, alstart, alstop, mg) VALUES (90, 9, 900, 24289, 99999, "
         "0)");
    Exec("INSERT INTO nir (codnir, nrdoc, datadoc, datanir, gest, operat) VALUES (90, '9', DATE '2024-01-02', "
         "DATE '2024-01-02', 1, 1), (91, '10', DATE '2024-01-02', DATE '2024-01-02', 2, 1)");
    // 9001: two serials; 9002: no serials, used up, delivered by the document being edited; 9003: another subunit
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, tipserie) VALUES "
         "(9001, 90, 1, 900, 9, 5, 1), (9002, 90, 1, 900, 9, 0, 1), (9004, 90, 1, 900, 9, 3, 0), "
         "(9003, 91, 2, 900, 9, 4, 0)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, rest) VALUES (1, 9001, 2), (2, 9001, 3), (3, 9002, 1)");
    Exec(
        "INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, rest) VALUES (1, 9001, 2, 1), (2, 9004, NULL, 3)");
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9001, 1, 2, 2)");
    // The alias after the name lets the function return either a view name or a bracketed query.
    // The order by serial fixes which row is 0 and which is 1.
    const String q = "select * from " + V_STOC_PT_REZERVARI() + " X WHERE CodObiect = 900 ORDER BY CODNIRSER";
    TQlvSQLRows r = Run(q);
    ASSERT_EQ(r.RowCount(), 2) << "one row per serial; 9002 used up, 9004 all reserved, 9003 elsewhere";
    EXPECT_EQ(r.AsString(0, r.ColIndex("CODNIRSER")), "1");
    EXPECT_DOUBLE_EQ(r.AsFloat(0, r.ColIndex("STOC")), 0) << "locked: listed with nothing left";
    EXPECT_DOUBLE_EQ(r.AsFloat(1, r.ColIndex("STOC")), 2);
    // Being in the initial rows of the edited delivery brings 9002 back into the list although its
    // remaining stock is 0.
    Exec("INSERT INTO tmp_livr1_initial (codlivr1, codnirstoc) VALUES (1, 9002)");
    EXPECT_EQ(Col(Run(q), "CODNIRSTOC"), (std::set<String>{"9001", "9002"}));
    // The module isn't touched: the view follows the subunit of the session, so the same text now
    // gives the stock of the other store.
    SetSubunit(3);
    EXPECT_EQ(Col(Run(q), "CODNIRSTOC"), (std::set<String>{"9003"}));
}

TEST_F(ProiectSecDBTest, EquivalentsLeaveOutTheEquivalatedObject)
{
    // The parity returned is relative to the chosen object, whose own is 2: object 2 gives 1 / 2 =
    // 0.5 and object 3 gives 4 / 2 = 2.
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (50, 1, 2), (50, 2, 1), (50, 3, 4)");
    Exec("SELECT pkg_selectarticole_set_obiect_echivalat(1)");
    const TQlvSQLRows r = Run("select * from " + V_OBIECTEECHIVALENTE() + " Vo ORDER BY CODOBIECT");
    EXPECT_EQ(Col(r, "CODOBIECT"), (std::set<String>{"2", "3"}));
    ASSERT_EQ(r.RowCount(), 2);
    EXPECT_DOUBLE_EQ(r.AsFloat(0, r.ColIndex("PARITATE")), 0.5);
    EXPECT_DOUBLE_EQ(r.AsFloat(1, r.ColIndex("PARITATE")), 2);
}

// A search window as the grids library plugs it in, recording its filterings.
class TFakeSearchForm : public TComponent, public IQlvDBSearchForm
{
public:
    using TComponent::TComponent;
    void SetView(TQlvDBDataViewProps *) override {}
    int ShowForm(TComponent *, int, int) override { return 0; }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return 0; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    void DoFiltru(const String &F, const String &Col, const String &Cond) override
    {
        // The three arguments are joined into one string, so a single comparison checks the
        // condition, the caption and the value together.
        filtered.push_back(F + "|" + Col + "|" + Cond);
    }
    void SetShowEkiv(bool v) override { ekiv = v; }
    std::vector<String> filtered;
    bool ekiv = false;
};

TEST_F(ProiectSecDBTest, EquivalentsFilterTheSearchWindowByTheGroupAndKeepTheRow)
{
    TProiectSecDB *m = ProiectSecDB;
    TQlvDBDataViewInfo *v = m->ViewMicIOArt;
    // Three literal rows replace the view's query, which makes the test independent of the
    // sandbox's articles. 7 and 9 share group 50, and 8 has group 0.
    v->SQL()->SetText("select 7 codobiect, 50 codgrupa, 'Anvelopa' denumire union all select 8, 0, 'Fara grupa' "
                      "union all select 9, 50, 'Alta' order by 1");
    TDataSet *d = v->GetView(0);
    d->Close();
    d->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(d);
    auto sf = std::make_unique<TFakeSearchForm>(nullptr);
    p->SetSearchForm(sf.get());

    ASSERT_TRUE(d->Locate("codobiect", Variant(int64_t(8)), {}));
    m->ShowEkiv(d); // no group: the object and the view are kept, nothing filtered
    EXPECT_EQ(m->CodObiectEkiv(), 8);
    EXPECT_EQ(m->NArtObjProps(), p);
    EXPECT_TRUE(sf->filtered.empty());

    ASSERT_TRUE(d->Locate("codobiect", Variant(int64_t(7)), {}));
    m->ShowEkiv(d);
    ASSERT_EQ(sf->filtered.size(), 1u);
    EXPECT_EQ(sf->filtered[0], "CodGrupa = 50|Articole echivalente cu |Anvelopa");
    EXPECT_TRUE(sf->ekiv);
    // Filtering must leave the cursor on the row the user started from.
    EXPECT_EQ(d->FieldByName("codobiect")->AsInteger(), 7);
    // The view's properties outlive this test's window, so the pointer is taken out before the
    // window is destroyed.
    p->SetSearchForm(nullptr);
}

TEST_F(ProiectSecDBTest, PastedConstantsAndDatesTakeOnlyTheirSafeForm)
{
    using proiectsecdb::DataZZLLAAAA;
    using proiectsecdb::ListaCoduri;
    // A list is accepted whole or not at all: one empty, fractional or non-numeric element gives
    // the fallback, with no part of the input kept. Blanks around the numbers are dropped, a minus
    // sign is allowed, and digits of other scripts are refused.
    const std::pair<const char *, const char *> lists[] = {
        {"12, 13 ,14", "12,13,14"},   {" 7 ", "7"}, {"", "0"},    {"1,,2", "0"}, {"1) OR (1=1", "0"},
        {"5; DROP TABLE npart", "0"}, {"1.5", "0"}, {"-3", "-3"}, {"١٢", "0"},
    };
    for (const auto &c : lists)
        EXPECT_EQ(ListaCoduri(c.first, "0"), c.second) << c.first;
    // The date must exist and be written with two digits for day and month. 29.02.2024 passes
    // because 2024 is a leap year, 30.02.2024 doesn't, and a refused date gives an empty string.
    const std::pair<const char *, const char *> dates[] = {
        {"01.02.2024", "01.02.2024"},
        {" 29.02.2024 ", "29.02.2024"},
        {"30.02.2024", ""},
        {"1.2.2024", ""},
        {"01.01.2024') OR ('1'='1", ""},
        {"", ""},
    };
    for (const auto &c : dates)
        EXPECT_EQ(DataZZLLAAAA(c.first), c.second) << c.first;

    // a start date that is not a date leaves the working-month condition and nothing of the text typed
    TProiectSecDB *m = ProiectSecDB;
    m->SetDataStart("01.01.2024') OR ('1'='1");
    m->SetDataStop("31.01.2024");
    m->ViewMicCIActiveCustomizeSqlText(m->ViewMicCIActive);
    const String t = m->ViewMicCIActive->SQL()->Text();
    EXPECT_FALSE(t.contains("'1'='1"));
    // 24289 is 2024 * 12 + 1, the working month set in SetUp.
    EXPECT_TRUE(t.contains("C.AN * 12 + C.LUNA <= 24289"));
    // The stop date is still set from before, so a valid start is enough to bring back the BETWEEN
    // condition once the handler runs again.
    m->SetDataStart("01.01.2024");
    m->ViewMicCIActiveCustomizeSqlText(m->ViewMicCIActive);
    EXPECT_TRUE(m->ViewMicCIActive->SQL()->Text().contains("BETWEEN to_date('01.01.2024', 'DD.MM.YYYY')"));
    EXPECT_NO_THROW(Run(m->ViewMicCIActive->SQL()->Text(), "1=1"));
}
} // namespace
