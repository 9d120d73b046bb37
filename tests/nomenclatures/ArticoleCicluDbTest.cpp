// The articles module's records from creation on, against the sandbox: a new article's defaults, its first
// object and monthly rows, the VAT history it inherits, the default price row, the rows dropped for a missing
// code, the deletes that take packaging prices along, the subunit defaults, what follows a save, and the
// remaining lookups.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/ArticolCard.h"

#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Controls.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// Adds to the shared article fixture one extra price category and a reader of detail rows. The
// tests seed tables with SQL first, then call Modul(), then drive the module through its datasets
// or call its event handlers directly, and compare the rows held in memory. Most seeded codes lie
// in the 96xx range, so a test can name its own rows.
class ArticoleCiclu : public ArticoleFixture
{
public:
    // The base set-up runs first because the insert needs the connection and tables it prepares.
    // Category 9601 has tip 3, a value that later tests expect to find again on price rows.
    void SetUp() override
    {
        ArticoleFixture::SetUp();
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9601, 'Adaos', 3)");
    }
    int64_t Numar(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
    }
    // Every row of a detail, its filter off.
    static std::vector<std::map<String, String>> Randuri(TDataSet *d, std::initializer_list<const char *> Campuri)
    {
        // The loop walks a clone, so the detail's own current row stays where the test put it.
        // Turning the filter off brings in rows of the other objects too, so a caller interested
        // in one object must pick out its rows.
        TMemTable k(nullptr);
        k.CloneCursor(*d, true);
        k.SetFiltered(false);
        std::vector<std::map<String, String>> r;
        for (k.First(); !k.Eof(); k.Next())
        {
            std::map<String, String> rand;
            for (const char *c : Campuri)
                rand[c] = k.FieldByName(c)->AsString();
            r.push_back(rand);
        }
        return r;
    }
};

TEST_F(ArticoleCiclu, ANewArticleTakesTheConstantsTheLastSavedArticleAndOneObjectWithoutAttributes)
{
    // Constants and module defaults are in place before NetAppend, since appending is the step
    // that reads them. The three defaults 7, 8 and 9 differ on purpose of the check: column 9 must
    // hold 8 and column 8 must hold 9, so a swap of the two shows up.
    Constanta(96002, "ImplicitVandutCM", "1");
    Constanta(96003, "WebCmdArt", "1");
    Constanta(96004, "NrZileStocMediu", "30");
    Constanta(96005, "ArtBlocat", "1");
    Constanta(96006, "RotIesImplicita", "3");
    Constanta(96007, "AdaosMinimImplicit", "12.5");
    TArticoleDB *m = Modul();
    m->UMImplicita = 9600;
    m->ClasaImplicita = 7;
    m->GestImplicita = 8;
    m->TipIOImplicit = 9;
    m->TipSerImplicita = 1;
    m->NArtTable->NetAppend();
    TDataSet *a = m->NArtTable;
    // Columns are read by position here, so a change in the column order of the article query
    // shifts these expectations.
    EXPECT_EQ(a->Fields(2)->AsInteger(), 0);
    EXPECT_EQ(a->Fields(3)->AsLargeInt(), 7);
    EXPECT_EQ(a->Fields(4)->AsLargeInt(), 9600);
    EXPECT_EQ(a->Fields(7)->AsLargeInt(), 1);
    EXPECT_EQ(a->Fields(8)->AsLargeInt(), 9);
    EXPECT_EQ(a->Fields(9)->AsLargeInt(), 8);
    EXPECT_EQ(a->Fields(17)->AsInteger(), 1);
    EXPECT_EQ(a->Fields(22)->AsInteger(), 1);
    EXPECT_EQ(a->Fields(27)->AsInteger(), 30);
    EXPECT_EQ(m->OldCodUM, 0);

    // every article has an object: "...fara atribute...", with its own defaults and a first monthly row
    const auto obiecte = Randuri(m->NArtObj, {"CodObiect", "DenObiect", "AreAtribute", "Blocat", "RotIntrare",
                                              "Rotunjire", "AdaosMinim", "DataAdaugare"});
    ASSERT_EQ(obiecte.size(), 1u);
    const auto &o = obiecte[0];
    EXPECT_EQ(o.at("DenObiect"), "...fara atribute...");
    EXPECT_EQ(o.at("AreAtribute"), "0");
    EXPECT_EQ(o.at("Blocat"), "1");
    EXPECT_EQ(o.at("RotIntrare"), "5");
    EXPECT_EQ(o.at("Rotunjire"), "3");
    EXPECT_DOUBLE_EQ(m->NArtObj->FieldByName("AdaosMinim")->AsFloat(), 12.5);
    EXPECT_FALSE(o.at("DataAdaugare").isEmpty());
    // The monthly row already carries the new object's code although nothing has been saved, so
    // the code is assigned before the dependent row is made.
    const auto lunare = Randuri(m->NArtObj1, {"CodObiect"});
    ASSERT_EQ(lunare.size(), 1u);
    EXPECT_EQ(lunare[0].at("CodObiect"), o.at("CodObiect"));
    EXPECT_EQ(Randuri(m->NArt1, {"AnStart"}).size(), 1u);
}

