// The candidate source documents of the line-source commands over the sandbox: each view's text rebuilt from
// the session's imported kind, partner and subunit and from the command's context, then run as the search form
// runs it.
#include "documents/linesources/NIesRosuDB.h"

#include "tests/documents/linesources/LineSourcesFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <vector>

namespace
{
// Seeds rows in the sandbox, sets the session globals and the fields of IesRosuDB, then compares
// the keys a view returns. The text is rebuilt on each List call, so a changed kind, partner,
// subunit or flag shows up only after the next List or Coduri.
class IesRosuDBTest : public LineSourcesFixture
{
protected:
    // Fires the view's customise handler by hand before running its text. Nothing here sets the
    // imported kind, so a test that calls List directly on a view that depends on it must set
    // g_TipDocImportat first.
    TQlvSQLRows List(TQlvDBDataViewInfo *v)
    {
        v->OnCustomizeSqlText(v);
        return Run(v->SQL()->Text());
    }
    // Returns a set, so row order and doubled rows go unnoticed; a test that cares about the
    // number of rows has to check RowCount itself. The kind stays in g_TipDocImportat after the
    // call.
    std::set<String> Coduri(TQlvDBDataViewInfo *v, int32_t Tip, const char *Cheie = "CODIES")
    {
        g_TipDocImportat = Tip;
        return Col(List(v), Cheie);
    }
    // An operated output with one positive line of article 1.
    void Ies(int64_t Cod, int Tip, int Sub = 2, const String &Custodie = "NULL", int An = 2024, int Luna = 1,
             int64_t Partener = 1)
    {
        // Arguments bind by marker number, not by place in the text: %7, the partner, comes before
        // %5 and %6, the year and month. Custodie is spliced in without quotes, so the text "NULL"
        // becomes an SQL null. %1 fills both the key and the document number.
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, "
                     "subunitatea, codsubunit, valdoc, tvadoc, custodie) VALUES (%1, %2, '%1', DATE '2024-01-10', %7, "
                     "0, 1, %5, %6, %3, 0, 10, 1, %4)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Sub)
                 .arg(Custodie)
                 .arg(An)
                 .arg(Luna)
                 .arg(Partener));
        Exec(QString("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pretorig, umsec) VALUES "
                     "(%1, %2, 1, '=', 1, 5, 1)")
                 .arg(Cod * 10)
                 .arg(Cod));
    }
    // Writes only the header, always for partner 2 and subunit 2. Init fills the initializari
    // column.
    void Intr(int64_t Cod, int Tip, int An, int Luna, int Init = 0)
    {
        Exec(QString("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, "
                     "subunitatea, valdoc, tvadoc, initializari) VALUES (%1, %2, %1, DATE '2024-01-10', 2, 0, 1, %3, "
                     "%4, 2, 10, 1, %5)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(An)
                 .arg(Luna)
                 .arg(Init));
    }
};

// Sessions on subunit 0 and 1 must get the rows of subunit 2, while a session on 3 gets only the
// rows of 3. Each view has one row per side, so a missing filter would return both keys.
TEST_F(IesRosuDBTest, SubunitFiltersCompareWithTwoBelowTwoAndWithTheSessionsOwnAbove)
{
    Ies(1, 19, 2);
    Ies(2, 19, 3);
    Ies(3, 15, 2);
    Ies(4, 15, 3);
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, partener, subunitatea, nrdoc) VALUES "
         "(11, 18, 0, 1, 1, 2, 1), (12, 18, 0, 1, 1, 3, 2), (13, 53, 0, 1, 1, 2, 3), (14, 53, 0, 1, 1, 3, 4)");
    Exec("UPDATE comanda SET codgest = 1");
    // Offer 21 has a null subunit and is expected among the rows of subunit 2; a plain equality in
    // SQL would drop it.
    Exec("INSERT INTO oferta (codoferta, tipdoc, anulat, operat, partener, subunitatea, nrdoc) VALUES "
         "(21, 50, 0, 1, 1, NULL, 1), (22, 50, 0, 1, 1, 3, 2)");
    struct Caz
    {
        const char *Nume;
        // A pointer to member, resolved against IesRosuDB at each use, lets one loop drive six
        // different views.
        TQlvDBDataViewInfo *TIesRosuDB::*View;
        int32_t Tip;
        const char *Cheie;
        std::set<String> In2, In3;
    };
    const std::vector<Caz> cazuri = {
        {"outputs", &TIesRosuDB::ViesiriInRosu, 19, "CODIES", {"1"}, {"2"}},
        {"client orders", &TIesRosuDB::VComenziClienti, 18, "CODCOMANDA", {"11"}, {"12"}},
        {"internal orders", &TIesRosuDB::VComenziInterne, 53, "CODCOMANDA", {"13"}, {"14"}},
        {"offers (no subunit counts as 2)", &TIesRosuDB::VOferteClienti, 50, "CODOFERTA", {"21"}, {"22"}},
        {"outputs of the month", &TIesRosuDB::VDocIesire, 19, "CODIES", {"1"}, {"2"}},
        {"stock increases", &TIesRosuDB::VMaririStoc, 15, "CODIES", {"3"}, {"4"}},
    };
    for (const Caz &c : cazuri)
    {
        for (int64_t s : {0, 1})
        {
            SetSubunit(s);
            EXPECT_EQ(Coduri(IesRosuDB->*c.View, c.Tip, c.Cheie), c.In2) << c.Nume << ", session subunit " << s;
        }
        SetSubunit(3);
        EXPECT_EQ(Coduri(IesRosuDB->*c.View, c.Tip, c.Cheie), c.In3) << c.Nume << ", session subunit 3";
        SetSubunit(2);
    }
}

