// The batch generator window over the sandbox, headless: its set-up for the nine kinds (number books, commands,
// printout versions, the kind-43 date, the VAT treatment list, no locks left), the header's partner, discount and
// delegate, the lines' prices and the reservations of a stock line net of what the generator took.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"
#include "sales/invoicing/SelCmdCl.h"
#include "sales/offers/SelArtOferta.h"
#include "production/programmes/ScanRivuVidInterna.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvDBActives.h"
#include "platform/vcl/Grids.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMessage.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "framework/grids/QlvDBGrids.h"
#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "retail/bcs/InterfataBCS.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "accounting/payments/TrezorLink.h"
#include "printing/MPrintDialog.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <functional>
#include <memory>
#include <vector>

// Builds the batch generator window TEGenFact directly against a live database session and checks
// what it leaves in its own tables, in the lock tables and in the posted documents. GenFactDb
// opens a window for one document kind; the fixtures derived from it add stock, a client order,
// generation, the copy on disk or printing. The header lives in ManevraMaster, the lines in
// ManevraFact, their order links in ManLink and the results in FactEmise. Questions to the user
// are answered through the window's callbacks or queued modal answers, and messages are collected
// in shown. Header and lines have to be posted before a validation or generation reads them.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Base fixture, owning one generator window at a time. The number 2281 serves both as the code of
// the number book and as the code of the partner, so an assertion on 2281 only makes sense
// together with the name of the field it reads.
class GenFactDb : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the session object and the Exec and Val
        // helpers used below are inherited from it.
        DocTests::SetUp();
        Holder();
        a->VS.g_sUser = "admin";
        QFile::remove(Fisier("Defaults.Ini"));
        QFile::remove(Fisier("Quelvar.ini"));
        // Replaces the message box: the text goes into shown and 1 is returned as the answer, so a
        // message never blocks the run. The lambda captures the fixture, which is why TearDown has
        // to clear the hook before the fixture is destroyed.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // one book per kind of document the window numbers
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (2281, 'GF', 'Carnet generator', 'GF', 1, 500, 0, NULL)");
        // Links the one book to each listed document template, giving the links codes such as
        // 228119 for template 19. Template 2 is not in the list, and the first test expects a
        // window of kind 2 to start with CarnetDoc 0. Template 103 is the one delivery
        // dispositions number from.
        for (int32_t m : {14, 18, 19, 20, 23, 24, 26, 43, 40, 42, 103})
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + IntToStr(228100 + m) +
                 ", 2281, " + IntToStr(m) + ")");
        // The free range matches the book's own 1 to 500. Numbers are handed out of docfree, so a
        // book without such a row would have none to give; the test with the two-number book
        // relies on the same pair of ranges.
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 2281, 1, "
             "500)");
        // The partner's own discount of 3 and its empty coldiscount are the fallback values that
        // the monthly discount test starts from.
        Exec("INSERT INTO npart (codpart, den_part, discount, coldiscount) VALUES (2281, 'Client SRL', 3, NULL)");
    }
    void TearDown() override
    {
        // The window is destroyed first, while the message hook, the ini files and the database
        // session it may still use are in place.
        f.reset();
        qlvdata::Hooks().ShowMessage = nullptr;
        QFile::remove(Fisier("Defaults.Ini"));
        QFile::remove(Fisier("Quelvar.ini"));
        DocTests::TearDown();
    }
    static String Fisier(const String &Nume) { return IncludeTrailingPathDelimiter(ProgramFolder()) + Nume; }
    // Opens a window of the given kind and keeps it in f. The old window is reset before the new
    // one is built, because make_unique alone would have both alive for a moment and the second
    // would take the name EGenFact_1. A pointer returned by an earlier call is dangling
    // afterwards, so callers have to take the new one.
    TEGenFact *Fereastra(int32_t Tip)
    {
        f.reset();
        f = std::make_unique<TEGenFact>(nullptr, Tip, true);
        return f.get();
    }
    // A firm constant with that value, whether the seed has it or not.
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        // The same subquery finds the constant's monthly rows for both the count and the update,
        // with the symbol compared without regard to case. A constant with several values has all
        // of them overwritten by the update.
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" +
                           Simbol + "')";
        // Val returns text, hence the comparison with "0". A constant that the seed lacks is
        // created under the next value of codConst, so two constants created in one test get
        // different codes.
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(++codConst, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        // Makes the constants object read the new value. Tests whose window takes the constant at
        // construction have to open a new window after this call; the one already open keeps what
        // it read.
        KConst->ResetOne(Simbol);
    }
    // Feeds the window the one-row dataset that a choice in the partner list would give. The two
    // literal zeros stand for no fiscal code and a partner outside the EU, so only the partner
    // code, term and currency come from the table.
    void Partener(TEGenFact *g, int64_t Cod)
    {
        TQlvDBSQLTable p(nullptr);
        p.SetConnection(a);
        p.SetSQLText("SELECT CODPART, 0 AS COD_CODFISCAL, SCADENTAV, CODMONEDA, 0 AS STATCOMUNITAR FROM NPART WHERE "
                     "CODPART = " +
                     IntToStr(Cod));
        p.Open();
        g->AfterPartenerSelectat(&p);
    }

    // Owner of the current window. The raw g pointers in the tests and derived fixtures point into
    // it and live only until the next Fereastra or f.reset.
    std::unique_ptr<TEGenFact> f;
    // Messages in the order they came. It is only ever appended to by the hook, so a test clears
    // it just before the step whose messages it compares.
    std::vector<String> shown;
    // Last code given to a created constant; Seteaza increments it before use, so the first one is
    // 22811.
    int codConst = 22810;
};
} // namespace

// Opens each kind in turn and compares its starting state with a table. The lock rows are inserted
// once, before the loop, so it is the first window that has to remove them; the later rounds check
// that opening a window leaves no lock behind either.
TEST_F(GenFactDb, EachKindStartsWithItsBookCommandsAndPrintoutListAndNoLocksOfTheSession)
{
    // One row per kind: the caption of the number book button, the printout list, and which of the
    // order, offer and print commands are visible.
    struct Caz
    {
        int32_t tip;
        const char *carnet;
        int32_t lista;
        bool cmd, oferte, tiparire;
    };
    // Kinds share captions but not lists: 19 and 23 both say "Facturi" here, yet 19 prints with
    // list 101 and 23 with 86. The caption of kind 23 becomes "Aviz" only once the window is
    // shown.
    const Caz cazuri[] = {{2, "Facturi", 101, false, false, false},  {14, "Diminuari", 108, false, false, true},
                          {18, "Comenzi", 122, false, true, true},   {19, "Facturi", 101, true, true, true},
                          {20, "Avize", 140, true, true, true},      {23, "Facturi", 86, true, false, true},
                          {24, "Carnet", 110, true, false, true},    {26, "Facturi", 101, false, false, true},
                          {43, "Comenzi", 104, false, false, true}};
    // a lock left by an earlier generator of this session
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid) VALUES (228101, 0, 3, 1, pg_backend_pid())");
    // This lock carries a user but no session id, unlike the stock lock above it. The window
    // therefore has to clear the order quantity locks by user and the stock locks by session,
    // which is how the two counts at the end of the loop ask for them.
    Exec("INSERT INTO cmdcantlock (codliniecomanda, codliniestingatoare, cant, userid) VALUES (228101, 228102, 2, 1)");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        TEGenFact *g = Fereastra(c.tip);
        EXPECT_EQ(g->Tag(), c.tip);
        EXPECT_EQ(g->BCarnetDoc->Caption(), c.carnet);
        // The tag packs two numbers, version * 65536 + list id. With no version saved the upper
        // part is 0 and the tag equals the plain list id.
        EXPECT_EQ(g->BDocVer->Tag(), c.lista) << "no version saved: the list id alone";
        EXPECT_EQ(g->BDocVer->Caption(), "???");
        EXPECT_EQ(g->BCMD->Visible(), c.cmd);
        EXPECT_EQ(g->BOferte->Visible(), c.oferte);
        // The currency button follows the same column as the offers button: both show for kinds
        // 18, 19 and 20 only.
        EXPECT_EQ(g->BMoneda->Visible(), c.oferte);
        EXPECT_EQ(g->BPrint->Visible(), c.tiparire);
        EXPECT_EQ(g->chkPeGestiuni->Visible(), c.tiparire);
        EXPECT_EQ(g->BDiscount->Visible(), c.tip != 14 && c.tip != 23 && c.tip != 24);
        EXPECT_EQ(g->ManevraMaster->RecordCount(), 1);
        EXPECT_EQ(g->HI("CarnetDoc"), c.tip == 2 ? 0 : 2281) << "kind 2 starts without a number book";
        EXPECT_EQ(g->HI("CarnetLivr"), 2281);
        const bool facturi = c.tip == 19 || c.tip == 20 || c.tip == 26;
        // VAT treatment and transaction type start at 1 only for kinds 19, 20 and 26; the other
        // kinds keep 0, meaning no treatment has been set.
        EXPECT_EQ(g->HI("TipTVA"), facturi ? 1 : 0);
        EXPECT_EQ(g->HI("TipTranzactie"), facturi ? 1 : 0);
        EXPECT_EQ(g->HI("CodMoneda"), 0);
        EXPECT_EQ(g->ManevraMaster->FieldByName("Curs")->AsFloat(), 1);
        // The second column of the link table is named after what the kind settles: a production
        // material line for consumption vouchers, a client order line for the rest. Code that
        // fills the links therefore goes by position or through CampCodLinieComanda.
        EXPECT_EQ(g->ManLink->Fields(1)->FieldName(), c.tip == 24 ? "CodCmdProdMat" : "CodLinieComanda");
        EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE pid = pg_backend_pid()"), "0");
        EXPECT_EQ(Val("SELECT count(*) FROM cmdcantlock WHERE userid = 1"), "0");
    }
}

// A second generator opened while one is open (the order window reached from the first's order information opens
// it without an owner, as every caller does) takes a name of its own and still the kind's saved layouts.
TEST_F(GenFactDb, ASecondWindowWithoutOwnerTakesANameOfItsOwnAndTheKindsLayouts)
{
    // Both windows are built outside Fereastra, which would close the first before opening the
    // second.
    auto prima = std::make_unique<TEGenFact>(nullptr, 19, true);
    std::unique_ptr<TEGenFact> adoua;
    ASSERT_NO_THROW(adoua = std::make_unique<TEGenFact>(nullptr, 19, true));
    EXPECT_EQ(prima->Name(), "EGenFact");
    EXPECT_EQ(adoua->Name(), "EGenFact_1");
    prima->QlvTitleFormShow();
    adoua->QlvTitleFormShow();
    // The layout name is made of the class part and the kind, not of the instance's own name.
    // Derived from Name, the second window would look for EGenFact_1_GridArt_19 and would not find
    // the layouts saved for kind 19.
    EXPECT_EQ(adoua->GridArt->SaveName, "EGenFact_GridArt_19");
    EXPECT_EQ(prima->GridArt->SaveName, "EGenFact_GridArt_19");
    // the first closed, the next one opened takes its name again
    prima.reset();
    // The second window is still open as EGenFact_1, so the plain name is free again only because
    // the first window gave it back when destroyed.
    auto atreia = std::make_unique<TEGenFact>(nullptr, 19, true);
    EXPECT_EQ(atreia->Name(), "EGenFact");
}

// The parcel book needs both the firm's setting and a kind other than the client order. The second
// half reopens as kind 18 with the setting still on, so there it is the kind alone that switches
// the parcels off.
TEST_F(GenFactDb, ParcelsGetABookExceptOnClientOrders)
{
    Seteaza("UtilizareColete", "1");
    EXPECT_TRUE(Fereastra(19)->UtilizareColete);
    // Fereastra has replaced the window in f by now, so these checks read the window just opened.
    EXPECT_NE(f->CarnetLivrariC, nullptr);
    EXPECT_TRUE(f->BCarnetLivrC->Visible());
    EXPECT_EQ(f->HI("CarnetLivrC"), 2281);
    EXPECT_FALSE(Fereastra(18)->UtilizareColete);
    EXPECT_EQ(f->CarnetLivrariC, nullptr);
    EXPECT_FALSE(f->BCarnetLivrC->Visible());
}

// A version remembered in the ini file is taken only if the list table has it in a set the user
// works with. Version 3 of list 108 is in set 0 and is accepted; version 4 of list 110 is only in
// set 97 and is dropped, leaving the bare list id.
TEST_F(GenFactDb, ASavedPrintoutVersionIsOfferedOnlyWhenItIsInTheUsersSets)
{
    Superuser("INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, codlists) VALUES "
              "(108, 3, 0, 'Diminuare', 'Diminuare v3', 2281108), (110, 4, 97, 'Bon', 'Bon v4', 2281110)");
    WriteDefaultValue("admin", "PrintDocVER108", "3", "Defaults.Ini");
    WriteDefaultValue("admin", "PrintDocVER110", "4", "Defaults.Ini");
    TEGenFact *g = Fereastra(14);
    // 3 * 65536 + 108 = 196716: the version sits in the upper part of the tag and the list id in
    // the lower 16 bits.
    EXPECT_EQ(g->BDocVer->Tag(), 3 * 65536 + 108);
    EXPECT_EQ(g->BDocVer->Caption(), "Diminuare v3");
    // The shared options object exists only in some runs, so its copy of the version is checked
    // just when there is one.
    if (KOptiuni)
        EXPECT_EQ(KOptiuni->VerListaF, 3);
    g = Fereastra(24);
    EXPECT_EQ(g->BDocVer->Tag(), 110) << "version 4 of list 110 is in set 97 only";
    EXPECT_EQ(g->BDocVer->Caption(), "???");
    // VerInSet answers for one list, version and set at a time: the row inserted for set 97 is
    // found under 97 and not under 96.
    EXPECT_TRUE(g->VerInSet(110, 4, 97));
    EXPECT_FALSE(g->VerInSet(110, 4, 96));
}

// The setting picks the index that orders the lines before they are split into documents. The
// values 1 and 7 name their own index, while 0 and 9 both end at Index_5, the order used when the
// setting names no usable one.
TEST_F(GenFactDb, TheLinesAreOrderedByTheFirmsChoiceAndByUnitThenArticleOtherwise)
{
    for (const auto &[valoare, index] : std::vector<std::pair<const char *, const char *>>{
             {"0", "Index_5"}, {"9", "Index_5"}, {"1", "Index_1"}, {"7", "Index_7"}})
    {
        Seteaza("SortareGenerator", valoare);
        EXPECT_EQ(Fereastra(19)->IndexGenerare(), index) << valoare;
        // The name returned also has to be an index the line table really defines, since it is
        // later passed to SetIndexName.
        EXPECT_GE(f->ManevraFact->IndexDefs().IndexOf(index), 0);
    }
}

// The date is computed by a static function from its arguments alone, so no fixture or window is
// needed. The day always comes from tomorrow; the month is tomorrow's if it is already open,
// otherwise the working month, and the day is then cut to that month's length.
TEST(GenFactData, AnOrderOfAManagementUnitIsDatedTomorrowOrInTheWorkingMonth)
{
    struct Caz
    {
        const char *nume;
        TDateTime azi;
        int32_t maxim, an, luna;
        TDateTime asteptat;
    };
    // Months are compared as year * 12 + month. January 2027 is 24325 and December 2026 is 24324,
    // so subtracting 1 gives the previous month even across a year's end.
    const int32_t ian2027 = 2027 * 12 + 1;
    // Row one drops the time of day (0.7) and gives 15 January. In row two January lies past the
    // last open month, so day 15 goes into November 2026. In row three tomorrow is 1 February, one
    // month past the limit, so day 1 goes into December. Day 30 in February 2024 becomes 29, and
    // day 31 in April becomes 30.
    const Caz cazuri[] = {
        {"tomorrow opened", EncodeDate(2027, 1, 14) + 0.7, ian2027, 2027, 1, EncodeDate(2027, 1, 15)},
        {"tomorrow past the last month", EncodeDate(2027, 1, 14), ian2027 - 1, 2026, 11, EncodeDate(2026, 11, 15)},
        {"a new month opens tomorrow", EncodeDate(2027, 1, 31), ian2027, 2026, 12, EncodeDate(2026, 12, 1)},
        {"day 30 in February", EncodeDate(2027, 1, 29), ian2027 - 1, 2024, 2, EncodeDate(2024, 2, 29)},
        {"day 31 in a month of 30", EncodeDate(2027, 1, 30), ian2027 - 1, 2026, 4, EncodeDate(2026, 4, 30)},
    };
    // Dates are compared as doubles, so a leftover time of day would make a case fail as well as a
    // wrong day.
    for (const Caz &c : cazuri)
        EXPECT_EQ(double(TEGenFact::DataComandaGestiuni(c.azi, c.maxim, c.an, c.luna)), double(c.asteptat)) << c.nume;
}

// The list of VAT treatments has four entries for a partner outside the EU and six for one inside.
// The combo's index is the treatment minus one, so treatment 6 is index 5 and treatment 4 is index
// 3.
TEST_F(GenFactDb, TheEuTreatmentsAreOfferedToAnEuPartnerOnly)
{
    TEGenFact *g = Fereastra(19);
    TDataSet *h = g->ManevraMaster.get();
    // Sets the partner's EU flag and the treatment together and posts them before asking for the
    // list to be rebuilt, so the rebuild sees a treatment that may no longer be allowed.
    const auto tip = [&](int64_t Comunitar, int32_t TipTVA)
    {
        h->Edit();
        h->FieldByName("PartComunitar")->SetAsLargeInt(Comunitar);
        h->FieldByName("TipTVA")->SetAsInteger(TipTVA);
        h->Post();
        g->AdjustTipTVAItems();
    };
    tip(0, 6);
    EXPECT_EQ(g->cmbTipTVA->Items()->Count(), 4);
    // Treatment 6 needs the longer list. When the entry disappears the header goes back to
    // treatment 1 and does not keep a value the combo cannot show.
    EXPECT_EQ(g->HI("TipTVA"), 1) << "entry 6 is gone for a partner outside the EU";
    tip(1, 6);
    EXPECT_EQ(g->cmbTipTVA->Items()->Count(), 6);
    EXPECT_EQ(g->cmbTipTVA->ItemIndex(), 5);
    EXPECT_EQ(g->HI("TipTVA"), 6);
    // Treatment 4 is within the first four entries, so it survives the return to the short list.
    tip(0, 4);
    EXPECT_EQ(g->cmbTipTVA->ItemIndex(), 3);
}

// Only the newest monthly row is looked at. If that row is unusable the partner's own discount of
// 3 applies, and an older valid month is not searched for.
TEST_F(GenFactDb, ThePartnersDiscountIsTheLatestMonthlyOneUnlessItStartsLaterOrIsZero)
{
    // luni holds the rows of NPART1 as SQL value tuples, coloana the partner's coldiscount as SQL
    // text, and camp the line field in which the discount has to land.
    struct Caz
    {
        const char *nume;
        const char *luni; // NPART1 rows: (discount, year, month)
        const char *coloana;
        double asteptat;
        const char *camp;
    };
    // The working month is January 2024. With 5 from June 2023 and 7 from March 2024 the newest
    // row is not yet valid, and the result is 3, not 5. A newest row of 0 or NULL gives 3 as well.
    // A coldiscount of 1 sends the value to AdDim; 2 or NULL sends it to Discount.
    const Caz cazuri[] = {
        {"no monthly row", "", "NULL", 3, "Discount"},
        {"latest valid", "(5, 2023, 6), (7, 2023, 12)", "NULL", 7, "Discount"},
        {"latest after the working month", "(5, 2023, 6), (7, 2024, 3)", "NULL", 3, "Discount"},
        {"monthly zero", "(0, 2023, 12)", "NULL", 3, "Discount"},
        {"null monthly", "(NULL, 2023, 12)", "NULL", 3, "Discount"},
        {"as adjustment", "(7, 2023, 12)", "1", 7, "AdDim"},
        {"as discount", "(7, 2023, 12)", "2", 7, "Discount"},
    };
    TEGenFact *g = Fereastra(19);
    int cod = 228100;
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM npart1 WHERE codpart = 2281");
        Exec(String("UPDATE npart SET coldiscount = ") + c.coloana + " WHERE codpart = 2281");
        // Numbers the tuples of the case with row_number and adds that to the base code, so each
        // monthly row gets its own key whatever the number of tuples. An empty string would make
        // an invalid VALUES list, hence the guard before it.
        if (*c.luni)
            Exec("INSERT INTO npart1 (codnpart1, codpart, discount, anstart, lunastart) SELECT " + IntToStr(++cod) +
                 " + x.n, 2281, x.d::numeric, x.a, x.l FROM (SELECT row_number() OVER () n, * FROM (VALUES " + c.luni +
                 ") v(d, a, l)) x");
        g->DiscountPartener(2281);
        cod += 10;
        EXPECT_DOUBLE_EQ(g->DiscPart, c.asteptat) << c.nume;
        // The target is remembered as a field index in the line table, so it is compared with the
        // index of the expected field and not with a name.
        EXPECT_EQ(g->ColDiscPart, g->ManevraFact->FieldByName(c.camp)->Index()) << c.nume;
    }
}

// The result is a colour code, "$2", followed by the category names joined with semicolons, or an
// empty text when the partner has none. The order of the names is not fixed, so both orders are
// accepted.
TEST_F(GenFactDb, TheDiscountCategoriesAreJoinedAfterTheColourCode)
{
    TEGenFact *g = Fereastra(19);
    EXPECT_EQ(g->GetCatDiscClient(2281), "");
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu) VALUES (228101, 'A'), (228102, 'B')");
    Exec("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc) VALUES (228101, 2281, 228101), "
         "(228102, 2281, 228102)");
    const String s = g->GetCatDiscClient(2281);
    EXPECT_TRUE(s == "$2A;B" || s == "$2B;A") << s.toStdString();
    // Selecting the partner puts the same text on the label, which shows that the window uses
    // GetCatDiscClient for it.
    Partener(g, 2281);
    EXPECT_EQ(g->LcatDisc->Caption(), "Categ.discount " + s);
}

// A delegate is proposed when exactly one is active, or when one of several active ones is marked
// implicit. Deliveries to subunits get none, even with a single active implicit delegate.
TEST_F(GenFactDb, ADefaultDelegateIsTheOnlyActiveOneOrTheFirstImplicitAndNoneForSubunits)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *delegati; // (code, active, implicit)
        int64_t asteptat;
    };
    // In the first case delegate 228102 is implicit but inactive, so it neither wins nor counts,
    // and 228101 is the only active one. Two active ones without a mark give 0, because the choice
    // would be arbitrary.
    const Caz cazuri[] = {
        {"one active, not implicit", 19, "(228101, 1, 0), (228102, 0, 1)", 228101},
        {"two without implicit", 19, "(228101, 1, 0), (228102, 1, 0)", 0},
        {"two, the second implicit", 19, "(228101, 1, 0), (228102, 1, 1)", 228102},
        {"kind 23", 23, "(228101, 1, 1)", 0},
        {"none active", 19, "(228101, 0, 1)", 0},
    };
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM nparttr WHERE codpart = 2281");
        // Each tuple gives code, active and implicit; the name and vehicle number are built from
        // the code. That lets the checks below derive the expected texts, for example "Delegat
        // 228101" and "B-1-228101".
        Exec(String("INSERT INTO nparttr (codparttr, codpart, delegat, mijltransp, nrtransp, activ, implicit) "
                    "SELECT v.c, 2281, 'Delegat ' || v.c, 'Auto', 'B-1-' || v.c, v.a, v.i FROM (VALUES ") +
             c.delegati + ") v(c, a, i)");
        // The window is reopened for each case, so a delegate set by the previous case cannot
        // remain in the header.
        TEGenFact *g = Fereastra(c.tip);
        Partener(g, 2281);
        EXPECT_EQ(g->HI("Delegat"), c.asteptat) << c.nume;
        if (c.asteptat != 0)
        {
            EXPECT_EQ(g->ManevraMaster->FieldByName("NumeDelegat")->AsString(), "Delegat " + IntToStr(c.asteptat));
            EXPECT_EQ(g->ManevraMaster->FieldByName("NrTransp")->AsString(), "B-1-" + IntToStr(c.asteptat));
        }
    }
}

// Covers delegates assigned to a partner through the link table while their own record belongs to
// the firm (codpart 0). With one link the delegate is filled in; with two the choice is ambiguous
// and the name and vehicle already shown have to go too.
TEST_F(GenFactDb, ASingleAssignedDelegateIsTakenAndTwoClearTheOneShown)
{
    Seteaza("IesDelUnic", "1");
    Seteaza("TipDelegat", "0");
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, mijltransp, nrtransp, activ) VALUES "
         "(228111, 0, 'Ion', 'Auto', 'B-11', 1), (228112, 0, 'Dan', 'Auto', 'B-12', 1)");
    Exec("INSERT INTO nparttr_lnk (codparttrlnk, codpart, codparttr) VALUES (228111, 2281, 228111)");
    TEGenFact *g = Fereastra(19);
    TDataSet *h = g->ManevraMaster.get();
    // The partner is written straight into the header and BPartComeback is then called, which is
    // the step that runs after a partner has been picked.
    h->Edit();
    h->FieldByName("Partener")->SetAsInteger(2281);
    h->Post();
    g->BPartComeback();
    EXPECT_EQ(g->HI("Delegat"), 228111);
    EXPECT_EQ(h->FieldByName("NumeDelegat")->AsString(), "Ion");
    // The second link is added while the header already shows Ion, so the next call has to empty
    // the fields and not merely leave them alone.
    Exec("INSERT INTO nparttr_lnk (codparttrlnk, codpart, codparttr) VALUES (228112, 2281, 228112)");
    g->BPartComeback();
    EXPECT_EQ(g->HI("Delegat"), 0) << "two assigned delegates: the one shown is cleared";
    EXPECT_EQ(h->FieldByName("NumeDelegat")->AsString(), "");
    EXPECT_EQ(h->FieldByName("NrTransp")->AsString(), "");
}

// PreiaDelegat checks the ACTIV flag before it writes anything. On refusal it returns false after
// a message and the header keeps its delegate, here 0; after the flag is set to 1 the same row is
// accepted.
TEST_F(GenFactDb, AnInactiveDelegateIsRefusedAndTheHeaderKeepsItsOwn)
{
    TEGenFact *g = Fereastra(19);
    // A stand-alone table plays the chosen row of the delegate list, with just the five fields the
    // window copies or checks.
    TMemTable d(nullptr);
    for (const char *c : {"CODPARTTR", "ACTIV"})
        d.FieldDefs().Add(c, ftInteger);
    for (const char *c : {"DELEGAT", "MIJLTRANSP", "NRTRANSP"})
        d.FieldDefs().Add(c, ftString, 30);
    d.CreateDataSet();
    d.AppendRecord({Variant(228121), Variant(0), Variant(String("Vechi")), Variant(String("A")), Variant(String("1"))});
    EXPECT_FALSE(g->PreiaDelegat(&d));
    EXPECT_EQ(shown, std::vector<String>{"Acest delegat nu este activ !!"});
    EXPECT_EQ(g->HI("Delegat"), 0);
    d.Edit();
    d.FieldByName("ACTIV")->SetAsInteger(1);
    d.Post();
    EXPECT_TRUE(g->PreiaDelegat(&d));
    EXPECT_EQ(g->HI("Delegat"), 228121);
    EXPECT_EQ(g->ManevraMaster->FieldByName("NumeDelegat")->AsString(), "Vechi");
}

// The answer depends on the delegate's own record: the code must be positive, the record must
// exist and its codpart must name a partner. Zero, a negative code, an unknown code and a firm's
// delegate (codpart 0) all give false.
TEST_F(GenFactDb, ADelegateBelongsToAPartnerOnlyByItsRecord)
{
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ) VALUES (228131, 0, 'Al firmei', 1), "
         "(228132, 2281, 'Al clientului', 1)");
    EXPECT_FALSE(EsteDelegatPropriu(0));
    EXPECT_FALSE(EsteDelegatPropriu(-1));
    EXPECT_FALSE(EsteDelegatPropriu(228139)) << "no record";
    EXPECT_FALSE(EsteDelegatPropriu(228131)) << "the firm's own";
    EXPECT_TRUE(EsteDelegatPropriu(228132));
}

// First the three price bases computed from a line, then the list price looked up for an article.
// The base handlers take no arguments of use; they read the current line of ManevraFact, so the
// line is appended and posted before they are called.
TEST_F(GenFactDb, AMarkupOnTheStockPriceStartsFromTheRoundedBaseAndAnImplicitPriceLosesItsVat)
{
    TEGenFact *g = Fereastra(19);
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("PretAchiz")->SetAsFloat(10);
    l->FieldByName("ProcAdaosStoc")->SetAsFloat(12.345);
    l->FieldByName("PretInreg")->SetAsFloat(20);
    l->FieldByName("PMaximal")->SetAsFloat(30);
    l->Post();
    g->PretObj->OnGetPretAchizProcStoc(nullptr);
    // 10 * 1.12345 = 11.2345, rounded to two decimals before any further calculation starts from
    // it.
    EXPECT_DOUBLE_EQ(g->PretObj->PretAchizProcStoc, 11.23);
    g->PretObj->OnGetPretInregProcStoc(nullptr);
    EXPECT_DOUBLE_EQ(g->PretObj->PretInregProcStoc, 22.47) << "20 x 1.12345 = 22.469";
    g->PretObj->OnGetPretMaximal(nullptr);
    EXPECT_DOUBLE_EQ(g->PretObj->PretMaximal, 30);

    const String obiect = Val("SELECT min(codobiect) FROM nartobj");
    // prices of the session's own subunit
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Doi') ON CONFLICT DO NOTHING");
    a->VS.g_Subunitate = 2;
    // Three categories that differ only by type: 1 holds prices with VAT, 2 prices without it and
    // 7 a markup, which cannot be read as a price.
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (228141, 'Lista cu TVA', 1), "
         "(228142, 'Lista fara TVA', 2), (228143, 'Adaos', 7)");
    // Leaves exactly one price row in place for each call. The key is taken from the last digit of
    // the category, so category 228141 gives row 228141, inside the range deleted just before.
    const auto pret = [&](int64_t Cat, double Lei, int Implicit)
    {
        Exec("DELETE FROM pretm WHERE codpretm BETWEEN 228140 AND 228149");
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret, implicit, subunitatea) VALUES (" +
             IntToStr(228140 + Cat % 10) + ", " + obiect + ", " + IntToStr(Cat) + ", " + FloatToStr(Lei) + ", " + FloatToStr(Lei) + ", " +
             IntToStr(Implicit) + ", " + IntToStr(g_Subunitate()) + ")");
    };
    pret(228141, 119, 1);
    // The second argument is the VAT rate as a fraction. For a category of type 1 the tax is taken
    // off, 119 / 1.19 = 100; for type 2 the stored 119 is returned as it is.
    EXPECT_NEAR(g->GetPretImplicit(obiect.toLongLong(), 0.19), 100, 1e-9) << "119 with 19 % VAT shows 100";
    pret(228142, 119, 1);
    EXPECT_NEAR(g->GetPretImplicit(obiect.toLongLong(), 0.19), 119, 1e-9);
    pret(228141, 119, 0);
    // A price that exists but is not marked implicit counts as no price, and the function answers
    // 0.
    EXPECT_EQ(g->GetPretImplicit(obiect.toLongLong(), 0.19), 0) << "not marked implicit";
    pret(228143, 119, 1);
    EXPECT_EQ(g->GetPretImplicit(obiect.toLongLong(), 0.19), 0) << "a markup category is no list price";
}

// GetRezervari returns two sums for a stock position and serial: what other order lines have
// reserved and what the given order line has reserved. From each it takes off what the window's
// own lines already took from that reservation.
TEST_F(GenFactDb, AStockLinesReservationsAreCountedNetOfWhatTheGeneratorTook)
{
    // The first two rows have no serial and are found when serial 0 is asked for. The third
    // belongs to serial 7 of the same position and must stay apart.
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(228151, 228150, NULL, 2281001, 10), (228152, 228150, NULL, 2281002, 5), (228153, 228150, 7, 2281001, 20)");
    TEGenFact *g = Fereastra(19);
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("CodNirStoc")->SetAsInteger(228150);
    l->FieldByName("CodNirSer")->SetAsInteger(0);
    l->FieldByName("CodLinieComanda")->SetAsInteger(2281001);
    l->FieldByName("CantRezervat")->SetAsFloat(4);
    l->Post();
    // Both results start at -1, a value no reservation sum can have, so an output left unwritten
    // would be noticed.
    double alte = -1, cur = -1;
    g->GetRezervari(228150, 0, 2281001, alte, cur);
    EXPECT_DOUBLE_EQ(cur, 6);
    EXPECT_DOUBLE_EQ(alte, 5);
    // Without an order line of its own every reservation is someone else's: the remaining 6 and
    // the 5 make 11.
    g->GetRezervari(228150, 0, 0, alte, cur);
    EXPECT_DOUBLE_EQ(cur, 0);
    EXPECT_DOUBLE_EQ(alte, 11);
    g->GetRezervari(228150, 7, 2281001, alte, cur);
    EXPECT_DOUBLE_EQ(cur, 20) << "the serial's reservations apart, and the line (serial 0) not counted there";
    EXPECT_DOUBLE_EQ(alte, 0);
    // what the generator took beyond a reservation never makes it negative
    l->Edit();
    l->FieldByName("CantRezervat")->SetAsFloat(14);
    l->Post();
    // 10 reserved less 14 taken would be -4; the result stops at 0. A negative value would
    // otherwise count as extra free stock.
    g->GetRezervari(228150, 0, 2281001, alte, cur);
    EXPECT_DOUBLE_EQ(cur, 0);
    EXPECT_EQ(Val("SELECT rest FROM rezervats WHERE codrezervare = 228151"), "10") << "nothing written back";
}