TEST_F(ArticoleCiclu, AStoredArticleWithoutObjectsGetsOneWhenEditingBegins)
{
    // Price and monthly rows point to objects 9601 and 9602, so they go before the objects
    // themselves. All three deletes precede Modul(), which loads the details: the check right
    // after it finds the object list empty before editing starts.
    Exec("DELETE FROM pretm WHERE codobiect IN (9601, 9602)");
    Exec("DELETE FROM nartobj1 WHERE codobiect IN (9601, 9602)");
    Exec("DELETE FROM nartobj WHERE codarticol = 9600");
    TArticoleDB *m = Modul();
    ASSERT_TRUE(Randuri(m->NArtObj, {"CodObiect"}).empty());
    m->NArtTable->NetEdit();
    const auto obiecte = Randuri(m->NArtObj, {"CodArticol", "DenObiect"});
    ASSERT_EQ(obiecte.size(), 1u);
    EXPECT_EQ(obiecte[0].at("CodArticol"), "9600");
    EXPECT_EQ(obiecte[0].at("DenObiect"), "...fara atribute...");
    // an article that has objects gets none
    m->NArtTable->NetCancel();
    m->NArtTable->NetEdit();
    EXPECT_EQ(Randuri(m->NArtObj, {"CodObiect"}).size(), 1u);
}

TEST_F(ArticoleCiclu, ANewArticleCarriesOneIntervalPerEarlierVatTypeOfItsSubunitOrFirm)
{
    for (const bool subunitate : {false, true})
    {
        // Each round begins on a freshly built fixture, because both insert constant 111. The pair
        // runs in this order so that a set-up fixture is left for the framework's own final
        // TearDown.
        TearDown();
        SetUp();
        if (subunitate)
        {
            // the subunit's own VAT type: 1 from 2020, 2 from June 2023; the firm's constant is then not read
            Constanta(111, "TipTVAImplicit", "3");
            Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (9650, 'Punct') ON CONFLICT DO NOTHING");
            Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codtva) VALUES "
                 "(9651, 9650, 2020, 1, 1), (9652, 9650, 2023, 6, 2)");
            // Set before Modul() and NetAppend, so that the history is looked up for subunit 9650
            // rather than for the firm.
            conn->VS.g_Subunitate = 9650;
        }
        else
        {
            // the firm's default VAT type: 1 from 2020, 2 from June 2023 (still valid in March 2024)
            Constanta(111, "TipTVAImplicit", "1");
            Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                 "(96111, 111, 2023, 6, 0)");
            Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('2', 96111)");
        }
        TArticoleDB *m = Modul();
        m->NArtTable->NetAppend();
        std::vector<std::tuple<int64_t, int, int>> intervale;
        for (const auto &r : Randuri(m->NArt1, {"CodTVA", "AnStart", "LunaStart"}))
            intervale.emplace_back(r.at("CodTVA").toLongLong(), r.at("AnStart").toInt(), r.at("LunaStart").toInt());
        // Rows are ordered by a running month number, year * 12 + month, so the comparison does
        // not depend on insertion order. For example June 2023 gives 24282 and March 2024 gives
        // 24291.
        std::sort(intervale.begin(), intervale.end(), [](const auto &a, const auto &b)
                  { return std::get<1>(a) * 12 + std::get<2>(a) < std::get<1>(b) * 12 + std::get<2>(b); });
        // Both sources must give the same three rows: the two intervals of the history, and the
        // article's own row starting in March 2024, which repeats type 2 because that type is
        // still in force.
        const std::vector<std::tuple<int64_t, int, int>> asteptat = {{1, 2020, 1}, {2, 2023, 6}, {2, 2024, 3}};
        EXPECT_EQ(intervale, asteptat) << subunitate;
        // The subunit lives on the connection, so it is put back to 0 before the next round or the
        // case below tears the fixture down and builds it again.
        conn->VS.g_Subunitate = 0;
    }

    // a history with one type throughout adds nothing
    TearDown();
    SetUp();
    Constanta(111, "TipTVAImplicit", "1");
    TArticoleDB *m = Modul();
    m->NArtTable->NetAppend();
    const auto una = Randuri(m->NArt1, {"CodTVA"});
    ASSERT_EQ(una.size(), 1u);
    EXPECT_EQ(una[0].at("CodTVA"), "1");
}