// A receipt carries no subunit in these rows; it is reached through its cash register, so receipt
// 31 belongs to subunit 2 and 32 to subunit 3. The preluat flag 1 is shown as X and 0 as an empty
// text.
TEST_F(IesRosuDBTest, EmulationReceiptsOfTheDedicatedSubunitsOutsideASubunit)
{
    Exec("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea) VALUES (1, 'Casa 2', 2), (2, 'Casa 3', 3)");
    Exec("INSERT INTO emulare (codemulare, codcasamarcat, nrbon, preluat) VALUES (31, 1, 1, 1), (32, 2, 2, 0)");
    SetSubunit(3);
    TQlvSQLRows r = List(IesRosuDB->VEmulare);
    EXPECT_EQ(Col(r, "CODEMULARE"), (std::set<String>{"32"}));
    EXPECT_EQ(Col(r, "DISPLAYPRELUAT"), (std::set<String>{""}));
    SetSubunit(1);
    // With the session on subunit 1, the rows of this table decide what is listed: 3 alone gives
    // receipt 32, and adding 2 brings in 31 as well.
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    r = List(IesRosuDB->VEmulare);
    EXPECT_EQ(Col(r, "CODEMULARE"), (std::set<String>{"32"}));
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    r = List(IesRosuDB->VEmulare);
    EXPECT_EQ(Col(r, "CODEMULARE"), (std::set<String>{"31", "32"}));
    ASSERT_EQ(r.RowCount(), 2);
    EXPECT_EQ(Col(r, "DISPLAYPRELUAT"), (std::set<String>{"", "X"}));
    // The by-key text finds one receipt.
    const String pk = StringReplace(IesRosuDB->VEmulare->SQLFilteredByPK()->Text(), "<pk_code>", "31");
    // The key is put into the text by plain replacement and the query goes through Run, so the
    // customise handler is not fired again.
    EXPECT_EQ(Col(Run(pk), "CODEMULARE"), (std::set<String>{"31"}));
}

TEST_F(IesRosuDBTest, DeliveryNotesFollowTheCustodyUnlessSkipped)
{
    Ies(1, 19, 2, "1");
    Ies(2, 20, 2, "1");
    Ies(3, 26, 2, "0");
    // A null custody counts as 0: this document is missing when Custodie is 1 and listed beside
    // document 3 when it is 0.
    Ies(4, 20, 2, "NULL");
    // Kind 21 is not a candidate for imported kind 20. It matches custody 1 yet stays out of all
    // three results, so SkipCustodie lifts the custody condition but not the one on kind.
    Ies(5, 21, 2, "1");
    IesRosuDB->Custodie = 1;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 20), (std::set<String>{"1", "2"}));
    IesRosuDB->SkipCustodie = true;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 20), (std::set<String>{"1", "2", "3", "4"}));
    // The flag has to be cleared before the next check, or custody 0 would still return all four
    // documents.
    IesRosuDB->SkipCustodie = false;
    IesRosuDB->Custodie = 0;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 20), (std::set<String>{"3", "4"}));
}

