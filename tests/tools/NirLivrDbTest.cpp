// The receipt lines engine over the stored receipt of an input document (INTRARI1 lines, NIR headers, NIRSTOC
// details) opened as cached queries: coherence, remains written back to the stored details, header checks, and
// the bulk choices of a location, an accounting type and an article variant answered through a search window.
#include "tests/tools/DocTestsFixture.h"

#include "documents/imports/CNirSerii.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace doctests;

// A search window answered by the test: it sees the view and returns what the user would (1 = a row chosen).
class TCautare : public TComponent, public IQlvDBSearchForm
{
public:
    using TRaspuns = std::function<int(TQlvDBDataViewProps *)>;
    // Keeps pointers to the fixture's answer and counter, not copies, so a test can assign a new
    // raspuns between two searches and the next window already uses it.
    explicit TCautare(TRaspuns *r, int *aratari) : TComponent(nullptr), raspuns(r), aratari(aratari) {}
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    int ShowForm(TComponent *, int, int) override
    {
        ++*aratari;
        // The answers call Locate and FieldByName on the view, which needs an open data set.
        if (!props->View()->Active())
            props->View()->Open();
        // Calling an empty std::function throws, so a test that set no answer gets 0, a window
        // closed without a choice.
        return *raspuns ? (*raspuns)(props) : 0;
    }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t c) override { initial = c; }
    int64_t SearchInitCode() const override { return initial; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    TQlvDBDataViewProps *props = nullptr;
    int64_t initial = -1;

private:
    TRaspuns *raspuns;
    int *aratari;
};

// The locations and accounting types the user picks from.
class TModulAlegeri : public TQlvDBModule
{
public:
    explicit TModulAlegeri(TConnection *c) : TQlvDBModule(nullptr, c)
    {
        SetName("ModulAlegeriReceptie");
        auto vedere = [&](const char *nume, const char *sql)
        {
            auto *v = new TQlvDBDataViewInfo(this);
            v->SetName(nume);
            v->PermissionName = "VIEW_DOCGEN";
            v->ViewMode = vmQuery;
            v->SQL()->SetText(sql);
            v->SetSQLConnection(c);
            return v;
        };
        Locatii = vedere("ViewLocatiiProba", "SELECT CODLOCATIE, DENUMIRE FROM <OWNER>.NLOCATII ORDER BY CODLOCATIE");
        IoArt =
            vedere("ViewIoArtProba", "SELECT CODIOART, CODIOART1 FROM <OWNER>.V_IOART1_LUNALUCRU ORDER BY CODIOART");
    }
    TQlvDBDataViewInfo *Locatii, *IoArt;
};

// Stock-line, header and detail columns as the queries below select them.
enum
{
    // The engine is told columns by position, so each of these three lists must keep the order of
    // its select in Incarca: here codintr1 is 0, pu is 4 and denobiect is 8. A column added in the
    // middle of a select shifts the constants after it.
    kCod,
    kTip,
    kCant,
    kParitate,
    kPret,
    kObiect,
    kUM,
    kGestImpl,
    kDen
};
enum
{
    hCod,
    hGest
};
enum
{
    dCod,
    dNir,
    dLinie,
    dCant,
    dParitate,
    dObiect,
    dUM,
    dLocatie,
    dIoArt,
    dPret,
    dDen
};

