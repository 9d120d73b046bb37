// The sales window's take-overs over the sandbox: the red positions' preconditions by kind, the frame's state
// during and after a run (the document's VAT rate, the import flag, the article returned and its warranty date
// accepted after today), the views' captions of the input kinds, a credit-note difference taken once, the
// scanner's refusal of an article not on the document and the consumption note's transaction kind.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <memory>

namespace
{
using doctests::Shown;

// Builds a one-row in-memory dataset whose column types follow the values given: a string becomes
// a text column of 100 characters, everything else a float. Codes are therefore passed as doubles,
// such as 77.0. The caller owns the table, and the window's handlers get only a raw pointer to it.
std::unique_ptr<TMemTable> Rand(std::initializer_list<std::pair<const char *, Variant>> Campuri)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    // The columns must be defined before CreateDataSet and the values can be set only after
    // Append, hence two passes over the same list.
    for (const auto &[n, v] : Campuri)
        if (v.VarType() == varUString)
            t->FieldDefs().Add(n, ftString, 100);
        else
            t->FieldDefs().Add(n, ftFloat, 0);
    t->CreateDataSet();
    t->Open();
    t->Append();
    for (const auto &[n, v] : Campuri)
        t->FieldByName(n)->SetAsVariant(v);
    t->Post();
    return t;
}

// Replaces the window's import engine with a probe, so a test sees which source and which shared
// state a command hands over without importing any line.
class IesiriPreluariDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriPreluariDb() : IesiriFrmDbBase(95200) {}
    // what a run of the engine saw
    struct Rulare
    {
        // Counts the engine's runs; a refused command leaves it at 0. The other fields hold what
        // the last run saw, so a test that counts resets the whole record with r = {} first.
        int n = 0;
        double procTVA = 0;
        bool import = false, rosu = false;
        // The returned article is read from two places, the engine's own property and the
        // line-source module, because both must carry the same code.
        int64_t tip = 0, retur = 0, returModul = 0;
        TDateTime tg = 0;
        String titlu, titluVedere;
    } r;
    // Installs the probe on the current window, so it is called after each Fereastra. With Arunca
    // the probe throws once it has recorded everything, which lets a test look at both the state
    // during the run and the clean-up after it.
    void Urmareste(bool Arunca = false)
    {
        f->RuleazaImportLinii = [this, Arunca](TImportLiniiDoc &i)
        {
            ++r.n;
            // These values have to be copied inside the run: once the command returns, the rate
            // and the import flag are reset and IesRosuDB is released.
            r.procTVA = g_ProcTVADoc;
            r.import = f->flgFromImport;
            r.rosu = i.DocRosu;
            r.tip = g_TipDocImportat;
            r.retur = i.CodObiectRetur;
            r.returModul = IesRosuDB->CodObiectRetur;
            r.tg = IesRosuDB->TGObiectRetur;
            r.titlu = i.Caption;
            // Dereferenced without a check, so a command must have allocated the module before it
            // starts the engine.
            r.titluVedere = IesRosuDB->ViesiriInRosu->Caption();
            if (Arunca)
                throw Exception("motor");
        };
        f->SchemaImport = [] { return String(); };
    }
    // The row an article search would hand over. A code of 0 stands for no article chosen, and
    // AreTG tells whether the article carries a warranty date.
    static std::unique_ptr<TMemTable> Articol(int64_t Cod, int AreTG)
    {
        return Rand({{"CodObiect", Variant(double(Cod))}, {"AreTG", Variant(double(AreTG))}});
    }
};

