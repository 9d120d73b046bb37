// The lookup views of orders, contracts, credit notes, linked documents, articles, production, management units
// and fixed assets, opened on the sandbox as a form opens them: firm constants and the session in place, the
// module variables set, the text run with the grid's filter or a key.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NProiectSecDB.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/RichEdit.h"

#include <functional>

#include <set>

namespace
{
using doctests::DocTests;
// One factory constant serves both the fixture and the test that rebuilds the module later, so
// both allocate the same class into ProiectSecDB.
const TQlvDBModuleClass ProiectSecClass = &TProiectSecDB::Make;

// Works the lookup views the way a form does. A test sets the module variables through m, then
// List or ByKey has the view rebuild its SQL from them and runs it on the sandbox. The setters
// must therefore come before the call that reads: a value set afterwards shows up only at the next
// List or ByKey.
class LookupViews2 : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // The subunit is set before the module is allocated, so the module starts with a current
        // subunit. Most rows the tests insert carry subunit 2 and are visible because of this
        // line.
        SetSubunit(2);
        TQlvDBModule::AllocModule(ProiectSecDB, ProiectSecClass, a);
        m = ProiectSecDB;
    }
    void TearDown() override
    {
        // Releases until the pointer is null, since a test may have allocated the module again. A
        // module left over would carry its variables and extension flags into the next test.
        while (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        DocTests::TearDown();
    }
    // Keeps the two copies of the current subunit equal: the one in the program's session and the
    // one held by the server package. Change both together, because a view may use either, in
    // building its text or in the conditions the server evaluates.
    void SetSubunit(int64_t s)
    {
        a->VS.g_Subunitate = s;
        Exec("SELECT pkg_globals_setsubunitate(" + IntToStr(s) + ")");
    }
    // An empty filter does not mean an empty condition: it turns filtering off and runs the plain
    // text. A key goes through the same parameter, so an empty key would also run without
    // filtering.
    TQlvSQLRows Run(const String &text, const String &filter = String())
    {
        return TQlvSQLBulk(a).Query(GetSqlWithOwner(Trim(text), !filter.isEmpty(), filter));
    }
    // The customise handler must run first, as it writes the SQL that the next line reads. Without
    // it the text would be the one left by the previous call, built from older module variables.
    TQlvSQLRows List(TQlvDBDataViewInfo *v, const String &filter = String())
    {
        v->OnCustomizeSqlText(v);
        return Run(v->SQL()->Text(), filter);
    }
    // Same order as List, but with the text meant for reading a chosen row back. What counts as
    // the key depends on the view: an article for ViewMicArtObjSimplu, a recipe for ViewMicLansZ1.
    TQlvSQLRows ByKey(TQlvDBDataViewInfo *v, const String &key)
    {
        v->OnCustomizeSqlText(v);
        return Run(v->SQLFilteredByPK()->Text(), key);
    }
    // Collects a column as a set, so row order does not matter, and duplicates vanish. Where a
    // join could repeat rows, a test has to check RowCount as well. An empty result gives an empty
    // set.
    static std::set<String> Col(const TQlvSQLRows &r, const String &name)
    {
        std::set<String> out;
        const int c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            out.insert(r.AsString(i, c));
        return out;
    }
    static String Cell(const TQlvSQLRows &r, int row, const String &name) { return r.AsString(row, r.ColIndex(name)); }

    // Borrowed from ProiectSecDB, not owned. A test that releases and reallocates the module must
    // assign it again, or it would point to the destroyed one.
    TProiectSecDB *m = nullptr;
};

using Set = std::set<String>;