// Follows price rows through Append and Post. An object's first price becomes the default and
// later ones do not, while a row that lacks its code is discarded during Post by raising EAbort,
// which shows the user nothing.
TEST_F(ArticoleCiclu, TheFirstPriceOfAnObjectIsItsDefaultAndRowsWithoutTheirCodeAreDropped)
{
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    // The price detail follows the current object, so this Locate decides which object the
    // appended price belongs to.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9601LL)));
    TDataSet *p = m->PRETM;
    p->Append();
    EXPECT_EQ(p->Fields(1)->AsLargeInt(), 9601);
    EXPECT_EQ(p->Fields(6)->AsInteger(), 0) << "the object has its default price already";
    // Column 8 reads 2 for a price added beside an existing one, and 1 further down, once the
    // object's list has been emptied.
    EXPECT_EQ(p->Fields(8)->AsInteger(), 2);
    p->Fields(2)->SetAsLargeInt(9601);
    ASSERT_TRUE(m->CompleteazaCategoriePret(p, 9601));
    EXPECT_EQ(p->Fields(13)->AsString(), "% adaos aplicat la PU inregistrare");
    p->Post();
    // the green object's prices removed: its next row is the default one
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9602LL)));
    // Goes back to the first row after each delete and stops when the list is empty, so it does
    // not rely on where Delete leaves the cursor.
    for (p->First(); !p->IsEmpty(); p->First())
        p->Delete();
    p->Append();
    EXPECT_EQ(p->Fields(6)->AsInteger(), 1);
    EXPECT_EQ(p->Fields(8)->AsInteger(), 1);
    // no category: the row goes on post, silently
    EXPECT_THROW(p->Post(), EAbort);
    EXPECT_NE(p->State(), dsInsert);
    EXPECT_TRUE(p->IsEmpty());
    // The same rule holds for two more details, checked by row count before and after. The casts
    // give both pointers one type, which the braced list needs.
    for (TDataSet *d : {static_cast<TDataSet *>(m->NArtAtr), static_cast<TDataSet *>(m->NArtImplicite)})
    {
        const size_t inainte = Randuri(d, {"CodArticol"}).size();
        d->Append();
        EXPECT_THROW(d->Post(), EAbort) << d->Name().toStdString();
        EXPECT_EQ(Randuri(d, {"CodArticol"}).size(), inainte) << d->Name().toStdString();
    }
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(ArticoleCiclu, DeletingAPriceOrAPackagingTakesItsPackagingPricesAlong)
{
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codobiectreturn, cant) VALUES (9601, 9601, 9600, 9602, 6)");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
         "(9603, 9601, 9601, 0, 0, 2, 5, 2)");
    // The three rows tell the two links apart: 9601 hangs on price 9601 and packaging 9601, 9602
    // on price 9603 and the same packaging, and 9603 on price 9603 with no packaging (0).
    Exec("INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, pret, codpretm, codamb) VALUES "
         "(9601, 9601, 9600, 1, 9601, 9601), (9602, 9601, 9601, 2, 9603, 9601), (9603, 9601, 9601, 3, 9603, 0)");
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9601LL)));
    auto ramase = [&]
    {
        std::set<int64_t> r;
        for (const auto &x : Randuri(m->PRETMAMB, {"CodPretMAmb"}))
            r.insert(x.at("CodPretMAmb").toLongLong());
        return r;
    };
    ASSERT_TRUE(m->PRETM->Locate("CodPretM", Variant(9603LL)));
    m->PRETM->Delete();
    // Deleting price 9603 removes packaging prices 9602 and 9603, including the one without a
    // packaging. What stays is 9601, which belongs to the other price.
    EXPECT_EQ(ramase(), (std::set<int64_t>{9601}));
    // Last() takes the price cursor away from the beginning, so the closing Bof check proves that
    // deleting the packaging brought it back to the first price.
    m->PRETM->Last();
    m->NArtAmb->First();
    m->NArtAmb->Delete();
    EXPECT_TRUE(ramase().empty());
    EXPECT_TRUE(m->PRETM->Bof());
}