// Covers both directions of the special-unit dialog: filling it from the stock row when it opens,
// and turning its quantity into the line's quantity when it is accepted.
TEST_F(GenFactDb, AQuantityInASpecialUnitWithoutARelationGivesNoQuantityAndEnteredDimensionsStay)
{
    TEGenFact *g = Fereastra(19);
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("Cant")->SetAsFloat(2);
    l->Post();
    TMemTable rand(nullptr);
    for (const char *c : {"CodObiect", "RelatieUM1", "UmSec", "UM1"})
        rand.FieldDefs().Add(c, ftInteger);
    for (const char *c : {"D1", "D2", "D3"})
        rand.FieldDefs().Add(c, ftFMTBcd);
    rand.CreateDataSet();
    // The values follow the field order above: article 7, relation 3, no secondary units, then the
    // dimensions 1, 2 and 3.
    rand.AppendRecord({Variant(7), Variant(3), Variant(0), Variant(0), Variant(1.0), Variant(2.0), Variant(3.0)});
    // PrelDataset is the stock row being taken. The handler reads the article, the relation and
    // the default dimensions from it and not from the line.
    g->PrelDataset = &rand;
    TFrmRelatieUMSpec d(nullptr);
    TMemTable *w = d.Manevra.get();
    w->Append();
    // One typed dimension is enough to protect all three: D1 stays 0 even though the stock row has
    // 1 for it.
    w->FieldByName("D2")->SetAsFloat(9);
    g->OnInitRelatiiUM(&d);
    EXPECT_TRUE(d.RODim);
    EXPECT_EQ(d.CodObiect, 7);
    EXPECT_EQ(d.Rel, 3);
    EXPECT_DOUBLE_EQ(w->FieldByName("Par")->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(w->FieldByName("D1")->AsFloat(), 0) << "dimensions entered in the dialog are not overwritten";
    EXPECT_DOUBLE_EQ(w->FieldByName("D2")->AsFloat(), 9);
    // With all three dimensions at 0 nothing has been typed, so the next call fills them from the
    // stock row and D3 becomes 3.
    w->FieldByName("D2")->SetAsFloat(0);
    g->OnInitRelatiiUM(&d);
    EXPECT_DOUBLE_EQ(w->FieldByName("D3")->AsFloat(), 3) << "none entered: the stock row's";
    w->FieldByName("Cant")->SetAsFloat(10);
    w->FieldByName("CantUM1")->SetAsFloat(5);
    w->FieldByName("Par")->SetAsFloat(0);
    // The quantity is divided by the relation, so a relation of 0 must not be used. The line keeps
    // its 2 instead of receiving an infinite or meaningless value.
    g->OnSaveRelatiiUM(&d);
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 2) << "a relation of 0 gives no quantity";
    w->FieldByName("Par")->SetAsFloat(4);
    // 10 / 4 = 2.5 in the line's unit, while the quantity in the special unit, 5, is copied
    // unchanged.
    g->OnSaveRelatiiUM(&d);
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(l->FieldByName("CantUM1")->AsFloat(), 5);
}

// Deleting a line has four effects that belong together: the line goes, its stock lock is
// released, its order links are deleted and the picker's row shows the available stock again.
TEST_F(GenFactDb, RemovingALineReleasesItsLockAndPutsBackTheRealStockLessOtherOrdersReservations)
{
    const String obiect = Val("SELECT min(codobiect) FROM nartobj");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, rest) VALUES (228161, " + obiect + ", 10)");
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(228161, 228161, NULL, 2281009, 3)");
    TEGenFact *g = Fereastra(19);
    // The local stock copy is built by hand with only the three fields needed, holding 3 as a
    // picker might show it. The value after deletion is read from the database and is not this
    // figure plus the line's quantity.
    TMemTable *s = g->StocLocal.get();
    s->FieldDefs().Add("CodNirStoc", ftInteger);
    s->FieldDefs().Add("CodNirSer", ftInteger);
    s->FieldDefs().Add("Stoc", ftFMTBcd);
    s->CreateDataSet();
    s->AppendRecord({Variant(228161), Variant(0), Variant(3.0)}); // what the view showed after the take
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("CodNirStoc")->SetAsInteger(228161);
    l->FieldByName("CodNirSer")->SetAsInteger(0);
    l->FieldByName("Cant")->SetAsFloat(4);
    l->Post();
    // The line was not added through the picker, so the lock that a pick would have left is taken
    // here. With it the real stock reads 10 - 4 = 6.
    LockStocCant(228161, 0, 4);
    // Links point to lines through CodIes1 = IndexLocal. The row with 999 belongs to no line of
    // this window and shows that only the deleted line's links are removed.
    g->ManLink->AppendRecord({Variant(l->FieldByName("IndexLocal")->AsInteger()), Variant(2281009)});
    g->ManLink->AppendRecord({Variant(999), Variant(2281009)});
    EXPECT_EQ(GetStocReal(228161, 0), 6);
    g->BDelArtClick();
    EXPECT_TRUE(l->IsEmpty());
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 228161"), "0") << "the lock is released";
    EXPECT_DOUBLE_EQ(s->FieldByName("Stoc")->AsFloat(), 7) << "10 in stock, 3 reserved for another order";
    ASSERT_EQ(g->ManLink->RecordCount(), 1) << "the line's links go with it";
    EXPECT_EQ(g->ManLink->FieldByName("CodIes1")->AsInteger(), 999);
    g->BDelArtClick(); // an empty table: nothing
    EXPECT_DOUBLE_EQ(s->FieldByName("Stoc")->AsFloat(), 7);
}

namespace
{
// A local stock copy of three rows for the picker.
std::unique_ptr<TMemTable> Stoc(const String &Obiect)
{
    // Builds the fields the picker and its colouring read, then three rows of the same article
    // named Art 1 to Art 3, each with 5 in stock and 19 % VAT and with every flag at 0. The tests
    // change single fields from this neutral state.
    auto s = std::make_unique<TMemTable>(nullptr);
    s->FieldDefs().Add("CodObiect", ftInteger);
    s->FieldDefs().Add("DenObiect", ftString, 50);
    for (const char *c : {"Stoc", "ProcTVA", "DiscLikiStoc", "TG"})
        s->FieldDefs().Add(c, ftFMTBcd);
    for (const char *c : {"Promotie", "Blocat", "Stare", "DifPret"})
        s->FieldDefs().Add(c, ftInteger);
    s->CreateDataSet();
    for (int i = 1; i <= 3; ++i)
        s->AppendRecord({Variant(Obiect.toLongLong()), Variant(String("Art ") + IntToStr(i)), Variant(5.0),
                         Variant(19.0), Variant(0.0), Variant(0.0), Variant(0), Variant(0), Variant(0), Variant(0)});
    return s;
}
} // namespace

// Taking everything walks the rows once per pass, up to NumarParcurgeri passes, and calls
// FSelectArticol for each row. The callback ends the walk by clearing ProcessLines, and both the
// row loop and the pass loop have to respect that.
TEST_F(GenFactDb, TakingAllWalksEveryPassUntilTheSelectionStopsIt)
{
    auto s = Stoc("1");
    std::vector<String> luate;
    TESelFromStoc p(nullptr, s.get(), nullptr, nullptr, nullptr);
    // The open picker is also reachable through a global pointer, which the constructor sets.
    EXPECT_EQ(ESelFromStoc, &p);
    // Records the pass number and the article for each call and stops at the fifth. With three
    // rows that is the second row of the second pass, so a loop that only checked the flag between
    // passes would be caught.
    p.FSelectArticol = [&](TDataSet *d)
    {
        luate.push_back(IntToStr(p.Parcurgere) + ":" + d->FieldByName("DenObiect")->AsString());
        if (luate.size() == 5)
            p.ProcessLines = false;
    };
    p.NumarParcurgeri = 2;
    p.ProcessLines = true;
    p.GridStocLocalColumns1TitleButtonClick();
    // SpeedButton is still false, so the title button does nothing, although the passes and the
    // callback are already set.
    EXPECT_TRUE(luate.empty()) << "the title button is not active before the picker is shown";
    p.SpeedButton = true;
    p.GridStocLocalColumns1TitleButtonClick();
    EXPECT_EQ(luate, (std::vector<String>{"1:Art 1", "1:Art 2", "1:Art 3", "2:Art 1", "2:Art 2"}));
    EXPECT_FALSE(p.fromSpeedButton);
    luate.clear();
    p.NumarParcurgeri = 2;
    p.ProcessLines = true;
    p.FSelectArticol = [&](TDataSet *d)
    {
        luate.push_back(d->FieldByName("DenObiect")->AsString());
        // Here the stop comes at the second row of the first pass. The second pass must not start,
        // otherwise the list would grow beyond two names.
        p.ProcessLines = luate.size() < 2;
    };
    p.GridStocLocalColumns1TitleButtonClick();
    EXPECT_EQ(luate, (std::vector<String>{"Art 1", "Art 2"})) << "stopped in the first pass: nothing more";
    // a double-click or Enter takes the current row, another key nothing
    luate.clear();
    s->First();
    // Double-click and Enter (13) each take the current row, so two calls are expected; Escape
    // (27) adds none.
    p.GridStocLocalDblClick();
    uint16_t k = 13;
    p.GridStocLocalKeyDown(k);
    k = 27;
    p.GridStocLocalKeyDown(k);
    EXPECT_EQ(luate.size(), 2u);
    p.ProcessLines = true;
    p.Close();
    // Closing must leave the shared stock copy without a filter, because the generator goes on
    // using the same dataset.
    EXPECT_FALSE(s->Filtered());
}

// The stock level outranks the state of the row: a blocked row with negative stock is red, and a
// restricted one with no stock is black. Only with positive stock do the blocked and restricted
// colours apply.
TEST_F(GenFactDb, TheStockCellsShowNegativeAndZeroStockWhateverTheStateAndBlockedOrRestrictedRowsOtherwise)
{
    auto s = Stoc("1");
    struct Caz
    {
        const char *nume;
        int col;
        double stoc, liki;
        int promotie, blocat, stare;
        bool indirecta;
        TColor fond; // clNone: the suite's colours of that state
        const char *stareColori;
    };
    // Column 1 is the stock cell and column 0 the article name, where the liquidation and
    // promotion colours apply. State 2 counts as restricted only on an indirect sale; the same row
    // sold directly keeps the white background.
    const Caz cazuri[] = {
        {"negative and blocked", 1, -1, 0, 0, 1, 4, false, clRed, ""},
        {"zero and restricted", 1, 0, 0, 0, 0, 3, false, clBlack, ""},
        {"blocked", 1, 5, 0, 0, 1, 0, false, clNone, "blocat"},
        {"state 4", 1, 5, 0, 0, 0, 4, false, clNone, "blocat"},
        {"restricted", 1, 5, 0, 0, 0, 3, false, clNone, "restrictionat"},
        {"state 2 on an indirect sale", 1, 5, 0, 0, 0, 2, true, clNone, "restrictionat"},
        {"state 2 otherwise", 1, 5, 0, 0, 0, 2, false, clWhite, ""},
        {"liquidation", 0, 5, 10, 1, 0, 0, false, TColor(0xD2A2D7), ""},
        {"promotion", 0, 5, 0, 1, 0, 0, false, TColor(0x7CC280), ""},
    };
    for (const Caz &c : cazuri)
    {
        s->Edit();
        s->FieldByName("Stoc")->SetAsFloat(c.stoc);
        s->FieldByName("DiscLikiStoc")->SetAsFloat(c.liki);
        s->FieldByName("Promotie")->SetAsInteger(c.promotie);
        s->FieldByName("Blocat")->SetAsInteger(c.blocat);
        s->FieldByName("Stare")->SetAsInteger(c.stare);
        s->Post();
        TBitmap b;
        b.Canvas()->Brush()->SetColor(clWhite);
        // The font starts red, a colour none of the fixed backgrounds expects for its text, so a
        // function that forgot to set the text colour would fail the check below.
        b.Canvas()->Font()->SetColor(clRed);
        TESelFromStoc::CuloriCelula(s.get(), c.col, c.col == 0 ? "DenObiect" : "Stoc", c.indirecta, b.Canvas());
        // the fixed backgrounds carry their own text colour
        if (c.fond != clNone && c.fond != clWhite)
            EXPECT_EQ(b.Canvas()->Font()->Color(), c.col == 0 ? clBlack : clWhite) << c.nume << ": its text";
        TColor asteptat = c.fond;
        // Expected colours of the blocked and restricted states are obtained by applying the
        // shared colour functions to a second bitmap. The test thus follows a change of those
        // colours and checks only which state was chosen.
        if (asteptat == clNone)
        {
            TBitmap r;
            if (String(c.stareColori) == "blocat")
                SetBlocatColors(r.Canvas(), true);
            else
                SetRestrictColors(r.Canvas(), true);
            asteptat = r.Canvas()->Brush()->Color();
        }
        EXPECT_EQ(b.Canvas()->Brush()->Color(), asteptat) << c.nume;
    }
}

// The filters are chosen in the order class, type, unit, yet the caption always lists unit, type,
// class. Each choice goes to three places: the caption, the header fields and the session
// variables the server's stock view reads.
TEST_F(GenFactDb, ThePickersCaptionReadsUnitTypeAndClassAndItsFiltersGoToTheSession)
{
    TEGenFact *g = Fereastra(19);
    auto s = Stoc("1");
    TESelFromStoc p(nullptr, s.get(), nullptr, nullptr, g->ManevraMaster.get());
    // The caption's row count is taken from StocReal, here the same three-row table.
    p.StocReal = s.get();
    p.BClasaComeback(5, "Lactate");
    p.BIoArtComeback(3, "Marfa");
    p.BGestComeback(2, "Depozit");
    p.SetFilterCaption();
    EXPECT_EQ(p.FilterCaption, ", [Gest : Depozit] , [Cont : Marfa] , [Clasa : Lactate] ");
    EXPECT_EQ(p.LAll->Caption(), "@20 ( 3 linii ) @11" + p.FilterCaption);
    // Packs three one-digit codes into one number: 2 * 100 + 3 * 10 + 5 = 235, so a swap between
    // any two fields shows.
    EXPECT_EQ(g->HI("CodGest") * 100 + g->HI("CodCont") * 10 + g->HI("CodClasa"), 235);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMGEST.GEST_FILTRU_GENERATOR') || '/' || "
                  "qlv_get_pkg('PKG_CONFIGART.CODIOART_FILTRU_GENERATOR') || '/' || "
                  "qlv_get_pkg('PKG_CLASEART.CODCLASA_FILTRU_GENERATOR')"),
              "2/3/5");
    // One row has its own singular wording and does not use the count form.
    EXPECT_EQ(TESelFromStoc::TextLinii(1), "@20 ( o linie ) @11");
    // Code 0 means no filter. The name passed with it is ignored, and the unit disappears from the
    // caption.
    p.BGestComeback(0, "Depozit");
    p.SetFilterCaption();
    EXPECT_EQ(p.FilterCaption, ", [Cont : Marfa] , [Clasa : Lactate] ");
    // a blind user sees no registered price on rows without a price difference
    p.Blind = true;
    EXPECT_TRUE(p.CheckColumnPretIsHidden(s.get()));
    s->Edit();
    s->FieldByName("DifPret")->SetAsInteger(1);
    s->Post();
    EXPECT_FALSE(p.CheckColumnPretIsHidden(s.get()));
}

// The picker knows no prices itself. It asks through FGetPretVanzare, and the generator writes the
// answer back to the picker that is open at that moment.
TEST_F(GenFactDb, ThePickersMenuShowsTheRowsDefaultPriceFromTheGenerator)
{
    const String obiect = Val("SELECT min(codobiect) FROM nartobj");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Doi') ON CONFLICT DO NOTHING");
    a->VS.g_Subunitate = 2;
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (228171, 'Lista cu TVA', 1)");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret, implicit, subunitatea) VALUES (228171, " +
         obiect + ", 228171, 119, 119, 1, 2)");
    TEGenFact *g = Fereastra(19);
    // Without an open picker there is nowhere to put the price, and the call has to return before
    // it touches the dataset, here null.
    g->GetPretVanzareArtStoc(nullptr); // no picker open: nothing
    auto s = Stoc(obiect);
    s->First();
    TESelFromStoc p(nullptr, s.get(), nullptr, nullptr, g->ManevraMaster.get());
    // With no price callback the menu text is just the article name.
    EXPECT_EQ(p.PopupArtText(), "Art 1") << "no price event";
    p.FGetPretVanzare = [g](TDataSet *d) { g->GetPretVanzareArtStoc(d); };
    EXPECT_EQ(p.PopupArtText(), "Art 1 ... Pret : " + FormatFloat("0.00", 100)) << "119 with 19 % VAT";
}

namespace
{
// The header a kind's validation asks for, each case lacking one field.
struct CazAntet
{
    const char *nume;
    int32_t tip;
    // true asks for the checks made before generating, false for the shorter ones made before a
    // line is added. Some fields, such as the location, are required only by the first.
    bool final;
    std::function<void(TDataSet *)> antet;
    String mesaj; // empty: the header passes
};

// Fills the header fields that the validations ask for, so that a test can then clear the one it
// is about. It neither edits nor posts: the caller puts the dataset into edit state before and
// posts after.
void Complet(TDataSet *h)
{
    h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->FieldByName("Partener")->SetAsInteger(2281);
    h->FieldByName("CodLocatie")->SetAsInteger(2281);
    h->FieldByName("CodGestProd")->SetAsInteger(3);
    h->FieldByName("CarnetDoc")->SetAsInteger(2281);
    h->FieldByName("CarnetLivr")->SetAsInteger(2281);
    h->FieldByName("NrDoc")->SetAsInteger(17);
}
} // namespace

// A missing header field gives one message and an EAbort, while a complete header without lines
// gives a message and a plain false. The cases use that difference to tell where the validation
// stopped.
TEST_F(GenFactDb, EachKindAsksItsHeaderFieldsAndAbandonsSilentlyWhenOneIsMissing)
{
    // The hook that points the user to the missing field is replaced by one that does nothing, so
    // the only visible effects left are the message and the exception.
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    // Makes a case's action out of a field name: the returned function clears that field in an
    // already completed header.
    const auto fara = [](const char *Camp) { return [Camp](TDataSet *h) { h->FieldByName(Camp)->Clear(); }; };
    // The same empty client is refused for kinds 18 and 19 but passes for 26, since an invoice of
    // delivery notes takes its client from the notes. An exchange rate of 0 is refused only when a
    // currency other than the national one is set.
    const std::vector<CazAntet> cazuri = {
        {"date", 19, false, fara("DataDoc"), "Introdu data document !!"},
        {"client on adding", 19, false, fara("Partener"), "Selecteaza clientul!!"},
        {"client of an order", 18, false, fara("Partener"), "Selecteaza clientul!!"},
        {"no client for invoices of notes", 26, false, fara("Partener"), String()},
        {"subunit", 23, false, fara("Partener"), "Selecteaza subunitatea!!"},
        {"consuming unit", 24, false, fara("CodGestProd"), "Selecteaza gestiunea care consuma"},
        {"ordering unit", 43, false, fara("CodGestProd"), "Selecteaza gestiunea care comanda"},
        {"location only when generating", 19, false, fara("CodLocatie"), String()},
        {"location", 19, true, fara("CodLocatie"), "Selecteaza sediul partenerului !"},
        {"book", 20, true, fara("CarnetDoc"), "Selecteaza carnet avize !!"},
        {"delivery book", 14, true, fara("CarnetLivr"), "Selecteaza carnet livrari !!"},
        {"order book", 43, true, fara("CarnetDoc"), "Selecteaza carnet comenzi !"},
        {"supplier", 2, true, fara("Partener"), "Selecteaza partenerul"},
        {"return number", 2, true, fara("NrDoc"), "Introdu numar document."},
        {"rate of a currency", 19, true,
         [](TDataSet *h)
         {
             h->FieldByName("CodMoneda")->SetAsInteger(2);
             h->FieldByName("Curs")->SetAsFloat(0);
         },
         "Introdu Curs valuta"},
        {"no rate without currency", 19, true, [](TDataSet *h) { h->FieldByName("Curs")->SetAsFloat(0); }, String()},
    };
    for (const CazAntet &c : cazuri)
    {
        TEGenFact *g = Fereastra(c.tip);
        TDataSet *h = g->ManevraMaster.get();
        h->Edit();
        Complet(h);
        c.antet(h);
        h->Post();
        shown.clear();
        if (c.mesaj.isEmpty())
        {
            if (c.final)
            {
                // Reaching the message about missing articles is the proof that the whole header
                // passed, because the lines are looked at after it.
                EXPECT_FALSE(g->DateValide(true)) << c.nume << ": no lines";
                EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici un articol pentru facturare !"}) << c.nume;
            }
            else
            {
                EXPECT_TRUE(g->DateValide(false)) << c.nume;
                EXPECT_TRUE(shown.empty()) << c.nume;
            }
            continue;
        }
        EXPECT_THROW(g->DateValide(c.final), EAbort) << c.nume;
        EXPECT_EQ(shown, std::vector<String>{c.mesaj}) << c.nume;
    }
    // the delivery number is the document's number: none is asked
    Seteaza("NrDocReturLivr", "1");
    TEGenFact *g = Fereastra(2);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    // With NrDocReturLivr on, a supplier return takes its number from the delivery, so an empty
    // NrDoc must not stop it. The same empty field is refused in the table above, where the
    // setting is off.
    g->ManevraMaster->FieldByName("NrDoc")->Clear();
    g->ManevraMaster->Post();
    shown.clear();
    EXPECT_FALSE(g->DateValide(true));
    EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici un articol pentru facturare !"});
    QlvDBTablesHooks().AskForData = nullptr;
}

namespace
{
// Short description of a generator line: stock position, quantity, the order line it serves (0 for
// none), how much of it comes from that order's reservation, and the article type, where "1" is a
// service.
struct LinieStoc
{
    int64_t stoc;
    double cant;
    int64_t cmd = 0;
    double rezervat = 0;
    const char *tip = "0";
};
} // namespace

// Fixture for the final checks of the lines against the database: two receipts of one article and
// a window of kind 19 with a complete header. A test that changes a setting opens its own window
// and fills the header again.
class GenFactStocDb : public GenFactDb
{
protected:
    void SetUp() override
    {
        GenFactDb::SetUp();
        obiect = Val("SELECT min(codobiect) FROM nartobj");
        // a receipt of 10 with 5 delivered, and one of 10 untouched
        Exec("INSERT INTO nirstoc (codnirstoc, codobiect, rest, cantnir, tipserie) VALUES (228201, " + obiect +
             ", 5, 10, 0), (228202, " + obiect + ", 10, 10, 0)");
        // The delivery is marked operated and not cancelled, and takes 5 from position 228201.
        // That agrees with the rest of 5 written on the receipt of 10.
        Exec("INSERT INTO livr (codlivr, operat, anulat) VALUES (228201, 1, 0)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, cant, codnirstoc) VALUES (228201, 228201, 5, 228201)");
        g = Fereastra(19);
        TDataSet *h = g->ManevraMaster.get();
        h->Edit();
        Complet(h);
        h->Post();
    }
    // Replaces all lines with the given ones. They are deleted straight from the table, so locks a
    // test took for an earlier line stay; the selling price is 20 over a purchase price of 10,
    // which keeps the margin checks quiet.
    void Linii(std::initializer_list<LinieStoc> Linii)
    {
        TDataSet *l = g->ManevraFact.get();
        while (!l->IsEmpty())
            l->Delete();
        for (const LinieStoc &x : Linii)
        {
            l->Append();
            l->FieldByName("CodObiect")->SetAsString(obiect);
            l->FieldByName("DenObiect")->SetAsString("Lapte");
            l->FieldByName("TipArticol")->SetAsString(x.tip);
            l->FieldByName("CodNirStoc")->SetAsLargeInt(x.stoc);
            l->FieldByName("CodNirSer")->SetAsInteger(0);
            l->FieldByName("Cant")->SetAsFloat(x.cant);
            l->FieldByName("Paritate")->SetAsFloat(1);
            l->FieldByName("Pret")->SetAsFloat(20);
            l->FieldByName("PretAchiz")->SetAsFloat(10);
            l->FieldByName("CodLinieComanda")->SetAsLargeInt(x.cmd);
            l->FieldByName("CantRezervat")->SetAsFloat(x.rezervat);
            l->FieldByName("NrDocLink")->SetAsString("CMD7");
            l->Post();
        }
    }
    // Clears shown first, so after each call it holds only the messages of that one validation.
    bool Valid()
    {
        shown.clear();
        return g->DateValide(true);
    }
    String obiect;
    TEGenFact *g = nullptr;
};

// The rule compares the quantity received with everything that leaves the position: operated
// deliveries, other users' locks and the window's own lines. 5 + 4 + 1 = 10 is still allowed; 5 +
// 4 + 2 = 11 is not.
TEST_F(GenFactStocDb, AnotherUsersLockAndTheDeliveriesLeaveNoStockForMoreThanTheReceiptHeld)
{
    // another user holds 4 of the receipt of 10 with 5 delivered
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid) VALUES (228201, 0, 4, 2, NULL)");
    Linii({{228201, 1}});
    EXPECT_TRUE(Valid()) << (shown.empty() ? std::string() : shown[0].toStdString());
    // the window's own lock of its line is its line, not a second quantity
    LockStocCant(228201, 0, 1);
    EXPECT_TRUE(Valid());
    Linii({{228201, 2}});
    EXPECT_FALSE(Valid());
    ASSERT_EQ(shown.size(), 1u);
    // The article's name between the two parts of the message comes from the database, so only the
    // start and the end of the text are compared.
    EXPECT_TRUE(shown[0].startsWith("Atentie, Stoc negativ la articolul## ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("## Receptia este mai mica decat suma livrarilor."));
    // a service line takes no part
    Linii({{228201, 50, 0, 0, "1"}});
    EXPECT_TRUE(Valid());
    // a stock line gone from the database
    Linii({{228299, 1}});
    // A position that no longer exists stops with EAbort, unlike a quantity that is too large,
    // which returns false.
    EXPECT_THROW(Valid(), EAbort);
    EXPECT_EQ(shown, std::vector<String>{"S-au facut livrari din pozitii de stoc care nu mai exista in baza de date ## "
                                         "Lapte"});
}

TEST_F(GenFactStocDb, ReservationsOfOtherOrdersAndOfTheLinesOwnOrderBoundWhatTheLinesTake)
{
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(228201, 228202, NULL, 2282001, 4), (228202, 228202, NULL, 2282002, 3)");
    struct Caz
    {
        const char *nume;
        std::initializer_list<LinieStoc> linii;
        String mesaj;
    };
    // 6 with 3 from its own reservation uses those 3 and the 3 free ones. 6 with 5 from it exceeds
    // the 4 reserved. Two plain lines of 2 need 4 of the 3 free. Two lines claiming 3 and 2 of the
    // reservation need 5 of the 4.
    const Caz cazuri[] = {
        {"within the free stock", {{228202, 3}}, String()},
        {"into another order's reservation", {{228202, 4}}, "Livrare din stoc rezervat (Lapte, )!!"},
        {"from its own order's reservation", {{228202, 6, 2282001, 3}}, String()},
        {"more than its order reserved", {{228202, 6, 2282001, 5}},
         "Cantitatea livrata depaseste rezervarea comenzii(Lapte,,CMD7)"},
        {"a second line sees what the first left", {{228202, 2}, {228202, 2}},
         "Livrare din stoc rezervat (Lapte, )!!"},
        {"a second line sees the reservation the first took", {{228202, 1, 2282001, 3}, {228202, 1, 2282001, 2}},
         "Cantitatea livrata depaseste rezervarea comenzii(Lapte,,CMD7)"},
    };
    for (const Caz &c : cazuri)
    {
        Linii(c.linii);
        EXPECT_EQ(Valid(), c.mesaj.isEmpty()) << c.nume;
        EXPECT_EQ(shown, c.mesaj.isEmpty() ? std::vector<String>{} : std::vector<String>{c.mesaj}) << c.nume;
    }
    // The running figures of the validation live in memory only. The reservations in the database
    // still add up to 4 + 3 = 7.
    EXPECT_EQ(Val("SELECT sum(rest) FROM rezervats WHERE codnirstoc = 228202"), "7") << "nothing written back";
}

// Price and minimum are both rounded to four decimals before they are compared. The minimum
// 20.12345 becomes 20.1235, so 20.1235 and 20.12346 are equal to it and only 20.1234 is below.
TEST_F(GenFactStocDb, APriceBelowTheMinimumAtFourDecimalsStopsOnlyWhenTheFirmBlocksIt)
{
    Exec("UPDATE nartobj SET pretminim = 20.12345 WHERE codobiect = " + obiect);
    // With 2 the window only warns and the validation goes on; with 1, set further down, the same
    // price and the same message end in EAbort.
    Seteaza("BlocajPretMinim", "2");
    g = Fereastra(19);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    // Rewrites the single line each time and changes only its price, so the stock checks see the
    // same quantity in every call.
    const auto pret = [&](double Pret)
    {
        Linii({{228202, 1}});
        g->ManevraFact->Edit();
        g->ManevraFact->FieldByName("Pret")->SetAsFloat(Pret);
        g->ManevraFact->Post();
    };
    const String mesaj = "Pret mai mic decat pretul minim din nomenclator la articolul ##" +
                         Val("SELECT denumire FROM nartobj WHERE codobiect = " + obiect);
    pret(20.1235);
    EXPECT_TRUE(Valid()) << "equal at 4 decimals";
    EXPECT_TRUE(shown.empty());
    pret(20.12346);
    EXPECT_TRUE(Valid()) << "lower only in the fifth decimal";
    pret(20.1234);
    EXPECT_TRUE(Valid()) << "below, but the firm does not block";
    EXPECT_EQ(shown, std::vector<String>{mesaj});
    Seteaza("BlocajPretMinim", "1");
    g = Fereastra(19);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    pret(20.1234);
    EXPECT_THROW(Valid(), EAbort);
    EXPECT_EQ(shown, std::vector<String>{mesaj});
}

// The line sells at 9 what was bought at 10. Setting 1 asks and follows the answer; setting 3
// shows the message and stops even after a Yes.
TEST_F(GenFactStocDb, ANegativeMarginIsAskedOrOnlyShownAndTheThirdSettingStopsWhateverTheAnswer)
{
    InstallQlvMultiLangDlgHooks();
    // Queues the answer before the validation runs, because the box opens inside Valid and blocks
    // until it is closed. The text is copied out through the reference while the form still
    // exists.
    const auto raspunde = [&](bool Da, String &Text)
    {
        h.ExpectModal(
            [&, Da](TCustomForm &form)
            {
                auto &m = dynamic_cast<TMessageForm &>(form);
                Text = m.MsgLAbel->Caption();
                h.Click(Da ? m.BtnDa : m.BtnNu);
            });
    };
    for (const auto &[setare, da, trece] :
         std::vector<std::tuple<const char *, bool, bool>>{{"1", true, true}, {"1", false, false}, {"3", true, false}})
    {
        Seteaza("GenAtentionareAdaos", setare);
        g = Fereastra(19);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        g->ManevraMaster->Post();
        Linii({{228202, 1}});
        g->ManevraFact->Edit();
        g->ManevraFact->FieldByName("Pret")->SetAsFloat(9);
        g->ManevraFact->Post();
        String text;
        raspunde(da, text);
        EXPECT_EQ(Valid(), trece) << setare << da;
        EXPECT_TRUE(text.contains("Adaos negativ la articolul")) << text.toStdString();
        EXPECT_TRUE(text.contains("Lapte"));
    }
    // kind 20 does not check the margin
    g = Fereastra(20);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    Linii({{228202, 1}});
    g->ManevraFact->Edit();
    g->ManevraFact->FieldByName("Pret")->SetAsFloat(9);
    g->ManevraFact->Post();
    EXPECT_TRUE(Valid());
}

// The positive line comes first, so the check must look at every line and not only at the current
// or the first one.
TEST_F(GenFactStocDb, ASupplierReturnRefusesANegativeQuantity)
{
    g = Fereastra(2);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    Linii({{228202, 1}, {228202, -1}});
    EXPECT_FALSE(Valid());
    EXPECT_EQ(shown, std::vector<String>{"Nu sunt admise cantitati negative pe acest tip de document"});
}

// Fixture for taking rows out of the stock view: article 22830 with two batches, one received
// before the document's date and one after it. The questions for quantity and price are replaced
// by callbacks that the tests steer through tastat.
class GenFactPreluareDb : public GenFactDb
{
protected:
    void SetUp() override
    {
        GenFactDb::SetUp();
        // The article takes part in all later steps through its VAT code and unit, so both are
        // set; its external code X1 is used by the test on name prefixes.
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22830, 'Bere', '0', 1, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern) VALUES "
             "(22830, 22830, 'Bere', 'X1', 'I1')");
        // a receipt before the document's date and one after it
        Exec("INSERT INTO nir (codnir, datadoc, gest, operat) VALUES (22830, DATE '2024-01-10', 1, 1), "
             "(22831, DATE '2024-01-20', 1, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
             "(22830, 22830, 22830, 1, 5, 5, 12, 10), (22831, 22831, 22830, 1, 7, 7, 12, 10)");
        g = Fereastra(19);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        g->ManevraMaster->FieldByName("CodLocatie")->SetAsInteger(0);
        g->ManevraMaster->Post();
        // Returns true to accept. With tastat below 0 the quantity proposed by the window is left
        // alone, otherwise the comma expression writes the typed quantity first and then accepts.
        g->CereCantitate = [this](TDataSet *) { return tastat < 0 || (Scrie(tastat), true); };
        g->CerePret = [] { return true; };
    }
    // The callback runs while the window is inserting its new line, so Edit is called only if the
    // table is in neither edit nor insert state. A second Edit or a post at this point would
    // disturb the insert.
    void Scrie(double Cant)
    {
        TDataSet *l = g->ManevraFact.get();
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        l->FieldByName("Cant")->SetAsFloat(Cant);
    }
    // The stock view opened and its batch of the receipt before the document's date.
    TDataSet *Rand()
    {
        // Opening twice would not reread the data, so an active view is refreshed instead. The
        // returned table is positioned on batch 22830, and DoSelectArt works on that current row.
        if (g->DCStoc->Active())
            g->RefreshStocView();
        else
            g->DCStoc->Open();
        EXPECT_TRUE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
        return g->StocLocal.get();
    }
    using GenFactDb::Seteaza;
    // Changes a field of the local stock copy only. The database row stays as it was, which lets a
    // test present a state the server would not deliver.
    void Seteaza(TDataSet *r, const char *Camp, const Variant &V)
    {
        r->Edit();
        r->FieldByName(Camp)->SetValue(V);
        r->Post();
    }
    TEGenFact *g = nullptr;
    double tastat = -1; // below 0: the proposal stands
};