TEST_F(LookupViews2, DocumentsToLinkByFamily)
{
    // Each input differs from 9101 in one condition: 9102 has number 0, 9103 is an initialisation,
    // 9104 belongs to partner 2. With partner 0 the expected set is 9101 and 9104, so 0 means no
    // partner condition; with partner 1 only 9101 stays.
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, partener, subunitatea, initializari) VALUES "
         "(9101, 1, 5, 1, 2, 0), (9102, 1, 0, 1, 2, 0), (9103, 1, 6, 1, 2, 1), (9104, 1, 7, 2, 2, 0)");
    Exec("INSERT INTO iesiri (codies, nrdoc, tipdoc) VALUES (9301, '1', 19)");
    Exec("INSERT INTO trezor (codtrezor, tipdoc, subunitatea) VALUES (9201, 29, 2)");
    // Number 0 on purpose: the same value that drops input 9102 must not drop this line. The view
    // returns the line's code, 9211, not the code 9201 of its header.
    Exec("INSERT INTO trezor1 (codtrezor1, codies, codtrezor, nrdoc) VALUES (9211, 9301, 9201, 0)");
    // Order 9401 is of type 94 and has vehicle 77, order 9402 is of type 8 and has no vehicle.
    // With the rent-a-car flag on, the view gives the line code 9411; with it off, the order code
    // 9402.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, operat, mijltransp, partener, subunitatea) VALUES "
         "(9401, 94, 3, 1, 77, 1, 2), (9402, 8, 4, 1, NULL, 1, 2)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (9411, 9401), (9412, 9402)");
    Exec("INSERT INTO rac_rez (codrac_rez, codcomanda, tiprezervare) VALUES (1, 9401, 5)");
    struct Case
    {
        int64_t tip, part;
        bool rac;
        Set docs;
    } cases[] = {
        {1, 0, false, {"9101", "9104"}},                           // number 0 and initialisations left out
        {1, 1, false, {"9101"}},         {29, 0, false, {"9211"}}, // treasury lines have no number condition
        {8, 0, true, {"9411"}}, // rent-a-car lines of type 94, whatever the family asked
        {8, 0, false, {"9402"}},
    };
    m->SetCodAuto(77);
    for (const Case &c : cases)
    {
        m->SetTipDoc(c.tip);
        m->SetCodPart(c.part);
        m->SetReparatiiRac(c.rac);
        // The filter keeps only codes from 9101 up, so rows the sandbox already has with lower
        // codes cannot disturb the comparison.
        EXPECT_EQ(Col(List(m->ViewMicDocLink, "CODDOC >= 9101"), "CODDOC"), c.docs) << c.tip << "/" << c.part;
    }
    m->SetReparatiiRac(false);
    for (int64_t tip : {11, 17, 22})
    {
        m->SetTipDoc(tip);
        // For these types the plain text gives a single row whose code is not positive: it
        // disappears under CODDOC > 0, and key 5 finds nothing. The text still has to be valid SQL
        // in all three forms.
        EXPECT_EQ(List(m->ViewMicDocLink).RowCount(), 1) << tip;
        EXPECT_EQ(List(m->ViewMicDocLink, "CODDOC > 0").RowCount(), 0) << tip;
        EXPECT_EQ(ByKey(m->ViewMicDocLink, "5").RowCount(), 0) << tip;
    }
}

TEST_F(LookupViews2, ContractsByKindPartnerAndDate)
{
    // ON CONFLICT DO NOTHING keeps a row 0 the sandbox may already have. The contracts below all
    // use currency 0.
    Exec("INSERT INTO npart (codpart, den_part) VALUES (0, '...') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, '-') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO contract (codcontract, tipdoc, partener, activ, subunitatea, moneda, nrdoc, datadoc, datastart, "
         "datastop) VALUES "
         "(9501, 27, 1, 1, 2, 0, 1, DATE '2024-01-01', DATE '2024-01-01', DATE '2024-12-31'), "
         "(9502, 27, NULL, 1, 2, 0, 2, DATE '2024-01-02', DATE '2024-01-01', DATE '2024-12-31'), "
         "(9503, 10, 1, 1, 2, 0, 3, DATE '2024-01-03', DATE '2024-01-01', DATE '2024-12-31'), "
         "(9504, 27, 1, 3, 2, 0, 4, DATE '2024-01-04', DATE '2024-01-01', DATE '2024-12-31')");
    m->SetTipDoc(500);
    m->SetCodPart(1);
    // Partner 1 is set, yet for type 500 only 9502 is expected, the contract whose partner is
    // NULL. The extra 0 in these sets is a row with code 0 that the view lists beside the
    // contracts.
    EXPECT_EQ(Col(List(m->ViewMicContractF), "CODCONTRACT"), (Set{"0", "9502"})) << "only contracts without partner";
    m->SetTipDoc(18);
    const TQlvSQLRows r = List(m->ViewMicContractF);
    EXPECT_EQ(Col(r, "CODCONTRACT"), (Set{"0", "9501", "9504"}));
    m->SetTipDoc(1);
    EXPECT_EQ(Col(List(m->ViewMicContractF), "CODCONTRACT"), (Set{"0", "9503"})) << "inputs: supplier contracts";

    // Partner 1 and type 1 are still set from above. June 2024 lies inside the period of all four
    // contracts, so the dates exclude none of them; 9501 is missing because it is the current
    // contract, and reading it back by key must refuse it too.
    m->SetCodContract(9501);
    m->SetDataRef(EncodeDate(2024, 6, 1));
    EXPECT_EQ(Col(List(m->ViewMicContrC, "1=1"), "CODCONTRACT"), (Set{"9504"})) << "never the contract itself";
    EXPECT_EQ(ByKey(m->ViewMicContrC, "9504").RowCount(), 1);
    EXPECT_EQ(ByKey(m->ViewMicContrC, "9501").RowCount(), 0);

    // a line's own period wins over its contract's
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, datastart, datastop) VALUES "
         "(9601, 9501, 1, NULL, NULL), (9602, 9501, 2, DATE '2025-01-01', DATE '2025-12-31')");
    m->SetTipDoc(18);
    EXPECT_EQ(Col(List(m->VLiniiContrF), "CODCONTRACT1"), (Set{"0", "9601"}));
    m->SetDataRef(EncodeDate(2025, 6, 1));
    // In June 2025 the contract itself has ended, but 9602 is listed by its own dates, while 9601
    // ended with the contract.
    EXPECT_EQ(Col(List(m->VLiniiContrF), "CODCONTRACT1"), (Set{"0", "9602"}));
}