TEST_F(IesiriPreluariDb, RedPositionsNeedTheSubunitOrThePartnerAndTheDate)
{
    struct Caz
    {
        // A null mesaj means that the command must go through and run the engine once; otherwise
        // it is the exact refusal expected.
        const char *nume;
        int32_t tip;
        bool partener, data, subunitate;
        const char *mesaj;
    };
    // Kind 23 depends on the subunit alone, so it passes with partner and date both missing. Kind
    // 19 needs the partner and the date, and each invoice refusal lacks just one of them, so the
    // message names the condition that stopped it.
    const Caz cazuri[] = {
        {"subunit output without subunit", 23, true, true, false, "Selecteaza mai intai subunitatea!"},
        {"subunit output needs neither partner nor date", 23, false, false, true, nullptr},
        {"invoice without partner", 19, false, true, false, "Selecteaza mai intai partenerul!!"},
        {"invoice without date", 19, true, false, false, "Introdu mai intai data documentului"},
        {"invoice with both", 19, true, true, false, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        // A missing partner or subunit is written as 0, while a missing date is a null field.
        T()->Fields(fIESIRI_Partener)->SetAsInteger(c.partener ? 7001 : 0);
        if (!c.data)
            T()->Fields(fIESIRI_Datadoc)->Clear();
        T()->Fields(fIESIRI_Codsubunit)->SetAsInteger(c.subunitate ? 1793 : 0);
        Urmareste();
        r = {};
        Mesaj m;
        // The message must be announced before the click that raises it. The zero pending
        // expectations afterwards show that it really appeared.
        if (c.mesaj)
            ExpectMessage(m);
        f->Generarepozitiiinrosudinfacturi1Click(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
            EXPECT_EQ(r.n, 0);
        }
        else
        {
            EXPECT_EQ(r.n, 1);
            // The source is kind 26 for both window kinds, 23 and 19: the window decides the
            // preconditions, not what is taken over.
            EXPECT_EQ(r.tip, 26);
            EXPECT_TRUE(r.rosu);
        }
    }
    // lines from red invoices ask for nothing
    Fereastra(19);
    // With neither partner nor date filled in by the test, this command still reaches the engine,
    // now on source kind 19 and without the red flag.
    T()->Fields(fIESIRI_Datadoc)->Clear();
    Urmareste();
    r = {};
    f->Preluarearticoledepefacturiiesireretur1Click(nullptr);
    EXPECT_EQ(r.n, 1);
    EXPECT_EQ(r.tip, 19);
    EXPECT_FALSE(r.rosu);
}

TEST_F(IesiriPreluariDb, TheFrameSetsTheDocumentsRateForTheRunAndPutsItBackAfterAFailure)
{
    Fereastra(19);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    // A rate of 9 differs from the -1 expected after the run, so the two checks on g_ProcTVADoc
    // cannot be met by one unchanged value.
    T()->FieldByName("ProcTVADoc")->SetAsFloat(9);
    Urmareste(true);
    auto a = Articol(3, 0);
    // The failure has to reach the caller and not be swallowed; the checks on the reset state
    // below count only because the run ended by an exception.
    EXPECT_THROW(f->ReturArticole(a.get()), Exception);
    EXPECT_DOUBLE_EQ(r.procTVA, 9);
    EXPECT_TRUE(r.import);
    EXPECT_TRUE(r.rosu);
    EXPECT_EQ(r.retur, 3);
    EXPECT_EQ(r.returModul, 3);
    EXPECT_EQ(r.tip, 19);
    EXPECT_EQ(r.titlu, "Preluare documente in rosu");
    EXPECT_EQ(r.titluVedere, "Documente de iesire");
    // -1 is the global's value outside a run. If 9 stayed behind, whatever reads the global next
    // would work with this document's rate.
    EXPECT_DOUBLE_EQ(g_ProcTVADoc, -1);
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_EQ(IesRosuDB, nullptr) << "the line-source module is released";
}

TEST_F(IesiriPreluariDb, WarrantyDateOfAReturnIsAskedOnlyWithTheConstantAndAcceptsADateAfterToday)
{
    Seteaza("ReturCuTG", "0");
    Fereastra(19);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    Urmareste();
    // The article carries a warranty date, so in the first run only the constant set to 0 keeps
    // the prompt away and the date at 0.
    auto a = Articol(3, 1);
    f->ReturArticole(a.get());
    EXPECT_EQ(double(r.tg), 0);
    Seteaza("ReturCuTG", "1");
    // a current warranty date, a year after today
    const TDateTime tg = IncMonth(Date(), 12);
    // The prompt opens inside ReturArticole, so its answer has to be registered before the call.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto *e = h.Find<TMaskEdit>(&form, "MsgEdit");
            ASSERT_TRUE(e);
            h.SetText(e, FormatDateTime("dd.mm.yyyy", tg));
            h.Click(h.Find<TButton>(&form, "BtnOK"));
        });
    f->ReturArticole(a.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(double(r.tg), double(tg));
    // a cancelled prompt stores 0
    h.ExpectModal([&](TCustomForm &form) { h.Click(h.Find<TButton>(&form, "BtnRenunt")); });
    f->ReturArticole(a.get());
    // The record still held next year's date from the run before, so the 0 comes from the
    // cancelled prompt.
    EXPECT_EQ(double(r.tg), 0);
    // no article chosen: no take-over
    r = {};
    // The warranty mark is 1 here as well, yet no prompt is registered: code 0 ends the command
    // before the engine.
    auto nimic = Articol(0, 1);
    f->ReturArticole(nimic.get());
    EXPECT_EQ(r.n, 0);
}