TEST_F(IesRosuDBTest, InputNotesReachForwardAndKeepInitialisations)
{
    // With a shift of 1, kind 2 reaches from January into February 2024 but not March, so note 2
    // is listed and 3 is not. Kind 1 ignores the shift and leaves out February's document 12.
    Constanta("DefazajAvizIn", "1");
    // working month January 2024, first month of records October 2023
    Intr(1, 2, 2024, 1);
    Intr(2, 2, 2024, 2);
    Intr(3, 2, 2024, 3);
    // September 2023 lies before the first month of records. Kind 2 still lists such a note, while
    // kind 1 drops its counterpart, document 14.
    Intr(4, 2, 2023, 9);
    Intr(5, 2, 2024, 1, 1);
    Intr(11, 1, 2024, 1);
    Intr(12, 1, 2024, 2);
    Intr(14, 1, 2023, 9);
    Intr(15, 1, 2024, 1, 1);
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 2, "CODINTR"), (std::set<String>{"1", "2", "4", "5"}));
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 1, "CODINTR"), (std::set<String>{"11"}));
    // Another firm's schema has no first month of ours.
    IesRosuDB->SkemaFirmaRupta = "demo";
    // Once the firm name differs from the schema, document 14 appears, but February's 12 and the
    // initialisation 15 stay out. "DEMO" against "demo" counts as the same firm, so letter case
    // must not matter.
    a->VS.g_DenFirmaPresc = "ALTA";
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 1, "CODINTR"), (std::set<String>{"11", "14"}));
    a->VS.g_DenFirmaPresc = "DEMO";
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 1, "CODINTR"), (std::set<String>{"11"}));
}

TEST_F(IesRosuDBTest, TransfersWithAReceiptInTheChosenWarehouse)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, anulat, operat, an, luna, subunitatea, nrdoc, valdoc) VALUES "
         "(41, 12, 0, 1, 2024, 1, 2, 1, 10.005), (42, 12, 0, 1, 2024, 1, 2, 2, 5), (43, 12, 0, 1, 2024, 1, 2, 3, 5), "
         "(44, 12, 0, 0, 2024, 1, 2, 4, 5)");
    // Transfer 43 has no receipt and 44 has one but is not operated, so neither may be listed.
    Exec("INSERT INTO nir (codnir, gest, codtransf) VALUES (901, 1, 41), (902, 3, 42), (903, 3, 44)");
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 12, "CODTRANSF"), (std::set<String>{"41", "42"}));
    // For transfers this global holds the receipt's warehouse, not a partner: 3 keeps transfer 42
    // and drops 41, received in warehouse 1.
    g_PartDocRosu = 3;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 12, "CODTRANSF"), (std::set<String>{"42"}));
    EXPECT_EQ(IesRosuDB->ViesiriInRosu->Caption(), "``Transferuri emise pe firma curenta");
}

TEST_F(IesRosuDBTest, TransferExtensionColumnsComeNamedWithThePrefix)
{
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE TABLE demo.transfext (codtransfext numeric, codtransf numeric, zona "
                                 "varchar(20)); GRANT ALL ON demo.transfext TO qlv_users");
    Exec("INSERT INTO transf (codtransf, tipdoc, anulat, operat, an, luna, subunitatea, nrdoc) VALUES "
         "(41, 12, 0, 1, 2024, 1, 2, 1)");
    Exec("INSERT INTO nir (codnir, gest, codtransf) VALUES (901, 1, 41)");
    Exec("INSERT INTO transfext (codtransfext, codtransf, zona) VALUES (1, 41, 'Nord')");
    // The existing module was made before transfext was created. It is released until the pointer
    // becomes null, so that the module allocated next is built with the table in place.
    while (IesRosuDB)
        TQlvDBModule::ReleaseModule(IesRosuDB);
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, a);
    // The table has three columns but only zona counts as an extension; the two key columns are
    // left out.
    ASSERT_EQ(IesRosuDB->Coloane_TransfExt->Count(), 1);
    g_TipDocImportat = 12;
    const TQlvSQLRows r = List(IesRosuDB->ViesiriInRosu);
    EXPECT_EQ(Col(r, "CMDEXT_ZONA"), (std::set<String>{"Nord"}));
    EXPECT_TRUE(bool(IesRosuDB->ViesiriInRosu->OnAddConfigColumns));
}