// A test usually stores rows with Linie, Antet and Detaliu, opens them with Incarca, runs the
// engine on the cached tables, sends the changes with Scrie and reads the database again with Val
// or Coloana. The rows hang on document 9101, whose key is written into the queries of the
// helpers.
class NirLivrDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (9101, 1, 9101)");
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9101, 'Vopsea')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9101, 9101, 'Vopsea'), "
             "(9102, 9101, 'Rosu'), (9103, 9101, 'Verde')");
        Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (9102, 9102), (9103, 9103)");
        // The hook captures the fixture, so it is valid only until TearDown takes it out again.
        // The windows are remembered because a test looks at the last one after the engine call.
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        {
            cautari.push_back(new TCautare(&raspuns, &aratari));
            return cautari.back();
        };
    }
    void TearDown() override
    {
        // The engine holds raw pointers to the three tables, so it goes before them.
        e.reset();
        kstoc.reset();
        nir.reset();
        nirstoc.reset();
        qlvdata::ViewHooks().CreateSearchForm = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DocTests::TearDown();
    }

    // cant is in the line's own unit, so the base quantity is cant * par: Linie(9101, 3, 2) stores
    // 3 in unit 7, worth 6 base units. Parity 1 goes with unit 1, another parity with unit 7. gest
    // is the line's default management unit, 0 for none.
    void Linie(int64_t cod, double cant, double par = 1, int64_t obiect = 9101, int64_t gest = 0, const char *tip = "=")
    {
        Exec(
            QString("INSERT INTO intrari1 (codintr1, codintr, tiplinie, cant, paritateorig, codobiect, umsec, gestact) "
                    "VALUES (%1, 9101, '%2', %3, %4, %5, %6, %7)")
                .arg(cod)
                .arg(tip)
                .arg(cant, 0, 'f', 4)
                .arg(par, 0, 'f', 4)
                .arg(obiect)
                .arg(par == 1 ? 1 : 7)
                .arg(gest));
    }
    // Unit 0 is stored as none.
    void Antet(int64_t cod, int64_t gest, double valoare = 0)
    {
        Exec(QString("INSERT INTO nir (codnir, gest, tipnir, codintr, valoare) VALUES (%1, %2, 0, 9101, %3)")
                 .arg(cod)
                 .arg(gest == 0 ? QString("NULL") : QString::number(gest))
                 .arg(valoare, 0, 'f', 2));
    }
    // The remains test needs the six decimals: 4.999995 written with four would become 5.0000 and
    // the difference it checks would be gone. The unit is fixed at 1, while the parity the engine
    // sees comes from the line, through the join in Incarca.
    void Detaliu(int64_t nir, int64_t linie, double cant, int64_t obiect = 9101, double pret = 0)
    {
        Exec(QString("INSERT INTO nirstoc (codnir, codintr1, cantnir, codobiect, umsec, pret) VALUES (%1, %2, %3, %4, "
                     "1, %5)")
                 .arg(nir)
                 .arg(linie)
                 .arg(cant, 0, 'f', 6)
                 .arg(obiect)
                 .arg(pret, 0, 'f', 4));
    }
    // Cached updates are switched on before opening, so the engine's edits stay in memory until
    // Scrie applies them. The table has no owner; the unique_ptr frees it.
    std::unique_ptr<TQlvDBSQLTable> Deschide(const String &nume, const String &sql)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetName(nume);
        q->SetConnection(a);
        q->SetSQLText(sql);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // The document's stored receipt opened as its form would hold it, and an engine bound to it.
    void Incarca()
    {
        // The old engine points at the tables replaced below, so it is dropped first. Each call
        // builds a new one, so settings such as GestiuneImpusa, FRepartizareGestImplicite or
        // AllowChangeObiectNirLivr must be made after Incarca, and made again after the next one.
        e.reset();
        // Missing values become numbers the engine can calculate with: no parity reads as 1, no
        // default unit as 0. The left join keeps a line whose object has no NARTOBJ row.
        kstoc = Deschide("INTRARI1",
                         "SELECT l.codintr1, l.tiplinie, l.cant, COALESCE(l.paritateorig, 1) AS paritate, l.pu, "
                         "l.codobiect, l.umsec, COALESCE(l.gestact, 0) AS gestimplicita, o.denumire AS denobiect "
                         "FROM intrari1 l LEFT JOIN nartobj o ON o.codobiect = l.codobiect WHERE l.codintr = 9101 "
                         "ORDER BY l.codintr1");
        nir = Deschide("NIR",
                       "SELECT codnir, gest, tipnir, valoare, codintr FROM nir WHERE codintr = 9101 ORDER BY codnir");
        // a new header belongs to the document
        nir->OnNewRecord = [](TDataSet *d)
        {
            // Static, so the keys run on through the tests of one process: 9191, 9192 and so on,
            // above the 9101 to 9103 the tests give themselves. The key is set at append because
            // details must point at the header before anything is written.
            static int64_t urmator = 9190;
            d->Fields(hCod)->SetAsLargeInt(++urmator);
            d->FieldByName("codintr")->SetAsLargeInt(9101);
        };
        nirstoc = Deschide("NIRSTOC",
                           "SELECT s.codnirstoc, s.codnir, s.codintr1, s.cantnir, COALESCE(l.paritateorig, 1) AS "
                           "paritate, s.codobiect, s.umsec, s.codlocatie, s.codioart, s.pret, o.denumire AS denobiect, "
                           "round(s.cantnir * s.pret, 2) AS valoare "
                           "FROM nirstoc s JOIN nir n ON n.codnir = s.codnir LEFT JOIN intrari1 l ON l.codintr1 = "
                           "s.codintr1 LEFT JOIN nartobj o ON o.codobiect = s.codobiect WHERE n.codintr = 9101 "
                           "ORDER BY s.codnirstoc");
        nirstoc->OnNewRecord = [this](TDataSet *d)
        { d->Fields(dCod)->SetAsLargeInt(Val("SELECT nextval('seq_nirstoc_codnirstoc')").toLongLong()); };
        e = std::make_unique<TNIR_LIVR_Obj>();
        e->KSTOC = kstoc.get();
        e->TNIRLIVR = nir.get();
        e->KNIRLIVR = nirstoc.get();
        e->fldKSTOC_CodKSTOC = kCod;
        e->fldKSTOC_TipLinie = kTip;
        e->fldKSTOC_Cant = kCant;
        e->fldKSTOC_Paritate = kParitate;
        e->fldKSTOC_Pret = kPret;
        e->fldKSTOC_CodObiect = kObiect;
        e->fldKSTOC_UmSec = kUM;
        e->fldKSTOC_GestImplicita = kGestImpl;
        e->fldKSTOC_DenObiect = kDen;
        e->fldTNIRLIVR_CodTNIRLIVR = hCod;
        e->fldTNIRLIVR_Gest = hGest;
        e->fldKNIRLIVR_CodTNIRLIVR = dNir;
        e->fldKNIRLIVR_CodKSTOC = dLinie;
        e->fldKNIRLIVR_Cant = dCant;
        e->fldKNIRLIVR_Paritate = dParitate;
        e->fldKNIRLIVR_CodObiect = dObiect;
        e->fldKNIRLIVR_UMSec = dUM;
        e->fldKNIRLIVR_CodLocatie = dLocatie;
        e->fldKNIRLIVR_CodIoArt = dIoArt;
        e->fldKNIRLIVR_Pret = dPret;
        e->fldKNIRLIVR_DenObiect = dDen;
        e->OnConstanta = [](const String &) { return int64_t(0); };
        // The handler looks the engine up through the fixture when it runs, so e must be set
        // before First() moves. The direct call afterwards makes the details follow the current
        // header even if First() fired nothing.
        nir->AfterScroll = [this](TDataSet *d) { e->TNIRLIVRAfterScroll(d); };
        nir->First();
        e->TNIRLIVRAfterScroll(nir.get());
    }
    // Headers first (the details point at them), then the details.
    void Scrie()
    {
        EXPECT_EQ(nir->ApplyUpdates(0), 0) << nir->RowError().toStdString();
        EXPECT_EQ(nirstoc->ApplyUpdates(0), 0) << nirstoc->RowError().toStdString();
        // Drops the applied changes from the cache, so a second Scrie on the same tables sends
        // only what was edited since.
        nir->CommitUpdates();
        nirstoc->CommitUpdates();
    }
    String Coloana(const String &col)
    {
        // string_agg leaves out nulls, so they are turned into '-' to keep one mark for each
        // detail: two set locations and an empty one read "9102 9102 -". The details come in key
        // order, from all headers of the document.
        return Val("SELECT string_agg(COALESCE(" + col +
                   "::text, '-'), ' ' ORDER BY s.codnirstoc) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                   "WHERE n.codintr = 9101");
    }

    std::unique_ptr<TQlvDBSQLTable> kstoc, nir, nirstoc;
    std::unique_ptr<TNIR_LIVR_Obj> e;
    TCautare::TRaspuns raspuns;
    int aratari = 0;
    std::vector<TCautare *> cautari;
};