TEST_F(LookupViews2, DeliveryDispositionsNeedAPartner)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, operat, anulat, displivrare, an, luna, "
         "subunitatea, partener) VALUES (9701, 18, 'DL', 1, DATE '2024-01-10', 1, 0, 1, 2024, 1, 2, 1)");
    m->SetSubunitateSursa(2);
    m->SetFiltruPart(0);
    // Partner 0 here means an empty list, not all partners as in the documents to link. The
    // disposition exists already, so the zero rows come from the filter.
    EXPECT_EQ(List(m->ViewDL_PtOnorareCom).RowCount(), 0);
    m->SetFiltruPart(1);
    const TQlvSQLRows r = List(m->ViewDL_PtOnorareCom);
    EXPECT_EQ(Col(r, "CODCOMANDA"), (Set{"9701"}));
    // The document label is built from prefix, number and date: DL, 1 and 10 January 2024 give
    // DL1/10.01.2024.
    EXPECT_EQ(Cell(r, 0, "DOC"), "DL1/10.01.2024");
}

TEST_F(LookupViews2, LaunchOrdersWithTheirExtensionColumns)
{
    // the extension tables exist with their two key columns; the firm adds its own fields after them
    Superuser("ALTER TABLE demo.comandc ADD COLUMN IF NOT EXISTS culoare varchar(20);"
              "ALTER TABLE demo.comandc1 ADD COLUMN IF NOT EXISTS lungime numeric;"
              "GRANT SELECT ON demo.comandc, demo.comandc1 TO qlv_users");
    // Describes the added fields to the program: the field row points to its table by codcfgtable,
    // 91 for the order extension and 92 for the line extension. Type A is used for the text field
    // and N for the numeric one, which decides the grid alignment checked below.
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (91, 'COMANDC'), (92, 'COMANDC1')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, nomlink) VALUES "
         "(91, 91, 'CULOARE', 'Culoare', 'A', 0), (92, 92, 'LUNGIME', 'Lungime', 'N', 0)");
    Exec("INSERT INTO proiect (codproiect) VALUES (9901)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, operat, an, luna, subunitatea) VALUES "
         "(9801, 18, 5, DATE '2024-01-15', 1, 2024, 1, 2)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, restlansat, consum, codproiect, "
         "culansare) VALUES (9811, 9801, 1, 5, 5, 1, 9901, 1)");
    Superuser("INSERT INTO demo.comandc (codcomandc, codcomanda, culoare) VALUES (9801, 9801, 'rosu');"
              "INSERT INTO demo.comandc1 (codcomandc1, codcomanda1, lungime) VALUES (9811, 9811, 12)");

    // the module sees the tables once the firm uses the extension
    Constant(5101, "LansCmdExt", "1");
    // The module from SetUp was made before the constant existed, so its flags do not reflect it.
    // It must be released completely, otherwise AllocModule might hand back the same instance; m
    // is then pointed to the new one.
    while (ProiectSecDB)
        TQlvDBModule::ReleaseModule(ProiectSecDB);
    TQlvDBModule::AllocModule(ProiectSecDB, ProiectSecClass, a);
    m = ProiectSecDB;
    EXPECT_TRUE(m->NeedExtCli);
    EXPECT_TRUE(m->NeedExtCli1);

    TQlvSQLRows r = List(m->ViewMicCliLans, "CODCOMANDA1 = 9811");
    ASSERT_EQ(r.RowCount(), 1);
    // Extension fields come out with a prefix that tells their level: CMDEXT_ for the order,
    // CMDEXT1_ for the line. Two fields with the same name in both tables would therefore stay
    // apart.
    EXPECT_EQ(Cell(r, 0, "CMDEXT_CULOARE"), "rosu");
    EXPECT_EQ(Cell(r, 0, "CMDEXT1_LUNGIME"), "12");
    r = ByKey(m->ViewMicCliLansC, "9801");
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(Cell(r, 0, "CMDEXT_CULOARE"), "rosu");
    EXPECT_EQ(r.ColIndex("CMDEXT1_LUNGIME"), -1) << "the orders view joins only the order extension";

    // line extension without the order's: joined, nothing selected; the grid still offers its columns
    m->NeedExtCli = false;
    // Calls the handler directly, because the text is checked before it is run. The flags were
    // changed by hand, and the SQL follows them only after this call.
    m->ViewMicCliLansCustomizeSqlText(m->ViewMicCliLans);
    String t = m->ViewMicCliLans->SQL()->Text();
    EXPECT_TRUE(t.contains("LEFT OUTER JOIN COMANDC1 X1")) << t.toStdString();
    // CMDEXT is also the start of CMDEXT1, so this one check rules out the selected fields of both
    // extensions.
    EXPECT_FALSE(t.contains("CMDEXT"));
    EXPECT_EQ(List(m->ViewMicCliLans, "CODCOMANDA1 = 9811").RowCount(), 1);
    TQlvDBGrid g(nullptr);
    m->ViewMicCliLans->OnAddConfigColumns(&g);
    TQlvDBColumn *c = g.GetColumnByFieldName("CMDEXT1_lungime");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Title()->Caption(), "Lungime");
    EXPECT_EQ(c->Alignment(), taRightJustify) << "not a text column";
    // The column is added hidden: the grid can offer it without changing what the user sees at
    // first.
    EXPECT_FALSE(c->Visible());
    EXPECT_EQ(g.GetColumnByFieldName("CMDEXT_culoare"), nullptr);
    m->ViewMicCliLans->OnAddConfigColumns(&g);
    EXPECT_EQ(g.Columns()->Count(), 1) << "a column the grid has is not added again";

    // an extension of only its two key columns adds the join alone
    Superuser("ALTER TABLE demo.comandc DROP COLUMN culoare");
    m->NeedExtCli = true;
    m->NeedExtCli1 = false;
    m->ViewMicCliLansCCustomizeSqlText(m->ViewMicCliLansC);
    t = m->ViewMicCliLansC->SQL()->Text();
    EXPECT_TRUE(t.contains("LEFT OUTER JOIN COMANDC X"));
    EXPECT_FALSE(t.contains("CMDEXT"));
    EXPECT_EQ(List(m->ViewMicCliLansC, "CODCOMANDA = 9801").RowCount(), 1);
}