// The view shows what this session can still take: 5 in the batch less the 2 locked by user 2
// gives 3. The batch received on 20 January is left out because the document is dated 15 January.
TEST_F(GenFactPreluareDb, TheStockViewOffersTheBatchesEnteredByTheDocumentsDateNetOfOtherSessionsLocks)
{
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid) VALUES (22830, 0, 2, 2, NULL)");
    TDataSet *r = Rand();
    EXPECT_DOUBLE_EQ(r->FieldByName("Stoc")->AsFloat(), 3);
    EXPECT_EQ(r->FieldByName("DenObiect")->AsString(), "Bere");
    EXPECT_DOUBLE_EQ(r->FieldByName("ProcTVA")->AsFloat(), 19);
    EXPECT_FALSE(g->StocLocal->Locate("CodNirStoc", Variant(22831), {})) << "entered after the document's date";
    // The picker sorts through these two indexes, so the local copy has to come with both of them.
    EXPECT_GE(g->StocLocal->IndexDefs().IndexOf("Ordine_Asc"), 0);
    EXPECT_GE(g->StocLocal->IndexDefs().IndexOf("Ordine_Desc"), 0);
    // another management unit as the session's filter
    SetGestFiltruGenerator(2);
    g->RefreshStocView();
    // Both batches are in unit 1. With unit 2 as the session's filter the refreshed view no longer
    // has the batch.
    EXPECT_FALSE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
}

// With "FacturabileOnly" 1 invoices and delivery notes leave the batches of unbillable articles out of the stock view.
TEST_F(GenFactPreluareDb, TheStockViewLeavesOutUnbillableArticlesOnlyForInvoicesAndNotesWhenTheFirmSaysSo)
{
    Exec("UPDATE nartobj SET nefacturabil = 1 WHERE codobiect = 22830");
    struct Caz
    {
        const char *caz;
        int32_t tip;
        const char *constanta;
        bool oferit;
    };
    // Only the pair of an invoice or delivery note with setting 1 leaves the article out. The
    // client order passes with the same setting, and the invoice passes when the setting is 0.
    const Caz cazuri[] = {{"an invoice", 19, "1", false},
                          {"a delivery note", 20, "1", false},
                          {"a client order", 18, "1", true},
                          {"an invoice when the firm offers all", 19, "0", true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The setting is changed before the window is opened, and the header gets its date before
        // the view is opened, because the view depends on both.
        Seteaza("FacturabileOnly", c.constanta);
        g = Fereastra(c.tip);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        g->ManevraMaster->Post();
        g->DCStoc->Open();
        EXPECT_EQ(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}), c.oferit);
    }
}

// InclusivStocnegativ is read when the view is filled, so changing it needs a refresh before the
// empty batch appears.
TEST_F(GenFactPreluareDb, ABatchWithoutStockIsOfferedOnlyWhenTheWindowTakesNegativeStock)
{
    Exec("UPDATE nirstoc SET rest = 0 WHERE codnirstoc = 22830");
    g->DCStoc->Open();
    EXPECT_FALSE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
    g->InclusivStocnegativ = true;
    g->RefreshStocView();
    EXPECT_TRUE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
}

// Follows one row through a pick: the line gets the article's data, the lock table gets the
// quantity and the row in the picker shows the remainder, all three in step.
TEST_F(GenFactPreluareDb, ARowBecomesALockedLineWithItsArticleDataAndTheRowShowsWhatIsLeft)
{
    // With prefix type 2 the line's name is the external code, a semicolon and the article name,
    // hence "X1;Bere".
    Seteaza("TipPrefixDenObiect", "2");
    g = Fereastra(19);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->FieldByName("CodLocatie")->SetAsInteger(0);
    g->ManevraMaster->Post();
    // The fresh window has none of the callbacks given in SetUp, so they are set again; here the
    // typed quantity is fixed at 3.
    g->CereCantitate = [this](TDataSet *) { Scrie(3); return true; };
    g->CerePret = [] { return true; };
    TDataSet *r = Rand();
    g->DoSelectArt(r);
    ASSERT_TRUE(g->Preluat);
    TDataSet *l = g->ManevraFact.get();
    EXPECT_EQ(l->FieldByName("DenObiect")->AsString(), "X1;Bere");
    EXPECT_EQ(l->FieldByName("TipLinie")->AsString(), "=");
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(l->FieldByName("PretInreg")->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(l->FieldByName("Paritate")->AsFloat(), 1);
    EXPECT_EQ(l->FieldByName("CodGest")->AsInteger(), 1);
    // Only the rows of this session count. The 3 locked equal the line's quantity, and the
    // picker's row drops from 5 to 2.
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM stoclock WHERE codnirstoc = 22830 AND pid = pg_backend_pid()"), "3");
    EXPECT_DOUBLE_EQ(r->FieldByName("Stoc")->AsFloat(), 2);
    // a second line of 2 on the batch: 5 held; deleting the first leaves 2
    g->CereCantitate = [this](TDataSet *) { Scrie(2); return true; };
    g->DoSelectArt(r);
    ASSERT_TRUE(g->Preluat);
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM stoclock WHERE codnirstoc = 22830 AND pid = pg_backend_pid()"), "5");
    // BDelArtClick deletes the current line, so the cursor is put on the first one. Its 3 are
    // released and the second line's 2 stay locked on the same batch.
    l->First();
    g->BDelArtClick();
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM stoclock WHERE codnirstoc = 22830 AND pid = pg_backend_pid()"), "2");
}

// A row can be refused with a message, refused silently when it has no stock, or accepted after a
// warning. Whether a blocked state matters depends on the kind: kinds 23 and 24 take the row
// without a word.
TEST_F(GenFactPreluareDb, ARowIsRefusedByItsVatRateStateOrStockAndARestrictedOneIsTakenWithAWarning)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *camp;
        Variant valoare;
        std::vector<String> mesaje;
        bool luat;
    };
    // For every case a single field differs from an ordinary row. State 4 and the Blocat flag give
    // the same refusal, state 3 warns and goes on, and state 2 does not matter on a direct sale.
    const std::vector<Caz> cazuri = {
        {"no VAT code", 19, "CodTVA", Variant(0),
         {"Acest articol nu are setata cota de tva la nivelul lunii de lucru !!"}, false},
        {"blocked state", 19, "Stare", Variant(4), {"Articol blocat ! ## (Bere)"}, false},
        {"blocked flag", 19, "Blocat", Variant(1), {"Articol blocat ! ## (Bere)"}, false},
        {"blocked on a note to a subunit", 23, "Stare", Variant(4), {}, true},
        {"blocked on a consumption voucher", 24, "Blocat", Variant(1), {}, true},
        {"state 2 sold directly", 19, "Stare", Variant(2), {}, true},
        {"restricted", 19, "Stare", Variant(3), {"Articol restrictionat#Bere"}, true},
        {"no stock", 19, "Stoc", Variant(0.0), {}, false},
    };
    for (const Caz &c : cazuri)
    {
        g = Fereastra(c.tip);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        g->ManevraMaster->FieldByName("CodLocatie")->SetAsInteger(0);
        g->ManevraMaster->Post();
        // a direct sale (the header's location would say an indirect one)
        g->VanzIndirecta = false;
        g->CereCantitate = [](TDataSet *) { return true; };
        g->CerePret = [] { return true; };
        TDataSet *r = Rand();
        // The change has to come after Rand, since opening or refreshing the view would overwrite
        // it with the database's values.
        Seteaza(r, c.camp, c.valoare);
        shown.clear();
        g->DoSelectArt(r);
        EXPECT_EQ(g->Preluat, c.luat) << c.nume;
        EXPECT_EQ(shown, c.mesaje) << c.nume;
        EXPECT_EQ(g->ManevraFact->RecordCount(), c.luat ? 1 : 0) << c.nume;
    }
}

// A location whose type lists the articles it may buy refuses the others on invoices and delivery notes only.
TEST_F(GenFactPreluareDb, ALocationMayBuyOnlyTheArticlesItsTypeListsOnInvoicesAndNotes)
{
    // The location type lists article 22839 only, so the beer, 22830, is not among those allowed.
    // Location 22831 has no type and therefore no restriction.
    Exec("INSERT INTO ntipsedii (codtipsediu) VALUES (22830)");
    Exec("INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codobiect) VALUES (22830, 22830, 22839)");
    Exec("INSERT INTO nagenda (codagenda, codpart, codtipsediu) VALUES (22830, 2281, 22830), (22831, 2281, NULL)");
    struct Caz
    {
        const char *caz;
        int32_t tip;
        int64_t locatie, permis;
        bool luat;
    };
    const Caz cazuri[] = {{"an invoice", 19, 22830, 22839, false},
                          {"a delivery note", 20, 22830, 22839, false},
                          {"a note to a subunit", 23, 22830, 22839, true},
                          {"a location of no such type", 19, 22831, 22839, true},
                          {"the article listed", 19, 22830, 22830, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The last case changes the listed article to the beer itself, which shows that the
        // refusal comes from the contents of the list and not from its existence.
        Exec("UPDATE ntipsedii1 SET codobiect = " + IntToStr(c.permis) + " WHERE codtipsediu1 = 22830");
        g = Fereastra(c.tip);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        g->ManevraMaster->FieldByName("CodLocatie")->SetAsLargeInt(c.locatie);
        g->ManevraMaster->Post();
        g->VanzIndirecta = false;
        g->CereCantitate = [](TDataSet *) { return true; };
        g->CerePret = [] { return true; };
        TDataSet *r = Rand();
        shown.clear();
        g->DoSelectArt(r);
        EXPECT_EQ(g->ManevraFact->RecordCount(), c.luat ? 1 : 0);
        EXPECT_EQ(shown, c.luat ? std::vector<String>{}
                                : std::vector<String>{"Partenerul nu are dreptul sa cumpere acest articol !"});
    }
}

// Another session holds 2.5 of the 5, so 2.5 remain. The typed 3 is lowered to that with a
// message, and the line is still created.
TEST_F(GenFactPreluareDb, ATypedQuantityAboveTheAvailableIsCutToItWithAWarning)
{
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid) VALUES (22830, 0, 2.5, 2, NULL)");
    tastat = 3;
    TDataSet *r = Rand();
    g->DoSelectArt(r);
    ASSERT_TRUE(g->Preluat);
    EXPECT_DOUBLE_EQ(g->ManevraFact->FieldByName("Cant")->AsFloat(), 2.5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Cantitatea preluata este mai mare decat stocul real la aceasta (" + FormatFloat("0.00#", 2.5) +
                            ") ## Voi prelua in limita stocului disponibil");
}

// Two sessions want the same batch. The row offered to the second is stale, and the pick has to
// ask the database again before it takes anything.
TEST_F(GenFactPreluareDb, WhatAnotherSessionTookIsNoLongerAvailableHere)
{
    TDataSet *r = Rand();
    tastat = 5;
    g->DoSelectArt(r);
    ASSERT_TRUE(g->Preluat);
    // session B sees the row as it was read, but the batch is held by A
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The new connection needs its own user and working month on the server before a window can
    // use it. Both sessions run as user 1, so the lock can be told apart only by session.
    b->VS.g_UserID = 1;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    // The window reaches the database through this global connection, so it is exchanged while the
    // second window lives and put back after that window is destroyed.
    Qlv32_MainSQLConnection = b;
    TMemTable copie(nullptr);
    // Keeps the row as the first session had it. The copy is needed because the original table
    // goes away with the first window.
    copie.CopyDataSet(*r, true);
    f.reset(); // A's window closes first: its locks stay with its session
    {
        TEGenFact gb(nullptr, 19, true);
        gb.ManevraMaster->Edit();
        Complet(gb.ManevraMaster.get());
        gb.ManevraMaster->FieldByName("CodLocatie")->SetAsInteger(0);
        gb.ManevraMaster->Post();
        gb.CereCantitate = [](TDataSet *) { return true; };
        copie.Locate("CodNirStoc", Variant(22830), {});
        copie.Edit();
        // The copy was made after the pick and shows what was left, so the old figure of 5 is
        // written back to play a picker that was filled before the other session took the goods.
        copie.FieldByName("Stoc")->SetAsFloat(5);
        copie.Post();
        shown.clear();
        gb.DoSelectArt(&copie);
        EXPECT_FALSE(gb.Preluat);
        EXPECT_EQ(shown, std::vector<String>{"Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este "
                                             "disponibil"});
        // The refused pick corrects the stale row to the real 0, so the user sees why nothing was
        // taken.
        EXPECT_DOUBLE_EQ(copie.FieldByName("Stoc")->AsFloat(), 0);
        EXPECT_EQ(gb.ManevraFact->RecordCount(), 0);
    }
    Qlv32_MainSQLConnection = vechi;
}

// Fixture for real generation: accounts, a partner with its ledger entries, one article and one
// batch of 20 bought at 50. Lines are written directly and locked as a pick would leave them, so
// that a test states exactly what goes into the documents.
class GenFactGenerareDb : public GenFactDb
{
protected:
    void SetUp() override
    {
        GenFactDb::SetUp();
        // Generated documents are posted to the ledger, so the chart of accounts and the partner's
        // account have to be there before the first generation.
        PlanConturi();
        ContabilPartener(2281);
        // the account invoiced discounts post on
        Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (709, '709', 'Reduceri', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (709, 709, 2024, 1)");
        // The discount granted on an invoice is posted on its own account, which this constant
        // names; account 709 was created just above with a record for January 2024.
        GenFactDb::Seteaza("CDiscountFact", "709");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22840, 'Lapte', '0', 1, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22840, 22840, 'Lapte')");
        Exec("INSERT INTO nir (codnir, datadoc, gest, operat) VALUES (22840, DATE '2024-01-10', 1, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, codioart, rest, cantnir, pretinreg, "
             "pretachiz) VALUES (22840, 22840, 22840, 1, 1, 20, 20, 60, 50)");
        g = Fereastra(19);
        Antet(g);
    }
    // Sets only the date and the partner and leaves the number books to the window, unlike
    // Complet, which writes all the fields asked by the final validation.
    void Antet(TEGenFact *w)
    {
        TDataSet *h = w->ManevraMaster.get();
        h->Edit();
        h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
        h->FieldByName("Partener")->SetAsInteger(2281);
        h->Post();
    }
    // A generator line of the batch, locked as a taken line is.
    void Linie(double Cant, double Pret, double Discount = 0, int64_t Partener = 0, const String &Obs = String(),
               int64_t Obiect = 22840, double ProcTVA = 19, int32_t CodTVA = 1)
    {
        // Only some fields decide how lines are grouped into documents, and the parameters cover
        // those: price, discount, partner, remark, article and VAT. PretOrig repeats the price, as
        // for a line without markup.
        TDataSet *l = g->ManevraFact.get();
        l->Append();
        l->FieldByName("CodNirStoc")->SetAsInteger(22840);
        l->FieldByName("CodNirSer")->SetAsInteger(0);
        l->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        l->FieldByName("DenObiect")->SetAsString("Lapte");
        l->FieldByName("TipArticol")->SetAsString("0");
        l->FieldByName("TipLinie")->SetAsString("=");
        l->FieldByName("Cant")->SetAsFloat(Cant);
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->FieldByName("Pret")->SetAsFloat(Pret);
        l->FieldByName("PretOrig")->SetAsFloat(Pret);
        l->FieldByName("ProcTVA")->SetAsFloat(ProcTVA);
        l->FieldByName("CodTVA")->SetAsInteger(CodTVA);
        l->FieldByName("Discount")->SetAsFloat(Discount);
        l->FieldByName("CodIoArt")->SetAsInteger(1);
        l->FieldByName("CodGest")->SetAsInteger(1);
        l->FieldByName("PretInreg")->SetAsFloat(60);
        l->FieldByName("PretAchiz")->SetAsFloat(50);
        l->FieldByName("Partener")->SetAsLargeInt(Partener);
        l->FieldByName("Obs")->SetAsString(Obs);
        l->Post();
        // The lock is what makes the line equal to a picked one. Generation is expected to remove
        // it together with the line, and several tests count it.
        LockStocCant(22840, 0, Cant);
    }
    // The documents the driver makes, as "lines:quantity,quantity" per document.
    String Documente()
    {
        // The documents are built by walking the lines in index order, so the index has to be set
        // before the list is made. The list is cleared at the end to let the function be called
        // again in the same test.
        g->ManevraFact->SetIndexName(g->IndexGenerare());
        g->ConstruiesteListaFacturi();
        String s;
        // Quantities within a document are joined by commas and documents by a space: "1,1 1"
        // means one document with two lines and another with one.
        for (const TDocGenerat &d : g->ListaFacturi)
        {
            s += s.isEmpty() ? "" : " ";
            for (size_t i = 0; i < d.Linii.size(); ++i)
                s += (i ? "," : "") + FormatFloat("0.##", d.Linii[i].Cant);
        }
        g->ListaFacturi.clear();
        return s;
    }
    // A session of its own, as the user's next one: the document layer's openers work on it until TearDown.
    void SesiuneNoua()
    {
        // Opens a second connection for user 1 and makes it the main one, so what follows sees
        // only what generation has stored on the server. The old connection is remembered for
        // TearDown.
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        b->VS.g_UserID = 1;
        b->ExecSQL("SELECT pkg_globals_setuserid(1)");
        b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        principala = Qlv32_MainSQLConnection;
        Qlv32_MainSQLConnection = b;
    }
    void TearDown() override
    {
        // The order matters: first the sales window, then the document modules it uses, then the
        // old connection, and the base clean-up last. The modules still work on the second
        // connection and have to be gone before it is exchanged.
        fereastra.reset();
        // Modules are counted by their users, so each release may only lower the count. The loop
        // goes on until the global pointer is empty, and an open table is closed before its module
        // is released.
        while (IesiriDB)
        {
            if (IesiriDB->IesTable->Active())
                IesiriDB->IesTable->Close();
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
        while (IntrariDB)
        {
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
        if (principala)
            Qlv32_MainSQLConnection = principala;
        GenFactDb::TearDown();
    }
    // The delivery rows of the open document, as "position/quantity" in their order.
    static String Livrari(TDataSet *Livr1)
    {
        // Walks the dataset from the start and leaves it at its end, so callers cannot rely on the
        // cursor afterwards.
        String s;
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
            s += (s.isEmpty() ? "" : " ") + Livr1->FieldByName("CODNIRSTOC")->AsString() + "/" +
                 FormatFloat("0.##", Livr1->FieldByName("CANT")->AsFloat());
        return s;
    }
    TEGenFact *g = nullptr;
    TQlvSQLConnection *principala = nullptr;
    std::unique_ptr<TFrmIesiri> fereastra;
};

// Follows one invoice from the line to the ledger and back. 10 * 100 = 1000 less 10 % is 900, and
// the VAT of 190 less 10 % is 171, which makes a total of 1071.
TEST_F(GenFactGenerareDb, AnInvoiceOfTenAtAHundredWithATenPercentDiscountIsPostedAndReadBackInANewSession)
{
    Linie(10, 100, -10);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown[0].toStdString());
    g->FactEmise->First();
    const int64_t cod = g->FactEmise->FieldByName("CodIes")->AsLargeInt();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(g->FactEmise->FieldByName("Partener")->AsInteger(), 2281);
    EXPECT_TRUE(g->ManevraFact->IsEmpty()) << "the posted line leaves the window";
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22840"), "0") << "and its lock";
    const String doc = IntToStr(cod);
    // The header keeps the discount apart from the total: -100 of value and -19 of VAT beside the
    // 1071 and 171 that already include them.
    EXPECT_EQ(CitireSql(nullptr, "SELECT valdoc::float8 || '/' || tvadoc::float8 || '/' || valmonetar::float8 || '/' || "
                                 "tvamonetar::float8 || '/' || partener || '/' || tipdoc FROM iesiri WHERE codies = " +
                                     doc),
              "1071/171/-100/-19/2281/19");
    // Adds up the lines as the document does: 1000 - 100 + 190 - 19 = 1071. The line itself keeps
    // its full price and VAT, with the discount only as a percentage.
    EXPECT_EQ(CitireSql(nullptr, "SELECT (SELECT valdoc FROM iesiri WHERE codies = " + doc +
                                     ") = round(sum(pu * cant + pu * cant * procdisc / 100 + tva + tva * procdisc / "
                                     "100), 2) FROM iesiri1 WHERE codies = " +
                                     doc),
              "True")
        << "the stored total is the lines' own sum";
    EXPECT_EQ(CitireSql(nullptr, "SELECT tva::float8 || '/' || pu::float8 || '/' || cant::float8 FROM iesiri1 WHERE "
                                 "codies = " +
                                     doc),
              "190/100/10");
    EXPECT_EQ(CitireSql(nullptr, "SELECT l1.codnirstoc || '/' || l1.cant::float8 FROM livr1 l1 JOIN livr l ON "
                                 "l.codlivr = l1.codlivr WHERE l.codies = " +
                                     doc),
              "22840/10");
    // The batch held 20 and the invoice delivered 10. The real rest has changed, so the lock is no
    // longer needed to hide the goods.
    EXPECT_EQ(CitireSql(nullptr, "SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 22840"), "10");
    // The ledger entries of the invoice have to balance, debit against credit.
    JurnalEchilibrat(19, cod);
    // the outputs module of the user's next session opens it by its code, with its delivery from the position
    SesiuneNoua();
    ASSERT_TRUE(DeschideIesire(cod, 19));
    TDataSet *h = IesiriDB->IesTable;
    EXPECT_EQ(h->FieldByName("CODIES")->AsLargeInt(), cod);
    EXPECT_EQ(FormatFloat("0.##", h->FieldByName("VALDOC")->AsFloat()) + "/" + h->FieldByName("PARTENER")->AsString(),
              "1071/2281");
    EXPECT_EQ(Livrari(IesiriDB->Livr1), "22840/10");
}

// The sales window of the user's next session shows the generated lines' value: their quantity times price less
// their discount, summed exactly by the server.
TEST_F(GenFactGenerareDb, TheSalesWindowOfANewSessionShowsTheGeneratedLinesValueToTheCent)
{
    // 3 * 33.33 = 99.99, less 7.5 % is 92.49075; 5 * 100 less 10 % is 450. The sum 542.49075 is
    // rounded once, at the end, to 542.49.
    Linie(3, 33.33, -7.5);
    Linie(5, 100, -10);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown[0].toStdString());
    g->FactEmise->First();
    const int64_t cod = g->FactEmise->FieldByName("CodIes")->AsLargeInt();
    const String exact = String::fromStdString(
        CitireSql(nullptr, "SELECT round(sum(cant::numeric * pu::numeric * (1 + procdisc::numeric / 100)), 2)::text "
                           "FROM iesiri1 WHERE codies = " +
                               IntToStr(cod)));
    EXPECT_EQ(exact, "542.49");
    SesiuneNoua();
    ASSERT_TRUE(DeschideIesire(cod, 19));
    // The window lives in the fixture, so TearDown destroys it before the module and connection it
    // shows data from.
    fereastra = std::make_unique<TFrmIesiri>(nullptr);
    fereastra->Show();
    h.ProcessMessages();
    // The label is written with a decimal comma, the server's text with a point.
    EXPECT_EQ(fereastra->PValoare->Caption(), StringReplace(exact, ".", ",", {}));
}

// Lines with the same key are added together, in whichever document already holds the key. The
// limit on lines per document counts the merged lines and not the ones in the window.
TEST_F(GenFactGenerareDb, LinesMergeByTheirKeyAndTheLineLimitCutsTheDocuments)
{
    Linie(1, 100);
    Linie(2, 100);
    EXPECT_EQ(Documente(), "3") << "equal lines merge in base units";
    // The remark is part of the key, so the third line stays by itself with its 4, in the same
    // document.
    Linie(4, 100, 0, 0, "alta");
    EXPECT_EQ(Documente(), "3,4") << "a remark keeps a line apart";
    Seteaza("LiniiFactura", "2");
    g = Fereastra(19);
    Antet(g);
    // Five different prices make five unmergeable lines, and with a limit of two they fall into
    // documents of two, two and one.
    for (double p : {10, 20, 30, 40, 50})
        Linie(1, p);
    EXPECT_EQ(Documente(), "1,1 1,1 1");
    // Price 10 is already in the first document, which is full. The new 5 are still added there, 1
    // + 5 = 6, because merging needs no new line.
    Linie(5, 10);
    EXPECT_EQ(Documente(), "6,1 1,1 1") << "an equal line goes to the document that holds its twin";
}

// The partner separates documents whatever the settings are. The VAT rate does so too, unless
// GenCotaTVA is 2, and then lines of 19 % and 9 % share one invoice.
TEST_F(GenFactGenerareDb, ThePartnerAlwaysAndTheVatRateUnlessGroupedSplitTheInvoices)
{
    Linie(1, 100, 0, 0, String(), 22840, 19, 1);
    Linie(1, 100, 0, 0, String(), 22840, 9, 2);
    EXPECT_EQ(Documente(), "1 1");
    // Partner 7001 exists only as a code on the line; building the list compares codes and posts
    // nothing, so no partner record is needed.
    Linie(1, 100, 0, 7001);
    EXPECT_EQ(Documente(), "1 1 1");
    Seteaza("GenCotaTVA", "2");
    g = Fereastra(19);
    Antet(g);
    Linie(1, 100, 0, 0, String(), 22840, 19, 1);
    Linie(1, 100, 0, 0, String(), 22840, 9, 2);
    EXPECT_EQ(Documente(), "1,1") << "one invoice whatever the rates";
}

// Delivery notes split by management unit only when the firm says so; invoices of delivery notes join the notes
// only when the firm groups them.
TEST_F(GenFactGenerareDb, DeliveryNotesSplitByUnitAndInvoicesOfNotesJoinTheNotesOnlyAsTheFirmSays)
{
    struct Caz
    {
        const char *caz;
        int32_t tip;
        const char *constanta, *valoare, *documente;
    };
    // Each setting is tried both ways on the same two lines. They fall into two documents with
    // GruparePeGest 1 or GenFactAvizGrupat 0, and into one with the opposite value.
    const Caz cazuri[] = {{"notes by unit", 20, "GruparePeGest", "1", "1 1"},
                          {"notes of both units together", 20, "GruparePeGest", "0", "1,1"},
                          {"an invoice of both notes", 26, "GenFactAvizGrupat", "2", "1,1"},
                          {"an invoice per note", 26, "GenFactAvizGrupat", "0", "1 1"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        GenFactDb::Seteaza(c.constanta, c.valoare);
        g = Fereastra(c.tip);
        Antet(g);
        for (int i = 1; i <= 2; ++i)
        {
            // The prices 100 and 200 keep the lines from merging, so one document shows as "1,1"
            // and can be told from a merged "2".
            Linie(1, 100 * i);
            TDataSet *l = g->ManevraFact.get();
            l->Edit();
            // a note per unit, or the lines of two delivery notes
            if (c.tip == 20)
                l->FieldByName("CodGest")->SetAsInteger(i);
            else
                l->FieldByName("CodAviz")->SetAsInteger(22850 + i);
            l->Post();
        }
        EXPECT_EQ(Documente(), c.documente);
        // The locks stand for this round's lines only; without releasing them the next round would
        // start with the batch partly taken.
        ReleaseAllStocLock();
    }
}

// Five lines for five partners need five numbers, but the book has two. The two numbered invoices
// stay posted, and the run ends with EAbort at the third, leaving the last three lines in the
// window.
TEST_F(GenFactGenerareDb, ABookWithoutNumbersStopsTheRunAfterTheDocumentsItNumbered)
{
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (2282, 'FF', 'Doua facturi', 'FF', 1, 2, 0, NULL)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (228219, 2282, 19)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 2282, 1, 2)");
    for (int p = 1; p <= 5; ++p)
    {
        Exec("INSERT INTO npart (codpart, den_part) VALUES (" + IntToStr(22840 + p) + ", 'Client " + IntToStr(p) + "')");
        ContabilPartener(22840 + p);
    }
    TDataSet *h = g->ManevraMaster.get();
    h->Edit();
    // The book is changed in the header and in the object that hands out the numbers; both have to
    // name book 2282.
    h->FieldByName("CarnetDoc")->SetAsInteger(2282);
    h->Post();
    g->CarnetIesiri->SetCarnetCurent(2282);
    for (int p = 1; p <= 5; ++p)
        Linie(1, 100, 0, 22840 + p);
    shown.clear();
    EXPECT_THROW(g->GenereazaFacturi(), EAbort);
    EXPECT_EQ(shown.back(), "Carnetul de facturi nu mai are numere disponibile !!");
    EXPECT_EQ(g->FactEmise->RecordCount(), 2);
    EXPECT_EQ(g->ManevraFact->RecordCount(), 3) << "the lines of documents three to five stay";
    EXPECT_EQ(Val("SELECT count(*) FROM iesiri WHERE tipdoc = 19 AND carnetdoc = 2282"), "2");
}

// All documents of one run go into a single parcel of the header's partner, even though the second
// invoice is for another one.
TEST_F(GenFactGenerareDb, TheGeneratedDocumentsGoIntoOneParcelAndTheirUnitsAreListedOnce)
{
    GenFactDb::Seteaza("UtilizareColete", "1");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Doi') ON CONFLICT DO NOTHING");
    // Work moves to subunit 2, which is created if the seed lacks it, and the window is opened
    // again under it.
    a->VS.g_Subunitate = 2;
    g = Fereastra(19);
    Antet(g);
    Exec("INSERT INTO npart (codpart, den_part) VALUES (22851, 'Al doilea')");
    ContabilPartener(22851);
    Linie(1, 100);
    Linie(2, 100, 0, 22851);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 2) << (shown.empty() ? std::string() : shown[0].toStdString());
    g->GenereazaPachete();
    EXPECT_TRUE(g->PaketGenerat) << (shown.empty() ? std::string() : shown.back().toStdString());
    // One row per parcel: type and code of the receiver, the number of documents and their
    // smallest kind. A second parcel would add a second row and change the text.
    EXPECT_EQ(CitireSql(nullptr, "SELECT p.tippart || '/' || p.codpart || '/' || count(p1.*) || '/' || "
                                 "min(p1.tipdoc) FROM pachete p JOIN pachete1 p1 ON p1.codpachete = p.codpachete "
                                 "GROUP BY p.codpachete, p.tippart, p.codpart"),
              "PARTENER/2281/2/19");
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM pachete1 p1 JOIN iesiri i ON i.codies = p1.coddoc"), "2")
        << "the parcel holds the generated documents";
    // both documents delivered from one unit
    for (g->FactEmise->First(); !g->FactEmise->Eof(); g->FactEmise->Next())
        Exec("INSERT INTO pg_temp.tmp_manevra_liste (filtru, valoare) VALUES ('CODIES', '" +
             g->FactEmise->FieldByName("CodIes")->AsString() + "')");
    // Reads the documents from the filter rows written above. Both were delivered from unit 1,
    // which therefore appears once and not once per document.
    g->GetGestFacturi();
    EXPECT_EQ(g->GestFact->RecordCount(), 1);
    EXPECT_EQ(g->GestFact->FieldByName("COD")->AsInteger(), 1);
}