TEST_F(IesRosuDBTest, ReturnOfOneArticleByItsWarrantyDate)
{
    Ies(1, 19);
    Ies(2, 19);
    Ies(3, 19);
    Exec("UPDATE iesiri1 SET codobiect = 2 WHERE codies = 3");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, tg) VALUES (501, 1, DATE '2024-06-30'), "
         "(502, 1, DATE '2024-12-31')");
    Exec("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (1, 1, 19), (2, 2, 19)");
    // Both deliveries point at the lines made by Ies, 10 and 20, and tie them to lots 501 and 502.
    // The warranty date of an output is found through this chain, so 30 June leaves only document
    // 1.
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (1, 1, 10, 501, 1), "
         "(2, 2, 20, 502, 1)");
    IesRosuDB->CodObiectRetur = 1;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 19), (std::set<String>{"1", "2"}));
    IesRosuDB->TGObiectRetur = EncodeDate(2024, 6, 30);
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 19), (std::set<String>{"1"}));
}

TEST_F(IesRosuDBTest, OrdersByKindOperationAndClosing)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, inchisa, partener, subunitatea, nrdoc) VALUES "
         "(1, 18, 0, 0, 0, 1, 2, 1), (2, 18, 0, 1, 1, 1, 2, 2), (3, 8, 0, 0, 0, 1, 2, 3), (4, 8, 0, 1, NULL, 1, 2, 4), "
         "(5, 92, 0, 0, 0, 1, 2, 5), (6, 92, 0, 1, 0, 1, 2, 6), (7, 18, 1, 1, 0, 1, 2, 7)");
    // Order 1 is listed although not operated, whereas kinds 8 and 92 require it, as orders 3 and
    // 5 show. Order 2 is closed and 7 cancelled; the null inchisa of order 4 counts as open.
    EXPECT_EQ(Coduri(IesRosuDB->VComenziClienti, 18, "CODCOMANDA"), (std::set<String>{"1"}));
    EXPECT_EQ(Coduri(IesRosuDB->VComenziClienti, 8, "CODCOMANDA"), (std::set<String>{"4"}));
    EXPECT_EQ(Coduri(IesRosuDB->VComenziClienti, 92, "CODCOMANDA"), (std::set<String>{"6"}));
    EXPECT_EQ(IesRosuDB->VComenziClienti->PermissionName, "CMDSERVAUTO");
    // Another kind keeps the text built last.
    EXPECT_EQ(Coduri(IesRosuDB->VComenziClienti, -92, "CODCOMANDA"), (std::set<String>{"6"}));
    g_PartDocRosu = 2;
    EXPECT_EQ(Coduri(IesRosuDB->VComenziClienti, 18, "CODCOMANDA"), (std::set<String>{}));
}

TEST_F(IesRosuDBTest, OffersShowNoValueAndTheirPrefix)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, anulat, operat, partener, subunitatea, nrdoc, datastart) VALUES "
         "(21, 50, 0, 1, 1, 2, 1, DATE '2024-01-05'), (22, 51, 0, 1, 1, 2, 2, DATE '2024-01-05')");
    const TQlvSQLRows r = List(IesRosuDB->VOferteClienti);
    // Offer 22 is of kind 51 and must not appear. The assertion stops the test before row 0 is
    // read from an empty result.
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("CODOFERTA")), "21");
    EXPECT_EQ(r.AsString(0, r.ColIndex("PREFIXDOC")), "OF");
    EXPECT_EQ(r.AsFloat(0, r.ColIndex("VALDOC")), 0);
}