TEST_F(ArticoleCiclu, TheSubunitRowTakesTheWorkstationsDefaultsOfItsSubunit)
{
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    // Defaults exist for subunit 3 alone. DoDefaults takes the subunit from the current row, so
    // subunit 2 finds no match and leaves column 3 at 0, while subunit 3 copies 41 and 42.
    auto *r = new TDefaultRec;
    r->CodSubunit = 3;
    r->TipIOImplicit = 41;
    r->GestImplicita = 42;
    m->DefaultList->AddObject("3", r);
    TDataSet *d = m->NArtImplicite;
    d->Append();
    d->Fields(2)->SetAsLargeInt(2);
    m->DoDefaults();
    EXPECT_EQ(d->Fields(3)->AsLargeInt(), 0) << "no defaults of subunit 2";
    d->Fields(2)->SetAsLargeInt(3);
    m->DoDefaults();
    EXPECT_EQ(d->Fields(3)->AsLargeInt(), 41);
    EXPECT_EQ(d->Fields(4)->AsLargeInt(), 42);
}

TEST_F(ArticoleCiclu, ANewObjectWithoutAnExternalCodeTakesTheServersNext)
{
    Constanta(96008, "GenCodExtArt", "1");
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    m->NArtObj->Append();
    const String cod = m->NArtObj->Fields(3)->AsString();
    // The value comes from the server, so the test asks merely that there is one.
    EXPECT_FALSE(cod.isEmpty());
    m->NArtObj->Cancel();
    // The scanned code is set before Append, because the new row picks its external code at that
    // moment; a code already present wins over the generated one.
    m->CodExternScanat = "5940000000001";
    m->NArtObj->Append();
    EXPECT_EQ(m->NArtObj->Fields(3)->AsString(), "5940000000001") << "a scanned code is kept";
    m->NArtObj->Cancel();
}

// An article card that counts two of the calls the module makes to it. The overrides do no work,
// so a test sees whether and how often the module asked for percentages or an export.
class FormaArticol : public TArticolCard
{
public:
    int exporturi = 0, procente = 0;
    void AplicaProcente(TDataSet *) override { ++procente; }
    void ExportPretAlteSubunit() override { ++exporturi; }
};

// Calls the before-save and after-save handlers directly as a pair, without a real save between
// them. The first pair finds unchanged prices and exports nothing; the second follows a posted
// price change and must export once.
TEST_F(ArticoleCiclu, AfterASaveThePricesGoToTheOtherSubunitsOnlyWhenTheyChanged)
{
    Constanta(96009, "AutoExportPretSub", "1");
    TArticoleDB *m = Modul();
    FormaArticol f;
    m->FrmArt = &f;
    m->NArtTable->NetEdit();
    m->CodObiectEditat = 9601;
    m->NArtTableBeforeNetPost(m->NArtTable);
    m->NArtTableAfterNetPost(m->NArtTable);
    EXPECT_EQ(f.exporturi, 0);
    // The after-save handler also clears the remembered object, with -1 meaning none.
    EXPECT_EQ(m->CodObiectEditat, -1);
    EXPECT_TRUE(m->ViewMic_Obj_Art->SQLFilteredByPK()->Text().contains("CODARTICOL = <PK_CODE>"));
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9601LL)));
    m->PRETM->First();
    m->PRETM->Edit();
    m->PRETM->FieldByName("Lei")->SetAsFloat(11);
    m->PRETM->Post();
    m->NArtTableBeforeNetPost(m->NArtTable);
    m->NArtTableAfterNetPost(m->NArtTable);
    EXPECT_EQ(f.exporturi, 1);
    // The module keeps a plain pointer to the card, which lives on this test's stack, so the
    // pointer is cleared before the card goes away.
    m->FrmArt = nullptr;
}