// The file name carries the kind, so windows of different kinds keep separate copies. Saving with
// no locks has to write an empty table; appending would leave the old lock to be taken again
// later.
TEST_F(GenFactGenerareDb, ASecondSaveOfTheLocksReplacesTheKindsFile)
{
    LockStocCant(22840, 0, 3);
    g->SaveStocLock();
    TMemTable f1(nullptr);
    f1.LoadFromFile(g->FisierStocLock());
    EXPECT_EQ(f1.RecordCount(), 1);
    EXPECT_TRUE(g->FisierStocLock().endsWith("FStocLock_19.cds"));
    ReleaseAllStocLock();
    g->SaveStocLock();
    TMemTable f2(nullptr);
    f2.LoadFromFile(g->FisierStocLock());
    EXPECT_EQ(f2.RecordCount(), 0) << "the copy is replaced, not added to";
}

// A return to a supplier is an incoming document with negative values: 5 * 20 = 100 and 19 of VAT
// become -100 and -119 in total. The delivery attached to it keeps a positive quantity, since the
// goods do leave the batch.
TEST_F(GenFactGenerareDb, AReturnNoteToTheSupplierTakesTheGoodsOutAtNegativeValues)
{
    g = Fereastra(2);
    Antet(g);
    Linie(5, 20);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String doc = g->FactEmise->FieldByName("CodIes")->AsString();
    EXPECT_EQ(CitireSql(nullptr, "SELECT valdoc::float8 || '/' || tvadoc::float8 || '/' || partener || '/' || tipdoc FROM "
                                 "intrari WHERE codintr = " +
                                     doc),
              "-119/-19/2281/2");
    EXPECT_EQ(CitireSql(nullptr, "SELECT cant::float8 || '/' || (pu * cant)::float8 FROM intrari1 WHERE codintr = " + doc),
              "-5/-100");
    // 20 in the batch less the 5 returned.
    EXPECT_EQ(CitireSql(nullptr, "SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 22840"), "15")
        << "the returned goods left the stock position";
    EXPECT_TRUE(g->ManevraFact->IsEmpty());
    // the inputs module of the user's next session opens it by its code, with the goods leaving the position
    SesiuneNoua();
    ASSERT_TRUE(DeschideIntrare(doc.toLongLong(), 2, false));
    TDataSet *h = IntrariDB->IntrTable;
    EXPECT_EQ(h->FieldByName("CODINTR")->AsString(), doc);
    EXPECT_EQ(FormatFloat("0.##", h->FieldByName("VALDOC")->AsFloat()), "-119");
    EXPECT_EQ(Livrari(IntrariDB->Livr1), "22840/5");
}

// The document must get the very number its delivery got from the book. The second check excludes
// the mix-up of the book's code, 2281, with a number drawn from it.
TEST_F(GenFactGenerareDb, TheDocumentNumberOfAReturnIsTheDeliveryNumberTheBookGave)
{
    GenFactDb::Seteaza("NrDocReturLivr", "1");
    g = Fereastra(2);
    Antet(g);
    Linie(1, 20);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String doc = g->FactEmise->FieldByName("CodIes")->AsString();
    EXPECT_EQ(CitireSql(nullptr, "SELECT i.nrdoc = l.nrlivr FROM intrari i JOIN livr l ON l.codintr = i.codintr WHERE "
                                 "i.codintr = " +
                                     doc),
              "True");
    EXPECT_NE(CitireSql(nullptr, "SELECT nrdoc::text FROM intrari WHERE codintr = " + doc), "2281")
        << "not the book's code";
}

// Kind 43 rounds the quantity up to whole units, 2.3 to 3, both ordered and accepted. Kind 18
// keeps the quantity and reserves the stock position, so that later windows see the goods as
// taken.
TEST_F(GenFactGenerareDb, AnOrderOfAManagementUnitTakesWholeUnitsAndAClientOrderReservesItsStock)
{
    TDataSet *h = nullptr;
    g = Fereastra(43);
    Antet(g);
    h = g->ManevraMaster.get();
    h->Edit();
    h->FieldByName("CodGestProd")->SetAsInteger(1);
    h->Post();
    Linie(2.3, 10);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    EXPECT_EQ(CitireSql(nullptr, "SELECT cantcomandat::float8 || '/' || cantacceptat::float8 FROM comanda1 WHERE "
                                 "codcomanda = " +
                                     g->FactEmise->FieldByName("CodIes")->AsString()),
              "3/3");

    g = Fereastra(18);
    Antet(g);
    Linie(4, 10, -5);
    // the stock row's unit at its parity, second quantity, expiry and delivery term
    TDataSet *l = g->ManevraFact.get();
    // Fields that play no part in the price are set on purpose: they have to travel through the
    // order to its reserved stock row, where the query further down reads them back.
    l->Edit();
    l->FieldByName("UMSec")->SetAsInteger(1);
    l->FieldByName("Paritate")->SetAsFloat(2.5);
    l->FieldByName("CantUM1")->SetAsFloat(8);
    l->FieldByName("TG")->SetAsDateTime(EncodeDate(2024, 6, 30));
    l->FieldByName("TermenLivrare")->SetAsDateTime(EncodeDate(2024, 2, 20));
    l->Post();
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String cmd = g->FactEmise->FieldByName("CodIes")->AsString();
    const String linie = CitireSql(nullptr, "SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cmd).c_str();
    EXPECT_EQ(CitireSql(nullptr, "SELECT scadenta || '/' || to_char(termen, 'YYYY-MM-DD') FROM comanda1 WHERE codcomanda = " +
                                     cmd),
              "0/2024-02-20")
        << "client orders get no payment days; the line's term is the stock row's";
    // 4 * 10 = 40 with 5 % off gives 38, and the discount is stored as -2.
    EXPECT_EQ(CitireSql(nullptr, "SELECT valoare::float8 || '/' || valdiscount::float8 FROM comanda WHERE codcomanda = " +
                                     cmd),
              "38/-2")
        << "40 less its 5 % discount";
    // the order holds its stock position reserved, with the row's serial, unit, quantities and expiry
    EXPECT_EQ(CitireSql(nullptr, "SELECT l1.codnirstoc || '/' || l1.cant::float8 || '/' || COALESCE(l1.codnirser::text, "
                                 "'-') || '/' || COALESCE(l1.umsec::text, '-') || '/' || COALESCE(l1.cantum1::float8::"
                                 "text, '-') || '/' || COALESCE(l1.paritate::float8::text, '-') || '/' || COALESCE(to_char("
                                 "l1.tg, 'YYYY-MM-DD'), '-') FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE "
                                 "l.codcomanda = " +
                                     cmd),
              "22840/4/0/1/8/2.5/2024-06-30");
    EXPECT_TRUE(g->ManevraFact->IsEmpty());
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22840"), "0");
    // and as the order line's reservation, read on another connection and counted by a new generator
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    // A second connection sees only committed rows, so the reservation is read as another user
    // would see it.
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codnirstoc || '/' || rest::float8, ' ') FROM rezervats WHERE codcomanda1 = " +
                            linie),
              "22840/4");
    g = Fereastra(19);
    double alte = 0, cur = 0;
    // The client order's own line has 4 reserved. The 2.3 of the other order are also reservations
    // on the batch, kept at the quantity of the line and not at the rounded 3.
    g->GetRezervari(22840, 0, linie.toLongLong(), alte, cur);
    EXPECT_EQ(std::pair(alte, cur), std::pair(2.3, 4.0)) << "the order's own line; the unit's order holds its 2.3";
    // Asked for no order line, both reservations belong to others: 2.3 + 4 = 6.3.
    g->GetRezervari(22840, 0, 0, alte, cur);
    EXPECT_EQ(std::pair(alte, cur), std::pair(6.3, 0.0)) << "both orders' for another line";
}

TEST_F(GenFactGenerareDb, AClientOrderReservesOnlyTheStockPositionsOfItsGoodsUnlessTheFirmSaysOtherwise)
{
    struct Caz
    {
        const char *caz;
        const char *faraRezervare, *tipArticol;
        int32_t pozitie;
        const char *pozitii, *rezervari;
    };
    // The last two columns count the stock rows of the order and its reservations. Goods without a
    // position still get a stock row but no reservation, while a service or a firm that reserves
    // nothing gets neither.
    const Caz cazuri[] = {{"goods from a stock position", "0", "0", 22840, "1", "1"},
                          {"the firm reserves nothing", "1", "0", 22840, "0", "0"},
                          {"a service", "0", "1", 22840, "0", "0"},
                          {"goods without a stock position", "0", "0", 0, "1", "0"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        GenFactDb::Seteaza("GenCmdFaraRezerv", c.faraRezervare);
        g = Fereastra(18);
        Antet(g);
        Linie(4, 10);
        TDataSet *l = g->ManevraFact.get();
        // The helper makes a line of goods on the batch; the case then changes the type and the
        // position, keeping the lock unless the position is 0.
        l->Edit();
        l->FieldByName("TipArticol")->SetAsString(c.tipArticol);
        l->FieldByName("CodNirStoc")->SetAsInteger(c.pozitie);
        l->Post();
        // a line of no stock position holds no lock
        if (c.pozitie == 0)
            ReleaseAllStocLock();
        g->GenereazaFacturi();
        ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
        g->FactEmise->First();
        const String cmd = g->FactEmise->FieldByName("CodIes")->AsString();
        EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE "
                                     "l.codcomanda = " +
                                         cmd),
                  c.pozitii);
        EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM rezervats r JOIN comanda1 c ON c.codcomanda1 = r.codcomanda1 "
                                     "WHERE c.codcomanda = " +
                                         cmd),
                  c.rezervari);
        EXPECT_TRUE(g->ManevraFact->IsEmpty());
        EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22840"), "0") << "the window's lock goes";
    }
}

// An order whose stock the server will not reserve is not kept: its line and lock stay in the window.
TEST_F(GenFactGenerareDb, AClientOrderWhoseReservationIsRefusedIsNotPosted)
{
    // A trigger makes every insert into the reservations fail on the server, after the order
    // itself has already been written in the same run.
    Superuser("CREATE FUNCTION demo.refuza_rezervarea() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'rezervare refuzata'; END $$; CREATE TRIGGER refuza_rezervarea BEFORE INSERT ON demo.rezervats FOR EACH "
              "ROW EXECUTE FUNCTION demo.refuza_rezervarea()");
    g = Fereastra(18);
    Antet(g);
    Linie(4, 10);
    EXPECT_ANY_THROW(g->GenereazaFacturi());
    EXPECT_EQ(g->FactEmise->RecordCount(), 0);
    // The order has to disappear with its refused reservation, so both belong to one transaction.
    // The last check makes sure that transaction was ended and not left open on the connection.
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM comanda WHERE tipdoc = 18 AND partener = 2281"), "0");
    EXPECT_EQ(g->ManevraFact->RecordCount(), 1);
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM stoclock WHERE codnirstoc = 22840"), "4");
    EXPECT_FALSE(a->InTransaction());
}

// A delivery disposition links each of its lines to the client order line it serves.
TEST_F(GenFactGenerareDb, ADeliveryDispositionLinksItsLineToTheClientOrderLineItServes)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
         "subunitatea) VALUES (22895, 18, 0, 1, 'CMD', 191, '2024-01-12', 2281, 2024, 1, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat) VALUES "
         "(22896, 22895, 1, 22840, 5, 5)");
    g = Fereastra(18);
    // A disposition is kind 18 with this flag. It is set after the window is built and before the
    // header and lines are filled.
    g->isDispLivrare = true;
    Antet(g);
    Linie(3, 10);
    TDataSet *l = g->ManevraFact.get();
    l->Edit();
    l->FieldByName("CodLinieComanda")->SetAsInteger(22896);
    l->Post();
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String cmd = g->FactEmise->FieldByName("CodIes")->AsString();
    EXPECT_EQ(CitireSql(nullptr, "SELECT d.displivrare || ':' || string_agg(k.codliniecomanda || '/' || k.cant::float8, "
                                 "' ') FROM comanda d JOIN comanda1 c ON c.codcomanda = d.codcomanda JOIN cmdlivrlink k "
                                 "ON k.codcomanda1 = c.codcomanda1 WHERE d.codcomanda = " +
                                     cmd + " GROUP BY d.displivrare"),
              "1:22896/3");
}

// Tests the step that expands a document's lines with the tax lines of their articles. It works on
// the list of one document before posting, so nothing is stored.
TEST_F(GenFactGenerareDb, AnArticlesExciseRowsFollowItsLineAtTheirOwnPrices)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22860, 'Acciza', '1', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22860, 22860, 'Acciza'), "
         "(22861, 22860, 'Timbru')");
    struct Rand
    {
        int64_t obiect;
        int laceaplic;
        double valoare, nr;
    };
    // The values go by position: the article bearing the tax, the article billed for it, its
    // account data, the count per unit, the value, the VAT and the way the tax is applied. The two
    // rows differ in the last one, 1 for a percentage and 3 for an amount per piece.
    for (const Rand &x : {Rand{22860, 1, 10, 1}, Rand{22861, 3, 2, 2}})
        g->ManevraAccize->AppendRecord({Variant(22840), Variant(static_cast<long long>(x.obiect)), Variant(1),
                                        Variant(0), Variant(x.nr), Variant(x.valoare), Variant(0.0), Variant(0.0),
                                        Variant(19.0), Variant(1), Variant(x.laceaplic)});
    Linie(10, 110);
    g->ManevraFact->Edit();
    // Marks the line as one whose article has tax rows, which InsertAccize then looks for.
    g->ManevraFact->FieldByName("CodAccize")->SetAsInteger(1);
    g->ManevraFact->Post();
    g->ConstruiesteListaFacturi();
    ASSERT_EQ(g->ListaFacturi.size(), 1u);
    std::vector<RecKStoc> linii = g->ListaFacturi[0].Linii;
    g->InsertAccize(linii);
    ASSERT_EQ(linii.size(), 3u) << "the article, then its two excise lines";
    EXPECT_EQ(linii[0].RecKey.Art, 22840);
    EXPECT_EQ(linii[1].RecKey.Art, 22860);
    // 110 contains a 10 % tax on 100, so the tax is 10 per unit and comes with the line's quantity
    // of 10.
    EXPECT_DOUBLE_EQ(linii[1].RecKey.Pret, 10) << "10 % of 110 held inside it";
    EXPECT_DOUBLE_EQ(linii[1].Cant, 10);
    EXPECT_EQ(linii[2].RecKey.Art, 22861);
    EXPECT_DOUBLE_EQ(linii[2].RecKey.Pret, 2);
    // The amount of 2 is charged twice per unit, so 10 units give 20 pieces at 2.
    EXPECT_DOUBLE_EQ(linii[2].Cant, 20) << "two per unit";
    EXPECT_TRUE(linii[1].LinieAccize && linii[2].LinieAccize);
    g->ListaFacturi.clear();
}

// Refusal by the server concerns one document only. The run reports it and goes on, unlike a book
// without numbers, which ends the run.
TEST_F(GenFactGenerareDb, ARefusedInvoiceIsShownAndTheOthersArePostedWithItsLinesLeftInTheWindow)
{
    for (int p = 1; p <= 3; ++p)
    {
        Exec("INSERT INTO npart (codpart, den_part) VALUES (" + IntToStr(22870 + p) + ", 'Client " + IntToStr(p) + "')");
        ContabilPartener(22870 + p);
    }
    // the server refuses every invoice of the second client
    Superuser("CREATE FUNCTION demo.refuza_22872() RETURNS trigger LANGUAGE "
              "plpgsql AS $$ BEGIN IF NEW.partener = 22872 THEN RAISE EXCEPTION 'Client refuzat'; END IF; RETURN "
              "NEW; END $$; CREATE TRIGGER refuza_22872 BEFORE INSERT ON demo.iesiri FOR EACH ROW EXECUTE FUNCTION "
              "demo.refuza_22872()");
    // The quantities 1, 2 and 3 differ per partner, so the lock left at the end, 2, can only be
    // that of the refused second client.
    for (int p = 1; p <= 3; ++p)
        Linie(p, 100, 0, 22870 + p);
    shown.clear();
    // No exception is expected here: the server's error is caught per document and shown, and its
    // text has to reach the user.
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 2);
    std::vector<int> parteneri;
    for (g->FactEmise->First(); !g->FactEmise->Eof(); g->FactEmise->Next())
        parteneri.push_back(g->FactEmise->FieldByName("Partener")->AsInteger());
    EXPECT_EQ(parteneri, (std::vector<int>{22871, 22873}));
    ASSERT_EQ(g->ManevraFact->RecordCount(), 1);
    g->ManevraFact->First();
    EXPECT_EQ(g->ManevraFact->FieldByName("Partener")->AsInteger(), 22872);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().contains("Client refuzat")) << shown.back().toStdString();
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM stoclock WHERE codnirstoc = 22840"), "2") << "its lock stays";
}

// With automatic discounts on, the stored total must follow the discounts the lines end up with.
// The query recomputes both the total and the discount value from the stored lines and does not
// assume which percentage was given.
TEST_F(GenFactGenerareDb, AfterAutomaticDiscountsTheInvoicesTotalsAreTheSumsOfItsLines)
{
    GenFactDb::Seteaza("GeneratorDiscAut", "1");
    GenFactDb::Seteaza("MesajDiscInexistent", "2");
    g = Fereastra(19);
    Antet(g);
    Linie(10, 100, -10);
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String doc = g->FactEmise->FieldByName("CodIes")->AsString();
    EXPECT_EQ(CitireSql(nullptr, "SELECT (i.valdoc = round(sum(l.pu * l.cant * (1 + l.procdisc / 100) + l.tva * (1 + "
                                 "l.procdisc / 100)), 2) AND i.valmonetar = round(sum(l.pu * l.cant * l.procdisc / "
                                 "100), 2))::text FROM iesiri i JOIN iesiri1 l ON l.codies = i.codies WHERE i.codies = " +
                                     doc + " GROUP BY i.valdoc, i.valmonetar"),
              "true")
        << CitireSql(nullptr, "SELECT valdoc || '/' || valmonetar FROM iesiri WHERE codies = " + doc);
    JurnalEchilibrat(19, doc.toLongLong());
}

// The first session holds a number it has not used yet. The second session's window on the same
// book must get another, so a number counts as taken from the moment it is drawn.
TEST_F(GenFactGenerareDb, TwoSessionsGeneratingAtOnceTakeDistinctNumbers)
{
    // A has taken its invoice's number and not yet posted
    g->CarnetIesiri->SetNrDoc();
    const int64_t nrA = g->HI("NrDoc");
    ASSERT_GT(nrA, 0);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    Qlv32_MainSQLConnection = b;
    int64_t nrB = 0;
    {
        // The first window is destroyed, but its connection stays open, and with it the claim on
        // the number.
        f.reset();
        TEGenFact gb(nullptr, 19, true);
        gb.CarnetIesiri->SetNrDoc();
        nrB = gb.HI("NrDoc");
    }
    Qlv32_MainSQLConnection = vechi;
    EXPECT_GT(nrB, 0);
    EXPECT_NE(nrA, nrB) << "the number A holds is not offered to B";
}

// Goes through SolvePret, the step that prices a line from the header's category. With a category
// of type 7 the price is the purchase price with the batch's own markup: 10 * 1.12345, rounded to
// 11.23.
TEST_F(GenFactGenerareDb, ALineOfAMarkupOnTheStockPriceCategoryIsPricedFromTheRoundedBase)
{
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (228181, 'Adaos la achizitie', 7)");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret) VALUES (228181, 22840, 228181, 0, 0)");
    // prices of the session's subunit
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Doi') ON CONFLICT DO NOTHING");
    Exec("SELECT pkg_globals_setsubunitate(2)");
    TDataSet *h = g->ManevraMaster.get();
    h->Edit();
    h->FieldByName("CodCatPret")->SetAsInteger(228181);
    h->Post();
    Linie(1, 0);
    TDataSet *l = g->ManevraFact.get();
    l->Edit();
    l->FieldByName("PretAchiz")->SetAsFloat(10);
    l->FieldByName("ProcAdaosStoc")->SetAsFloat(12.345);
    l->Post();
    g->SolvePret();
    EXPECT_EQ(l->FieldByName("CodCatPret")->AsInteger(), 228181) << "the header's category wins";
    EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), 11.23);
}

// The argument of CodPartDelegati is the value to return when the user cancels. -7 is neither the
// firm's 0 nor the partner's 2281, so each of the three outcomes can be recognised.
TEST_F(GenFactDb, TheDelegateListIsTheFirmsOrTheClientsAsTheKindTheSettingOrTheAnswerSays)
{
    Seteaza("TipDelegat", "1");
    TEGenFact *g = Fereastra(19);
    TDataSet *antet = g->ManevraMaster.get();
    antet->Edit();
    antet->FieldByName("Partener")->SetAsInteger(2281);
    antet->Post();
    g->TipDelegat = 0;
    EXPECT_EQ(g->CodPartDelegati(-7), 2281) << "the partner's own delegates";
    g->TipDelegat = 1;
    EXPECT_EQ(g->CodPartDelegati(-7), 0) << "the firm's own";
    g->CereTipDelegat = true;
    // Queues an answer for the next list dialog. Row 0 is the firm and row 1 the client, while a
    // negative row cancels. The captures are by value because the function has returned by the
    // time the dialog opens.
    const auto raspunde = [&](int Rand, QStringList *Vazut)
    {
        h.ExpectModal(
            [Rand, Vazut](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                EXPECT_EQ(f.Caption(), "Alege tip delegat");
                if (Vazut)
                    for (int i = 0; i < l->Dlg->Count(); ++i)
                        Vazut->append(l->Dlg->GetItem(i)->Display);
                if (Rand < 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                l->Grid->SetRow(Rand);
                l->GridDblClick(l->Grid);
            });
    };
    QStringList vazut;
    raspunde(1, &vazut);
    EXPECT_EQ(g->CodPartDelegati(-7), 2281);
    EXPECT_EQ(vazut, (QStringList{"Delegatul Firmei Curente", "Delegatul Clientului"}));
    raspunde(0, nullptr);
    EXPECT_EQ(g->CodPartDelegati(-7), 0);
    raspunde(-1, nullptr);
    EXPECT_EQ(g->CodPartDelegati(-7), -7) << "cancelled: as it was";
    TEGenFact *s = Fereastra(23);
    s->CereTipDelegat = true;
    // Kind 23 answers 0 even with the question switched on; no answer is queued, so a dialog here
    // would hang or fail the test.
    EXPECT_EQ(s->CodPartDelegati(-7), 0) << "a note to a subunit lists the firm's own, without asking";
}

// The first part checks that codes left from another partner are cleared one by one: a foreign
// fiscal code goes while the partner's own location stays, and the other way round. The second
// part checks what a single location brings into the header.
TEST_F(GenFactDb, AnotherPartnersCodesAreDroppedAndASingleLocationIsTakenWithItsTermAgentAndEuFlag)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (2282, 'Altul')");
    // One fiscal code for each of the two partners, so that a code can be real and still belong to
    // the wrong one.
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, cod_codfiscal, codpart, codfiscal) VALUES "
         "(22811, 22811, 2281, 'RO1'), (22812, 22812, 2282, 'RO2')");
    Exec("INSERT INTO ntari (codtara, den_tara, statcomunitar) VALUES (22890, 'Germania', 1)");
    Exec("INSERT INTO nlocalit (codlocalit, den_localit, codtara) VALUES (22890, 'Berlin', 22890)");
    // the partner's only location is its registered office, whose agent is the partner's
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, codlocalit, codagent, sediusocial) VALUES "
         "(22891, 2281, 0, 22890, 2, 4), (22892, 2282, 0, 22890, 0, 4)");
    // The payment term of the location is kept by month. This row starts in December 2023 and so
    // applies in January 2024, giving the 45 days expected below.
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, scadentav) VALUES (22891, 22891, 2023, 12, "
         "45)");
    struct Caz
    {
        const char *nume;
        int64_t fiscal, locatie, fiscalDupa, locatieDupa;
    };
    for (const Caz &c : {Caz{"the partner's own", 22811, 22891, 22811, 22891},
                         Caz{"another partner's fiscal code", 22812, 22891, 0, 22891},
                         Caz{"another partner's location", 22811, 22892, 22811, 0}})
    {
        TEGenFact *g = Fereastra(19);
        TDataSet *h = g->ManevraMaster.get();
        h->Edit();
        h->FieldByName("CodFiscal")->SetAsLargeInt(c.fiscal);
        h->FieldByName("CodLocatie")->SetAsLargeInt(c.locatie);
        h->Post();
        TMemTable p(nullptr);
        for (const char *f : {"CodPart", "Cod_CodFiscal", "ScadentaV", "CodMoneda", "StatComunitar"})
            p.FieldDefs().Add(f, ftInteger);
        p.CreateDataSet();
        p.AppendRecord({Variant(2281), Variant(static_cast<long long>(c.fiscal)), Variant(10), Variant(0), Variant(0)});
        // The row offered carries the fiscal code under test and StatComunitar 0; what the window
        // keeps depends on the partner each code belongs to in the database.
        g->AfterPartenerSelectat(&p);
        EXPECT_EQ(g->HI("CodFiscal"), c.fiscalDupa) << c.nume;
        EXPECT_EQ(g->HI("CodLocatie"), c.locatieDupa) << c.nume;
    }
    // the partner's only location comes with its term, its agent and its country's EU flag
    TEGenFact *g = Fereastra(19);
    TDataSet *h = g->ManevraMaster.get();
    h->Edit();
    h->FieldByName("Partener")->SetAsInteger(2281);
    // Treatment 6 is set while the partner's EU flag is still unknown. It survives because the
    // location's country marks the partner as an EU one before the list of treatments is rebuilt.
    h->FieldByName("TipTVA")->SetAsInteger(6);
    h->Post();
    g->BPartComeback();
    EXPECT_EQ(g->HI("CodLocatie"), 22891);
    EXPECT_EQ(g->HI("ScadentaV"), 45);
    EXPECT_EQ(g->HI("PartComunitar"), 1);
    EXPECT_EQ(g->HI("Agent"), 2);
    EXPECT_EQ(g->cmbTipTVA->Items()->Count(), 6) << "an EU partner is offered the intra-community treatments";
    EXPECT_EQ(g->cmbTipTVA->ItemIndex(), 5);
}

// ---------------------------------------------------------------------------------------------------------------
// order lines and delivery notes taken in

namespace
{
// The batch fixture with an operated order of the client for 7 beers.
class GenFactComenziDb : public GenFactPreluareDb
{
protected:
    void SetUp() override
    {
        GenFactPreluareDb::SetUp();
        // The order is operated and neither cancelled, closed nor invoiced, and it belongs to
        // client 2281; the chooser tests depend on it being found as open.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
             "subunitatea, moneda, displivrare, verificat, facturabil, inchisa, curs, seriadoc, codlocatie) VALUES "
             "(22850, 18, 0, 1, 'CMD', 101, '2024-01-12', 2281, 2024, 1, 1, 0, 0, 0, 0, 0, 1, 'SA', 0)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
             "restacceptat, termen) VALUES (22851, 22850, 1, 22830, 1, 10, 7, 7, '2024-01-20')");
    }
    // A line of the order line on a stock position, locked and linked as a stock pick leaves it.
    void LinieComanda(int32_t Stoc, double Cant, int64_t Linie = 22851)
    {
        // Appends the line, takes the stock lock and then posts the link. The link needs
        // IndexLocal, which the line has only once it is posted, and posting the link also takes
        // the lock on the order line's quantity.
        TDataSet *l = g->ManevraFact.get();
        l->Append();
        l->FieldByName("CodNirStoc")->SetAsInteger(Stoc);
        l->FieldByName("CodNirSer")->SetAsInteger(0);
        l->FieldByName("CodObiect")->SetAsInteger(22830);
        l->FieldByName("Cant")->SetAsFloat(Cant);
        l->FieldByName("CodLinieComanda")->SetAsLargeInt(Linie);
        l->Post();
        LockStocCant(Stoc, 0, Cant);
        TDataSet *k = g->ManLink.get();
        k->Append();
        k->FieldByName("CodIes1")->SetAsInteger(l->FieldByName("IndexLocal")->AsInteger());
        k->FieldByName(g->CampCodLinieComanda())->SetAsLargeInt(Linie);
        k->FieldByName("Cant")->SetAsFloat(Cant);
        k->Post();
    }
    // Sums the locks matching a table and condition, as text, with 0 when there are none, so
    // results compare directly with "0" or "7".
    String Blocat(const String &Unde) { return Val("SELECT COALESCE(sum(cant), 0)::float8 FROM " + Unde); }
    // The chooser over the client's open orders, given to Cum while it runs.
    void Alege(const std::function<void(TSelCmdCl *)> &Cum)
    {
        // Records that the chooser really ran. Without it the checks inside Cum would be skipped
        // unnoticed if the window found no orders.
        bool rulat = false;
        g->RuleazaAlegere = [&](TESelAvizCmd *s)
        {
            rulat = true;
            Cum(dynamic_cast<TSelCmdCl *>(s));
            return true;
        };
        shown.clear();
        g->SelecteazaComenzi();
        // The callback refers to local variables of this function, so it is taken off before
        // returning.
        g->RuleazaAlegere = nullptr;
        EXPECT_TRUE(rulat) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
};
} // namespace

// The party has to be known before orders can be listed: the consuming unit for kind 24, the
// subunit for 23 and the client for 19. The chooser callback must not be reached when it is
// missing.
TEST_F(GenFactComenziDb, TheOrderChooserNeedsItsPartyAndAClientWithOrders)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *gol; // the header field emptied
        String mesaj;
    };
    const Caz cazuri[] = {{"consuming unit", 24, "CodGestProd", "Selecteaza mai intai gestiunea consumatoare"},
                          {"subunit", 23, "Partener", "Selecteaza mai intai subunitatea!"},
                          {"client", 19, "Partener", "Selecteaza mai intai clientul !"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TEGenFact *w = Fereastra(c.tip);
        w->ManevraMaster->Edit();
        Complet(w->ManevraMaster.get());
        w->ManevraMaster->FieldByName(c.gol)->Clear();
        w->ManevraMaster->Post();
        bool rulat = false;
        w->RuleazaAlegere = [&](TESelAvizCmd *) { return rulat = true; };
        shown.clear();
        w->BCMDClick();
        EXPECT_FALSE(rulat);
        EXPECT_EQ(shown, std::vector<String>{c.mesaj});
    }
    // a client without open orders: told so, nothing run, the chooser gone
    Exec("UPDATE comanda SET partener = 2 WHERE codcomanda = 22850");
    g = Fereastra(19);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    bool rulat = false;
    g->RuleazaAlegere = [&](TESelAvizCmd *) { return rulat = true; };
    shown.clear();
    g->SelecteazaComenzi();
    EXPECT_FALSE(rulat);
    EXPECT_EQ(shown, std::vector<String>{"Nu sunt inregistrate comenzi de la acest client."});
    EXPECT_EQ(g->SelCmdCl, nullptr);
}

// The quantity typed on the order line rules the generator's lines that serve it. Lowering it cuts
// them from the last one backwards and releases both kinds of lock; raising it changes no line and
// only marks that more has to be picked.
TEST_F(GenFactComenziDb, TheTakenQuantityTrimsTheOrderLinesLinesAndTheirLocks)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22832, 22830, 22830, 1, 9, 9, 12, 10)");
    LinieComanda(22830, 4);
    LinieComanda(22832, 6);
    EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "10") << "each link locks its settled quantity";
    Alege(
        [&](TSelCmdCl *s)
        {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(g->SelCmdCl, s);
            EXPECT_TRUE(s->FromGenerator);
            EXPECT_TRUE(s->SkipGenerareLaIesire);
            s->InitContext();
            // The chooser works with field indexes: -1 means that it writes no such field. Index 1
            // in the link table is the order line, and lines are identified by IndexLocal.
            EXPECT_EQ(s->fDoc_Pret, -1) << "order lines take no price from the chooser";
            EXPECT_EQ(s->fLINK_CodStins, 1);
            EXPECT_EQ(s->fDoc_Cod, g->ManevraFact->FieldByName("IndexLocal")->Index());
            TDataSet *v = s->ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(22851), {}));
            EXPECT_DOUBLE_EQ(g->CmdPreluatPeGenerator(22851), 10);
            // Marks the change as made by the user. The notification called below then trims the
            // lines to the typed quantity.
            s->DinPreluareManuala = true;
            const auto ia = [&](double Preluat)
            {
                v->Edit();
                v->FieldByName("Preluat")->SetAsFloat(Preluat);
                v->Post();
                g->CmdStocLinkPreluatChanged();
            };
            // 7 of 4 + 6: the first kept, the second cut to 3, both locks following it
            ia(7);
            TDataSet *l = g->ManevraFact.get();
            ASSERT_EQ(l->RecordCount(), 2);
            ASSERT_TRUE(l->Locate("CodNirStoc", Variant(22832), {}));
            EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 3);
            EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22832"), "3");
            EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22830"), "4");
            EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "7");
            // PrelDinStoc tells how far the order line is covered by stock: 2 covered, 1 still in
            // need of a pick, 0 nothing taken.
            EXPECT_EQ(v->FieldByName("PrelDinStoc")->AsInteger(), 2);
            EXPECT_DOUBLE_EQ(g->KantDeStinsDePecomanda(22851), 0);
            // raised above what the generator holds: nothing goes, the line still needs a pick
            ia(9);
            EXPECT_EQ(l->RecordCount(), 2);
            EXPECT_EQ(v->FieldByName("PrelDinStoc")->AsInteger(), 1);
            // 9 asked less the 7 held by the lines (4 and 3) leaves 2 to settle.
            EXPECT_DOUBLE_EQ(g->KantDeStinsDePecomanda(22851), 2);
            // 0: every line of the order line goes with its locks
            ia(0);
            EXPECT_TRUE(l->IsEmpty());
            EXPECT_TRUE(g->ManLink->IsEmpty());
            EXPECT_EQ(Blocat("stoclock WHERE codnirstoc IN (22830, 22832)"), "0");
            EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "0");
            EXPECT_EQ(v->FieldByName("PrelDinStoc")->AsInteger(), 0);
        });
    EXPECT_EQ(g->SelCmdCl, nullptr);
}