TEST_F(IesRosuDBTest, ArticlesSoldToTheClientOneRowPerDocumentPriceAndUnit)
{
    Ies(1, 19);
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pretorig, umsec) VALUES "
         "(11, 1, 1, '=', 2, 5, 1), (12, 1, 1, '=', 3, 6, 1), (13, 1, 1, '=', 1, 5, 4), (14, 1, 3, 'V', 1, 5, 1), "
         "(15, 1, 3, 'S', 1, 5, 1)");
    Ies(2, 20);                        // a delivery note is not listed
    Ies(3, 19, 2, "NULL", 2024, 1, 2); // another client
    IesRosuDB->ClientIesiri = 1;
    const TQlvSQLRows r = List(IesRosuDB->VIesiriLaClientul);
    // A multiset keeps equal rows apart, so a group returned twice would fail the comparison.
    std::multiset<String> randuri;
    for (int i = 0; i < r.RowCount(); ++i)
        randuri.insert(r.AsString(i, r.ColIndex("CODOBIECT")) + "/" + FloatToStr(r.AsFloat(i, r.ColIndex("PRETORIG"))) +
                       "/" + r.AsString(i, r.ColIndex("CODUM1")) + "=" + FloatToStr(r.AsFloat(i, r.ColIndex("CANT"))));
    EXPECT_EQ(randuri, (std::multiset<String>{"1/5/1=3", "1/6/1=3", "1/5/4=1", "3/5/1=1"}));

    // A client code above 2^31 lists that client's lines, not those of the code it would wrap to.
    Ies(4, 19, 2, "NULL", 2024, 1, int64_t(5000000001));
    // This client code is 705032705, the low 32 bits of 5000000001. Its line keeps article 1 while
    // the other client's is moved to article 2, so the article returned tells which client was
    // matched.
    Ies(5, 19, 2, "NULL", 2024, 1, int64_t(5000000001) - (int64_t(1) << 32));
    Exec("UPDATE iesiri1 SET codobiect = 2 WHERE codies = 4");
    IesRosuDB->ClientIesiri = int64_t(5000000001);
    EXPECT_EQ(Col(List(IesRosuDB->VIesiriLaClientul), "CODOBIECT"), (std::set<String>{"2"}));
}

TEST_F(IesRosuDBTest, ShownValueRoundsNetAndVatApart)
{
    Ies(1, 19);
    // net and VAT rounded apart and added in NUMERIC: no binary fraction creeps in
    Exec("UPDATE iesiri SET valdoc = 100.10, tvadoc = 19.02 WHERE codies = 1");
    g_TipDocImportat = 19;
    const TQlvSQLRows r = List(IesRosuDB->ViesiriInRosu);
    ASSERT_EQ(r.RowCount(), 1);
    // valdoc includes the VAT: 100.10 less 19.02 is 81.08 net, and 81.08 + 19.02 gives 100.10
    // again. Comparing as text also checks the two decimals.
    EXPECT_EQ(r.AsString(0, r.ColIndex("VALDOC")), "100.10");
    EXPECT_EQ(r.ColIndex("CODIES"), 0); // the document key comes first
    EXPECT_EQ(IesRosuDB->ViesiriInRosu->PermissionName, "IESIRIF");
    g_TipDocImportat = 24;
    // The rows are ignored; the call is needed because the permission name follows the kind only
    // when the handler runs.
    List(IesRosuDB->ViesiriInRosu);
    EXPECT_EQ(IesRosuDB->ViesiriInRosu->PermissionName, "BONCONSUM");
}
TEST_F(IesRosuDBTest, AnotherFirmsOutputsWithTheOptionalFiltersOnOurs)
{
    // LIKE copies the columns but no rows, so alta starts empty. The grant on all tables covers
    // only tables that already exist, so it must come after they are created.
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "CREATE SCHEMA alta; CREATE TABLE alta.iesiri (LIKE demo.iesiri); CREATE TABLE alta.iesiri1 (LIKE "
        "demo.iesiri1); CREATE TABLE alta.general (LIKE demo.general); CREATE TABLE alta.npart (LIKE demo.npart); "
        "CREATE TABLE alta.nmonede (LIKE demo.nmonede); CREATE TABLE alta.nagenda (LIKE demo.nagenda); "
        "GRANT USAGE ON SCHEMA alta TO qlv_users; GRANT SELECT ON ALL TABLES IN SCHEMA alta TO qlv_users; "
        "INSERT INTO alta.iesiri (codies, tipdoc, partener, anulat, operat, an, luna, subunitatea, valdoc, tvadoc) "
        "VALUES (10, 19, 1, 0, 1, 2024, 1, 2, 10, 1); INSERT INTO alta.iesiri1 (codies1, codies, codobiect, "
        "tiplinie, cant) VALUES (100, 10, 1, '=', 1)");
    IesRosuDB->SkemaFirmaRupta = "alta";
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 19), (std::set<String>{"10"}));
    // The returns filter looks for the positive line in our own firm.
    IesRosuDB->Retur = true;
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 19), (std::set<String>{}));
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (10, 24)");
    // Gives our own firm a document 10 with a positive quantity, under the same keys as in alta.
    // The returns filter then finds its match, and the document listed from alta comes back.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant) VALUES (100, 10, 1, '=', 1)");
    EXPECT_EQ(Coduri(IesRosuDB->ViesiriInRosu, 19), (std::set<String>{"10"}));
}
} // namespace