TEST_F(IesiriPreluariDb, InputKindsGiveTheirOwnViewCaptions)
{
    struct Caz
    {
        int32_t tip;
        const char *titlu;
    };
    // Kinds 1 and 2 share one caption. The engine's own title is the same for all four, so only
    // the view's caption tells the sources apart.
    const Caz cazuri[] = {{1, "Documente de intrare"}, {2, "Documente de intrare"}, {5, "Intrari din import"},
                          {7, "Intrari din productie"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(19);
        Urmareste();
        f->DoPreluarearticoledepeintrari(c.tip, false, false);
        EXPECT_EQ(r.titluVedere, c.titlu);
        EXPECT_EQ(r.titlu, "Import facturi intrare");
        EXPECT_EQ(r.tip, c.tip);
        EXPECT_FALSE(r.rosu);
    }
    // inputs from subunits keep the view's own caption
    Fereastra(19);
    // The expected text is read from a freshly allocated module instead of being written out here.
    // The module is released again before the command runs, so the command does not start with
    // this one.
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    const String propriu = IesRosuDB->ViesiriInRosu->Caption();
    TQlvDBModule::ReleaseModule(IesRosuDB);
    Urmareste();
    f->DoPreluarearticoledepeintrari(6, false, false);
    EXPECT_EQ(r.titluVedere, propriu);
    // the custody variant with the article: the chosen article reaches the engine; a cancelled choice takes all
    for (int64_t ales : {int64_t(4), int64_t(0)})
    {
        Fereastra(19);
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        Urmareste();
        // Stands in for the article search; not calling Ales is how a cancelled choice looks. The
        // temporary row dies as soon as Ales returns, so the window must read the code during the
        // call.
        f->AlegeArticolReturTest = [ales](const std::function<void(TDataSet *)> &Ales)
        {
            if (ales)
                Ales(Articol(ales, 0).get());
        };
        f->DoPreluarearticoledepeintrari(2, true, true);
        EXPECT_EQ(r.retur, ales);
        EXPECT_EQ(IesRosuDB, nullptr);
    }
}

TEST_F(IesiriPreluariDb, ACreditNoteDifferenceIsTakenOnce)
{
    Fereastra(19);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    // The row of a credit-note difference: Diferente becomes the line's price at quantity 1, here
    // -12.5 x 1, and the associated article 2 becomes the line's CodObiectOrig.
    auto nc = Rand({{"CodCentralizare", Variant(77.0)},
                    {"CodObiect", Variant(1.0)},
                    {"CodArticol", Variant(1.0)},
                    {"CodObiectAsoc", Variant(2.0)},
                    {"DenAsoc", Variant(String("Lapte"))},
                    {"Denumire", Variant(String("Diferenta pret"))},
                    {"UmSec", Variant(1.0)},
                    {"Den_UM1", Variant(String("buc"))},
                    {"CodCentru", Variant(0.0)},
                    {"ProcTVA", Variant(19.0)},
                    {"Diferente", Variant(-12.5)}});
    // Character 13 is the Enter key, which confirms the row. The last argument goes in as true and
    // must come back false.
    QChar k(13);
    bool alege = true;
    f->OnChooseNC(k, nc.get(), alege);
    EXPECT_FALSE(alege);
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->Fields(fIESIRI1_Tiplinie)->AsString(), "S");
    EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Pu)->AsFloat(), -12.5);
    EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    EXPECT_EQ(l->FieldByName("CodObiectOrig")->AsLargeInt(), 2);
    EXPECT_FALSE(f->ImportNC);
    Mesaj m;
    ExpectMessage(m);
    // The same row a second time: only the message appears and the document keeps its single line.
    f->OnChooseNC(k, nc.get(), alege);
    EXPECT_EQ(Shown(m.text), Shown("Ai preluat aceasta linie ! "));
    EXPECT_EQ(l->RecordCount(), 1);
}