TEST_F(LookupViews2, ArticleObjectsOfTheDedicatedClasses)
{
    Exec("INSERT INTO nart (codarticol, den_articol, codum, clasa) VALUES (9001, 'A', 1, 5), (9002, 'B', 1, NULL), "
         "(9003, 'C', 1, 6)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9001, 9001, 'A1'), (9011, 9001, 'A2'), "
         "(9002, 9002, 'B1'), (9003, 9003, 'C1')");
    // An empty list means no restriction, so all four objects come. With 5 only the objects of
    // article 9001 stay. Adding 0 brings in 9002, whose article has a NULL class, while 9003, of
    // class 6, stays out.
    struct Case
    {
        const char *clase;
        Set objects;
    } cases[] = {
        {"", {"9001", "9011", "9002", "9003"}},
        {"5", {"9001", "9011"}},
        {"5, 0", {"9001", "9011", "9002"}}, // an object without class only when class 0 is dedicated
    };
    for (const Case &c : cases)
    {
        Exec("DELETE FROM tmp_claseadedicate");
        if (*c.clase)
            Exec(String("INSERT INTO tmp_claseadedicate (codclasea) SELECT unnest(ARRAY[") + c.clase + "])");
        // Must follow the change of tmp_claseadedicate and come before List, so that the view is
        // built for the classes of this case and not of the previous one.
        KConst->ResetClaseDedicate();
        EXPECT_EQ(Col(List(m->ViewMicArtObjSimplu, "CODOBIECT >= 9001"), "CODOBIECT"), c.objects) << c.clase;
    }
    // The key is the article's code, not the object's: 9001 returns both objects of article 9001,
    // including 9011.
    EXPECT_EQ(Col(ByKey(m->ViewMicArtObjSimplu, "9001"), "CODOBIECT"), (Set{"9001", "9011"})) << "by the article";
    EXPECT_TRUE(m->ViewMicArtObjSimplu->OnInfo && m->ViewMicArtObjSimplu->OnEkiv &&
                m->ViewMicArtObjSimplu->OnShowPretIntrare);
}