TEST_F(GenFactComenziDb, AConsumptionVoucherSumsItsProductionMaterialLines)
{
    g = Fereastra(24);
    EXPECT_EQ(g->CampCodLinieComanda(), "CODCMDPRODMAT");
    EXPECT_NE(g->ManLink->FindField("CodCmdProdMat"), nullptr);
    g->ManLink->AppendRecord({Variant(1), Variant(22861), Variant(), Variant(2.5)});
    g->ManLink->AppendRecord({Variant(2), Variant(22861), Variant(), Variant(1.5)});
    g->ManLink->AppendRecord({Variant(3), Variant(22862), Variant(), Variant(9.0)});
    EXPECT_DOUBLE_EQ(g->CmdPreluatPeGenerator(22861), 4);
    EXPECT_DOUBLE_EQ(g->CmdPreluatPeGenerator(22863), 0);
}

// RupeLinkCmd removes the lines that came from orders, together with their links, stock locks and
// order locks. The line on batch 22831 has no order and must keep both its place and its lock of
// 2.
TEST_F(GenFactComenziDb, BreakingTheOrderLinksReleasesTheLinesStockToo)
{
    LinieComanda(22830, 4);
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("CodNirStoc")->SetAsInteger(22831);
    l->FieldByName("Cant")->SetAsFloat(2);
    l->Post();
    LockStocCant(22831, 0, 2);
    g->RupeLinkCmd();
    ASSERT_EQ(l->RecordCount(), 1) << "a line not taken from an order stays";
    EXPECT_EQ(l->FieldByName("CodNirStoc")->AsInteger(), 22831);
    EXPECT_TRUE(g->ManLink->IsEmpty());
    EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22830"), "0");
    EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "0");
    EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22831"), "2");
}

// Two things are filled when a delivery note's line is imported: a remark made of the note's
// number and remarks, each behind its own setting, and the payment days.
TEST_F(GenFactComenziDb, ADeliveryNoteLineTakesItsPaymentDaysNumberAndRemarks)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, obs, datadoc, partener) VALUES (22870, 20, 123, 'R', "
         "'2024-01-10', 2281)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (22871, 22870, 22830, 1)");
    g = Fereastra(26);
    g->ManevraMaster->Edit();
    g->ManevraMaster->FieldByName("ScadentaV")->SetAsInteger(30);
    g->ManevraMaster->Post();
    struct Caz
    {
        const char *nume;
        const char *nr, *obs;
        int64_t linie;
        int32_t tipTermen, zileFirma;
        String obsAviz;
        int32_t zile;
    };
    // With both settings the text is "AE 123 - R". A note line that no longer exists gives an
    // empty number, "AE ", and no error. Term type 1 takes the firm's days if there are any, 15,
    // otherwise the header's 30; type 7 takes neither here.
    const Caz cazuri[] = {
        {"number and remarks", "1", "1", 22871, 1, 0, "AE 123 - R", 30},
        {"remarks alone", "0", "1", 22871, 1, 0, "R", 30},
        {"a vanished line", "1", "0", 22879, 1, 0, "AE ", 30},
        {"neither", "0", "0", 22871, 7, 0, "", 0},
        {"the firm's days first", "0", "0", 22871, 1, 15, "", 15},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("NrAvizInObsFact", c.nr);
        Seteaza("ObsAvizInObsFact", c.obs);
        // These two are fields of the open window, so they can be changed between cases without
        // opening it again.
        g->TipTermenPlata = c.tipTermen;
        g->KConstZilePlata = c.zileFirma;
        TDataSet *l = g->ManevraFact.get();
        l->Append();
        l->FieldByName("CodLinieAviz")->SetAsLargeInt(c.linie);
        l->Post();
        g->AfterLinieAvizImportata(l);
        EXPECT_EQ(l->FieldByName("ObsAviz")->AsString(), c.obsAviz);
        EXPECT_EQ(l->FieldByName("Zile")->AsInteger(), c.zile);
    }
}

// Checks that the chooser was given the positions of the fields it writes in the line and link
// tables. A wrong index would put a value into the neighbouring field without any error.
TEST_F(GenFactComenziDb, TheDeliveryNoteChooserMapsTheNotesLineAndLink)
{
    g = Fereastra(26);
    g->ManevraMaster->Edit();
    Complet(g->ManevraMaster.get());
    g->ManevraMaster->Post();
    bool rulat = false;
    g->RuleazaAlegere = [&](TESelAvizCmd *s)
    {
        auto *a = dynamic_cast<TFacturareAvize *>(s);
        EXPECT_EQ(g->FacturareAvize, a);
        // Returning false leaves rulat unset, so a chooser of another class fails the test at the
        // end and is not dereferenced.
        if (!a)
            return false;
        rulat = true;
        a->InitContext();
        TDataSet *l = g->ManevraFact.get(), *k = g->ManLink.get();
        // The link table has the order line at index 1 and the delivery-note line at 2. Orders use
        // the first, this chooser the second.
        EXPECT_EQ(a->fLINK_CodStins, 2) << "the delivery-note line";
        EXPECT_EQ(a->fLINK_PretAviz, k->FieldByName("PRETAVIZ")->Index());
        EXPECT_EQ(a->fLINK_SubunitAviz, k->FieldByName("SubunitAviz")->Index());
        EXPECT_EQ(a->fDoc_Pret, l->FieldByName("Pret")->Index());
        EXPECT_EQ(a->fDoc_PartLinie, l->FieldByName("Partener")->Index());
        EXPECT_EQ(a->fDoc_ProcDisc, l->FieldByName("Discount")->Index());
        EXPECT_EQ(a->fDoc_CodAviz, l->FieldByName("CodAviz")->Index());
        EXPECT_TRUE(bool(a->AfterLineImported));
        return true;
    };
    g->bAddArtClick();
    EXPECT_TRUE(rulat);
    EXPECT_EQ(g->FacturareAvize, nullptr);
}

// Drives the whole path from an order line to a stock pick: the chooser names the line, the picker
// offers its stock, and the quantity taken flows back to the order line.
TEST_F(GenFactComenziDb, AStockPickForAnOrderLineServesWhatIsLeftOfItAndLinksTheLine)
{
    Alege(
        [&](TSelCmdCl *s)
        {
            ASSERT_NE(s, nullptr);
            s->InitContext();
            TDataSet *v = s->ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(22851), {}));
            v->Edit();
            v->FieldByName("Preluat")->SetAsFloat(7);
            v->Post();
            int alegeri = 0;
            // Replaces the display of the picker and picks one batch in it. The counter shows that
            // the picker is opened once for the line.
            g->ArataStoc = [&](TESelFromStoc *p)
            {
                ++alegeri;
                // Two passes, so that a first one can serve what the order has reserved and a
                // second one the rest.
                EXPECT_EQ(p->NumarParcurgeri, 2);
                ASSERT_TRUE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
                g->DoSelectArt(g->StocLocal.get());
            };
            g->MakeCmdStocLink();
            EXPECT_EQ(alegeri, 1);
            TDataSet *l = g->ManevraFact.get();
            ASSERT_EQ(l->RecordCount(), 1);
            // 5 in stock of the 7 asked
            EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 5);
            EXPECT_EQ(l->FieldByName("CodLinieComanda")->AsInteger(), 22851);
            EXPECT_EQ(l->FieldByName("NrDocLink")->AsString(), "CMD101");
            ASSERT_EQ(g->ManLink->RecordCount(), 1);
            EXPECT_EQ(g->ManLink->FieldByName("CodIes1")->AsInteger(), l->FieldByName("IndexLocal")->AsInteger());
            EXPECT_DOUBLE_EQ(g->ManLink->FieldByName("Cant")->AsFloat(), 5);
            EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "5");
            EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22830"), "5");
            // Asked for 7, got 5: the order line is lowered to what the generator really holds.
            EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), 5) << "the order line shows what the lines hold";
            // what the generator holds is all the line asks: a second pick takes nothing
            shown.clear();
            // The order line now asks for 5 and has 5, so the second pick is refused with a
            // message and leaves the lines as they were.
            g->DoSelectArt(g->StocLocal.get());
            EXPECT_EQ(l->RecordCount(), 1);
            EXPECT_EQ(shown, std::vector<String>{"Cantitatea de pe comanda este preluata integral !"});
        });
}

// An offer brings its own price, discount and terms to a line picked from stock, in place of those
// the window would work out. The test also covers the two early exits: no client, and a client
// without offers.
TEST_F(GenFactComenziDb, AnOfferLineServedFromStockTakesTheOffersPriceDiscountAndTerm)
{
    // without a client nothing opens; a client without offers: the chooser goes without a word
    g->ManevraMaster->Edit();
    g->ManevraMaster->FieldByName("Partener")->Clear();
    g->ManevraMaster->Post();
    int rulari = 0;
    g->RuleazaOferte = [&](TESelArtOferta *) { ++rulari; };
    shown.clear();
    g->BOferteClick();
    EXPECT_EQ(shown, std::vector<String>{"Selecteaza mai intai clientul !"});
    g->ManevraMaster->Edit();
    g->ManevraMaster->FieldByName("Partener")->SetAsInteger(2281);
    g->ManevraMaster->Post();
    shown.clear();
    g->BOferteClick();
    EXPECT_EQ(rulari, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(g->SelArtOferta, nullptr);

    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, codlocatie, subunitatea, toatesubunit, operat, anulat, "
         "datastart, dataend, moneda) VALUES (22880, 50, 2281, 0, 1, 1, 1, 0, DATE '2024-01-01', DATE '2024-01-31', 0)");
    // Price 11, discount -5, 3 days to deliver and 20 days to pay. The dates of the offer span
    // January 2024 and so include the document's date.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, zilel, zilec, cantmin) VALUES "
         "(22881, 22880, 22830, 11, -5, 3, 20, 0)");
    g->RuleazaOferte = [&](TESelArtOferta *o)
    {
        ++rulari;
        EXPECT_EQ(g->SelArtOferta, o);
        EXPECT_TRUE(o->FromGenerator);
        o->InitContext();
        TDataSet *r = o->Oferte.get();
        ASSERT_FALSE(r->IsEmpty());
        ASSERT_NO_THROW(r->Edit());
        ASSERT_NO_THROW(r->FieldByName("Cant")->SetAsFloat(3));
        ASSERT_NO_THROW(r->Post());
        // Called by hand after the quantity is posted. With nothing on the generator yet, the 3
        // asked still need a pick, so the mark becomes 1.
        ASSERT_NO_THROW(g->OfertaStocLinkPreluatChanged());
        EXPECT_EQ(r->FieldByName("PrelDinStoc")->AsInteger(), 1);
        g->ArataStoc = [&](TESelFromStoc *p)
        {
            ASSERT_TRUE(g->StocLocal->Locate("CodNirStoc", Variant(22830), {}));
            g->DoSelectArt(g->StocLocal.get());
            // The 3 asked are covered by the first batch. The flag tells the picker's walk to
            // stop, so no further row is tried.
            EXPECT_FALSE(p->ProcessLines) << "the offer line is served: the picker stops";
        };
        g->MakeOfertaStocLink();
        EXPECT_EQ(r->FieldByName("PrelDinStoc")->AsInteger(), 2);
        EXPECT_DOUBLE_EQ(r->FieldByName("Cant")->AsFloat(), 3);
        TDataSet *l = g->ManevraFact.get();
        ASSERT_EQ(l->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 3) << "the offer's 3 of the 5 in stock";
        EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), 11);
        EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), -5);
        EXPECT_EQ(l->FieldByName("Zile")->AsInteger(), 20);
        // The document's date, 15 January, plus the offer's 3 days of delivery.
        EXPECT_EQ(l->FieldByName("TermenLivrare")->AsDateTime(), EncodeDate(2024, 1, 18));
        EXPECT_DOUBLE_EQ(o->CantStinsapegenerator, 3);
        EXPECT_EQ(Blocat("stoclock WHERE codnirstoc = 22830"), "3");
        // all of the offer's line is on the generator: nothing more from it
        r->Edit();
        // Setting the quantity to 0 brings the mark back to 0.
        r->FieldByName("Cant")->SetAsFloat(0);
        r->Post();
        g->OfertaStocLinkPreluatChanged();
        EXPECT_EQ(r->FieldByName("PrelDinStoc")->AsInteger(), 0);
    };
    g->BOferteClick();
    EXPECT_EQ(rulari, 1);
    EXPECT_EQ(g->SelArtOferta, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// a line's prices kept in step

namespace
{
// A line before and after one field is typed. procAdaos and the prices are what the line must show
// afterwards; the message is empty when none is expected, and abandon marks the cases where the
// typing itself is refused.
struct CazPret
{
    const char *nume;
    int32_t adaosGenerator;
    double achiz, minim, tvaNeex; // tvaNeex: the line's VAT rate when its prices hold non-exigible VAT, else 0
    const char *camp;             // the field typed
    double valoare;
    double pret, procAdaos, pretOrig; // afterwards
    String mesaj;
    bool abandon = false;
    double adDim = 0; // the line's markup before
};
} // namespace

// Typing a price, a margin or a markup recalculates the other two through the field rules. The
// last cases add the minimum margin: ignored, refused, or raised to, depending on AdaosGenerator.
TEST_F(GenFactDb, ALinesPriceMarginAndMarkupFollowWhatIsTyped)
{
    // The figures belong to a price of 110 over a purchase of 100: a margin of 10 is 5 short of
    // the minimum 15, and 5 lost on each of the 2 units makes 10.
    const String minim = "Depasire adaos minim  : " + FormatFloat("0.00", 5) + "  (min= 15 ) Pierdere " +
                         FormatFloat("0.00", 10);
    // A typed 100 with a markup of 10 gives 110 and a margin of 10, with 100 kept as the base. A
    // margin of 20 with non-exigible VAT gives 100 * 1.20 * 1.19 = 142.80, and typing 142.80 gives
    // the 20 back. Raising to the minimum gives 115.
    const CazPret cazuri[] = {
        {"price typed on a markup of 10", 0, 100, 0, 0, "Pret", 100, 110, 10, 100, String(), false, 10},
        {"markup removed", 0, 100, 0, 0, "AdDim", 0, 100, 0, 100, String(), false, 10},
        {"margin with non-exigible VAT", 0, 100, 0, 19, "ProcAdaos", 20, 142.80, 20, 142.80, String()},
        {"margin without it", 0, 100, 0, 0, "ProcAdaos", 20, 120, 20, 120, String()},
        {"its price gives back the margin", 0, 100, 0, 19, "Pret", 142.80, 142.80, 20, 142.80, String()},
        {"no purchase price: no margin", 0, 0, 0, 0, "Pret", 50, 50, 7, 50, String()},
        {"below the minimum, refused", 1, 100, 15, 0, "Pret", 110, 110, 7, 100, minim, true},
        {"below the minimum, raised", 3, 100, 15, 0, "Pret", 110, 115, 15, 115, minim},
        {"minimum not checked otherwise", 0, 100, 15, 0, "Pret", 110, 110, 10, 110, String()},
    };
    for (const CazPret &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TEGenFact *w = Fereastra(19);
        // The minimum is switched off while the starting state is written; the case's own setting
        // comes in just before the field is typed.
        w->AdaosGenerator = 0;
        TDataSet *l = w->ManevraFact.get();
        l->Append();
        l->FieldByName("PretAchiz")->SetAsFloat(c.achiz);
        l->FieldByName("AdaosExceptie")->SetAsFloat(c.minim);
        l->FieldByName("AreTVANeex")->SetAsInteger(c.tvaNeex != 0 ? 1 : 0);
        l->FieldByName("ProcTVA")->SetAsFloat(c.tvaNeex);
        l->FieldByName("Rotunjire")->SetAsInteger(0);
        l->FieldByName("Cant")->SetAsFloat(2);
        l->FieldByName("ProcAdaos")->SetAsFloat(7);
        l->Post();
        // the line as it stood: base 100, no markup, margin 7
        w->flgFromCalculAdaos = true;
        l->Edit();
        l->FieldByName("PretOrig")->SetAsFloat(100);
        // The two flags tell the field rules that a calculation is already running. Without them
        // each assignment here would recalculate the others and the margin of 7 could not be
        // stored beside equal prices.
        w->flgFromCalculPret = true;
        l->FieldByName("Pret")->SetAsFloat(100);
        l->FieldByName("ProcAdaos")->SetAsFloat(7);
        l->FieldByName("PretOrig")->SetAsFloat(100);
        w->flgFromCalculPret = false;
        w->flgFromCalculAdaos = false;
        if (c.adDim != 0)
        {
            // Lets the markup be written without the price following it, so the line has a markup
            // of 10 and still a price of 100.
            w->DiscInProcess = true;
            l->FieldByName("AdDim")->SetAsFloat(c.adDim);
            w->DiscInProcess = false;
        }
        l->Post();
        w->AdaosGenerator = c.adaosGenerator;
        shown.clear();
        l->Edit();
        if (c.abandon)
            EXPECT_THROW(l->FieldByName(c.camp)->SetAsFloat(c.valoare), EAbort);
        else
            l->FieldByName(c.camp)->SetAsFloat(c.valoare);
        if (c.abandon)
        {
            // the typed price stands unmargined in the editor; the margin is not written
            EXPECT_DOUBLE_EQ(l->FieldByName("ProcAdaos")->AsFloat(), c.procAdaos);
            // Cancelling gives up the edit, so the price falls back to the 100 posted before.
            l->Cancel();
            EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), c.pretOrig);
        }
        else
        {
            l->Post();
            EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), c.pret);
            EXPECT_DOUBLE_EQ(l->FieldByName("ProcAdaos")->AsFloat(), c.procAdaos);
            EXPECT_DOUBLE_EQ(l->FieldByName("PretOrig")->AsFloat(), c.pretOrig);
            EXPECT_DOUBLE_EQ(l->FieldByName("ValDiscount")->AsFloat(), 0);
        }
        if (c.mesaj.isEmpty())
            EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown[0].toStdString());
        else
            EXPECT_EQ(shown, std::vector<String>{c.mesaj});
    }
}

// The chosen subunit's price category and its type replace the header's. The issuing subunit
// cannot be its own destination: it is cleared, and the category stays as it was.
TEST_F(GenFactDb, TheDestinationSubunitBringsItsPriceCategoryAndTheIssuingOneIsRefused)
{
    // the session issues at the shop (2); the depot (3) sells at the wholesale category
    a->VS.g_Subunitate = 2;
    Exec("UPDATE nsubunit SET codcatpret = 2 WHERE codsubunit = 3");
    TEGenFact *w = Fereastra(23);
    struct Caz
    {
        const char *nume;
        int64_t subunit;
        int64_t partener, cat, tip;
    };
    // The header starts with 9 in both price fields, a value no subunit has. After the refusal the
    // 9 is still there, while a subunit without a category writes 0 over it.
    const Caz cazuri[] = {{"another subunit", 3, 3, 2, 2}, {"the issuing subunit", 2, 0, 9, 9},
                          {"a subunit without a category", 1, 1, 0, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TDataSet *m = w->ManevraMaster.get();
        m->Edit();
        m->FieldByName("CodCatPret")->SetAsInteger(9);
        m->FieldByName("TipPret")->SetAsInteger(9);
        m->FieldByName("Partener")->SetAsLargeInt(c.subunit);
        w->BSubunitComeback();
        EXPECT_EQ(w->HI("Partener"), c.partener);
        EXPECT_EQ(w->HI("CodCatPret"), c.cat);
        EXPECT_EQ(w->HI("TipPret"), c.tip);
        // BSubunitComeback may leave the header in edit state or post it, so the post depends on
        // the state found.
        if (m->State() != dsBrowse)
            m->Post();
    }
}

// A category can reach the header in two ways, chosen by itself or brought by a partner, and both
// have to set the category's type along with it.
TEST_F(GenFactDb, AChosenPriceCategoryOrPartnerGivesTheHeaderItsCategoryAndType)
{
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (228191, 'Adaos la achizitie', 7)");
    TEGenFact *w = Fereastra(19);
    ASSERT_TRUE(w->DCCatPret->EnsureConnected());
    TDataSet *v = w->DCCatPret->DataSet();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Locate("CODCATPRET", Variant(228191), {}));
    TQlvDBDataViewProps *p = w->DCCatPret->Props();
    ASSERT_TRUE(p && p->AfterChoose) << "the window hears of the category chosen";
    // The row chosen is passed to the event by hand, as the list would do after a choice; the
    // type, 7, is read from it.
    p->AfterChoose(v);
    EXPECT_EQ(w->HI("TipPret"), 7);

    // the partner's category and type replace the header's; the partner's validation is not decided here
    TMemTable part(nullptr);
    for (const char *c : {"CodPart", "CodCatPret", "TipCatPret"})
        part.FieldDefs().Add(c, ftInteger);
    part.CreateDataSet();
    part.AppendRecord({Variant(5), Variant(2), Variant(2)});
    for (bool poate : {true, false})
    {
        // The permission is handed in and has to come out unchanged, true or false. The header is
        // updated in both cases.
        bool canPost = poate;
        w->BPartValidate(&part, canPost);
        EXPECT_EQ(canPost, poate);
        EXPECT_EQ(w->HI("CodCatPret"), 2);
        EXPECT_EQ(w->HI("TipPret"), 2);
    }
}

// The subunit list is connected only for kind 23. For other kinds the request to connect has to
// leave the dataset null and create no validator.
TEST_F(GenFactDb, OnlyADeliveryToSubunitsConnectsTheSubunitsWithTheirValidator)
{
    TEGenFact *livrare = Fereastra(23);
    livrare->DCSubunit->EnsureConnected();
    ASSERT_NE(livrare->DCSubunit->DataSet(), nullptr);
    EXPECT_TRUE(livrare->ValidareSubunit) << "the subunit chosen is validated";
    TEGenFact *factura = Fereastra(19);
    factura->DCSubunit->EnsureConnected();
    EXPECT_EQ(factura->DCSubunit->DataSet(), nullptr) << "no destination subunit outside kind 23";
    EXPECT_FALSE(factura->ValidareSubunit);
}

// The client and the date are needed to find the promotions valid for them; without either the
// command stops with EAbort before anything is priced.
TEST_F(GenFactPreluareDb, PromotionalPricesAskForThePartnerAndTheDateAndPriceTheLines)
{
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    struct Caz
    {
        const char *gol;
        String mesaj;
    };
    for (const Caz &c : {Caz{"Partener", "Selecteaza clientul!!"}, Caz{"DataDoc", "Introdu data facturarii"}})
    {
        SCOPED_TRACE(c.gol);
        TDataSet *m = g->ManevraMaster.get();
        m->Edit();
        Complet(m);
        m->FieldByName(c.gol)->Clear();
        m->Post();
        shown.clear();
        EXPECT_THROW(g->BPromoPretClick(), EAbort);
        EXPECT_EQ(shown, std::vector<String>{c.mesaj});
    }
    QlvDBTablesHooks().AskForData = nullptr;
    TDataSet *m = g->ManevraMaster.get();
    m->Edit();
    Complet(m);
    m->FieldByName("CodLocatie")->SetAsInteger(0);
    m->Post();
    // a price promotion of the beer at 8 for the shop, where the session works
    a->VS.g_Subunitate = 2;
    Exec("INSERT INTO promo (codpromo, denumire, datastart, dataend, operat, anulat, tippromotie, demana, tipconditie, "
         "praguri, tipservire, moneda, subunitatea) VALUES (22890, 'Bere 8', DATE '2024-01-01', DATE '2024-12-31', 1, "
         "0, 1, 0, 1, 0, 0, 0, 2)");
    // One article, from a quantity of 1, at the price of 8. The line below has 2 at 10, so it
    // qualifies.
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, cant_max, pret, tiplimita, zile_exp, umsec) "
         "VALUES (22891, 22890, 22830, 1, 0, 8, 0, 0, 1)");
    TDataSet *l = g->ManevraFact.get();
    l->Append();
    l->FieldByName("CodObiect")->SetAsInteger(22830);
    l->FieldByName("TipLinie")->SetAsString("=");
    l->FieldByName("UMSec")->SetAsInteger(1);
    l->FieldByName("Paritate")->SetAsFloat(1);
    l->FieldByName("Cant")->SetAsFloat(2);
    l->FieldByName("Pret")->SetAsFloat(10);
    // The line is posted before the command runs, since promotions are worked out on the posted
    // lines.
    l->Post();
    g->BPromoPretClick();
    // The promotion engine exists only during the command and is gone when it returns.
    EXPECT_EQ(g->PreturiPromo, nullptr);
    l->First();
    EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), 8);
    // The line also remembers which promotion row gave its price.
    EXPECT_EQ(l->FieldByName("CodPromo1")->AsInteger(), 22891);
}

// Without VAT both kinds have 200 * 1.03 + 50 * 0.97 = 254.50. The invoice adds each line's own
// VAT rate to its total, while the consumption voucher shows the same figure twice.
TEST_F(GenFactDb, TotalsByKindAndTheExtraDiscountOnEveryLine)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        String total;
    };
    // 2 x 100 at 19 % with +3 and 1 x 50 at 9 % with -3
    const Caz cazuri[] = {{"invoice", 19, "Total =" + FormatFloat("#,##0.00", 2 * 100 * 1.19 * 1.03 + 50 * 1.09 * 0.97) +
                                              " ... Fara TVA = " + FormatFloat("#,##0.00", 2 * 100 * 1.03 + 50 * 0.97)},
                          {"consumption note", 24, "Total =" + FormatFloat("#,##0.00", 2 * 100 * 1.03 + 50 * 0.97) +
                                                       " ... Fara TVA = " +
                                                       FormatFloat("#,##0.00", 2 * 100 * 1.03 + 50 * 0.97)}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TEGenFact *w = Fereastra(c.tip);
        // Called on an empty table first: it has to show zeros and not fail on the missing line.
        w->BTotalClick();
        EXPECT_EQ(w->BTotal->Caption(), "Total =" + FormatFloat("#,##0.00", 0) + " ... Fara TVA = " +
                                            FormatFloat("#,##0.00", 0));
        TDataSet *l = w->ManevraFact.get();
        for (auto [cant, pret, tva, disc, liki] : {std::tuple{2.0, 100.0, 19.0, 3.0, false},
                                                   std::tuple{1.0, 50.0, 9.0, -3.0, true}})
        {
            l->Append();
            l->FieldByName("Cant")->SetAsFloat(cant);
            l->FieldByName("Pret")->SetAsFloat(pret);
            l->FieldByName("ProcTVA")->SetAsFloat(tva);
            l->FieldByName("Discount")->SetAsFloat(disc);
            l->FieldByName("LikiStoc")->SetAsBoolean(liki);
            l->Post();
        }
        w->BTotalClick();
        EXPECT_EQ(w->BTotal->Caption(), c.total);
        // 5 more on +3 and on -3: -8 both, each line's discount value following
        w->CereProcent = [](double &v) { return v = 5, true; };
        w->BSuplimDiscClick();
        for (l->First(); !l->Eof(); l->Next())
        {
            // The extra is added to the size of the discount and the result is always a reduction:
            // +3 and -3 both become -8.
            EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), -8);
            EXPECT_DOUBLE_EQ(l->FieldByName("ValDiscount")->AsFloat(),
                             -8.0 / 100 * l->FieldByName("Pret")->AsFloat() * l->FieldByName("Cant")->AsFloat());
        }
        // the automatic discounts start from 0 but on lines whose discount is their stock's
        w->PunePeZeroDiscounturi();
        l->First();
        EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), 0);
        l->Next();
        EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), -8);
    }
}

// Like the promotional prices, the command needs the client first. It then resets the typed
// discount of -4 and leaves the -6 that comes from the stock.
TEST_F(GenFactPreluareDb, AutomaticDiscountsAskForThePartnerAndDateAndKeepTheStocksOwnDiscount)
{
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    TDataSet *m = g->ManevraMaster.get();
    m->Edit();
    m->FieldByName("Partener")->Clear();
    m->Post();
    shown.clear();
    EXPECT_THROW(g->BDiscountClick(), EAbort);
    EXPECT_EQ(shown, std::vector<String>{"Selecteaza clientul!!"});
    QlvDBTablesHooks().AskForData = nullptr;
    m->Edit();
    Complet(m);
    m->FieldByName("CodLocatie")->SetAsInteger(0);
    m->Post();
    TDataSet *l = g->ManevraFact.get();
    for (auto [disc, liki] : {std::pair{-4.0, false}, std::pair{-6.0, true}})
    {
        l->Append();
        l->FieldByName("CodObiect")->SetAsInteger(22830);
        l->FieldByName("DenObiect")->SetAsString("Bere");
        l->FieldByName("TipLinie")->SetAsString("=");
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->FieldByName("Cant")->SetAsFloat(1);
        l->FieldByName("Pret")->SetAsFloat(10);
        l->FieldByName("Discount")->SetAsFloat(disc);
        l->FieldByName("LikiStoc")->SetAsBoolean(liki);
        l->Post();
    }
    // the client has no automatic discount: the typed one goes, the stock's stays; the engine says what it did
    doctests::Harness h;
    int informari = 0;
    // The engine reports its result in a box of its own, which needs an answer. Counting it proves
    // that the command went through to its end.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            ++informari;
            f.SetModalResult(mrOk);
        });
    g->BDiscountClick();
    EXPECT_EQ(informari, 1);
    l->First();
    EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), 0);
    l->Next();
    EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), -6);
    EXPECT_EQ(l->RecordCount(), 2);
}

// A service has no stock, so the line is filled from the service's row alone: unit, VAT, account
// and highest price, plus the client's discount and days from the window.
TEST_F(GenFactDb, AChosenServiceBecomesALineWithItsUnitVatAccountAndTheClientsDiscountAndDays)
{
    TEGenFact *w = Fereastra(19);
    w->TipPrefixDenObiect = 2;
    w->DiscPart = -3;
    // DiscPart is written into whichever field this index names, here Discount, which is why the
    // line ends with -3 there.
    w->ColDiscPart = w->ManevraFact->FieldByName("Discount")->Index();
    // The service has no term of its own (0) and the firm has 10 days, but this type prefers the
    // partner's 30.
    w->TipTermenPlata = 3; // the partner's days first
    w->KConstZilePlata = 10;
    w->ManevraMaster->Edit();
    w->ManevraMaster->FieldByName("ScadentaV")->SetAsInteger(30);
    w->ManevraMaster->Post();
    TMemTable s(nullptr);
    for (const char *c : {"CodObiect", "UM", "CodTVA", "ContServiciu", "TermenPlata"})
        s.FieldDefs().Add(c, ftInteger);
    for (const char *c : {"DenObiect", "CodExtern", "TipArticol"})
        s.FieldDefs().Add(c, ftString, 50);
    for (const char *c : {"ProcTVA", "PUMaxLuna"})
        s.FieldDefs().Add(c, ftFMTBcd);
    s.CreateDataSet();
    s.AppendRecord({Variant(3), Variant(1), Variant(1), Variant(704), Variant(0), Variant("Transport"), Variant("T1"),
                    Variant("1"), Variant(19.0), Variant(250.0)});
    struct Caz
    {
        const char *nume;
        bool dinCautare;
        double cant, pret;
    };
    int intrebari = 0;
    // Stands for the dialog that asks quantity and price. It writes into the line that is being
    // added, so the window must already have the line in insert state when it calls.
    w->CereCantitatePret = [&]
    {
        ++intrebari;
        w->ManevraFact->FieldByName("Cant")->SetAsFloat(2);
        w->ManevraFact->FieldByName("Pret")->SetAsFloat(40);
    };
    // Chosen directly, the service becomes a line at once with quantity and price 0, to be filled
    // in the grid. Chosen in the search it asks first, and the line has 2 at 40.
    for (const Caz &c : {Caz{"chosen directly", false, 0, 0}, Caz{"chosen in the search", true, 2, 40}})
    {
        SCOPED_TRACE(c.nume);
        QChar k(13);
        bool poate = false;
        intrebari = 0;
        w->OnServiciuSelectat(k, &s, poate, c.dinCautare);
        EXPECT_TRUE(poate);
        EXPECT_EQ(intrebari, c.dinCautare ? 1 : 0);
        TDataSet *l = w->ManevraFact.get();
        // The line has to be posted by the time the handler returns; the next service starts a new
        // one.
        EXPECT_EQ(l->State(), dsBrowse);
        l->Last();
        EXPECT_EQ(l->FieldByName("CodObiect")->AsInteger(), 3);
        EXPECT_EQ(l->FieldByName("DenObiect")->AsString(), "T1;Transport");
        EXPECT_EQ(l->FieldByName("TipArticol")->AsString(), "1");
        EXPECT_EQ(l->FieldByName("ContServ")->AsInteger(), 704);
        EXPECT_DOUBLE_EQ(l->FieldByName("ProcTVA")->AsFloat(), 19);
        EXPECT_DOUBLE_EQ(l->FieldByName("PMaximal")->AsFloat(), 250);
        EXPECT_DOUBLE_EQ(l->FieldByName("Paritate")->AsFloat(), 1);
        EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), -3);
        EXPECT_EQ(l->FieldByName("Zile")->AsInteger(), 30);
        EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), c.cant);
        EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), c.pret);
    }
}