TEST_F(IesiriPreluariDb, ScannerRefusesAnArticleNotOnTheDocument)
{
    Fereastra(19);
    TDataSet *l = IesiriDB->Iesiri1;
    l->Append();
    l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    l->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
    l->Post();
    auto pe = Articol(1, 0), alt = Articol(2, 0);
    // Starts false, so the first true is the handler's own answer. It then enters the second call
    // as true, so the refusal must actively clear it.
    bool poate = false;
    f->ValidareArticolScanat(pe.get(), poate);
    EXPECT_TRUE(poate);
    Mesaj m;
    ExpectMessage(m);
    f->ValidareArticolScanat(alt.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(m.text), Shown("``Documentul nu contine acest articol !"));
}

// The take-over entries the menus' order places answer with their own source: each submenu entry of the inputs, the
// transfers' second entry and the consumption vouchers' entry run the engine once on their source kind.
TEST_F(IesiriPreluariDb, TheMenuEntriesOfTheTakeOversRunTheirOwnSource)
{
    struct Caz
    {
        const char *intrare;
        int32_t fereastra, sursa;
    };
    // The first six entries belong to window kind 19. The last one is looked up in a window of
    // kind 24 and takes over from documents of that same kind.
    const Caz cazuri[] = {{"Facturidelafurnizori1", 19, 1},  {"Avizedelafurnizori1", 19, 2},
                          {"Facturidinimport1", 19, 5},      {"Intraridelasubunitati1", 19, 6},
                          {"Intraridinproductie1", 19, 7},   {"Preluarearticoledepetransferuri1", 19, 12},
                          {"PrelArtBonConsumMenuItem", 24, 24}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.intrare);
        Fereastra(c.fereastra);
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        Urmareste();
        // Cleared for each entry, so n = 1 means that this click ran the engine exactly once.
        r = {};
        TMenuItem *i = f->Meniu(c.intrare);
        ASSERT_TRUE(i);
        i->Click();
        EXPECT_EQ(r.n, 1);
        EXPECT_EQ(r.tip, c.sursa);
    }
}

TEST_F(IesiriPreluariDb, ConsumptionNoteTransactionKindFollowsItsLines)
{
    for (bool cuLinii : {false, true})
    {
        SCOPED_TRACE(cuLinii);
        Fereastra(24);
        // Plays the engine itself instead of the probe: it adds one line or none, the only
        // difference between the two rounds.
        f->RuleazaImportLinii = [&](TImportLiniiDoc &)
        {
            if (!cuLinii)
                return;
            TDataSet *l = IesiriDB->Iesiri1;
            l->Append();
            l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
            l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
            l->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
            l->Post();
        };
        f->ImportArticoleDePeBonuriDeConsumClick(nullptr);
        // The kind can be changed only while the note has no lines; one imported line is enough to
        // lock the box.
        EXPECT_EQ(f->cbTipTranzactie->Enabled(), !cuLinii);
    }
}
} // namespace