TEST_F(LookupViews2, ObjectsWithEquivalentsVatAndDefaults)
{
    Exec("INSERT INTO nart (codarticol, den_articol, codum, codtva) VALUES (9001, 'A', 1, 1), (9002, 'B', 1, NULL)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9001, 9001, 'A1'), (9011, 9001, 'A2'), "
         "(9002, 9002, 'B1')");
    Exec("INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva) VALUES (9001, 9001, 2023, 1, 1)");
    // All three objects are in group 70, but only 9011 counts as an equivalent of 9001: the object
    // itself gets 0, and so does 9002, whose parity is 0.
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (70, 9001, 2), (70, 9011, 1), (70, 9002, 0)");
    SetObiectEchivalat(9001);
    const TQlvSQLRows r = List(m->ViewMicNArtObjCuEkivINFO, "CODOBIECT >= 9001");
    ASSERT_EQ(r.RowCount(), 3);
    for (int i = 0; i < r.RowCount(); ++i)
    {
        const String o = Cell(r, i, "CODOBIECT");
        EXPECT_EQ(Cell(r, i, "EKIV"), o == "9011" ? "1" : "0") << o.toStdString();
        if (o == "9002")
        {
            EXPECT_EQ(Cell(r, i, "PROCTVA"), "-1") << "no monthly record of the article";
        }
    }
    EXPECT_EQ(ByKey(m->ViewMicNArtObjCuEkivINFO, "9002").RowCount(), 1);
    EXPECT_TRUE(m->ViewMicNArtObjCuEkivINFO->OnInfo);
}

TEST_F(LookupViews2, ManagementUnitsOncePerLocalityOfTheirAgenda)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9101, 'Cu agenda', 2), (9102, 'Fara agenda', 2), "
         "(9103, 'Alta subunitate', 3)");
    // Unit 9101 has three agenda entries, two of them in the same locality. A join that repeated
    // the unit for each entry would give more than the two rows expected in total.
    Exec("INSERT INTO nagenda (codagenda, codgest, codlocalit) VALUES (91, 9101, 1), (92, 9101, 1), (93, 9101, 2)");
    const TQlvSQLRows r = List(m->ViewMicGestAux, "CODGEST >= 9101");
    ASSERT_EQ(r.RowCount(), 2);
    // Unit 9102 has no agenda entry and must still be listed, with an empty locality, so the
    // agenda may only be joined optionally.
    for (int i = 0; i < r.RowCount(); ++i)
        EXPECT_EQ(Cell(r, i, "DEN_LOCALIT"), Cell(r, i, "CODGEST") == "9101" ? "CLUJ-NAPOCA" : "");
    EXPECT_EQ(ByKey(m->ViewMicGestAux, "9102").RowCount(), 1);
    EXPECT_EQ(Col(List(m->ViewMicGest, "CODGEST >= 9101"), "CODGEST"), (Set{"9101", "9102"}));
}

TEST_F(LookupViews2, AllSubunitsWithoutDedicatedOnesListNothing)
{
    Exec("INSERT INTO iesiri (codies, nrdoc, tipdoc, subunitatea, anulat) VALUES (9351, '1', 24, 2, 0)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, operat, anulat, partener, subunitatea) VALUES "
         "(9702, 18, 1, DATE '2024-01-05', 1, 0, 1, 2)");
    m->SetCodPart(1);
    m->SetDataRef(EncodeDate(2024, 1, 31));
    struct Case
    {
        TQlvDBDataViewInfo *view;
        const char *key;
        const char *code;
    } cases[] = {{m->ViewMicBC, "CODIES", "9351"}, {m->ViewCmdCliPtInchidere, "CODCOMANDA", "9702"}};
    auto codes = [&](TQlvDBDataViewInfo *v, const char *key)
    {
        Set s = Col(List(v), key);
        // The views may add a row with code 0 beside the real documents. It is removed so that an
        // empty set can mean that no document was listed.
        s.erase("0");
        return s;
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.view, c.key), (Set{c.code})) << c.key;
    // Subunit 1 stands for all subunits, and the rows are then limited to those in
    // tmp_subunitdedicate. An empty table must give nothing, not everything; adding subunit 2
    // brings both documents back.
    SetSubunit(1);
    Exec("DELETE FROM tmp_subunitdedicate");
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.view, c.key), Set{}) << c.key;
    EXPECT_EQ(Col(List(m->ViewMicGest, "CODGEST > 0"), "CODGEST"), Set{});
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.view, c.key), (Set{c.code})) << c.key;
}