TEST_F(NirLivrDb, StoredDetailsAreCoherentWithTheirLinesWithinAThousandth)
{
    // The tolerance is on the sum of a line's details: 2 + 2.9995 is 0.0005 off 5 and passes, 2 +
    // 2.99 is 0.01 off and fails. A quantity of 0 still needs a detail, hence 0<>0 without one.
    // With trNegative a line of -4 is matched by details of +4.
    struct Caz
    {
        const char *nume;
        double linie;
        std::vector<double> detalii;
        TTipResturi tip;
        bool coerent;
        const char *text;
    } cazuri[] = {
        {"two details make the line", 5, {2, 3}, trAll, true, ""},
        {"a hundredth short", 5, {2, 2.99}, trAll, false, "Vopsea\r\r5<>4,99"},
        {"below a thousandth short", 5, {2, 2.9995}, trAll, true, ""},
        {"an empty line without details", 0, {}, trAll, false, "Vopsea\r\r0<>0"},
        {"an empty line with an empty detail", 0, {0}, trAll, true, ""},
        {"a return received as positive", -4, {4}, trNegative, true, ""},
    };
    for (const Caz &c : cazuri)
    {
        // Details are found through their headers, so they must be deleted while the headers are
        // still there.
        Exec("DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE codintr = 9101)");
        Exec("DELETE FROM nir WHERE codintr = 9101");
        Exec("DELETE FROM intrari1 WHERE codintr = 9101");
        Linie(9101, c.linie);
        Antet(9101, 1);
        for (double d : c.detalii)
            Detaliu(9101, 9101, d);
        Incarca();
        String den = "neatins";
        EXPECT_EQ(e->CoerentaKStoc_KNIRLIVR(c.tip, den), c.coerent) << c.nume;
        EXPECT_EQ(den, String(c.text)) << c.nume;
    }
}