TEST_F(ArticoleCiclu, PromisedQuantitiesAreAskedAtTheEndOfTimeUnderTheFirmsSetting)
{
    // Setting 2 replaces the given date with 31.12.9999, and setting 0 passes 05.03.2024 through
    // unchanged. The fixture is rebuilt each round because both rounds insert the same constant
    // code.
    for (const auto &[setare, sfarsit] : std::vector<std::pair<const char *, bool>>{{"2", true}, {"0", false}})
    {
        TearDown();
        SetUp();
        Constanta(96010, "PrevizionatLaData", setare);
        TArticoleDB *m = Modul();
        std::vector<std::tuple<int64_t, TDateTime, bool>> cereri;
        m->ArataInfoComenzi = [&](int64_t o, TDateTime d, bool, bool promise) { cereri.emplace_back(o, d, promise); };
        // One row with a CodObiect column is enough for both calls, which take the object's code
        // from the dataset they are given.
        TMemTable rand(nullptr);
        rand.FieldDefs().Add("CodObiect", ftLargeint);
        rand.CreateDataSet();
        rand.AppendRecord({Variant(9601LL)});
        const TDateTime azi = EncodeDate(2024, 3, 5);
        m->ShowInfoPromise(&rand, azi, false);
        m->ShowInfoNesosite(&rand, azi, false);
        ASSERT_EQ(cereri.size(), 2u);
        EXPECT_EQ(std::get<0>(cereri[0]), 9601);
        EXPECT_TRUE(std::get<2>(cereri[0]));
        EXPECT_FALSE(std::get<2>(cereri[1]));
        // The date is checked for the promised-quantity request alone; the second request is told
        // apart by its flag.
        EXPECT_EQ(FormatDateTime("dd.mm.yyyy", std::get<1>(cereri[0])), sfarsit ? "31.12.9999" : "05.03.2024") << setare;
    }
}

TEST_F(ArticoleCiclu, TheRemainingLookupsOpenOnTheirRows)
{
    Constanta(96011, "ArtRCA", "9602");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codobiectreturn, cant, codextern) VALUES "
         "(9601, 9601, 9600, 9602, 6, 'A6')");
    Exec("SELECT qlv_set_global('CODCANAMED', '9600')");
    TArticoleDB *m = Modul();
    // One lookup to open. An empty camp means that opening without an error is the whole check;
    // otherwise cuprinde lists codes that must appear, and further rows are allowed.
    struct Caz
    {
        TQlvDBDataViewInfo *v;
        const char *camp;
        std::set<int64_t> cuprinde; // rows that must be listed
    };
    const std::vector<Caz> cazuri = {
        {m->ViewMicServiciiAuto, "CodObiect", {9602}},
        {m->ViewMicAuto, "CodObiect", {9601, 9602}},
        {m->ViewMicEchiv, "CodObiect", {9601, 9602}},
        {m->ViewObiecteEchivalente, "", {}},
        {m->ViewMicArtCuSerii, "", {}},
        {m->ViewFacturareStoc, "", {}},
        {m->ViewMicAmbalaje, "CodAmb", {9601}},
        {m->V_Canamed, "CodArticol", {9600}},
    };
    int ident = 600;
    for (const Caz &c : cazuri)
    {
        // Each view is asked for under its own number, counting from 601.
        TDataSet *d = c.v->GetView(++ident);
        ASSERT_NO_THROW(d->Open()) << c.v->Name().toStdString();
        std::set<int64_t> coduri;
        if (*c.camp)
            for (d->First(); !d->Eof(); d->Next())
                coduri.insert(d->FieldByName(c.camp)->AsLargeInt());
        for (int64_t x : c.cuprinde)
            EXPECT_TRUE(coduri.count(x)) << c.v->Name().toStdString() << " " << x;
        d->Close();
    }
    // The list has four places, and those without a configured article read 0; only ArtRCA is set
    // here, to 9602.
    EXPECT_EQ(TArticoleDB::ListaArticoleAuto(), "9602,0,0,0");
    EXPECT_TRUE(m->ViewMicAuto->SQLFilteredByPK()->Text().contains("WHERE CodObiect = <pk_code>"));
}