TEST_F(LookupViews2, PlannedArticlesLeaveOutChosenPairsAndReadBackByRecipe)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect) VALUES (9901, 1)");
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, timpest) VALUES (1, 9901, 1, 0)");
    // Two plans of the same object and recipe, in weeks 5 and 6. With week 5 set, only the first
    // may appear, so one row is expected.
    Exec(
        "INSERT INTO planifstruct (codplanifstruct, an, saptamana, codobiect, codreteta) VALUES (1, 2024, 5, 1, 9901), "
        "(2, 2024, 6, 1, 9901)");
    m->SetAn(2024);
    m->SetSaptamana(5);
    EXPECT_EQ(List(m->ViewMicLansZ1).RowCount(), 1);
    // Read back by the recipe 9901, not by the plan's own code, which is 1.
    EXPECT_EQ(ByKey(m->ViewMicLansZ1, "9901").RowCount(), 1);
    // The pair is excluded by both values together: object 1 with recipe 9901. The first two
    // columns name the fields, the last two hold their values.
    Exec("INSERT INTO tmp_manevra_liste (filtru, filtru1, valoare, valoare1) VALUES ('CODOBIECT', 'CODRETETA', '1', "
         "'9901')");
    EXPECT_EQ(List(m->ViewMicLansZ1).RowCount(), 0);
}

TEST_F(LookupViews2, TermDiscountServicesTakeOnlyAListOfNumbers)
{
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9201, 'Discount 1', 1), (9202, 'Discount 2', 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9201, 9201, 'D1'), (9202, 9202, 'D2')");
    // 9201's record in force is the one of 2023; 9202's next record starts after the month
    Exec("INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva) VALUES "
         "(9101, 9201, 2020, 1, 3), (9103, 9201, 2023, 6, 1), (9102, 9202, 2020, 1, 1), (9104, 9202, 2024, 2, 3)");
    Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (9101, 1, 2020, 1, 19), "
         "(9102, 3, 2020, 1, 5)");
    Constant(5102, "ArtDiscAcTer", "");
    // The value has to fall in a month from June 2023 on and before February 2024. Only then is
    // the 2023 record of 9201 in force, and the 2024 record of 9202 not yet.
    m->SetAnLuna(24289);
    // A value that is not purely a list of numbers is refused whole: the last two begin with 9201,
    // a real article, and still list nothing. Order and spaces in a good list do not matter.
    const std::pair<const char *, Set> cases[] = {
        {"", {}}, {"9202, 9201", {"9201", "9202"}}, {"9201) OR (1=1", {}}, {"9201; DELETE FROM nart", {}}};
    for (const auto &c : cases)
    {
        SetConstant(5102, "ArtDiscAcTer", c.first);
        const TQlvSQLRows r = List(m->ViewServDiscAcTer);
        EXPECT_EQ(Col(r, "CODOBIECT"), c.second) << c.first;
        // The set hides duplicates, so rows are counted too. Both articles have two monthly
        // records, and a join that did not choose the one in force could give four rows instead of
        // two.
        EXPECT_EQ(r.RowCount(), int(c.second.size())) << "one record in force per article";
        if (c.second.empty())
        {
            // An empty IN () is not valid SQL, so the text falls back to a code that matches no
            // article.
            EXPECT_TRUE(m->ViewServDiscAcTer->SQL()->Text().contains("IN (-1)")) << c.first;
        }
    }
}

TEST_F(LookupViews2, SupplyNeedsOnAllSubunitsAskForTheSubunit)
{
    Exec("INSERT INTO necesar (codnecesar, nrdoc, saptamana, subunitatea) VALUES (91, 1, 5, 3), (92, 2, 5, 2)");
    std::unique_ptr<TStringList> own;
    // The list is global and may not exist when this test runs alone. One made here is owned by
    // the test, and the global pointer is set back to null at the end so that it does not outlive
    // the list.
    if (!ListaSubunitati)
    {
        own = std::make_unique<TStringList>();
        ListaSubunitati = own.get();
    }
    ListaSubunitati->Clear();
    for (const char *s : {"1", "2", "3"})
        ListaSubunitati->Add(s);
    SetSubunit(1);
    m->SetSaptamana(5);
    int rows = 0;
    // The answer is prepared before List, because customising the text opens the dialog and waits
    // for it. The handler picks the row containing Depozit and confirms with Enter; the result 91
    // shows that subunit 3 was chosen.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(form);
            h.ProcessMessages();
            for (int r = 0; r < f.Grid->RowCount(); ++r)
                for (int c = 0; c < f.Grid->ColCount(); ++c)
                    if (f.Grid->Cells(c, r).contains("Depozit"))
                        f.Grid->SetRow(r);
            rows = f.Grid->RowCount();
            h.Key(f.Grid, VK_RETURN);
        });
    EXPECT_EQ(Col(List(m->ViewMicNecesar), "CODNECESAR"), (Set{"91"}));
    // Three subunits are in the list but only two rows are offered, since a document must belong
    // to a real subunit and 1 stands for all of them.
    EXPECT_EQ(rows, 2) << "all subunits is not offered for a document";
    // Proves that the dialog really opened; otherwise the prepared answer would still be waiting.
    EXPECT_EQ(h.PendingExpectations(), 0);
    ListaSubunitati->Clear();
    if (own)
        ListaSubunitati = nullptr;
}