// A service whose article carries a tax puts a row into the table of tax lines, to follow its line
// when documents are built. The row describes the article the tax is billed through, not the
// service chosen.
TEST_F(GenFactDb, AServiceBearingATaxBringsItsBillableTaxLinesOnce)
{
    // the service 22880 carries the tax 22870 in its monthly record, billed on sales through the object 22881 of
    // another article (22871): the rate is that article's
    for (const char *q : {
             "INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (22870, 'SGR', 1, 0)",
             "INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum, codtaxa, contserviciu) VALUES "
             "(22870, 'Ambalaj returnabil', '1', 1, 1, 22870, 704), (22871, 'Garantie', '1', 1, 1, NULL, 705)",
             "INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22880, 22870, 'Ambalaj'), "
             "(22881, 22871, 'Garantie SGR')",
             "INSERT INTO nart1 (codnart1, codarticol, codtva, codtaxa1, anstart, lunastart) VALUES "
             "(22870, 22870, 1, 22870, 2024, 1), (22871, 22871, 1, NULL, 2024, 1)",
             "INSERT INTO ntva (codtva, procent) VALUES (1, 9) ON CONFLICT DO NOTHING",
             "INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (22871, 1, 2024, 1, 9)",
             "INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, facturabil, codservfact, jvanz, anstart, lunastart) "
             "VALUES (22870, 22870, 0.5, 1, 22881, 1, 2024, 1)",
         })
        Exec(q);
    TEGenFact *w = Fereastra(19);
    TMemTable s(nullptr);
    for (const char *c : {"CodObiect", "UM", "CodTVA", "ContServiciu", "TermenPlata", "CodTaxa1"})
        s.FieldDefs().Add(c, ftInteger);
    for (const char *c : {"DenObiect", "TipArticol"})
        s.FieldDefs().Add(c, ftString, 50);
    s.FieldDefs().Add("ProcTVA", ftFMTBcd);
    s.CreateDataSet();
    // The service's row says 19 % VAT. The tax row has to show the 9 % of the billing article's
    // own VAT record for the month, so a value copied from here would be noticed.
    s.AppendRecord({Variant(22880), Variant(1), Variant(1), Variant(704), Variant(0), Variant(22870),
                    Variant("Ambalaj"), Variant("1"), Variant(19.0)});
    w->CereCantitatePret = [w]
    {
        w->ManevraFact->FieldByName("Cant")->SetAsFloat(1);
        w->ManevraFact->FieldByName("Pret")->SetAsFloat(10);
    };
    // The same service is added twice. The lines are two, but the tax is described once per
    // service, so the second call must find the row already there.
    for (int i = 0; i < 2; ++i)
    {
        QChar k(13);
        bool poate = false;
        w->OnServiciuSelectat(k, &s, poate, true);
    }
    TDataSet *a = w->ManevraAccize.get();
    ASSERT_EQ(a->RecordCount(), 1) << "the same service twice brings its tax once";
    a->First();
    EXPECT_EQ(a->FieldByName("CodObiectOriginal")->AsInteger(), 22880);
    EXPECT_EQ(a->FieldByName("CodObiect")->AsInteger(), 22881);
    EXPECT_EQ(a->FieldByName("ContServ")->AsInteger(), 705);
    EXPECT_DOUBLE_EQ(a->FieldByName("Valoare")->AsFloat(), 0.5);
    EXPECT_DOUBLE_EQ(a->FieldByName("ProcTVA")->AsFloat(), 9) << "the month's rate of the billing service's article";
}

// The articles module is shared, and its services view reports a choice through a callback into
// the window. A closing window has to withdraw its callback, because the module can outlive it.
TEST_F(GenFactComenziDb, TheSharedServicesViewKeepsNoChoiceOfAClosedWindow)
{
    // another user of the articles module keeps it past the window
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    // Releases the module even when an assertion leaves the test early, so the use counted above
    // does not remain for the tests that follow.
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ArticoleDB); }
    } elibereaza;
    TEGenFact *w = Fereastra(19);
    w->DCServiciiConnect();
    EXPECT_TRUE(bool(ArticoleDB->ViewMicServicii->OnChoose)) << "an open window takes the services it is offered";
    f.reset();
    ASSERT_TRUE(ArticoleDB);
    EXPECT_FALSE(bool(ArticoleDB->ViewMicServicii->OnChoose)) << "a choice after the window closed would reach it";
}

// The shared view has one callback for all windows. Closing one window must neither leave the
// callback pointing to it nor remove that of the window still open, so both closing orders are
// tried.
TEST_F(GenFactComenziDb, TwoWindowsClosingOneLeavesTheOtherItsServices)
{
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ArticoleDB); }
    } elibereaza;
    // Raises a choice on the shared view with a minimal row, as the list would; whichever window
    // is registered receives the service.
    const auto serviciu = [&]
    {
        TQlvDBSQLTable s(nullptr);
        s.SetConnection(a);
        s.SetSQLText("SELECT 22830 AS CODOBIECT, 'Transport' AS DENOBIECT");
        s.Open();
        QChar k;
        bool poate = false;
        ArticoleDB->ViewMicServicii->OnChoose(k, &s, poate);
    };
    for (const bool primaSeInchide : {true, false})
    {
        SCOPED_TRACE(primaSeInchide ? "the first window closes" : "the second window closes");
        // each opened by a window of its own
        TComponent deLa1(nullptr), deLa2(nullptr);
        // The two windows have different owners and exist side by side. Both connect to the
        // services, the second after the first.
        auto prima = std::make_unique<TEGenFact>(&deLa1, 19, true);
        auto a2 = std::make_unique<TEGenFact>(&deLa2, 19, true);
        prima->CereCantitatePret = [] {};
        a2->CereCantitatePret = [] {};
        prima->DCServiciiConnect();
        a2->DCServiciiConnect();
        TEGenFact *ramasa = primaSeInchide ? a2.get() : prima.get();
        (primaSeInchide ? prima : a2).reset();
        ASSERT_TRUE(bool(ArticoleDB->ViewMicServicii->OnChoose)) << "the open window lost its services";
        serviciu();
        // The line has to appear in the surviving window, which shows that the callback was handed
        // over and not just kept.
        EXPECT_EQ(ramasa->ManevraFact->RecordCount(), 1) << "the service reaches the window still open";
        (primaSeInchide ? a2 : prima).reset();
        EXPECT_FALSE(bool(ArticoleDB->ViewMicServicii->OnChoose));
    }
}

// Lines of 4, 3 and 2 serve an order line cut to 4. The first covers it alone, so the other two
// shrink to nothing and are deleted after the walk, along with their links and locks.
TEST_F(GenFactComenziDb, LinesTrimmedToNothingGoAtTheEndWithTheirLocks)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22832, 22830, 22830, 1, 9, 9, 12, 10), (22833, 22830, 22830, 1, 9, 9, 12, 10)");
    LinieComanda(22830, 4);
    LinieComanda(22832, 3);
    LinieComanda(22833, 2);
    Alege(
        [&](TSelCmdCl *s)
        {
            ASSERT_NE(s, nullptr);
            TDataSet *v = s->ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(22851), {}));
            s->DinPreluareManuala = true;
            v->Edit();
            v->FieldByName("Preluat")->SetAsFloat(4);
            v->Post();
            g->CmdStocLinkPreluatChanged();
            TDataSet *l = g->ManevraFact.get();
            ASSERT_EQ(l->RecordCount(), 1) << "the middle and the last line trimmed to nothing";
            l->First();
            EXPECT_EQ(l->FieldByName("CodNirStoc")->AsInteger(), 22830);
            EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 4);
            EXPECT_EQ(g->ManLink->RecordCount(), 1);
            EXPECT_EQ(Blocat("stoclock WHERE codnirstoc IN (22832, 22833)"), "0");
            EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "4");
            EXPECT_EQ(v->FieldByName("PrelDinStoc")->AsInteger(), 2);
        });
}

// Kinds other than 19 and 20 pass without a check. For those two a missing date or client gives a
// message, and the function still returns true, as the check is only postponed.
TEST_F(GenFactDb, TheCreditCheckIsForInvoicesAndDeliveryNotesAndWaitsForItsDateAndClient)
{
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *gol;
        String mesaj;
    };
    const Caz cazuri[] = {{"an order passes without a client", 18, "Partener", String()},
                          {"a consumption note too", 24, "Partener", String()},
                          {"an invoice without its date", 19, "DataDoc", "Introdu data document !!"},
                          {"a delivery note without its client", 20, "Partener", "Selecteaza clientul!!"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TEGenFact *w = Fereastra(c.tip);
        TDataSet *h = w->ManevraMaster.get();
        h->Edit();
        Complet(h);
        h->FieldByName(c.gol)->Clear();
        h->Post();
        // CodPersDeblocare is reset to 0 when the check starts, so a 7 that is still there
        // afterwards proves that it did not run.
        w->CodPersDeblocare = 7;
        shown.clear();
        EXPECT_TRUE(w->ValidareCredit(false));
        if (c.mesaj.isEmpty())
            EXPECT_TRUE(shown.empty());
        else
            EXPECT_EQ(shown, std::vector<String>{c.mesaj});
        EXPECT_EQ(w->CodPersDeblocare, 7) << "no check ran";
    }
    QlvDBTablesHooks().AskForData = nullptr;
    // a whole header: the check runs, from no unblocking person, and a client without limits passes
    TEGenFact *w = Fereastra(19);
    w->ManevraMaster->Edit();
    Complet(w->ManevraMaster.get());
    w->ManevraMaster->Post();
    w->CodPersDeblocare = 7;
    shown.clear();
    EXPECT_TRUE(w->ValidareCredit(false));
    EXPECT_EQ(w->CodPersDeblocare, 0);
    EXPECT_TRUE(shown.empty());
}

// The discounts of the chosen classes leave their lines and come back as one service line with a
// negative price. An empty class list means all classes.
TEST_F(GenFactDb, LineDiscountsOfTheChosenClassesMoveOntoOneServiceLine)
{
    // the bread and the milk of two classes; the transport is the service that collects the discounts
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (22891, 'Panificatie'), (22892, 'Lactate')");
    Exec("UPDATE nart SET clasa = 22891 WHERE codarticol = 1");
    Exec("UPDATE nart SET clasa = 22892 WHERE codarticol = 2");
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 3");
    struct Caz
    {
        const char *nume;
        String clase, serviciu;
        int linii;             // lines afterwards
        double pret, ramasLapte; // the service line's price, the milk's discount value left
    };
    // The bread has 4 * 10 at -10 %, that is -4, and the milk 4 * 15 at -5 %, that is -3. All
    // classes together give a service line of -7; with the bread's class alone it is -4, and the
    // milk keeps its -3.
    const Caz cazuri[] = {{"all classes", "", "3", 3, -7, 0},
                          {"one class", "22891", "3", 3, -4, -3},
                          {"no such service", "", "999", 2, 0, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("ClaseArtDiscGenFact", c.clase);
        // The service is found by its article code, given as text in a firm setting; here it is
        // the transport, changed to type '1' above.
        Seteaza("ArtDiscGenFact", c.serviciu);
        TEGenFact *w = Fereastra(19);
        TDataSet *l = w->ManevraFact.get();
        for (auto [obiect, disc] : {std::pair{1, -10.0}, std::pair{2, -5.0}})
        {
            l->Append();
            l->FieldByName("CodObiect")->SetAsInteger(obiect);
            l->FieldByName("Cant")->SetAsFloat(4);
            l->FieldByName("Pret")->SetAsFloat(obiect == 1 ? 10 : 15);
            l->FieldByName("Discount")->SetAsFloat(disc);
            l->Post();
        }
        w->Mutadiscountliniepeserviciu1Click();
        EXPECT_EQ(l->RecordCount(), c.linii);
        ASSERT_TRUE(l->Locate("CodObiect", Variant(2), {}));
        EXPECT_DOUBLE_EQ(l->FieldByName("ValDiscount")->AsFloat(), c.ramasLapte);
        ASSERT_TRUE(l->Locate("CodObiect", Variant(1), {}));
        EXPECT_DOUBLE_EQ(l->FieldByName("Discount")->AsFloat(), 0);
        if (c.linii == 3)
        {
            ASSERT_TRUE(l->Locate("CodObiect", Variant(3), {}));
            // The amount sits in the price with quantity 1, so the service line's value equals the
            // discount it replaces.
            EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 1);
            EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), c.pret);
        }
    }
}

// Each secondary unit of the article is written with its content in the base unit, 12 or 480
// pieces, and the entries follow one another on one line. An article without any gives an empty
// text.
TEST_F(GenFactDb, AnArticlesPackagingUnitsAreListedOnOneLine)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport, paritate) VALUES "
         "(22895, 1, 'cutie', 0, 1, 12, 12), (22896, 1, 'palet', 0, 1, 480, 480)");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (22895, 1, 22895), (22896, 1, 22896)");
    EXPECT_EQ(TEGenFact::GetModuriAmbalare(1), "* cutie= 12 bucata ,* palet= 480 bucata ,");
    EXPECT_EQ(TEGenFact::GetModuriAmbalare(2), "");
}

// The message is sent only when FactEmise has documents. Without them the user is told and nobody
// else is disturbed.
TEST_F(GenFactDb, TheWarehouseKeepersHearOfAParcelOnlyOnceDocumentsWereGenerated)
{
    TEGenFact *w = Fereastra(19);
    std::vector<String> mesaje;
    w->MesajNou = [&](const String &t, bool offLine)
    {
        EXPECT_FALSE(offLine);
        mesaje.push_back(t);
    };
    shown.clear();
    w->btnPacheteClick();
    EXPECT_EQ(shown, std::vector<String>{"Nu aveti generate documente !"});
    EXPECT_TRUE(mesaje.empty());
    // A row in the list of issued documents is enough for the command; no real document is needed
    // for it.
    w->FactEmise->AppendRecord({Variant(1), Variant(22899), Variant(5.0), Variant(2281)});
    shown.clear();
    w->btnPacheteClick();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(mesaje, std::vector<String>{"A fost pregatit un nou colet !"});
}

// ---------------------------------------------------------------------------------------------------------------
// the generate command, the close and the copy of the work on disk

namespace
{
// Adds the copy of the work on disk to the generation fixture: a header that passes the final
// validation, answers for the message boxes and a way to see which files exist.
class GenFactAvarieDb : public GenFactGenerareDb
{
protected:
    void SetUp() override
    {
        GenFactGenerareDb::SetUp();
        // Copies of earlier tests would be offered or loaded again, so the whole folder is
        // removed. The current month is remembered because some tests move it.
        RemoveFolderTree(ProgramFolder() + "BackUps");
        curent = g_AnLuna->Curent();
        InstallQlvMultiLangDlgHooks();
        Gata(g);
    }
    void TearDown() override
    {
        // Changes the month on this side only. The flag keeps the change from being sent to the
        // server, and it is taken off again at once so that later changes are sent as usual.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetCurent(curent);
        g_AnLuna->SkipPropagarePeServer = false;
        GenFactGenerareDb::TearDown();
    }
    // A header that passes the final validation.
    void Gata(TEGenFact *w)
    {
        TDataSet *h = w->ManevraMaster.get();
        h->Edit();
        Complet(h);
        h->Post();
    }
    // The message boxes answered in order (true: Yes or OK), their texts kept.
    void Raspunde(std::initializer_list<bool> Da)
    {
        // One expected box per value, used in the order queued. The value is captured by copy,
        // because the boxes open long after this loop has ended.
        for (bool d : Da)
            h.ExpectModal(
                [this, d](TCustomForm &form)
                {
                    auto &m = dynamic_cast<TMessageForm &>(form);
                    texte.push_back(m.MsgLAbel->Caption());
                    // Boxes with Yes and No get the answer clicked; a box with a single button is
                    // closed with OK whatever the value.
                    if (m.BtnDa && m.BtnDa->Visible() && m.BtnNu && m.BtnNu->Visible())
                        h.Click(d ? m.BtnDa : m.BtnNu);
                    else
                        form.SetModalResult(mrOk);
                });
    }
    // Lists the prefixes of the files that exist. The copy has five parts, header, lines, tax
    // rows, links and stock locks, and they have to appear and vanish together.
    std::vector<String> Fisiere()
    {
        std::vector<String> f;
        for (const char *p : {"FMaster_", "FDetail_", "FAccize_", "FLink_", "FStocLock_"})
            if (FileExists(g->FisierAvarie(p)))
                f.push_back(p);
        return f;
    }
    // Moves the firm's current month for this session, with the same switch as in TearDown.
    void LunaCurenta(TAnLuna l)
    {
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetCurent(l);
        g_AnLuna->SkipPropagarePeServer = false;
    }
    // In the same order as the search in Fisiere, so the two lists can be compared directly.
    const std::vector<String> toate = {"FMaster_", "FDetail_", "FAccize_", "FLink_", "FStocLock_"};
    doctests::Harness h;
    std::vector<String> texte;
    TAnLuna curent;
};
} // namespace

// The copy is written before anything is generated, so a failure in between loses no work. It is
// removed only when the documents exist, and a window without lines writes none.
TEST_F(GenFactAvarieDb, TheCopyIsWrittenBeforeGeneratingKeptInAClosedMonthAndGoneWithTheDocuments)
{
    // The folder depends on firm, subunit, kind and user, so two users or two kinds do not
    // overwrite each other's copy.
    const String folder = ProgramFolder() + "BackUps/Generatoare/Firma_" + IntToStr(g_FirmaCurenta()) +
                          "/Subunitatea_" + IntToStr(g_Subunitate()) + "/TipDoc_19/User_" + IntToStr(g_UserID()) + "/";
    g->FBackUpDirectory = g->FolderAvarie();
    EXPECT_EQ(g->FBackUpDirectory, folder);

    // no lines: said, nothing written
    Raspunde({true});
    g->BGenerareClick();
    EXPECT_EQ(texte, std::vector<String>{"Nu ai selectat nici un articol"});
    EXPECT_TRUE(Fisiere().empty());

    // a month before the firm's current one: nothing generated, the copy stays
    Linie(10, 100);
    // With February as the firm's current month the document of 15 January falls into a closed
    // month. Generation stops without a document, but the copy had already been written and has to
    // stay.
    LunaCurenta({2024, 2});
    g->BGenerareClick();
    EXPECT_TRUE(g->FactEmise->IsEmpty());
    EXPECT_EQ(g->ManevraFact->RecordCount(), 1);
    EXPECT_EQ(Fisiere(), toate);
    EXPECT_TRUE(g->BGenerare->Enabled());

    // generated: the copy goes, each document is a "CODIES" filter row of the printouts
    LunaCurenta({2024, 1});
    g->BGenerareClick();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    EXPECT_TRUE(Fisiere().empty());
    g->FactEmise->First();
    // Each generated document leaves a filter row behind; the printouts select their documents by
    // it.
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ' ') FROM tmp_manevra_liste"),
              "CODIES=" + g->FactEmise->FieldByName("CodIes")->AsString());
    EXPECT_EQ(g->BTotal->Caption(), "Total =");
    EXPECT_TRUE(g->BGenerare->Enabled());
}

// The first question is whether to leave with lines not yet generated, the second whether to keep
// the copy. Answering No to the first ends it there, with the window open and the copy untouched.
TEST_F(GenFactAvarieDb, ClosingWithLinesAsksToLeaveAndThenWhetherToKeepTheCopy)
{
    struct Caz
    {
        const char *nume;
        std::initializer_list<bool> raspunsuri;
        bool inchide, copie;
    };
    const Caz cazuri[] = {
        {"stays", {false}, false, true},
        {"leaves keeping the lines", {true, true}, true, true},
        {"leaves dropping them", {true, false}, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        RemoveFolderTree(ProgramFolder() + "BackUps");
        g = Fereastra(19);
        g->IncarcaAvarie();
        Gata(g);
        Linie(2, 100);
        // the copy of an earlier run
        g->SalveazaAvarie();
        // The copy exists before the question, so only the "drop" answer can explain an empty
        // folder afterwards.
        ASSERT_EQ(Fisiere(), toate);
        texte.clear();
        Raspunde(c.raspunsuri);
        EXPECT_EQ(g->QlvTitleFormCloseQuery(), c.inchide);
        // As many boxes as answers: a missing question would leave an answer in the queue, and an
        // extra one would find none.
        EXPECT_EQ(texte.size(), c.raspunsuri.size());
        EXPECT_EQ(Fisiere().size(), c.copie ? 5u : 0u);
    }
    EXPECT_TRUE(texte[0].contains("nu ai generat documentul")) << texte[0].toStdString();
    // an empty window closes without a question
    g = Fereastra(19);
    EXPECT_TRUE(g->QlvTitleFormCloseQuery());
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// Closing a window with kept lines and opening it again has to restore the same work: lines, links
// and locks. The lines are numbered anew from 1, so everything that points to them by number has
// to be renumbered as well.
TEST_F(GenFactAvarieDb, AReopenedWindowGetsItsLinesUnderNewNumbersWithTheirLinksAndStockLocks)
{
    g->IncarcaAvarie();
    Linie(1, 100);
    Linie(3, 100);
    Linie(4, 100);
    // a gap: the first line gone, its lock with it
    TDataSet *l = g->ManevraFact.get();
    l->First();
    ASSERT_EQ(l->FieldByName("IndexLocal")->AsInteger(), 1);
    UnLockStocCant(22840, 0, 1);
    l->Delete();
    // the last line settles 4 of an order line
    TDataSet *k = g->ManLink.get();
    k->Append();
    k->FieldByName("CodIes1")->SetAsInteger(3);
    k->FieldByName("CodLinieComanda")->SetAsInteger(22890);
    k->FieldByName("Cant")->SetAsFloat(4);
    k->Post();
    LockCantStinsaCmd(22890, 3, 4);
    // a lock row of no stock position is not taken again
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (0, 0, 5, " + IntToStr(g_UserID()) + ")");
    Raspunde({true, true});
    ASSERT_TRUE(g->QlvTitleFormCloseQuery());
    g->DefaultCodGest = 7;
    // Creates the stock view of this user, so that the close has something to drop.
    Exec("SELECT pkg_stoc_generare_facturi_make_stoc_generare_facturi()");
    ASSERT_EQ(Val("SELECT count(*) FROM pg_views WHERE viewname = 'v_stoc_gen_fact_" + IntToStr(g_UserID()) + "'"),
              "1");
    g->QlvTitleFormClose();
    {
        std::unique_ptr<TIniFile> ini(CreateIni("Quelvar"));
        EXPECT_EQ(ini->ReadInteger("StocFact_" + g_DenFirmaPresc(), "CodGest", 0), 7) << "the defaults kept";
    }
    EXPECT_EQ(Val("SELECT count(*) FROM pg_views WHERE viewname = 'v_stoc_gen_fact_" + IntToStr(g_UserID()) + "'"),
              "0")
        << "the session's stock view dropped";
    // The row without a position was put in by the test and is not the window's, so it is removed
    // before the check that the close left no locks of the user.
    Exec("DELETE FROM stoclock WHERE codnirstoc = 0");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM stoclock WHERE userid = " + IntToStr(g_UserID())), "0")
        << "the close let the locks go";
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM cmdcantlock WHERE codliniecomanda = 22890"), "0");

    g = Fereastra(19);
    g->QlvTitleFormShow();
    l = g->ManevraFact.get();
    l->SetIndexName("Index_7");
    std::vector<std::pair<int, double>> linii;
    for (l->First(); !l->Eof(); l->Next())
        linii.emplace_back(l->FieldByName("IndexLocal")->AsInteger(), l->FieldByName("Cant")->AsFloat());
    // Old numbers 2 and 3 become 1 and 2, with quantities 3 and 4.
    EXPECT_EQ(linii, (std::vector<std::pair<int, double>>{{1, 3}, {2, 4}})) << "numbered again";
    l->Last();
    EXPECT_EQ(l->FieldByName("DenObiect")->AsString(), "Lapte");
    EXPECT_DOUBLE_EQ(l->FieldByName("Pret")->AsFloat(), 100);
    ASSERT_EQ(g->ManLink->RecordCount(), 1);
    g->ManLink->First();
    EXPECT_EQ(g->ManLink->FieldByName("CodIes1")->AsInteger(), 2) << "the link follows its line";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codliniestingatoare || ':' || cant::float8, ' ') FROM cmdcantlock WHERE "
                        "codliniecomanda = 22890"),
              "2:4")
        << "the settled quantity held once, under the new number";
    // The locks were released on closing and are taken again on loading: 3 + 4 = 7, which leaves
    // 13 of the 20 as real stock.
    EXPECT_EQ(Scalar(b, "SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE codnirstoc = 22840"), "7");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM stoclock WHERE codnirstoc = 0"), "0");
    EXPECT_DOUBLE_EQ(GetStocReal(22840, 0), 13);
    EXPECT_EQ(Fisiere(), toate) << "the copy stays until a generation";
}

// The setting names the label list; 0 means none. The list's number is available to the printing
// callback through TipListEt and goes back to 0 afterwards, so a later command does not print the
// labels again.
TEST_F(GenFactAvarieDb, ConsumptionVouchersPrintTheirLabelsOnceWhenTheFirmNamesAList)
{
    for (const auto &[lista, tiparite] : std::vector<std::pair<const char *, int>>{{"0", 0}, {"3", 1}})
    {
        SCOPED_TRACE(lista);
        Seteaza("ListEticheteNP", lista);
        g = Fereastra(24);
        g->IncarcaAvarie();
        Gata(g);
        Linie(2, 10);
        int n = 0, tip = 0;
        g->TiparireEtichete = [&]
        {
            ++n;
            tip = g->TipListEt;
        };
        g->BGenerareClick();
        ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
        EXPECT_EQ(n, tiparite);
        EXPECT_EQ(tip, tiparite ? 3 : 0);
        EXPECT_EQ(g->TipListEt, 0);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// the window fitted to its kind when shown

namespace
{
// Fixture for the window as it looks when shown. It replaces the user's rights and the clock, both
// of which are global, so TearDown puts them back.
class GenFactFereastraDb : public GenFactDb
{
protected:
    void TearDown() override
    {
        CloseDrepturiUser();
        platform::SetClockOverride(false);
        GenFactDb::TearDown();
    }
    // The user holds only these rights.
    void Drepturi(std::initializer_list<const char *> Are)
    {
        // The old rights table is closed before a new one is assigned to the global pointer. Every
        // right that is not in the list counts as missing.
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        // Rights are looked up by their external code, so the table needs this index and has to
        // have it active before rows are searched.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (const char *d : Are)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
    }
    // Showing the window is what adapts captions, panels, columns and rights to the kind; the
    // constructor alone does not.
    TEGenFact *Arata(int32_t Tip)
    {
        TEGenFact *w = Fereastra(Tip);
        w->QlvTitleFormShow();
        return w;
    }
};

// Expected window and panel titles of a kind, whether the two type combos show, and a function for
// the checks peculiar to that kind.
struct CazTip
{
    int32_t tip;
    const char *fereastra, *titlu;
    bool tipuri;
    std::function<void(TEGenFact *)> verifica;
};

// Columns are found by their field name, so the checks do not depend on their order in the grid.
bool Vizibila(TEGenFact *w, const char *Camp) { return w->Coloana(Camp)->Visible(); }
bool Fixa(TEGenFact *w, const char *Camp) { return w->Coloana(Camp)->ReadOnly(); }
} // namespace

// A kind decides three sorts of things on show: which panels and commands appear, which columns
// appear, and which of them may be edited. The fixed price column of kinds 14, 23 and 26 is an
// example of the last.
TEST_F(GenFactFereastraDb, EachKindShowsItsCaptionsPanelsCommandsAndColumns)
{
    const CazTip cazuri[] = {
        {2, "Generare avize retur furnizor", "Aviz intrare retur", false,
         [](TEGenFact *w)
         {
             EXPECT_FALSE(w->BCarnetDoc->Visible());
             EXPECT_TRUE(w->ENrDoc->Visible()) << "the number is typed in";
             EXPECT_EQ(w->BPart->Caption(), "Furnizor");
             EXPECT_FALSE(Vizibila(w, "Zile"));
         }},
        {14, "Diminuari de stoc", "Generare cu", false,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->PTipInreg->Visible());
             EXPECT_TRUE(w->PExpirate->Visible());
             EXPECT_FALSE(w->PFacturi->Visible());
             EXPECT_TRUE(Vizibila(w, "TG"));
             EXPECT_TRUE(Fixa(w, "Pret"));
             EXPECT_EQ(w->BPrint->Caption(), "Diminuari de stoc");
         }},
        {18, "Comenzi de la clienti", "Generare comenzi", false,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->BAddSpec->Visible());
             EXPECT_FALSE(w->BCMD->Visible());
             EXPECT_TRUE(w->BPromoPret->Visible());
             EXPECT_TRUE(w->PretCuAmanuntul->Visible());
             EXPECT_TRUE(Vizibila(w, "TermenLivrare"));
             EXPECT_EQ(w->BPrint->Caption(), "Comenzi");
         }},
        {19, "Generare facturi catre clienti", "%Generare facturi", true,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->BartCadou->Visible());
             EXPECT_TRUE(w->PTVAIncasare->Visible());
             EXPECT_TRUE(w->Mutadiscountliniepeserviciu1->Visible());
             EXPECT_FALSE(Vizibila(w, "TermenLivrare"));
             EXPECT_FALSE(Fixa(w, "Pret"));
         }},
        {20, "Avize de iesire catre clienti", "Generare avize", false,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->CCustodie->Visible());
             EXPECT_FALSE(w->BCasa->Visible());
             EXPECT_FALSE(w->PTVAIncasare->Visible());
             EXPECT_EQ(w->BPrint->Caption(), "Avize");
         }},
        {23, "Avize de Iesire catre subunitati", "Generare avize", false,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->PSubunit->Visible());
             EXPECT_FALSE(w->PFacturi->Visible());
             // The delegate button is moved into the subunit panel, as the invoice panel it sits
             // on is hidden for this kind. Its place is computed from the button above it, 5
             // below, and the label follows 10 to its right.
             EXPECT_EQ(w->BDelegat->Parent(), w->PSubunit);
             EXPECT_EQ(w->BDelegat->Top(), w->BSubunit->Top() + w->BSubunit->Height() + 5);
             EXPECT_EQ(w->LDelegat->Left(), w->BDelegat->Left() + w->BDelegat->Width() + 10);
             EXPECT_EQ(w->BCarnetDoc->Caption(), "Aviz");
             EXPECT_TRUE(Fixa(w, "Pret"));
             EXPECT_FALSE(Vizibila(w, "Discount"));
         }},
        {24, "Bonuri de consum", "Generare cu", false,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->PGestCons->Visible());
             EXPECT_FALSE(w->PFacturi->Visible());
             EXPECT_FALSE(w->Panel8->Visible());
             EXPECT_EQ(w->BPrint->Caption(), "Bonuri de consum");
             EXPECT_FALSE(Vizibila(w, "AdDim"));
         }},
        {26, "Generare facturi la avize clienti``", "%Generare facturi", true,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->PTVAIncasare->Visible());
             EXPECT_TRUE(Fixa(w, "Pret")) << "the notes' prices stand";
         }},
        // the combos' own rule does not name management-unit orders: shown again after the kind hid them
        {43, "Comenzi de la gestiuni", "Generare comenzi", true,
         [](TEGenFact *w)
         {
             EXPECT_TRUE(w->PGestCons->Visible());
             EXPECT_EQ(w->BGest->Caption(), "Gestiunea care comanda");
             EXPECT_FALSE(w->BList2D->Visible());
             EXPECT_TRUE(w->LCurs->Visible());
             EXPECT_EQ(w->bPrelExpirate->Caption(), "Preluare articole din stocuri medii");
             EXPECT_EQ(w->bPrelExpirate->Width(), 202);
             EXPECT_TRUE(Vizibila(w, "Stoc"));
             EXPECT_FALSE(Vizibila(w, "Serie"));
             EXPECT_FALSE(Fixa(w, "Cant"));
             EXPECT_EQ(w->Coloana("Cant")->Title()->Caption(), "Cantitate");
         }},
    };
    for (const CazTip &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        TEGenFact *w = Arata(c.tip);
        EXPECT_EQ(w->Caption(), c.fereastra);
        EXPECT_EQ(w->LabelForma->Caption(), c.titlu);
        EXPECT_EQ(w->cmbTipTranz->Visible(), c.tipuri);
        EXPECT_EQ(w->cmbTipTVA->Visible(), c.tipuri);
        EXPECT_EQ(w->LTipTranz->Visible(), c.tipuri);
        EXPECT_EQ(w->GridArt->SaveName, "EGenFact_GridArt_" + IntToStr(c.tip)) << "a layout per kind";
        c.verifica(w);
    }
}