TEST_F(ArticoleCiclu, TheNextNewArticleStartsFromTheLastValidatedOne)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (9600, 'Ambalaje') ON CONFLICT DO NOTHING");
    Exec("UPDATE nart SET clasa = 9600, tipserie = 2, contimplicit = 41, gestimplicita = 42 WHERE codarticol = 9600");
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    m->Art1_DetailObj->CompleteazaCampuriAdaugate();
    // Starts as false, so a true result has to come from the validation itself.
    bool can = false;
    m->NArtTableValidatePost(m->NArtTable, can);
    ASSERT_TRUE(can) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    // The edit is thrown away, yet the next new article must still show its values. They are
    // therefore remembered at validation and do not wait for a completed save.
    m->NArtTable->NetCancel();
    m->NArtTable->NetAppend();
    TDataSet *a = m->NArtTable;
    // These are the five columns that the first test fills from the module's default members; here
    // the values come from article 9600 instead.
    EXPECT_EQ(a->Fields(3)->AsLargeInt(), 9600);
    EXPECT_EQ(a->Fields(4)->AsLargeInt(), 9600);
    EXPECT_EQ(a->Fields(7)->AsLargeInt(), 2);
    EXPECT_EQ(a->Fields(8)->AsLargeInt(), 41);
    EXPECT_EQ(a->Fields(9)->AsLargeInt(), 42);
}

TEST_F(ArticoleCiclu, ANewObjectOfAnArticleWithoutAttributesTakesTheRememberedPriceCategory)
{
    Exec("UPDATE constval SET valoare = '1' WHERE codconstluna = 96001"); // PrelImpArt
    // the other tests' saves remember their category in the program folder's Defaults.Ini at the same time
    const String folder = ProgramFolder();
    // The process number in the folder name keeps test processes that run at the same time from
    // writing to one another's Defaults.Ini. The program folder is switched before
    // WriteDefaultInt, so the remembered category lands in the private copy.
    const String own = folder + "articole_ciclu_" + IntToStr(int64_t(QCoreApplication::applicationPid()));
    ForceDirectories(own);
    platform::SetProgramFolder(own);
    WriteDefaultInt("ARTIMP_" + IntToStr(g_FirmaCurenta()), "CATPRET", 9601, "Defaults.Ini");
    TArticoleDB *m = Modul();
    m->NArtTable->NetEdit();
    m->NArtObj->Append();
    // The code is kept before Post, which is the step that adds the price row; it then serves to
    // pick this object's price out of the rows of all objects.
    const int64_t cod = m->NArtObj->Fields(0)->AsLargeInt();
    m->NArtObj->Post();
    std::vector<std::map<String, String>> preturi;
    for (const auto &r : Randuri(m->PRETM, {"CodObiect", "CodCatPret", "Implicit", "Tip"}))
        if (r.at("CodObiect").toLongLong() == cod)
            preturi.push_back(r);
    ASSERT_EQ(preturi.size(), 1u);
    EXPECT_EQ(preturi[0].at("CodCatPret"), "9601");
    EXPECT_EQ(preturi[0].at("Implicit"), "1");
    // The category's tip from SetUp is carried onto the price, so the row was completed from
    // ncatpret and did not just receive a code.
    EXPECT_EQ(preturi[0].at("Tip"), "3");
    // The original folder is restored first, and the file is deleted before its directory, since
    // RemoveDir needs an empty one.
    platform::SetProgramFolder(folder);
    DeleteFile(own + "/Defaults.Ini");
    RemoveDir(own);
}

// A search window without a screen. It records the filters and the equivalents flag sent to it;
// its other methods do nothing or return fixed values.
class FormaCautare : public TComponent, public IQlvDBSearchForm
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
        // The three arguments are joined with bars, so one string comparison checks their content
        // and their order.
        filtre.push_back(F + "|" + Col + "|" + Cond);
    }
    void SetShowEkiv(bool v) override { ekiv = v; }
    std::vector<String> filtre;
    bool ekiv = false;
};