TEST_F(LookupViews2, OracleTextsDifferOnlyByCastsAndDual)
{
    m->SetTipCorectieNC("0,1");
    m->SetAn(2024);
    // the constants are read once, on the real server
    Constant(5103, "TipContrIesiri", "1");
    Constant(5104, "IntrContrAllSubunit", "0");
    // Joins the list text and the by-key text, so one comparison covers both. The handler runs at
    // each call, because the SQL depends on the server flag at that moment.
    auto texts = [&](TQlvDBDataViewInfo *v)
    {
        v->OnCustomizeSqlText(v);
        return v->SQL()->Text() + "|" + v->SQLFilteredByPK()->Text();
    };
    struct Case
    {
        TQlvDBDataViewInfo *view;
        int64_t tip;
    } cases[] = {{m->ViewMicNoteCredit, 0},   {m->ViewMicDocLink, 11},   {m->ViewMicDocLink, 1}, {m->ViewArtIntr, 0},
                 {m->ViewMicDezasamblari, 0}, {m->ViewMicContractF, 18}, {m->ViewMicLansZ1, 0},  {m->ViewImbMF1, 0}};
    for (const Case &c : cases)
    {
        m->SetTipDoc(c.tip);
        // The PostgreSQL text is built first, while the flag still matches the real server, so
        // constants are read there. The flag is then switched only to build the Oracle text, which
        // is compared but never run, and put back before the next case.
        String pg = texts(c.view);
        Quelvar_POSTGRES = false;
        String ora = texts(c.view);
        Quelvar_POSTGRES = true;
        for (const char *cast : {"::varchar", "::numeric", "::date"})
            pg.remove(cast);
        ora.remove(" FROM  DUAL");
        // Cutting out a cast or FROM DUAL can leave loose spaces, also before a closing bracket.
        // Both texts are brought to the same spacing, so that only real differences in the SQL
        // remain.
        for (String *t : {&pg, &ora})
            *t = t->simplified().replace(" )", ")");
        EXPECT_EQ(ora.simplified().toStdString(), pg.simplified().toStdString()) << c.view->Name().toStdString();
    }
}
} // namespace