// A user without the right to date otherwise gets today's date in a read-only field. With the
// right, the date already in the header stays, provided the working month is not today's.
TEST_F(GenFactFereastraDb, TheTypeCombosFollowTheirRightsAndTheDateTheRightToDateOtherwise)
{
    // the working month lies before today's
    platform::SetClockOverride(true, EncodeDate(2024, 3, 10));
    struct Caz
    {
        const char *nume;
        int32_t tip;
        std::initializer_list<const char *> drepturi;
        bool azi, tranz, tva;
    };
    // Each kind asks for its own right: 19 for FACTALTAZI and 18 for COMENZIALTAZI, so the
    // invoices' right does not help an order. Kind 20 asks for neither and keeps its date even
    // without any rights.
    const Caz cazuri[] = {
        {"invoices with every right", 19, {"FACTALTAZI", "TIPTRANZACTIE", "TIPTVA"}, false, true, true},
        {"invoices without the right to date", 19, {"TIPTRANZACTIE", "TIPTVA"}, true, true, true},
        {"no transaction type", 19, {"FACTALTAZI", "TIPTVA"}, false, false, true},
        {"no VAT type", 19, {"FACTALTAZI", "TIPTRANZACTIE"}, false, true, false},
        {"orders without the right to date", 18, {"FACTALTAZI"}, true, true, true},
        {"orders with it", 18, {"COMENZIALTAZI"}, false, true, true},
        {"notes do not ask the invoices' right", 20, {}, false, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Drepturi(c.drepturi);
        TEGenFact *w = Fereastra(c.tip);
        w->ManevraMaster->Edit();
        // Dated before the window is shown, since the rule is applied while showing it. 15 January
        // differs from the fixed clock's 10 March, so a replaced date is easy to tell.
        w->ManevraMaster->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
        w->ManevraMaster->Post();
        w->QlvTitleFormShow();
        EXPECT_EQ(w->ManevraMaster->FieldByName("DataDoc")->AsDateTime(),
                  c.azi ? EncodeDate(2024, 3, 10) : EncodeDate(2024, 1, 15));
        EXPECT_EQ(w->RData->ReadOnly(), c.azi);
        if (c.tip == 19)
        {
            EXPECT_EQ(w->cmbTipTranz->Enabled(), c.tranz);
            EXPECT_EQ(w->cmbTipTVA->Enabled(), c.tva);
        }
    }
    // in today's month the date is today's whatever the rights
    platform::SetClockOverride(true, EncodeDate(2024, 1, 20));
    Drepturi({"FACTALTAZI"});
    TEGenFact *w = Arata(19);
    EXPECT_EQ(w->ManevraMaster->FieldByName("DataDoc")->AsDateTime(), EncodeDate(2024, 1, 20));
    EXPECT_FALSE(w->RData->ReadOnly());
}

// For invoices the partner comes from whoever opened the window, even if that means none, and not
// from the copy on disk. The first reopening would otherwise show 2281 again.
TEST_F(GenFactFereastraDb, InvoicesTakeTheOpenersPartnerOverTheCopysAndDispositionsNumberFromTheirOwnBooks)
{
    RemoveFolderTree(ProgramFolder() + "BackUps");
    TEGenFact *w = Fereastra(19);
    w->IncarcaAvarie();
    w->ManevraMaster->Edit();
    w->ManevraMaster->FieldByName("Partener")->SetAsInteger(2281);
    w->ManevraMaster->Post();
    w->SalveazaAvarie();
    w = Arata(19);
    EXPECT_EQ(w->HI("Partener"), 0) << "no partner given by the opener";
    w = Fereastra(19);
    w->DefaultCodPart = 2281;
    w->QlvTitleFormShow();
    EXPECT_EQ(w->HI("Partener"), 2281);

    w = Fereastra(18);
    // A delivery disposition is recognised by the flag alone. The book is cleared beforehand, so
    // the one found afterwards was looked up by the window when shown.
    w->isDispLivrare = true;
    w->ManevraMaster->Edit();
    w->ManevraMaster->FieldByName("CarnetDoc")->Clear();
    w->ManevraMaster->Post();
    w->QlvTitleFormShow();
    EXPECT_EQ(w->Caption(), "Dispozitii de livrare");
    EXPECT_EQ(w->LabelForma->Caption(), "Generare DL");
    EXPECT_EQ(w->BCarnetDoc->Caption(), "DL");
    EXPECT_TRUE(w->BCMD->Visible());
    EXPECT_EQ(w->HI("CarnetDoc"), 2281) << "the book of template 103";
    EXPECT_GT(w->HI("NrDoc"), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// printing what was generated

namespace
{
// Adds printing: print dialogs are accepted through the modal queue, and the hook records the list
// printed and prints nothing.
class GenFactTiparireDb : public GenFactAvarieDb
{
protected:
    void SetUp() override
    {
        GenFactAvarieDb::SetUp();
        // The global options object may already exist. Only one created here is deleted at the
        // end, which is what optiuni remembers.
        if (!KOptiuni)
        {
            KOptiuni = new TOptObj();
            optiuni = true;
        }
        // Returns true as if the printout had succeeded and keeps the list's id, so the tests can
        // tell which document would have come out.
        TMPrintDialog::OnPrint = [this](TMPrintDialog &d, bool)
        {
            liste.push_back(d.Lista()->FID);
            return true;
        };
    }
    void TearDown() override
    {
        TMPrintDialog::OnPrint = nullptr;
        if (optiuni)
        {
            delete KOptiuni;
            KOptiuni = nullptr;
        }
        GenFactAvarieDb::TearDown();
    }
    // The next print dialog, answered with OK.
    void Dialog()
    {
        h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    }
    // Generated document Cod delivered from N management units of their own (codes 22850 on).
    void Unitati(int64_t Cod, int N)
    {
        // Builds the document, one delivery, and for every unit a receipt, a stock position and a
        // delivery row from it. The chain from the document to the units is complete, as the unit
        // dialog reads it.
        Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, tipdoc) VALUES (" + IntToStr(Cod) +
             ", '" + IntToStr(Cod) + "', DATE '2024-01-15', 2281, 19)");
        Exec("INSERT INTO livr (codlivr, codies, operat, anulat) VALUES (" + IntToStr(Cod) + ", " + IntToStr(Cod) +
             ", 1, 0)");
        for (int i = 0; i < N; ++i)
        {
            const String c = IntToStr(22850 + i);
            Exec("INSERT INTO ngest (codgest, den_gest) VALUES (" + c + ", 'Gestiunea " + c + "')");
            Exec("INSERT INTO nir (codnir, datadoc, gest, operat) VALUES (" + c + ", DATE '2024-01-10', " + c + ", 1)");
            Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir) VALUES (" + c + ", " + c +
                 ", 22840, " + c + ", 1, 1)");
            Exec("INSERT INTO livr1 (codlivr1, codlivr, cant, codnirstoc) VALUES (" + c + ", " + IntToStr(Cod) +
                 ", 1, " + c + ")");
        }
        // The printouts choose their documents by the temporary filter rows, so the old ones are
        // cleared and this document becomes the only one.
        CleanTemp(a, true, false);
        SetFiltre(a, "CODIES", IntToStr(Cod), String(), String(), String(), String(), false);
        g->FactEmise->AppendRecord({Variant(1), Variant(qlonglong(Cod)), Variant(qlonglong(Cod)), Variant(2281),
                                    Variant(0)});
    }
    // The unit dialog answered by cancelling, what it showed kept.
    void Unitate()
    {
        // Keeps the title and the number of visible rows and then cancels, so the test can check
        // the choice offered without printing.
        h.ExpectModal(
            [this](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvListDialogFrm *>(&m);
                ASSERT_NE(f, nullptr);
                titlu = f->Dlg->Caption();
                randuri = f->Dlg->VisibleItems();
                m.SetModalResult(mrCancel);
            });
    }
    std::vector<int64_t> liste;
    bool optiuni = false;
    String titlu;
    int randuri = 0;
};
} // namespace

// Printing asks for a version and remembers it for the session only. Saving to the ini file
// happens just when the version is chosen with its own button, which the two reads of
// PrintDocVER101 tell apart.
TEST_F(GenFactTiparireDb, TheDocumentsPrintWithTheKindsListAndTheChosenVersionIsKept)
{
    Linie(2, 100);
    g->BGenerareClick();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1);
    KOptiuni->VerListaF = -1;
    Dialog();
    g->BPrintClick();
    EXPECT_EQ(liste, std::vector<int64_t>{101});
    EXPECT_EQ(KOptiuni->VerListaF, 0) << "the version asked, for this session";
    EXPECT_EQ(ReadValueWithDefault("admin", "PrintDocVER101", "-", "Defaults.Ini"), "-");
    EXPECT_TRUE(g->BPrintDispLivr->Enabled());

    // invoices of delivery notes print with their own list but choose the versions of the invoices'
    g = Fereastra(26);
    KOptiuni->VerListaF = -1;
    g->BPrintClick();
    // The lower 16 bits of the tag are the list id: kind 26 prints with 141 but offers the
    // versions of list 101.
    EXPECT_EQ(g->BPrint->Tag() & 0xFFFF, 141);
    g->BDocVerClick();
    EXPECT_EQ(g->BDocVer->Tag() & 0xFFFF, 101);
    EXPECT_EQ(g->BDocVer->Caption(), GetListaName(101, 0));
    EXPECT_EQ(ReadValueWithDefault("admin", "PrintDocVER101", "-", "Defaults.Ini"), "0") << "the choice saved";
}

// With a single unit there is nothing to choose and the disposition prints at once. With ten the
// dialog opens, and its length depends on whether printing by unit is ticked.
TEST_F(GenFactTiparireDb, OneUnitPrintsItsDispositionWithoutAChoiceAndTenTickedOnesFillTwelveRows)
{
    // one unit
    Linie(2, 100);
    g->BGenerareClick();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1);
    Dialog();
    g->BPrintDispLivrClick(g->BPrintDispLivr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(liste, std::vector<int64_t>{102});
    EXPECT_TRUE(g->BPrint->Enabled());

    // ten units: the two ways of printing them all, and each unit only when ticked
    struct Caz
    {
        bool bifat;
        int randuri;
    };
    g = Fereastra(19);
    Unitati(22870, 10);
    for (const Caz &c : {Caz{false, 3}, Caz{true, 12}})
    {
        SCOPED_TRACE(c.bifat);
        liste.clear();
        g->chkPeGestiuni->SetChecked(c.bifat);
        Unitate();
        g->BPrintDispLivrClick(g->BPrintDispLivr);
        EXPECT_EQ(titlu, "Gestiuni posibile");
        EXPECT_EQ(randuri, c.randuri);
        EXPECT_TRUE(liste.empty()) << "a cancelled choice prints nothing";
        EXPECT_TRUE(g->BPrint->Enabled());
    }
}

// The cash desk gets the current document's code, kind and outstanding amount. The callback
// receives the link to the payment in place of the payment window.
TEST_F(GenFactTiparireDb, TheCashDeskCollectsTheRestOfTheCurrentDocument)
{
    Linie(2, 100);
    g->BGenerareClick();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1);
    g->FactEmise->First();
    const int64_t cod = g->FactEmise->FieldByName("CodIes")->AsLargeInt();
    const String nr = g->FactEmise->FieldByName("NrDoc")->AsString();
    EXPECT_EQ(g->BCasa->Caption(), QlvMachete[19].NumePresc + nr);
    int64_t stins = 0;
    int32_t tip = 0, tipTrezor = 0;
    double rest = 0;
    // The link exists only during the call, so its values are copied out to locals.
    g->Incaseaza = [&](TTrezorLink &l)
    {
        stins = l.FCodDocStins;
        tip = l.FTipDocStins;
        tipTrezor = l.TipDoc();
        rest = l.RestPlataDocStins;
    };
    g->BCasaClick();
    EXPECT_EQ(stins, cod);
    EXPECT_EQ(tip, 19);
    EXPECT_EQ(tipTrezor, 29);
    // Nothing has been paid yet, so the rest equals the invoice's total. The tolerance allows for
    // the conversion of the database's text to a double.
    EXPECT_NEAR(rest, Val("SELECT valdoc::float8 FROM iesiri WHERE codies = " + IntToStr(cod)).toDouble(), 0.001)
        << "the whole invoice is still to collect";
    EXPECT_GT(rest, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// the barcode terminals' files of the generated documents

TEST_F(GenFactGenerareDb, AnInvoiceIsWrittenForTheTerminalsOnceForEachStockPositionItLeftAndOnceForAService)
{
    // The folder removes itself with its files at the end of the test, so nothing is left for the
    // next run.
    QTemporaryDir dir;
    Seteaza("InterfataBCS", "1");
    Seteaza("DirExportFactIes", dir.path());
    Exec("UPDATE nartobj SET codextern = 'LAP' WHERE codobiect = 22840");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, codioart, rest, cantnir, pretinreg, pretachiz) "
         "VALUES (22841, 22840, 22840, 1, 1, 20, 20, 60, 50), (22842, 22840, 22840, 1, 1, 20, 20, 60, 50)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22845, 'Transport', '1', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (22845, 22845, 'Transport', 'TR')");
    // one invoice line of three stock positions, each with its batch, and a service
    TDataSet *l = g->ManevraFact.get();
    // Three lines of the same article and price merge into one invoice line, delivered from three
    // positions. The file must still have a record for each of them, with its own quantity and
    // batch.
    const struct
    {
        int64_t stoc;
        double cant;
        const char *serie;
    } pozitii[] = {{22840, 2.5, "L1"}, {22841, 1, "L2"}, {22842, 3, "L3"}};
    for (const auto &p : pozitii)
    {
        Linie(p.cant, 100, 0, 0, String(), 22840);
        l->Edit();
        l->FieldByName("CodNirStoc")->SetAsLargeInt(p.stoc);
        l->FieldByName("Serie")->SetAsString(p.serie);
        l->FieldByName("TG")->SetAsDateTime(EncodeDate(2024, 6, 30));
        l->Post();
    }
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(22845);
    l->FieldByName("DenObiect")->SetAsString("Transport");
    l->FieldByName("TipArticol")->SetAsString("1");
    l->FieldByName("TipLinie")->SetAsString("S");
    l->FieldByName("ContServ")->SetAsInteger(709);
    l->FieldByName("Cant")->SetAsFloat(1);
    l->FieldByName("Paritate")->SetAsFloat(1);
    l->FieldByName("Pret")->SetAsFloat(30);
    l->FieldByName("PretOrig")->SetAsFloat(30);
    l->FieldByName("ProcTVA")->SetAsFloat(19);
    l->FieldByName("CodTVA")->SetAsInteger(1);
    l->Post();
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    TStringList f;
    // The file is named by the number of the invoice.
    const String fisier = dir.path() + "/F_" + g->FactEmise->FieldByName("NrDoc")->AsString() + ".TXT";
    ASSERT_TRUE(FileExists(fisier)) << fisier.toStdString();
    f.LoadFromFile(fisier);
    std::vector<String> inregistrari;
    for (int i = 0; i < f.Count(); ++i)
    {
        const QStringList s = f.Strings(i).split(",");
        // Every record has 45 comma-separated fields, used or not. Field 2 is the quantity, 3 the
        // price, 4 the name, 6 the batch and 24 the expiry date.
        ASSERT_EQ(s.size(), 45) << f.Strings(i).toStdString();
        EXPECT_EQ(s[1], "0");
        inregistrari.push_back(s[0] + "|" + s[2] + "|" + s[3] + "|" + s[4] + "|" + s[6] + "|" + s[8] + "|" + s[9] + "|" +
                               (s[24].isEmpty() ? "-" : "tg"));
    }
    // The order of the records is not part of what is checked, so they are sorted before the
    // comparison. The service has one record without batch or expiry.
    std::sort(inregistrari.begin(), inregistrari.end());
    EXPECT_EQ(inregistrari, (std::vector<String>{"LAP|1|100|Lapte|L2|0.00|0.00|tg", "LAP|2.5|100|Lapte|L1|0.00|0.00|tg",
                                                 "LAP|3|100|Lapte|L3|0.00|0.00|tg", "TR|1|30|Transport||||-"}));
}

// Both rows have a price and a parity. Kind 23 divides the stock's purchase price, 50 / 5 = 10,
// and kind 19 the line's own price, 120 / 2 = 60; using the other row's parity would give 25 or
// 24.
TEST_F(GenFactDb, ADeliveryToASubunitIsWrittenAtTheStocksPurchasePrice)
{
    TMemTable linie(nullptr), livr(nullptr);
    linie.FieldDefs().Add("PU", ftFMTBcd);
    linie.FieldDefs().Add("PARITATE", ftFMTBcd);
    linie.CreateDataSet();
    linie.AppendRecord({Variant(120.0), Variant(2.0)});
    livr.FieldDefs().Add("PRETACHIZ", ftFMTBcd);
    livr.FieldDefs().Add("PARITATE", ftFMTBcd);
    livr.CreateDataSet();
    livr.AppendRecord({Variant(50.0), Variant(5.0)});
    EXPECT_DOUBLE_EQ(Fereastra(23)->AnalizaPret(&livr, &linie), 10) << "purchase price per base unit";
    EXPECT_DOUBLE_EQ(Fereastra(19)->AnalizaPret(&livr, &linie), 60) << "the line's price per base unit";
}

// ---------------------------------------------------------------------------------------------------------------
// the day's order of a management unit from its weekday norms

namespace
{
// Returns 0 for a field that is missing as well as for one that is null, so a row can be written
// out whatever columns the kind has.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

// The quantity proposed is the norm of the document's weekday less the stock and less what was
// ordered for that day, and never below 0. Articles without a norm on that day are left out.
TEST_F(GenFactGenerareDb, AUnitsDayOrderIsItsWeekdayNormLessItsStockAndWhatItOrderedThatDay)
{
    const String sub = IntToStr(g_Subunitate());
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (228601, 'Lista gestiune', 1), (228602, 'Implicit', "
         "1)");
    Exec("INSERT INTO ngest (codgest, den_gest, codcatpret) VALUES (22860, 'Bar', 228601)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22861, 'Cafea', '0', 1, 1), "
         "(22862, 'Zahar', '0', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22861, 22861, 'Cafea'), (22862, 22862, "
         "'Zahar')");
    // Sunday's norms 10 and 10, Monday's 5 and none
    Exec("INSERT INTO nartobjgest (codobiect, codgest, d1, d7) VALUES (22861, 22860, 5, 10), (22862, 22860, 0, 10)");
    Exec("INSERT INTO nir (codnir, datadoc, gest, operat) VALUES (22860, DATE '2024-01-05', 22860, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, codioart, rest, cantnir, tipserie) VALUES "
         "(22861, 22860, 22861, 22860, 1, 4, 4, 0), (22862, 22860, 22862, 22860, 1, 12, 12, 0)");
    // 3 of the coffee ordered for Sunday already
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, anulat, datadoc, codgest) VALUES "
         "(22860, 43, 2024, 1, " + sub + ", 1, 0, '2024-01-14', 22860)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat) VALUES "
         "(22860, 22860, 1, 22861, 3, 3)");
    // the coffee priced in the unit's category, the sugar only by default
    Exec("INSERT INTO pretm (codobiect, codcatpret, pret, lei, implicit, subunitatea) VALUES (22861, 228601, 7, 7, 0, " +
         sub + "), (22861, 228602, 5, 5, 1, " + sub + "), (22862, 228602, 6, 6, 1, " + sub + ")");
    g = Fereastra(43);
    Antet(g);
    TDataSet *h = g->ManevraMaster.get();

    // no ordering unit: said, the lines stay
    Linie(2, 100);
    shown.clear();
    // Without an ordering unit the command says so and returns before it replaces any line.
    g->PreiaArtGest();
    EXPECT_EQ(shown, std::vector<String>{"Selecteaza gestiunea care comanda"});
    EXPECT_EQ(g->ManevraFact->RecordCount(), 1);

    const auto linii = [this]
    {
        std::vector<String> r;
        TDataSet *l = g->ManevraFact.get();
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("DenObiect")->AsString() + " " + FormatFloat("0.##", Nr(l, "Cant")) + " " +
                        FormatFloat("0.##", Nr(l, "Pret")) + " " + FormatFloat("0.##", Nr(l, "Stoc")) + "/" +
                        FormatFloat("0.##", Nr(l, "StocMed")) + "/" + FormatFloat("0.##", Nr(l, "Comandat")));
        std::sort(r.begin(), r.end());
        return r;
    };
    h->Edit();
    h->FieldByName("CodGestProd")->SetAsInteger(22860);
    h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 14));
    h->Post();
    // Choosing a unit empties the lines as soon as the header is posted, and the locks of the
    // removed lines go too.
    EXPECT_TRUE(g->ManevraFact->IsEmpty()) << "another ordering unit orders anew";
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22840"), "0") << "with the lines' stock";
    Linie(2, 100);
    g->PreiaArtGest();
    // Sunday: coffee 10 - 4 - 3 = 3. Sugar would be 10 - 12 = -2 and is listed with 0.
    EXPECT_EQ(linii(), (std::vector<String>{"Cafea 3 7 4/10/3", "Zahar 0 6 12/10/0"}));
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22840"), "0")
        << "the line it replaced let its stock go";

    // on Monday: Monday's norms, and the proposal replaces every line
    h->Edit();
    h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Post();
    g->PreiaArtGest();
    // Monday: coffee 5 - 4 = 1, as the order of 3 was for Sunday and no longer counts. The sugar's
    // norm is 0, so it is not listed.
    EXPECT_EQ(linii(), std::vector<String>{"Cafea 1 7 4/5/0"});
}

// ---------------------------------------------------------------------------------------------------------------
// the document's currency and the line prices turned by a rate

TEST_F(GenFactDb, TheNationalCurrencySetsTheRateToOneAndHidesItAndOneAllowedConversionCurrencyIsProposed)
{
    Seteaza("FactInValuta", "1");
    Seteaza("AutomatMonedaTransf", "1");
    Seteaza("MONEDAFACTINVALUTA", "2");
    TEGenFact *w = Fereastra(19);
    TDataSet *h = w->ManevraMaster.get();
    h->Edit();
    // The rules hang on the change of the header's currency field and act at once, without a post.
    h->FieldByName("CodMoneda")->SetAsInteger(2);
    h->FieldByName("Curs")->SetAsFloat(4.97);
    EXPECT_TRUE(w->LCurs->Visible());
    EXPECT_TRUE(w->RCurs->Visible());
    EXPECT_FALSE(w->PMonedaTransf->Visible()) << "no conversion on an invoice in a foreign currency";
    // Going back to the national currency, code 0, sets the rate to 1, hides the rate controls and
    // opens the conversion panel, where the single currency allowed by the setting is already
    // chosen.
    h->FieldByName("CodMoneda")->SetAsInteger(0);
    EXPECT_DOUBLE_EQ(h->FieldByName("Curs")->AsFloat(), 1);
    EXPECT_FALSE(w->LCurs->Visible());
    EXPECT_FALSE(w->BCurs->Visible());
    EXPECT_TRUE(w->PMonedaTransf->Visible());
    EXPECT_EQ(w->HI("MonedaTransf"), 2) << "the one allowed currency";
    EXPECT_EQ(w->MonedaTransf, 2);

    // two allowed currencies: none proposed
    Exec("INSERT INTO constval (valoare, codconstluna) SELECT '3', l.codconstluna FROM constluna l JOIN const1 c ON "
         "c.codconst1 = l.codconst1 WHERE upper(c.simbol) = 'MONEDAFACTINVALUTA'");
    KConst->ResetOne("MONEDAFACTINVALUTA");
    w = Fereastra(19);
    h = w->ManevraMaster.get();
    h->Edit();
    // Set to 2 and back to 0 so that the field really changes; a new header already has 0.
    h->FieldByName("CodMoneda")->SetAsInteger(2);
    h->FieldByName("CodMoneda")->SetAsInteger(0);
    EXPECT_EQ(w->HI("MonedaTransf"), 0);
    EXPECT_EQ(w->MonedaTransf, 0);
}

// Each line remembers the rate its price was multiplied by. Undoing a conversion divides by that
// rate and not by the one now in the header, so prices return exactly even if the header changed
// in between.
TEST_F(GenFactDb, PricesTurnedByTheRateWithTheClientsMarkUpComeBackByTheRateEachLineWasTurnedAt)
{
    Exec("UPDATE npart SET proccurstransf = 2 WHERE codpart = 2281");
    TEGenFact *w = Fereastra(19);
    TDataSet *h = w->ManevraMaster.get();
    h->Edit();
    h->FieldByName("Partener")->SetAsInteger(2281);
    h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->FieldByName("MonedaTransf")->SetAsInteger(2);
    h->Post();
    TDataSet *l = w->ManevraFact.get();
    l->Append();
    l->FieldByName("CodObiect")->SetAsInteger(6);
    l->FieldByName("Pret")->SetAsFloat(10);
    l->FieldByName("PretOrig")->SetAsFloat(10);
    l->FieldByName("AdDim")->SetAsFloat(0);
    l->FieldByName("Rotunjire")->SetAsFloat(0);
    l->Post();
    int intrebari = 0;
    // Stands for the question about the currency and the bank rate, answering 4.9 for currency 2.
    w->CereCursFacturare = [&](int32_t &Moneda, double &Curs)
    {
        ++intrebari;
        Moneda = 2;
        Curs = 4.9;
        return true;
    };
    const auto pret = [l]
    {
        l->First();
        return l->FieldByName("Pret")->AsFloat();
    };
    w->TransformarePretPrinCursClick();
    EXPECT_EQ(intrebari, 1);
    // 4.9 with the client's 2 % on top is 4.998, and the price of 10 becomes 49.98.
    EXPECT_NEAR(h->FieldByName("CursDoc")->AsFloat(), 4.998, 1e-9) << "the bank rate and the client's 2 %";
    EXPECT_NEAR(pret(), 49.98, 1e-9);
    // Run twice, the price must not be multiplied twice: 49.98 * 4.998 would be about 249.80.
    w->TransformarePretPrinCursClick();
    EXPECT_NEAR(pret(), 49.98, 1e-9) << "a second conversion first undoes the first";
    // the header's rate changed since: the line comes back by its own rate
    h->Edit();
    h->FieldByName("CursDoc")->SetAsFloat(5.1);
    h->Post();
    // Had the header's 5.1 been used, 49.98 / 5.1 would give 9.80 instead of 10.
    w->AnulareTrecerePrinCursClick();
    EXPECT_NEAR(pret(), 10, 1e-9);
    // A rate of 0 marks a line that is not converted.
    EXPECT_DOUBLE_EQ(l->FieldByName("CursFacturare")->AsFloat(), 0);

    // without a date nothing is turned
    h->Edit();
    h->FieldByName("DataDoc")->Clear();
    h->Post();
    shown.clear();
    w->TransformarePretPrinCursClick();
    EXPECT_EQ(shown, std::vector<String>{"Introdu mai intai data documentului"});
    EXPECT_NEAR(pret(), 10, 1e-9);
}

// The switch changes the prices as soon as its field changes: 100 * 1.19 = 119, and back to 100.
// The round trip works because the base moves together with the price.
TEST_F(GenFactDb, RetailPricesAddTheLinesVatToTheTakenPriceAndTheSwitchBackTakesItOff)
{
    TEGenFact *w = Fereastra(18);
    TDataSet *l = w->ManevraFact.get();
    l->Append();
    l->FieldByName("PretOrig")->SetAsFloat(100);
    l->FieldByName("Pret")->SetAsFloat(100);
    l->FieldByName("ProcTVA")->SetAsFloat(19);
    l->FieldByName("Rotunjire")->SetAsFloat(0);
    l->Post();
    TDataSet *h = w->ManevraMaster.get();
    h->Edit();
    h->FieldByName("PretCuAmanunt")->SetAsInteger(1);
    l->First();
    EXPECT_NEAR(l->FieldByName("Pret")->AsFloat(), 119, 1e-9);
    // the price typed becomes the line's base (its field rules): switching back takes the VAT off again
    h->FieldByName("PretCuAmanunt")->SetAsInteger(0);
    l->First();
    EXPECT_NEAR(l->FieldByName("Pret")->AsFloat(), 100, 1e-9);
}

// ---------------------------------------------------------------------------------------------------------------
// gift promotions

namespace
{
// The condition lines of an article: (threshold, line id).
std::unique_ptr<TMemTable> Praguri(std::initializer_list<std::pair<double, int>> Linii, int TipLimita = 0,
                                   double Zile = 0)
{
    // Every row is for article 6. TipLimita tells how the bought quantity is counted, Zile is the
    // number of days for the expiry rule, and TG_MAX is left empty.
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CODOBIECT", "CODPROMO1", "TIPLIMITA"})
        t->FieldDefs().Add(c, ftInteger);
    t->FieldDefs().Add("CANT", ftFMTBcd);
    t->FieldDefs().Add("ZILE_EXP", ftFMTBcd);
    t->FieldDefs().Add("TG_MAX", ftDateTime);
    t->CreateDataSet();
    for (const auto &[prag, linie] : Linii)
        t->AppendRecord({Variant(6), Variant(linie), Variant(TipLimita), Variant(prag), Variant(Zile), Variant()});
    // Sorted by article and threshold, so the rows of one article lie together in rising order and
    // the highest threshold reached can be found.
    t->SetIndexFieldNames("CODOBIECT;CANT");
    return t;
}
} // namespace

// Both thresholds may be passed, but only one row counts, the highest one reached. Nothing is
// given below the lowest threshold, and the line id then stays 0.
TEST_F(GenFactDb, TheHighestThresholdReachedDecidesAndOnlyItGivesMultiplesOrAnExactQuantityOnce)
{
    TEGenFact *w = Fereastra(19);
    struct Caz
    {
        const char *maxim;
        double cumparat;
        bool aplica;
        int multiplu, linie;
    };
    const Caz cazuri[] = {
        {"0", 60, true, 2, 2}, {"0", 20, true, 1, 1}, {"0", 9, false, 0, 0},
        {"1", 25, true, 1, 2}, {"1", 26, false, 0, 0}, {"1", 10, true, 1, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String(c.maxim) + " " + FloatToStr(c.cumparat)).toStdString());
        Seteaza("CantMaxCadou", c.maxim);
        auto p = Praguri({{10, 1}, {25, 2}});
        TRecCantCadou r;
        r.CantDoc = c.cumparat;
        int multiplu = 0;
        int64_t linie = 0;
        EXPECT_EQ(w->ConditiePromotieCadou(p.get(), 6, r, multiplu, linie), c.aplica);
        EXPECT_EQ(multiplu, c.multiplu);
        EXPECT_EQ(linie, c.linie);
    }
}

// The type of limit decides what counts towards the threshold: 0 the whole quantity of the
// document, 2 what expires soon, 3 what comes from listed batches.
TEST_F(GenFactDb, AConditionCountsWhatExpiresWithinItsDaysOrItsListedBatchesAndABatchIsAValueNotSql)
{
    TEGenFact *w = Fereastra(19);
    TDataSet *h = w->ManevraMaster.get();
    h->Edit();
    h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Post();
    const double azi = EncodeDate(2024, 1, 15);
    TRecCantCadou r;
    r.CantDoc = 100;
    // Pairs of expiry date and quantity. With a limit of 30 days only the middle one counts: the
    // first expires on the document's date itself and the last one a day too late.
    r.Livr1List = {{azi, 5}, {azi + 30, 7}, {azi + 31, 11}};
    auto zile = Praguri({{1, 1}}, 2, 30);
    zile->First();
    EXPECT_DOUBLE_EQ(w->GetCantCheck(zile.get(), r), 7) << "not what expires on the document's date nor after 30 days";
    auto toate = Praguri({{1, 1}}, 0);
    toate->First();
    EXPECT_DOUBLE_EQ(w->GetCantCheck(toate.get(), r), 100);

    Exec("INSERT INTO promo (codpromo, denumire) VALUES (22870, 'Cadouri')");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect) VALUES (22871, 22870, 6)");
    Exec("INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (22871, 22871, 'L''7')");
    // Only the batch stored in the promotion counts, 4. The apostrophe in its name has to reach
    // the query as part of a value; the third batch has a name that would match everything if it
    // were read as SQL.
    r.Livr1Ser = {{"L'7", 4}, {"L8", 2}, {"x' OR '1'='1", 9}};
    auto serii = Praguri({{1, 22871}}, 3);
    serii->First();
    EXPECT_DOUBLE_EQ(w->GetCantCheck(serii.get(), r), 4);
}