TEST_F(ArticoleCiclu, EquivalentsFilterTheSearchWindowOnTheGroupAndARowWithoutOneSaysSo)
{
    // Object 9602 gets group 9600 and object 9601 stays without one, which gives the test both
    // outcomes from the same view.
    Exec("INSERT INTO nechiv (codgrupa, codobiect) VALUES (9600, 9602)");
    TArticoleDB *m = Modul();
    // the panel's lookups filter on the server: their rows come in a filtered direct view
    m->ViewMicEchiv->SQLFiltered = true;
    std::unique_ptr<TDataSet> v(m->ViewMicEchiv->GetView(700));
    TDataSet *d = v.get();
    d->Open();
    FormaCautare forma(nullptr);
    GetDataViewProps(d)->SetSearchForm(&forma);
    ASSERT_TRUE(d->FindField("CodGrupa"));
    ASSERT_TRUE(d->Locate("CodObiect", Variant(9601LL)));
    m->ShowEkiv(d);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Articol fara echivalente!");
    // The object asked about is remembered even when it has no equivalents, while the search
    // window receives no filter.
    EXPECT_EQ(m->CodObiectEkiv, 9601);
    EXPECT_TRUE(forma.filtre.empty());

    ASSERT_TRUE(d->Locate("CodObiect", Variant(9602LL)));
    m->ShowEkiv(d);
    ASSERT_EQ(forma.filtre.size(), 1u);
    // The condition is built from the row's CodGrupa, and the caption ends with the name of the
    // object the user started from.
    EXPECT_EQ(forma.filtre[0], "CodGrupa = 9600|Articole echivalente cu |Cutie verde");
    EXPECT_TRUE(forma.ekiv);
    EXPECT_EQ(d->FieldByName("CodObiect")->AsLargeInt(), 9602);
    // The window is declared after the view and so is destroyed before it; detaching it here keeps
    // the view from holding a dead pointer.
    GetDataViewProps(d)->SetSearchForm(nullptr);
}

// The browse list of an edit form that is open over it.
class ListaCuForma : public BrowseList
{
public:
    using BrowseList::BrowseList;
    // Returns whatever component the test assigns, and null until then, which stands for a list
    // with no edit form open.
    TComponent *ViewEditForm() const override { return forma; }
    TComponent *forma = nullptr;
};

TEST_F(ArticoleCiclu, BeforeASaveInASubunitTheFormTakesTheDefaultPriceAndRecomputesThePercentages)
{
    Exec("UPDATE pretm SET procent = 7, valuta = 3 WHERE codpretm = 9601");
    // A second, non-default price with lei 12 and percentage 20. If the handler took the wrong
    // row, the card would show 12 instead of the default price's 10, and a pass over both rows
    // would count two recomputations.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal, procent) "
         "VALUES (9603, 9601, 9601, 0, 0, 2, 12, 2, 20)");
    TArticoleDB *m = Modul();
    TComponent ecran(nullptr);
    ListaCuForma lista(conn, "SELECT codarticol FROM nart WHERE codarticol = 9600", "PKG_NOM_ARTICOL");
    lista.forma = &ecran;
    // The handler is exercised with a current list that reports an open edit form, so the list is
    // attached before editing begins.
    m->NArtTable->SetCurrentView(&lista);
    FormaArticol f;
    m->FrmArt = &f;
    m->NArtTable->NetEdit();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9601LL)));
    // Set just before the handler runs: 2 is a subunit, where the card is filled in, and 1 further
    // down is the firm level, where the count must stay at 1.
    conn->VS.g_Subunitate = 2;
    m->NArtTableBeforeNetPost(m->NArtTable);
    EXPECT_EQ(f.procente, 1) << "once, for the one default row";
    EXPECT_DOUBLE_EQ(f.PUDefaultLei, 10);
    EXPECT_DOUBLE_EQ(f.PUDefaultValuta, 3);
    // at firm level the form is left alone
    conn->VS.g_Subunitate = 1;
    m->NArtTableBeforeNetPost(m->NArtTable);
    EXPECT_EQ(f.procente, 1);
    conn->VS.g_Subunitate = 0;
    // Card, list and form component are locals of this test, so the module's pointers to them are
    // cleared before they go out of scope, and the edit is cancelled while its list is still
    // attached.
    m->FrmArt = nullptr;
    m->NArtTable->NetCancel();
    m->NArtTable->SetCurrentView(nullptr);
}
} // namespace