namespace
{
// Every branch of the texts runs on the server: listed, filtered and read back by key.
TEST_F(LookupViews2, EveryVariantOfTheTextsRuns)
{
    Constant(5105, "LansCmdAllSub", "1");
    Constant(5106, "AllAuto", "1");
    // The set function runs just before the view is listed. All cases share one module and nothing
    // is reset between them, so a partner or object set earlier stays in force later; moving a
    // case can change the text that another one tests.
    struct Case
    {
        const char *what;
        TQlvDBDataViewInfo *view;
        std::function<void()> set;
    } cases[] = {
        {"contract lines of inputs", m->VLiniiContrF,
         [&]
         {
             m->SetTipDoc(3);
             m->SetCodObiect(1);
         }},
        {"contracts of partners", m->ViewMicContractF, [&] { m->SetTipDoc(500); }},
        {"contracts of another kind", m->ViewMicContractF,
         [&]
         {
             m->SetTipDoc(77);
             m->SetCodPart(0);
         }},
        {"contracts for the filtered articles", m->ViewMicContrC,
         [&]
         {
             m->SetForParams(true);
             m->SetCodPart(1);
             m->SetCodContract(3);
             m->SetDataRef(EncodeDate(2024, 1, 1));
         }},
        {"launch on all subunits", m->ViewMicCliLans, [] {}},
        {"scenarios up to a date", m->ViewMicCliScen, [&] { m->SetDataStop("31.01.2024"); }},
        {"scenarios with a date that is not one", m->ViewMicCliScen,
         [&] { m->SetDataStop("31.01.2024') OR ('1'='1"); }},
        {"dispositions of an order", m->ViewDL_PtOnorareCom,
         [&]
         {
             m->SetDoarDePeComanda(5);
             m->SetFiltruPart(1);
         }},
        {"reserved dispositions", m->ViewMicDLColete,
         [&]
         {
             m->SetCodPart(1);
             m->SetDataRef(EncodeDate(2024, 1, 1));
             m->SetFiltru(" AND 1 = 1");
         }},
        {"credit notes of a partner", m->ViewMicNoteCredit,
         [&]
         {
             m->SetCodPart(1);
             m->SetTipCorectieNC("1,2");
         }},
        {"credit-note articles of a partner", m->ViewServDifNC, [&] { m->SetCodPart(1); }},
        {"outputs to link", m->ViewMicDocLink, [&] { m->SetTipDoc(19); }},
        {"contracts to link", m->ViewMicDocLink, [&] { m->SetTipDoc(10); }},
        {"transfers to link", m->ViewMicDocLink, [&] { m->SetTipDoc(12); }},
        {"tasks to link", m->ViewMicDocLink, [&] { m->SetTipDoc(54); }},
        {"opportunities to link", m->ViewMicDocLink, [&] { m->SetTipDoc(82); }},
        {"complaints to link", m->ViewMicDocLink, [&] { m->SetTipDoc(97); }},
        {"orders of a vehicle to link", m->ViewMicDocLink,
         [&]
         {
             m->SetTipDoc(94);
             m->SetReparatiiRac(true);
         }},
        {"tickets of a subunit", m->ViewMicPrelBCAR, [&] { m->SetDoarGestiunea(2); }},
        {"options of a group and class", m->ViewMicOptionale,
         [&]
         {
             m->SetGrupaAuto(3);
             m->SetCodClasa(2);
         }},
        {"delivered lines with every flag", m->ViewArtIes,
         [&]
         {
             m->SetCodPart(1);
             m->SetCodObiect(1);
             m->SetExcludCodIes1(true);
             m->SetDoarArtDeStoc(true);
             m->SetFaraUtilaje(true);
         }},
        {"recipes of an object", m->ViewMicRetete, [&] { m->SetCodObiect(1); }},
        {"objects of a management unit", m->ViewArtGest, [&] { m->SetCodgest(1); }},
        {"materials not in a state", m->ViewMicMateriale, [&] { m->SetCodStare(2); }},
        {"improvements of an object", m->ViewImbMF1, [&] { m->SetCodObiect(1); }},
        {"every vehicle", m->ViewMicAuto, [] {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_NO_THROW(List(c.view));
        const String text = c.view->SQL()->Text();
        // Belongs to the scenario case whose date holds this fragment: a value that is not a date
        // must not reach the SQL. The other cases pass it without effect.
        EXPECT_FALSE(text.contains("'1'='1"));
        // The filter is tried only where the text has a place for it. Run is used instead of List,
        // so the text already built is the one tested.
        if (Pos("_FILTER>", UpperCase(text)) > 0)
        {
            EXPECT_NO_THROW(Run(text, "1=1"));
        }
        // Some views have no text for reading by key, and an empty query would fail. Key 1 need
        // not exist: only the absence of an error is checked, not the rows.
        if (!c.view->SQLFilteredByPK()->Text().trimmed().isEmpty())
        {
            EXPECT_NO_THROW(Run(c.view->SQLFilteredByPK()->Text(), "1"));
        }
    }
}

TEST_F(LookupViews2, AnInputWhoseStockIsAllReservedIsNotOffered)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, operat, anulat, tiptranzactie) VALUES (9101, 1, 1, 1, 0, 0), "
         "(9102, 1, 2, 1, 0, 0)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (9111, 9101, 1), (9112, 9102, 1)");
    Exec("INSERT INTO nir (codnir, nrdoc, datadoc, gest, operat) VALUES (9101, '1', DATE '2024-01-02', 1, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, codintr1) VALUES "
         "(9101, 9101, 1, 1, 1, 5, 9111), (9102, 9101, 1, 1, 1, 3, 9112)");
    // For the first stock row 2 of 5 are reserved, so 3 remain and input 9101 is offered. For the
    // second all 3 of 3 are reserved, nothing remains, and 9102 must be missing.
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (9101, 9101, 2), (9102, 9102, 3)");
    Exec("DELETE FROM tmp_gestdedicate");
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    const TQlvSQLRows r = List(m->ViewMicIntrStoc, "CODINTR >= 9101");
    EXPECT_EQ(Col(r, "CODINTR"), (Set{"9101"}));
}

TEST_F(LookupViews2, StockInformationNeedsAnArticleObject)
{
    auto t = std::make_unique<TRichEdit>(nullptr);
    t->Lines()->Add("neatins");
    TQlvDBSQLTable d(nullptr);
    d.SetConnection(a);
    // A row is present but has no article object column, only codpart. ShowStocInfo must then
    // leave the text alone; the line added beforehand makes both a clearing and an addition
    // visible.
    d.SetSQLText("select 1 codpart");
    d.Open();
    m->ShowStocInfo(&d, t.get(), Now(), false, false, false, false, 0, 0);
    EXPECT_EQ(t->Lines()->Text().trimmed(), "neatins");
}
} // namespace