TEST_F(NirLivrDb, RemainsAreWrittenIntoTheStoredReceiptInTheDetailsUnit)
{
    Linie(9101, 3, 2); // 6 base units, none received
    Linie(9102, 5);    // received to within a hundred-thousandth
    Antet(9101, 1);
    Detaliu(9101, 9102, 4.999995);
    Incarca();
    ASSERT_TRUE(e->Resturi(trAll, false));
    ASSERT_EQ(e->FLResturi.size(), 1u);
    EXPECT_EQ(e->FLResturi[0].first, 9101);
    e->InsertResturi();
    Scrie();
    EXPECT_EQ(Val("SELECT cantnir::float8::text FROM nirstoc WHERE codintr1 = 9101 AND codnir = 9101"), "3")
        << "three line units of parity 2 are 6 base units: 3 in the detail's unit of parity 2";
    EXPECT_EQ(Val("SELECT count(*) FROM nirstoc WHERE codintr1 = 9102"), "1");

    // with the default units, only those of the imposed unit
    Exec("DELETE FROM nirstoc WHERE codintr1 = 9101");
    Exec("UPDATE intrari1 SET paritateorig = 1, umsec = 1, gestact = 7 WHERE codintr1 = 9101");
    Linie(9103, 2, 1, 9101, 3);
    Incarca();
    e->FRepartizareGestImplicite = true;
    e->GestiuneImpusa = 7;
    ASSERT_TRUE(e->Resturi(trAll, false));
    e->InsertResturi();
    Scrie();
    EXPECT_EQ(Val("SELECT string_agg(codintr1::text, ' ' ORDER BY codintr1) FROM nirstoc WHERE codnir = 9101 AND "
                  "codintr1 <> 9102"),
              "9101");
}