// Bought: 5 + 7 = 12 over two lines, which passes the threshold of 10 only when they are added up.
// The gift is a stock pick like any other, at price 0 and with a lock.
TEST_F(GenFactPreluareDb, GiftsOfTheBoughtArticlesComeFromStockAndASecondRunLeavesTheSameGiftLines)
{
    const String sub = IntToStr(g_Subunitate() == 1 ? 2 : g_Subunitate());
    Exec("INSERT INTO promo (codpromo, denumire, operat, anulat, tippromotie, datastart, dataend, subunitatea) VALUES "
         "(22880, 'Cadou la cafea', 1, 0, 3, DATE '2024-01-01', DATE '2024-01-31', " + sub + ")");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant) VALUES (22881, 22880, 6, 10)");
    Exec("INSERT INTO promo1cadou (codcadou, codpromo1, codpromo, codobiect, cant, umsec) VALUES (22881, 22881, 22880, "
         "22830, 1, 1)");
    // a second batch of the gift: the walk stops once the gift is given, before it
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22832, 22830, 22830, 1, 3, 3, 12, 10)");
    // 12 of the article bought on two lines
    TDataSet *l = g->ManevraFact.get();
    for (double cant : {5.0, 7.0})
    {
        l->Append();
        l->FieldByName("CodObiect")->SetAsInteger(6);
        l->FieldByName("Cant")->SetAsFloat(cant);
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->FieldByName("Pret")->SetAsFloat(3);
        l->Post();
    }
    // Collects only the lines marked as gifts, as article, quantity and price, so the bought lines
    // do not disturb the comparison.
    const auto cadouri = [l]
    {
        std::vector<String> r;
        for (l->First(); !l->Eof(); l->Next())
            if (l->FieldByName("Cadou")->AsInteger() == 1)
                r.push_back(l->FieldByName("CodObiect")->AsString() + " " + FormatFloat("0.##", Nr(l, "Cant")) + " " +
                            FormatFloat("0.##", Nr(l, "Pret")));
        return r;
    };
    g->BartCadouClick();
    EXPECT_EQ(cadouri(), std::vector<String>{"22830 1 0"}) << (shown.empty() ? std::string() : shown.back().toStdString());
    EXPECT_EQ(Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE codnirstoc = 22830"), "1");
    // Running it again has to remove the earlier gift first. If it did not, there would be two
    // gift lines and 2 locked instead of 1.
    g->BartCadouClick();
    EXPECT_EQ(cadouri(), std::vector<String>{"22830 1 0"});
    EXPECT_EQ(Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE codnirstoc = 22830"), "1")
        << "the earlier gift's stock went back before the new one was taken";
    EXPECT_EQ(l->RecordCount(), 3);
}

// Lines taken from an order belong to its client, so they go when the client changes. Lines from
// stock have no order line, CodLinieComanda 0, and stay.
TEST_F(GenFactDb, AnotherClientTakesTheOrderLinesAwayAndAnEmptyGeneratorKeepsNothingToTake)
{
    TEGenFact *w = Fereastra(19);
    TDataSet *h = w->ManevraMaster.get();
    h->Edit();
    h->FieldByName("Partener")->SetAsInteger(2281);
    h->Post();
    TDataSet *l = w->ManevraFact.get();
    for (int cmd : {0, 22890})
    {
        l->Append();
        l->FieldByName("CodObiect")->SetAsInteger(6);
        l->FieldByName("Cant")->SetAsFloat(1);
        l->FieldByName("CodLinieComanda")->SetAsInteger(cmd);
        l->Post();
    }
    h->Edit();
    h->FieldByName("Partener")->SetAsInteger(0);
    h->Post();
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->FieldByName("CodLinieComanda")->AsInteger(), 0) << "the line from stock stays";
}

// The automatic pick first narrows the stock view to the order line's article and then walks it,
// so the wine in the same unit is never offered.
TEST_F(GenFactComenziDb, AnAutomaticPickForAnOrderLineTakesOnlyItsArticleAndStopsOnceTheLineIsCovered)
{
    // a second batch of the beer and a wine in stock
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22832, 'Vin', '0', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22832, 22832, 'Vin')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22832, 22830, 22832, 1, 9, 9, 12, 10), (22833, 22830, 22830, 1, 4, 4, 12, 10), (22834, 22830, 22830, 1, "
         "6, 6, 12, 10)");
    Alege(
        [&](TSelCmdCl *s)
        {
            s->InitContext();
            TDataSet *v = s->ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(22851), {}));
            v->Edit();
            v->FieldByName("Preluat")->SetAsFloat(7);
            v->Post();
            // Takes the rows without showing the picker; only the order line's quantity ends the
            // walk.
            s->PrelAutomataDinStoc = true;
            g->MakeCmdStocLink();
            std::vector<int64_t> obiecte;
            TDataSet *st = g->StocLocal.get();
            for (st->First(); !st->Eof(); st->Next())
                obiecte.push_back(st->FieldByName("CodObiect")->AsLargeInt());
            EXPECT_EQ(obiecte, (std::vector<int64_t>{22830, 22830, 22830})) << "the order line's article alone";
            TDataSet *l = g->ManevraFact.get();
            double cant = 0;
            for (l->First(); !l->Eof(); l->Next())
            {
                EXPECT_EQ(l->FieldByName("CodObiect")->AsInteger(), 22830);
                cant += l->FieldByName("Cant")->AsFloat();
            }
            // The batches hold 5, 4 and 6. Any two of them cover the 7 asked, with the second
            // taken only in part, so there are two lines and the third batch is not touched.
            EXPECT_EQ(l->RecordCount(), 2);
            EXPECT_DOUBLE_EQ(cant, 7);
            EXPECT_TRUE(shown.empty()) << "the walk ends once the line is covered, before a covered-line message";
            EXPECT_EQ(Blocat("cmdcantlock WHERE codliniecomanda = 22851"), "7");
            EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), 7);
        });
}

// The first pass takes only what is reserved for this order line, the second fills up from the
// free stock. The reservation is placed on the last batch of the view, so the walk cannot reach it
// first by chance.
TEST_F(GenFactComenziDb, TheFirstAutomaticPassTakesTheReservedBatchAndTheSecondTheRest)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22833, 22830, 22830, 1, 4, 4, 12, 10)");
    // the stock view's last batch holds 2 reserved for the order line
    g->DCStoc->Open();
    g->StocLocal->Last();
    const String ultim = g->StocLocal->FieldByName("CodNirStoc")->AsString();
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES (22890, " + ultim +
         ", 0, 22851, 2)");
    Alege(
        [&](TSelCmdCl *s)
        {
            s->InitContext();
            TDataSet *v = s->ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(22851), {}));
            v->Edit();
            v->FieldByName("Preluat")->SetAsFloat(7);
            v->Post();
            s->PrelAutomataDinStoc = true;
            g->MakeCmdStocLink();
            TDataSet *l = g->ManevraFact.get();
            std::vector<String> linii;
            for (l->First(); !l->Eof(); l->Next())
                linii.push_back(l->FieldByName("CodNirStoc")->AsString() + ":" +
                                FormatFloat("0.##", l->FieldByName("Cant")->AsFloat()));
            ASSERT_EQ(linii.size(), 2u) << "a pass over the reserved batch, then one for the rest";
            // 2 reserved are taken first, although their batch is last in the view; the other 5 of
            // the 7 come in the second pass.
            EXPECT_EQ(linii[0], ultim + ":2") << "the reservation first";
            EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), 7);
        });
}

namespace
{
// A consumption voucher of the reserve's section serving a scanned internal order: bread made of flour, the
// flour in three batches of 5 and a sugar batch beside them.
class GenFactComandaInternaDb : public GenFactDb
{
protected:
    void SetUp() override
    {
        GenFactDb::SetUp();
        // Flour and sugar are both stocked in the same unit, so a pick for flour that ignored the
        // article would bring in the sugar.
        for (auto [cod, den] : {std::pair{22890, "Faina"}, std::pair{22893, "Zahar"}})
        {
            Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (" + IntToStr(cod) +
                 ", '" + den + "', '0', 1, 2)");
            Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (" + IntToStr(cod) + ", " +
                 IntToStr(cod) + ", '" + den + "')");
        }
        Exec("INSERT INTO nir (codnir, datadoc, gest, operat) VALUES (22890, DATE '2024-01-10', 1, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
             "(22890, 22890, 22890, 1, 5, 5, 3, 2), (22891, 22890, 22890, 1, 5, 5, 3, 2), (22892, 22890, 22893, 1, "
             "9, 9, 4, 3), (22894, 22890, 22890, 1, 5, 5, 3, 2)");
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, codgest, obs) VALUES (22890, 53, 12, DATE "
             "'2024-01-12', 3, 'Comanda sectie')");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, obs, consum) VALUES (22891, 22890, 1, 'Paine "
             "alba', 0)");
        // The material line is what gets scanned: 7 of flour for the bread, more than any single
        // batch of 5 can give.
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (22895, 22891, 22890, 7)");
        Exec("INSERT INTO lansare (codlansare, nrdoc) VALUES (22890, 4)");
        Exec("INSERT INTO lansare0 (codlansare0) VALUES (22890)");
        Exec("INSERT INTO lansare1 (codlansare1, codlansare0, codcmd1, codlansare) VALUES (22890, 22890, 22891, "
             "22890)");
        g = Fereastra(24);
        g->ManevraMaster->Edit();
        Complet(g->ManevraMaster.get());
        // The header starts with unit 1, so the change to the order's unit 3 can be seen after a
        // scan.
        g->ManevraMaster->FieldByName("CodGestProd")->SetAsInteger(1);
        g->ManevraMaster->Post();
        g->CerePret = [] { return true; };
    }
    // The scan of the order's material line, with the quantity and series typed and the return box as given.
    void Scaneaza(double Cant, bool Retur = false, const String &Serie = String())
    {
        // Plays the user in the scan window: enters the code, lets it load the order, corrects
        // quantity and series, and sets the return box. The arguments are captured by copy, as the
        // callback runs when the button is clicked.
        g->RuleazaScanare = [=, this](TEScanRivuVidInterna *d)
        {
            EXPECT_EQ(EScanRivuVidInterna, d);
            d->ECodBare->SetText("22895");
            d->GetInfoComandaInterna();
            if (!Serie.isEmpty())
            {
                d->ESerie->SetText(Serie);
                d->DecodificaSerie();
            }
            d->Man->Edit();
            // Written after the order has been loaded, because loading fills in the quantity
            // itself.
            d->Man->FieldByName("Cant")->SetAsFloat(Cant);
            d->Man->Post();
            d->CRetur->SetChecked(Retur);
            d->CReturClick();
            return true;
        };
        g->BList2DClick();
    }
    std::vector<String> Linii()
    {
        std::vector<String> r;
        TDataSet *l = g->ManevraFact.get();
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("CodObiect")->AsString() + ":" +
                        FormatFloat("0.##", l->FieldByName("Cant")->AsFloat()));
        // Sorted as text, so the result does not depend on which batch was used first.
        std::sort(r.begin(), r.end());
        return r;
    }
    TEGenFact *g = nullptr;
};
} // namespace

// Serves one material line from several batches: 5 from the first and 2 from the second make 7.
// Every line carries the references of the order, the product and the launch, and each has its own
// link.
TEST_F(GenFactComandaInternaDb, AScannedOrderTakesItsMaterialFromTheBatchesUntilItsQuantityAndCarriesItsReferences)
{
    Scaneaza(7);
    ASSERT_TRUE(shown.empty()) << shown.front().toStdString();
    EXPECT_EQ(g->ManevraMaster->FieldByName("CodGestProd")->AsInteger(), 3) << "the order's section consumes";
    EXPECT_EQ(Linii(), (std::vector<String>{"22890:2", "22890:5"}))
        << "the second batch only the rest, the third none: the order is served";
    TDataSet *l = g->ManevraFact.get();
    for (l->First(); !l->Eof(); l->Next())
    {
        EXPECT_EQ(l->FieldByName("CodLinieComanda")->AsInteger(), 22895);
        EXPECT_EQ(l->FieldByName("NrDocLink")->AsString(), "CI12");
        EXPECT_EQ(l->FieldByName("Obs")->AsString(), "Comanda sectie");
        EXPECT_EQ(l->FieldByName("ObsArticol")->AsString(), "Paine alba");
        EXPECT_EQ(l->FieldByName("NrDocLans")->AsString(), "L.4");
    }
    EXPECT_DOUBLE_EQ(g->CmdPreluatPeGenerator(22895), 7) << "the link rows of the material line";
    EXPECT_EQ(g->ManLink->RecordCount(), 2);
    TDataSet *k = g->ManLink.get();
    for (k->First(); !k->Eof(); k->Next())
        EXPECT_TRUE(l->Locate("IndexLocal", k->FieldByName("CodIes1")->Value(), {})) << "each link names its line";
    // The locks on the three flour batches add up to the quantity taken, and the sugar has none.
    EXPECT_EQ(Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE codnirstoc IN (22890, 22891, 22894)"),
              "7");
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 22892"), "0");
    EXPECT_EQ(EScanRivuVidInterna, nullptr);
    EXPECT_FALSE(g->InclusivStocnegativ);
}

// A return is entered as a negative quantity and needs no stock, so batches with nothing in them
// are allowed for the time of the scan. One batch takes the whole -3; a walk that went on would
// book it again on the next one.
TEST_F(GenFactComandaInternaDb, AReturnTakesItsNegativeQuantityOnceFromABatchEvenWithoutStock)
{
    Exec("UPDATE nirstoc SET rest = 0 WHERE codnirstoc IN (22890, 22891)");
    Scaneaza(3, true);
    ASSERT_TRUE(shown.empty()) << shown.front().toStdString();
    EXPECT_EQ(Linii(), std::vector<String>{"22890:-3"}) << "one line: the walk stops after it";
    EXPECT_FALSE(g->InclusivStocnegativ) << "cleared at the end";
}

TEST_F(GenFactComandaInternaDb, AScannedSeriesIsAValueOfTheStockFilterAndNoStockIsSaid)
{
    // the view first holds every batch; a series ending the literal must not leave it so
    g->DCStoc->Open();
    ASSERT_FALSE(g->StocLocal->IsEmpty());
    // The typed series contains a quote and a condition that is always true. Used as a plain value
    // it matches no batch, and the result is the message that there is no stock.
    Scaneaza(2, false, "L' OR '1'='1");
    EXPECT_EQ(shown, std::vector<String>{"Stoc inexistent pentru acest articol"});
    EXPECT_TRUE(g->ManevraFact->IsEmpty());
    // a cancelled scan changes nothing
    g->RuleazaScanare = [](TEScanRivuVidInterna *) { return false; };
    g->ManevraMaster->Edit();
    g->ManevraMaster->FieldByName("CodGestProd")->SetAsInteger(1);
    g->ManevraMaster->Post();
    g->BList2DClick();
    EXPECT_EQ(g->ManevraMaster->FieldByName("CodGestProd")->AsInteger(), 1);
}

// Compares the drawn window with stored pictures. The date in the header comes from the clock, so
// the clock is fixed; rights and kind decide the rest of what is visible.
TEST_F(GenFactFereastraDb, PicturesOfTheWindowByKind)
{
    Drepturi({"TIPTRANZACTIE", "TIPTVA"});
    struct Caz
    {
        int32_t tip;
        bool dispozitii;
        const char *fisier;
    };
    const Caz cazuri[] = {{19, false, "genfact_19.png"}, {2, false, "genfact_2.png"},   {23, false, "genfact_23.png"},
                          {24, false, "genfact_24.png"}, {43, false, "genfact_43.png"}, {18, true, "genfact_18_dl.png"}};
    platform::SetClockOverride(true, EncodeDate(2024, 1, 15) + 0.5);
    platform::testing::Harness h;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.fisier);
        TEGenFact *w = Fereastra(c.tip);
        // The flag has to be set before the window is shown, since the captions are chosen at that
        // moment.
        w->isDispLivrare = c.dispozitii;
        w->QlvTitleFormShow();
        w->Show();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(w), String(TESTS_FIXTURES) + "/" + c.fisier, &why)) << why.toStdString();
        w->Close();
    }
}

// The filter row works in two ways: switched on, it filters the rows already loaded; switched off,
// its text is sent to the server and the view is read again. The rest covers the information
// panel, the certificate button and the function key.
TEST_F(GenFactPreluareDb, ThePickersFilterRowFiltersItsRowsOrTheServersAndTheInformationFollowsTheCursor)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22832, 'Vin', '0', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22832, 22832, 'Vin')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codgest, rest, cantnir, pretinreg, pretachiz) VALUES "
         "(22832, 22830, 22832, 1, 9, 9, 12, 10)");
    Rand();
    // The fourth argument is the picker's way to have the server view read again. It is a callback
    // because the picker itself only knows the local copy.
    TESelFromStoc p(nullptr, g->StocLocal.get(), nullptr, [this] { g->RefreshStocView(); }, g->ManevraMaster.get());
    p.StocReal = g->DCStoc.get();
    platform::testing::Harness h;
    p.Show();
    h.ProcessMessages();
    TDataSet *s = g->StocLocal.get();
    const auto randuri = [s]
    {
        std::vector<String> r;
        for (s->First(); !s->Eof(); s->Next())
            r.push_back(s->FieldByName("DenObiect")->AsString());
        return r;
    };
    ASSERT_EQ(randuri(), (std::vector<String>{"Bere", "Vin"}));

    // "Cauta": the grid filters what it holds
    p.BSearchClick();
    EXPECT_TRUE(p.GridStocLocal->UseFilter);
    EXPECT_EQ(p.GFilter->Color(), TColor(0xF8F2DE));
    // typed in the filter row's first cell
    const auto tasteaza = [&](const String &Text)
    {
        p.GFilter->SetCol(1);
        p.GFilter->SetEditorMode(true);
        ASSERT_NE(p.GFilter->InplaceEditor(), nullptr);
        p.GFilter->InplaceEditor()->SetText(Text);
    };
    tasteaza("Vin");
    p.GridStocLocal->DoFiltrate();
    EXPECT_EQ(randuri(), std::vector<String>{"Vin"});
    // again: the rows come back whole, the cells emptied
    p.BSearchClick();
    EXPECT_FALSE(p.GridStocLocal->UseFilter);
    EXPECT_EQ(p.GridStocLocal->ComposeFilter(), String());
    EXPECT_FALSE(s->Filtered());
    EXPECT_EQ(p.GFilter->Color(), TColor(0x99B5B9));
    EXPECT_EQ(randuri(), (std::vector<String>{"Bere", "Vin"}));

    // without it the server's view is asked with the cells, which are emptied after
    tasteaza("Bere");
    // The cells are emptied after the server has filtered. Filtering once more with empty cells
    // therefore brings all rows back.
    p.GridStocLocal->DoFiltrate();
    EXPECT_EQ(randuri(), std::vector<String>{"Bere"});
    EXPECT_FALSE(s->Filtered()) << "the server filtered";
    EXPECT_EQ(p.GridStocLocal->ComposeFilter(), String());
    p.GridStocLocal->DoFiltrate();
    EXPECT_EQ(randuri(), (std::vector<String>{"Bere", "Vin"}));

    // the information: shown with rows, refreshed half a second after the cursor moved
    int umpleri = 0;
    // Counts the refreshes and fills nothing, so the timing can be checked apart from the
    // contents.
    p.UmpleInfo = [&](TDataSet *, TRichEdit *) { ++umpleri; };
    p.InfoArt();
    EXPECT_TRUE(p.PInfo->Visible());
    EXPECT_EQ(umpleri, 1);
    s->First();
    s->Next();
    EXPECT_TRUE(p.NeedShowInfo);
    // Times are in days, so 0.4 / 86400 is 0.4 seconds after the last move. The panel is refreshed
    // only after half a second of rest, and once per move; the timer's handler gets the time as an
    // argument, so no waiting is needed.
    p.ShowInfoTimerTimer(p.LastAfterScroll + 0.4 / 86400);
    EXPECT_EQ(umpleri, 1) << "the cursor may still move";
    p.ShowInfoTimerTimer(p.LastAfterScroll + 0.6 / 86400);
    EXPECT_EQ(umpleri, 2);
    p.ShowInfoTimerTimer(p.LastAfterScroll + 0.9 / 86400);
    EXPECT_EQ(umpleri, 2) << "once per move";
    p.InfoArt();
    EXPECT_FALSE(p.PInfo->Visible());
    s->First();
    EXPECT_FALSE(p.NeedShowInfo) << "hidden, no refresh is due";
    // the real stock information of the row's article
    p.UmpleInfo = nullptr;
    p.InfoArt();
    EXPECT_GT(p.InfoText->Lines()->Count(), 0);

    // the quality certificate of a row that has one
    std::vector<int64_t> certificate;
    p.DeschideCertificat = [&](int64_t c) { certificate.push_back(c); };
    // The current row has no certificate yet, and the click must open nothing. The later single
    // entry of 77 covers both clicks.
    p.QlvDBGrid1Columns9TitleButtonClick();
    s->Edit();
    s->FieldByName("CodCertif")->SetAsInteger(77);
    s->Post();
    p.QlvDBGrid1Columns9TitleButtonClick();
    EXPECT_EQ(certificate, std::vector<int64_t>{77});

    // F6 hides and shows the information as its button does; another key leaves it
    uint16_t tasta = VK_F6;
    p.FormKeyDown(tasta);
    EXPECT_FALSE(p.PInfo->Visible());
    // A handled key is set to 0, so it is not passed on. F5 is not the picker's and changes
    // nothing.
    EXPECT_EQ(tasta, 0);
    tasta = VK_F5;
    p.FormKeyDown(tasta);
    EXPECT_FALSE(p.PInfo->Visible());
    tasta = VK_F6;
    p.FormKeyDown(tasta);
    EXPECT_TRUE(p.PInfo->Visible());
    // closing drops the grid's own filter of the shared stock copy and stops the information's timer
    p.BSearchClick();
    tasteaza("Vin");
    p.GridStocLocal->DoFiltrate();
    ASSERT_TRUE(s->Filtered());
    p.Close();
    h.ProcessMessages();
    EXPECT_FALSE(p.Visible());
    EXPECT_FALSE(s->Filtered());
    EXPECT_FALSE(p.ShowInfoTimer->Enabled());
}

// The picture is taken with the real view's data, so the stock rows from SetUp are part of it;
// changing them changes the picture.
TEST_F(GenFactPreluareDb, PictureOfTheStockPicker)
{
    Rand();
    TESelFromStoc p(nullptr, g->StocLocal.get(), nullptr, nullptr, g->ManevraMaster.get());
    p.StocReal = g->DCStoc.get();
    platform::testing::Harness h;
    p.Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&p), String(TESTS_FIXTURES) + "/genfact_picker.png", &why)) << why.toStdString();
    p.Close();
}

// A delivery note as the receiving side takes it in: a received position is written once per serial with its serial,
// a position without serials once, and a line of no quantity is a received one too.
TEST_F(GenFactGenerareDb, AReceivedPositionIsWrittenForTheTerminalsOncePerSerialOrOnceWithoutSerials)
{
    // The object that takes in a delivery note offers three linked tables: lines, stock positions
    // and serials. They are filled by hand here, so only the writing of the records is tested.
    TGenerareIntrari intrare(2281, 2, 0, 0, a, KConst);
    TDataSet *l = intrare.TmpIntrari1, *p = intrare.TmpNirStoc, *s = intrare.TmpNirSer;
    // Codes are negative because the rows are not yet stored, and a position's code is its line's
    // times ten, -1 and -10. The lines have five serials, none, and no quantity.
    const struct
    {
        int64_t linie;
        double cant;
        int serii;
    } linii[] = {{-1, 5, 5}, {-2, 4, 0}, {-3, 0, 0}};
    for (const auto &x : linii)
    {
        l->Append();
        l->FieldByName("CODINTR1")->SetAsLargeInt(x.linie);
        l->FieldByName("TIPLINIE")->SetAsString("=");
        l->FieldByName("CANT")->SetAsFloat(x.cant);
        l->FieldByName("PU")->SetAsFloat(12);
        l->FieldByName("PARITATE")->SetAsFloat(1);
        l->Post();
        p->Append();
        p->FieldByName("CODNIRSTOC")->SetAsLargeInt(x.linie * 10);
        p->FieldByName("CODINTR1")->SetAsLargeInt(x.linie);
        // The third line has quantity 0, but its position received 2. The record has to show the
        // 2, so the quantity is taken from the position.
        p->FieldByName("CANTNIR")->SetAsFloat(x.cant == 0 ? 2 : x.cant);
        p->FieldByName("PARITATE")->SetAsFloat(1);
        p->Post();
        for (int i = 1; i <= x.serii; ++i)
        {
            s->Append();
            s->FieldByName("CODNIRSTOC")->SetAsLargeInt(x.linie * 10);
            s->FieldByName("CANTNIR")->SetAsFloat(1);
            s->FieldByName("PARITATE")->SetAsFloat(1);
            s->FieldByName("SERIE")->SetAsString("S" + IntToStr(i));
            s->Post();
        }
    }
    TMemTable articol(nullptr);
    articol.FieldDefs().Add("CodExtern", ftString, 20);
    articol.FieldDefs().Add("Denumire", ftString, 50);
    articol.FieldDefs().Add("UM", ftInteger);
    articol.CreateDataSet();
    articol.AppendRecord({Variant(String("LAP")), Variant(String("Lapte")), Variant()});
    // The export handler finds the stock positions through this pointer, which is cleared after
    // the loop because the object is local to the test.
    g->BCS_GenerareIntrari_Link = &intrare;
    TBCS bcs(2, TExportBCS, l, tBCSText);
    bcs.SetForceNumeCampIdArt("CodExtern");
    std::vector<String> scrise;
    for (l->First(); !l->Eof(); l->Next())
    {
        TStringList lista;
        g->OnExportLinieLaBCSAvizIntrare(&bcs, &lista, l, &articol);
        String r;
        for (int i = 0; i < lista.Count(); ++i)
        {
            const QStringList x = lista.Strings(i).split(",");
            // Keeps the external code, the quantity, the price and the serial of each record. A
            // line with serials gives several records of 1, one without gives a single record with
            // an empty serial.
            r += (r.isEmpty() ? "" : " ") + x.value(0) + "|" + x.value(2) + "|" + x.value(3) + "|" + x.value(6);
        }
        scrise.push_back(r);
    }
    g->BCS_GenerareIntrari_Link = nullptr;
    EXPECT_EQ(scrise, (std::vector<String>{"LAP|1|12|S1 LAP|1|12|S2 LAP|1|12|S3 LAP|1|12|S4 LAP|1|12|S5",
                                           "LAP|4|12|", "LAP|2|12|"}));
}

// The file is written after the invoice has been posted, so a folder that does not exist costs
// only the file. The message names the folder, and the invoice counts as issued.
TEST_F(GenFactGenerareDb, AMissingTerminalsFolderIsSaidAndTheInvoiceStaysPosted)
{
    Seteaza("InterfataBCS", "1");
    Seteaza("DirExportFactIes", "/nu/exista");
    Linie(1, 100);
    shown.clear();
    g->GenereazaFacturi();
    EXPECT_EQ(g->FactEmise->RecordCount(), 1);
    EXPECT_EQ(shown, std::vector<String>{"Nu exista directorul \"/nu/exista\""});
}

// Each delivery row of the return gives one record and the service line one more. Quantities are
// negative, as on the document, though the delivery rows themselves are positive.
TEST_F(GenFactGenerareDb, ASupplierReturnIsWrittenForTheTerminalsOnceForEachDeliveryRowWithItsUnitsSymbol)
{
    QTemporaryDir dir;
    Seteaza("InterfataBCS", "1");
    Seteaza("DirExportAEFurn", dir.path());
    Exec("UPDATE nartobj SET codextern = 'LAP' WHERE codobiect = 22840");
    // The unit's symbol is written in field 19 of the goods' record; the service comes from no
    // unit and leaves it empty.
    Exec("UPDATE ngest SET simbol = 'MR' WHERE codgest = 1");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum) VALUES (22845, 'Transport', '1', 1, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (22845, 22845, 'Transport', 'TR')");
    g = Fereastra(2);
    Antet(g);
    Linie(2.5, 20);
    TDataSet *l = g->ManevraFact.get();
    l->Edit();
    l->FieldByName("TG")->SetAsDateTime(EncodeDate(2024, 6, 30));
    l->Post();
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(22845);
    l->FieldByName("DenObiect")->SetAsString("Transport");
    l->FieldByName("TipArticol")->SetAsString("1");
    l->FieldByName("TipLinie")->SetAsString("S");
    l->FieldByName("ContServ")->SetAsInteger(709);
    l->FieldByName("Cant")->SetAsFloat(1);
    l->FieldByName("Paritate")->SetAsFloat(1);
    l->FieldByName("Pret")->SetAsFloat(30);
    l->FieldByName("PretOrig")->SetAsFloat(30);
    l->FieldByName("ProcTVA")->SetAsFloat(19);
    l->FieldByName("CodTVA")->SetAsInteger(1);
    l->Post();
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String doc = g->FactEmise->FieldByName("CodIes")->AsString();
    // named by the return's number
    const String nr = String::fromStdString(CitireSql(nullptr, "SELECT nrdoc::text FROM intrari WHERE codintr = " + doc));
    // The number is read from the stored document, because the file is named by the return's final
    // number.
    const String fisier = dir.path() + "/AE_" + nr + ".TXT";
    ASSERT_TRUE(FileExists(fisier)) << fisier.toStdString() << " " << QDir(dir.path()).entryList().join(" ").toStdString();
    TStringList f;
    f.LoadFromFile(fisier);
    std::vector<String> inregistrari;
    for (int i = 0; i < f.Count(); ++i)
    {
        const QStringList x = f.Strings(i).split(",");
        ASSERT_EQ(x.size(), 45) << f.Strings(i).toStdString();
        inregistrari.push_back(x[0] + "|" + x[2] + "|" + x[3] + "|" + x[4] + "|" + x[6] + "|" + x[19] + "|" +
                               (x[24].isEmpty() ? "-" : "tg"));
    }
    std::sort(inregistrari.begin(), inregistrari.end());
    // the batch as the delivery row holds it, read back on its own
    const String serie = String::fromStdString(
        CitireSql(nullptr, "SELECT COALESCE(max(l.serie), '') FROM livr1 l JOIN intrari1 i ON i.codintr1 = "
                           "l.codintr1 WHERE i.codintr = " +
                               doc));
    EXPECT_EQ(inregistrari, (std::vector<String>{"LAP|-2.5|20|Lapte|" + serie + "|MR|tg", "TR|-1|30|Transport|||-"}))
        << "returned, as the document's lines: per delivery row, with the unit's symbol and the line's expiry";
}

// Columns added by a firm to its order lines are copied to the invoice lines when both extension
// tables have them. A column only the order has, doarcomanda, must be passed over without an
// error.
TEST_F(GenFactGenerareDb, AnInvoiceLineCarriesItsClientOrderLinesExtensionColumns)
{
    // a firm extension of the order lines and of the invoice lines, one column in common, one only on the order
    Superuser("ALTER TABLE demo.comandc1 ADD COLUMN culoare varchar(20), ADD COLUMN doarcomanda varchar(20); "
              "ALTER TABLE demo.iesiri1ext ADD COLUMN culoare varchar(20)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
         "subunitatea) VALUES (22890, 18, 0, 1, 'CMD', 190, '2024-01-12', 2281, 2024, 1, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat) VALUES "
         "(22891, 22890, 1, 22840, 5, 5), (22892, 22890, 2, 22840, 5, 5)");
    Exec("INSERT INTO comandc1 (codcomandc1, codcomanda1, culoare, doarcomanda) VALUES (22891, 22891, 'rosu', 'x')");
    GenFactDb::Seteaza("Iesiri1ExtCmdCli", "1");
    g = Fereastra(19);
    Antet(g);
    // two lines of the order: the first's order line has an extension row, the second's none
    for (int64_t linie : {22891, 22892})
    {
        // The order line's code is written as a remark. It keeps the two otherwise equal lines
        // from merging and gives the query below a stable order.
        Linie(2, 100, 0, 0, IntToStr(linie));
        TDataSet *l = g->ManevraFact.get();
        l->Edit();
        l->FieldByName("CodLinieComanda")->SetAsLargeInt(linie);
        l->Post();
        // The extension is found through the link between the invoice line and the order line, so
        // the link is added as a pick would do it.
        TDataSet *k = g->ManLink.get();
        k->Append();
        k->FieldByName("CodIes1")->SetAsInteger(l->FieldByName("IndexLocal")->AsInteger());
        k->FieldByName(g->CampCodLinieComanda())->SetAsLargeInt(linie);
        k->FieldByName("Cant")->SetAsFloat(2);
        k->Post();
    }
    g->GenereazaFacturi();
    ASSERT_EQ(g->FactEmise->RecordCount(), 1) << (shown.empty() ? std::string() : shown.back().toStdString());
    g->FactEmise->First();
    const String doc = g->FactEmise->FieldByName("CodIes")->AsString();
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The first line has the colour of its order line. The second still gets an extension row,
    // with the column empty and shown as "-", because its order line has none.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(COALESCE(e.culoare, '-'), ' ' ORDER BY i.obs) FROM iesiri1 i JOIN "
                        "iesiri1ext e ON e.codies1 = i.codies1 WHERE i.codies = " +
                            doc),
              "rosu -")
        << "one extension row per line, the order line's column copied where the order line has one";
}