TEST_F(NirLivrDb, RemainOfThreeAtDetailParityTwoIsOneAndAHalf)
{
    Linie(9101, 1.5, 2); // 3 base units
    Antet(9101, 1);
    Incarca();
    ASSERT_TRUE(e->Resturi(trAll, false));
    // Remains are kept in base units, 1.5 * 2 = 3, and turned back into the detail's unit on
    // insert, 3 / 2 = 1.5.
    EXPECT_DOUBLE_EQ(e->FLResturi[0].second.CantKSTOC, 3);
    e->InsertRest(0);
    EXPECT_DOUBLE_EQ(nirstoc->Fields(dCant)->AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(nirstoc->Fields(dParitate)->AsFloat(), 2);
    Scrie();
    EXPECT_EQ(Val("SELECT cantnir::float8::text FROM nirstoc WHERE codintr1 = 9101"), "1.5");
}

TEST_F(NirLivrDb, HeaderChecksDeleteOrAppendStoredHeaders)
{
    Linie(9101, 2);
    Antet(9101, 1);
    Antet(9102, 2);
    Incarca();
    e->CheckNIRLIVR(false, false);
    Scrie();
    EXPECT_EQ(Val("SELECT count(*) FROM nir WHERE codintr = 9101"), "0") << "a document without stock articles";

    Antet(9103, 1);
    Incarca();
    e->GestiuneImpusa = 3;
    kstoc->First();
    e->CheckNIRLIVR(true, false);
    Scrie();
    EXPECT_EQ(Val("SELECT string_agg(gest::text, ' ' ORDER BY codnir) FROM nir WHERE codintr = 9101"), "1 3");
    EXPECT_EQ(Val("SELECT count(*) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = 9101 AND "
                  "s.codintr1 = 9101"),
              "1")
        << "the line got its detail";
}

TEST_F(NirLivrDb, DetailsMovedToTheirDefaultUnitsLeaveEachStoredHeaderWorthItsRows)
{
    Linie(9101, 1, 1, 9101, 1);
    Linie(9102, 1, 1, 9102, 3);
    Linie(9103, 1, 1, 9103, 3);
    // 60.25 is the sum of the three details, 10.10 + 20.05 + 30.10. After the move unit 1 keeps
    // 10.10 and unit 3 gets 20.05 + 30.10 = 50.15.
    Antet(9101, 0, 60.25);
    Detaliu(9101, 9101, 1, 9101, 10.10);
    Detaliu(9101, 9102, 1, 9102, 20.05);
    Detaliu(9101, 9103, 1, 9103, 30.10);
    Incarca();
    e->DoRepartizareGestImplicite();
    Scrie();
    EXPECT_EQ(Val("SELECT string_agg(COALESCE(gest::text, '-') || '=' || trim_scale(valoare), ' ' ORDER BY codnir) "
                  "FROM nir WHERE codintr = 9101"),
              "1=10.1 3=50.15")
        << "the header without a unit takes the first unit, the next unit gets its own";
    // an independent NUMERIC sum of each header's stored rows
    EXPECT_EQ(Val("SELECT count(*) FROM nir n WHERE n.codintr = 9101 AND n.valoare <> (SELECT sum(round(s.cantnir * "
                  "s.pret, 2)) FROM nirstoc s WHERE s.codnir = n.codnir)"),
              "0");
}

TEST_F(NirLivrDb, ChosenLocationGoesOnEveryDetailInView)
{
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (9101, 'Raft A', 1), (9102, 'Raft B', 1)");
    Linie(9101, 2);
    Linie(9102, 3);
    Antet(9101, 1);
    Antet(9102, 2);
    Detaliu(9101, 9101, 2);
    Detaliu(9101, 9102, 1);
    Detaliu(9102, 9102, 2);
    TModulAlegeri m(a);
    TDataSet *v = m.Locatii->GetView(0);
    Incarca();

    raspuns = [](TQlvDBDataViewProps *) { return 0; };
    e->SetAllLocatiiGest(v, nullptr);
    EXPECT_EQ(aratari, 1);
    Scrie();
    EXPECT_EQ(Coloana("s.codlocatie"), "- - -") << "a closed search changes nothing";

    // The answer moves the view to Raft B and returns 1; the code is then taken from the view's
    // current row. If Locate finds nothing the answer is 0, like a closed window.
    raspuns = [](TQlvDBDataViewProps *p)
    { return p->View()->Locate("CODLOCATIE", Variant(static_cast<long long>(9102))) ? 1 : 0; };
    e->SetAllLocatiiGest(v, nullptr);
    Scrie();
    EXPECT_EQ(Coloana("s.codlocatie"), "9102 9102 -") << "the first header's details only";
}

TEST_F(NirLivrDb, AccountingTypeForEveryDetailNeedsTheRightAndOffersTheUnitsType)
{
    // The right is registered as a function and granted to group 1; the cases below expect user 1
    // to have it and user 2 not.
    Superuser("INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES "
              "(99101, 'MODIFTIPCONTARTSETAT', 'Schimbare tip contabil setat')");
    Superuser("INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES "
              "(1, 99101, 'MODIFTIPCONTARTSETAT', 1)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart) VALUES "
         "(9102, 9102, 24241, 99999, 2020, 1), (9103, 9103, 24241, 99999, 2020, 1)");
    Exec("UPDATE ngest SET codcont = 9102 WHERE codgest = 1");
    Linie(9101, 2);
    Antet(9101, 1);
    Detaliu(9101, 9101, 2);
    Detaliu(9101, 9101, 1);
    TModulAlegeri m(a);
    TDataSet *v = m.IoArt->GetView(0);
    TIoArtLuna chooser(v);
    Incarca();

    raspuns = [](TQlvDBDataViewProps *p)
    {
        // Checks first that the search opened on the unit's own type, 9102, then moves to 9103. If
        // either fails it answers 0 and the details stay without a type, which fails the case.
        if (p->View()->FieldByName("CODIOART")->AsLargeInt() != 9102 ||
            !p->View()->Locate("CODIOART", Variant(static_cast<long long>(9103))))
            return 0;
        QChar k(13);
        bool ok = true;
        p->OnChoose(k, p->View(), ok);
        return ok ? 1 : 0;
    };
    struct Caz
    {
        const char *nume;
        int64_t user;
        const char *tipuri;
        int aratari;
    } cazuri[] = {
        {"a user without the right", 2, "- -", 0},
        {"a user with it", 1, "9103 9103", 1},
    };
    // The user without the right goes first, while the details still have no type; in the other
    // order "- -" could not be expected.
    for (const Caz &c : cazuri)
    {
        aratari = 0;
        QLVDB_UserCode = c.user;
        GetDrepturiUser(c.user);
        e->SelectAllCodIoArt(chooser.IoArtProps, nullptr);
        Scrie();
        EXPECT_EQ(Coloana("s.codioart"), c.tipuri) << c.nume;
        EXPECT_EQ(aratari, c.aratari) << c.nume;
    }
    ASSERT_FALSE(cautari.empty());
    EXPECT_EQ(cautari.back()->initial, 9102) << "opened on the management unit's type";
    EXPECT_EQ(chooser.IoArtProps->Info()->Caption(), "Selecteaza tip contabil");

    // a search closed without a choice leaves the types, even with a code left from the last choice
    Exec("UPDATE nirstoc SET codioart = 1 WHERE codnir = 9101");
    Incarca();
    raspuns = [](TQlvDBDataViewProps *) { return 0; };
    e->SelectAllCodIoArt(chooser.IoArtProps, nullptr);
    Scrie();
    EXPECT_EQ(Coloana("s.codioart"), "1 1");
}

TEST_F(NirLivrDb, DetailOfAPlainArticleTakesTheChosenVariant)
{
    Linie(9101, 2, 1, 9101);
    Antet(9101, 1);
    Detaliu(9101, 9101, 2, 9101);
    Incarca();
    nirstoc->First();
    raspuns = [](TQlvDBDataViewProps *p)
    { return p->View()->Locate("CODOBIECT", Variant(static_cast<long long>(9103))) ? 1 : 0; };

    e->ChangeObiectNirLivr(nullptr);
    EXPECT_EQ(aratari, 0) << "not allowed by the owner";

    e->AllowChangeObiectNirLivr = true;
    e->ChangeObiectNirLivr(nullptr);
    EXPECT_EQ(aratari, 1);
    Scrie();
    EXPECT_EQ(Coloana("s.codobiect"), "9103");
    // The name is put together in memory from the article and the variant, Vopsea and Verde; the
    // query is not opened again.
    EXPECT_EQ(nirstoc->Fields(dDen)->AsString(), "Vopsea Verde");
    EXPECT_EQ(Val("SELECT qlv_get_global('CODART')"), "9101") << "the variants of the detail's article";

    // a line that already names a variant keeps its detail
    Exec("UPDATE intrari1 SET codobiect = 9102 WHERE codintr1 = 9101");
    Incarca();
    nirstoc->First();
    e->AllowChangeObiectNirLivr = true;
    e->ChangeObiectNirLivr(nullptr);
    // Still 1 from the first half: with a variant on the line the search is not even shown.
    EXPECT_EQ(aratari, 1);
}

TEST_F(NirLivrDb, SerialReceptionTellsTheFormTheArticlesSerialStep)
{
    Exec("UPDATE nart SET incrementserie = 5 WHERE codarticol = 9101");
    Linie(9101, 2);
    Antet(9101, 1);
    Incarca();
    // a detail in the receipt working table's column order, of a serial article
    TMemTable d;
    // Columns are named by number, since the engine is given them by position. Everything except
    // the two names is a float, codes included, which is why the object code below is written with
    // SetAsFloat.
    for (int i = 0; i <= TNIR_LIVR_Obj::nsValSupl; ++i)
    {
        const bool text = i == TNIR_LIVR_Obj::nsDenObiect || i == TNIR_LIVR_Obj::nsDenUM;
        d.FieldDefs().Add(("C" + std::to_string(i)).c_str(), text ? ftString : ftFloat, text ? 100 : 0);
    }
    d.CreateDataSet();
    e->KNIRLIVR = &d;
    struct Caz
    {
        int64_t obiect;
        double pas;
    } cazuri[] = {{9102, 5}, {9199, 0}};
    // 9102 is a variant of article 9101, so the step of 5 is found through the object's article.
    // No object 9199 was stored, and the step falls back to 0.
    for (const Caz &c : cazuri)
    {
        d.EmptyDataSet();
        d.Append();
        d.Fields(TNIR_LIVR_Obj::nsCodObiect)->SetAsFloat(double(c.obiect));
        d.Fields(TNIR_LIVR_Obj::nsTipSerie)->SetAsFloat(1);
        d.Post();
        double pas = -1;
        // Must be set up before the call: the serial form runs modally inside ReceptiePeSerii and
        // this handler closes it. The cast to a reference throws if another form comes up.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                pas = dynamic_cast<TENirSerii &>(f).InfoNirStoc()->Increment;
                f.SetModalResult(mrCancel);
            });
        e->ReceptiePeSerii(true, nullptr);
        EXPECT_DOUBLE_EQ(pas, c.pas) << (c.pas == 0 ? "an unknown article" : "the variant's article");
    }
}
} // namespace
