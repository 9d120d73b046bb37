// The input document window's extension records (the editor over the kind's tables, saved and read back in
// another session) and its scale panel (the mode, the checks and the take-overs from tickets, the weighing of a
// line through the scale's interface) over the sandbox, headless.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CfgTableEdit.h"
#include "documents/inputs/IntrariCols.h"
#include "crm/MarketingDB.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "tests/retail/weighing/CantarFormFixture.h"
#include "retail/weighing/SelArtBCAR.h"
#include "retail/weighing/SelArtCantar.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

// Every test opens a document window through the shared fixture, puts values into its header and
// lines, fires a button's handler and then checks the window's controls, its datasets or the
// database. Choosers and searches that would wait for a user are replaced by callbacks on a
// derived window, while modal forms are answered by handlers registered before the click that
// opens them. Header values are mostly set between DisableControls and EnableControls, which keeps
// the window's change rules out, so the test must then call InitCantar itself. The current line is
// shared state: helpers and handlers work on the one Linie left current.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// The window whose two weighing choosers are played by the test.
class TFrmIntrariBCAR : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Gets the selection object in place of the chooser's dialog. Left empty, the run is still
    // counted and titled but takes nothing.
    std::function<void(TESelArtBCAR &)> Tichete;
    std::function<void(TESelArtCantar &)> Cantar;
    // Counts the runs of both choosers together, so 0 proves that neither was reached.
    int Rulari = 0;
    String Titlu;
    // The window's import flag as it stood while the ticket chooser ran. The window lowers it
    // afterwards, so it can't be checked from outside the call.
    bool ImportInCurs = false;
    void RuleazaSelectieBCAR(TESelArtBCAR &Sel) override
    {
        ++Rulari;
        Titlu = Sel.FDen;
        // Sampled before the callback, which may throw and would otherwise leave the values of an
        // earlier run.
        ImportInCurs = flgFromImport;
        if (Tichete)
            Tichete(Sel);
    }
    // a search answered by the test (false: nothing chosen)
    std::function<bool(TQlvDBDataConnection *)> Cautare;
    // Without a callback the search goes to the real window, so a test that sets none gets the
    // normal search form.
    bool AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *Ancora, int64_t Cod) override
    {
        return Cautare ? Cautare(Dc) : TFrmIntrari::AlegeDinCautare(Dc, Ancora, Cod);
    }
    void RuleazaSelectieCantar(TESelArtCantar &Sel) override
    {
        ++Rulari;
        Titlu = Sel.FDen;
        if (Cantar)
            Cantar(Sel);
    }
};

class IntrariFrmCantarExtDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    void TearDown() override
    {
        IntrariFrmFaraTestare::TearDown();
    }
    // Fields (name, kind, mandatory) the firm defines for an extension table; then the server's structure check.
    void Defineste(int Cod, const String &Tabela, const String &Cheie,
                   std::initializer_list<std::tuple<const char *, const char *>> Campuri)
    {
        // The table's own row goes in first, then its fields, which refer to it through
        // codcfgtable.
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(Cod).arg(Tabela));
        int i = 0;
        for (const auto &[camp, tip] : Campuri)
        {
            ++i;
            // Field codes derive from the table's code: the second field of table 7901 gets 7901 *
            // 100 + 2 = 790102 and local index 2. Up to 99 fields the codes of neighbouring tables
            // can't meet. %3 stands twice, so the field name also makes the caption, as in "Cap
            // DATAREC".
            Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                         "obligatoriu, hastotal, indexlocal) VALUES (%1, %2, '%3', 'Cap %3', '%4', 20, 2, 0, 0, %5)")
                     .arg(Cod * 100 + i)
                     .arg(Cod)
                     .arg(camp)
                     .arg(tip)
                     .arg(i));
        }
        // Runs last, so that the check finds the complete list of fields.
        checkStructExtensie(Tabela, Cheie);
    }
    // Null when the test opened a window of another type or none yet, so call it after
    // Fereastra<TFrmIntrariBCAR> or FacturaSalvata.
    TFrmIntrariBCAR *W() const { return dynamic_cast<TFrmIntrariBCAR *>(f.get()); }
    // A saved invoice 4101 with lines 41011 and 41012 of article 1, opened as the window's new document of that
    // code.
    void FacturaSalvata(int32_t Tip = 1, bool Asteptare = false)
    {
        // The rows are written straight to the database, and the window's new document is then
        // given the same keys. That is how a document still being entered can have extension
        // records tied to saved rows.
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (4101, " + IntToStr(Tip) + ", 79)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (41011, 4101, 1), (41012, 4101, 2)");
        Fereastra<TFrmIntrariBCAR>(Tip, [Asteptare](TIntrariDB *m) { m->isFactInAsteptare = Asteptare; });
        // the header's own rules (numbering) stay out of a document the database already holds
        T()->DisableControls();
        T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(4101);
        // Prefix, series and number together make the "FAB79" that the extension editor shows in
        // its caption.
        T()->Fields(fINTRARI_PrefixDoc)->SetAsString("F");
        T()->Fields(fINTRARI_SeriaDoc)->SetAsString("AB");
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(79);
        T()->EnableControls();
        for (int64_t cod : {41011, 41012})
            Linie("=", 1, 3,
                  [cod](TDataSet *l)
                  {
                      // Replaces the key the new line got on its own with that of the row inserted
                      // above.
                      l->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(cod);
                      l->Fields(fINTRARI1_DenObiect)->SetAsString("Articol " + IntToStr(cod));
                  });
    }
    // The editor shown by the window's button and answered by the test; true when it showed. Without an answer
    // no editor is expected (one that shows fails the test).
    bool Editor(const std::function<void(TECfgEditor &)> &Raspuns)
    {
        // The history grows by one for each form shown, so comparing its size before and after the
        // click tells whether the editor opened.
        const size_t inainte = h.ModalHistory().size();
        // The cast is to a reference: a modal form that isn't the extension editor throws
        // std::bad_cast instead of being answered wrongly.
        if (Raspuns)
            h.ExpectModal([&](TCustomForm &form) { Raspuns(dynamic_cast<TECfgEditor &>(form)); });
        // The click returns once the modal form has closed, so the answer may capture the caller's
        // local variables by reference.
        f->BExtIntrClick(nullptr);
        return h.ModalHistory().size() > inainte;
    }
    static TCFGObj *Obiect(TECfgEditor &e, const String &Nume)
    {
        // Names are compared without regard to case. A table with no object gives nullptr, which
        // callers must check before use.
        for (TCFGObj *o : e.ListaObiecte)
            if (SameText(o->NumeModul, Nume))
                return o;
        return nullptr;
    }
    // The header on a partner of the seed (its change rules run as for a user).
    void Partener()
    {
        // Takes the lowest partner code, so the test doesn't depend on a fixed one.
        T()->Fields(fINTRARI_Partener)->SetAsLargeInt(StrToInt64(Val("SELECT min(codpart) FROM npart")));
        h.ProcessMessages();
    }
    // A reception of unit 3 and a stock line of the current article line.
    void StocLinie(double Cant, int64_t TipSerie)
    {
        // Needs a current line, so Linie must have run before.
        const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
        Mesaj carnet;
        // A message is expected while the reception is built; its text is captured but not
        // checked.
        ExpectMessage(carnet);
        IntrariDB->NIR->Append();
        IntrariDB->NIR->Fields(fNIR_Gest)->SetAsInteger(3);
        // Posted before the stock line is added, because that line copies the reception's key.
        IntrariDB->NIR->Post();
        TDataSet *s = IntrariDB->NirStoc;
        // Raised before Append, which already changes the dataset, and lowered again only after
        // Post, so the whole record is built under it.
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetValue(IntrariDB->NIR->Fields(fNIR_CodNir)->Value());
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(Cant);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(3);
        s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        s->Fields(fNIRSTOC_TipSerie)->SetAsLargeInt(TipSerie);
        s->Post();
        f->SkipNirStocDataChange = false;
    }
};
} // namespace

// ---- extension records ----

TEST_F(IntrariFrmCantarExtDb, ExtensionRecordsSavedFromTheInvoiceAreReadBackEqualInANewSession)
{
    // The kinds match the values written later: A takes text, D a date and N a number.
    Defineste(7901, "INTRARIF", "CODINTR", {{"NRAUTO", "A"}, {"DATAREC", "D"}});
    Defineste(7902, "INTRARIF1", "CODINTR1", {{"LOT", "A"}, {"GREUTATE", "N"}});
    FacturaSalvata();
    // Stays 0 unless the answer gets as far as saving. A failed ASSERT inside the lambda leaves
    // only the lambda, and the check after it then fails too.
    int salvate = 0;
    ASSERT_TRUE(Editor(
        [&](TECfgEditor &e)
        {
            // FacturaSalvata sets no date, so 12.01.2024 is the one the new document starts with.
            EXPECT_EQ(e.PDoc->Caption(), "Document: FAB79 din 12.01.2024");
            ASSERT_EQ(e.ListaObiecte.size(), 2u);
            TCFGObj *antet = Obiect(e, "INTRARIF"), *linii = Obiect(e, "INTRARIF1");
            ASSERT_TRUE(antet && linii);
            // the lines get the article's number, name and codes in front of the firm's fields
            ASSERT_EQ(linii->FFrontFields->Count(), 4);
            // Compared by position, so the order of the front columns is part of what is checked.
            const char *fata[] = {"AutoNumbering", "DenObiect", "CodExtern", "CodIntern"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(linii->FFrontFields->Strings(i), fata[i]);
            auto *nr = dynamic_cast<TFrontFieldInfo *>(linii->FFrontFields->Objects(0));
            auto *art = dynamic_cast<TFrontFieldInfo *>(linii->FFrontFields->Objects(1));
            ASSERT_TRUE(nr && art);
            EXPECT_EQ(nr->Caption, "Nr.");
            EXPECT_EQ(nr->Alignment, taRightJustify);
            EXPECT_EQ(art->Caption, "Articol");
            EXPECT_EQ(art->ColWidth, 275);
            EXPECT_EQ(antet->FFrontFields->Count(), 0);
            h.Click(e.BEdit);
            TDataSet *a1 = antet->FTmpTable;
            a1->Edit();
            // The apostrophe and the quotes must come back unchanged; an apostrophe put unescaped
            // into an SQL literal would end it early.
            a1->FieldByName("NRAUTO")->SetAsString("B'79 \"X\"");
            a1->FieldByName("DATAREC")->SetAsDateTime(EncodeDate(2024, 1, 15));
            a1->Post();
            TDataSet *l1 = linii->FTmpTable;
            // Only the second line is filled. The first stays empty and shows later that the
            // values went to the right row.
            ASSERT_TRUE(l1->Locate("CODINTR1", 41012));
            l1->Edit();
            l1->FieldByName("LOT")->SetAsString("L-2");
            l1->FieldByName("GREUTATE")->SetAsFloat(4.25);
            l1->Post();
            h.Click(e.BSave);
            // Being back in browse state is the sign that the save went through, and it has to be
            // read before the editor is closed.
            salvate = e.FState == dsBrowse;
            h.Click(e.BIes);
        }));
    EXPECT_EQ(salvate, 1);

    // another session opens the same document's editor and finds what was typed
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    // A separate session sees only what the first one committed, so reading through it proves more
    // than rereading the same connection would.
    b->Open();
    // The user is set twice, in the client's variables and through the server function, because a
    // new connection shares neither with the first.
    b->VS.g_UserID = 1;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    // The global connection is swapped so that the editor, opened from the same window, reads
    // through the second session.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(Editor(
        [&](TECfgEditor &e)
        {
            TCFGObj *antet = Obiect(e, "INTRARIF"), *linii = Obiect(e, "INTRARIF1");
            ASSERT_TRUE(antet && linii);
            EXPECT_EQ(antet->FTmpTable->FieldByName("NRAUTO")->AsString(), "B'79 \"X\"");
            EXPECT_EQ(antet->FTmpTable->FieldByName("DATAREC")->AsDateTime(), EncodeDate(2024, 1, 15));
            // Keyed by line code, so the order in which the rows come back doesn't matter.
            std::map<int64_t, std::pair<String, double>> randuri;
            TDataSet *l1 = linii->FTmpTable;
            for (l1->First(); !l1->Eof(); l1->Next())
                randuri[l1->FieldByName("CODINTR1")->AsLargeInt()] = {l1->FieldByName("LOT")->AsString(),
                                                                       l1->FieldByName("GREUTATE")->AsFloat()};
            // Checked before the lookups below, since operator[] would add an empty entry for a
            // missing line.
            EXPECT_EQ(randuri.size(), 2u);
            EXPECT_EQ(randuri[41012], std::make_pair(String("L-2"), 4.25));
            // The untouched line is still listed, with an empty lot.
            EXPECT_EQ(randuri[41011].first, String());
            h.Click(e.BIes);
        }));
    // The first connection is put back before the test ends, as the fixture's helpers go on using
    // it.
    Qlv32_MainSQLConnection = a;
    // Exactly one header record: the save and the second opening made no duplicate.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM intrarif WHERE codintr = 4101"), "1");
}

TEST_F(IntrariFrmCantarExtDb, InvoiceWithoutLineFieldsShowsOnlyItsHeaderObject)
{
    Defineste(7901, "INTRARIF", "CODINTR", {{"NRAUTO", "A"}});
    FacturaSalvata();
    ASSERT_TRUE(Editor(
        [&](TECfgEditor &e)
        {
            // The document has two lines, but without fields defined for their table they get no
            // object in the editor.
            ASSERT_EQ(e.ListaObiecte.size(), 1u);
            EXPECT_EQ(UpperCase(e.ListaObiecte[0]->NumeModul), "INTRARIF");
            EXPECT_EQ(e.ListaObiecte[0]->FFrontFields->Count(), 0);
            h.Click(e.BIes);
        }));
}

// Kinds 2 and 9 are each run with and without the awaiting flag, which shows that the flag and the
// kind together choose the table.
TEST_F(IntrariFrmCantarExtDb, DeliveryNotesAndInvoicesAwaitingTheirPartUseTheAwaitingTables)
{
    // only the awaiting tables have fields: the plain kinds open no editor
    Defineste(7903, "INTRFAST", "CODINTR", {{"NRAUTO", "A"}});
    Defineste(7904, "INTRAST", "CODINTR", {{"NRAUTO", "A"}});
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool asteptare;
        const char *tabela; // nullptr: no editor
    } cazuri[] = {
        {"delivery note awaiting its invoice", 2, true, "INTRFAST"},
        {"delivery note", 2, false, nullptr},
        {"invoice awaiting its goods", 9, true, "INTRAST"},
        {"invoice of delivery notes", 9, false, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The cases reuse the same keys, so the rows of the previous one go first, lines before
        // header. On the first pass nothing is deleted.
        Exec("DELETE FROM intrari1 WHERE codintr = 4101");
        Exec("DELETE FROM intrari WHERE codintr = 4101");
        FacturaSalvata(c.tip, c.asteptare);
        String aratat;
        std::function<void(TECfgEditor &)> raspuns;
        // Without a table the answer stays empty, so Editor registers no expected form and must
        // return false.
        if (c.tabela)
            raspuns = [&](TECfgEditor &e)
            {
                // The names are joined into one text, so an extra object would make it longer and
                // fail the comparison.
                for (TCFGObj *o : e.ListaObiecte)
                    aratat += UpperCase(o->NumeModul);
                h.Click(e.BIes);
            };
        const bool editor = Editor(raspuns);
        EXPECT_EQ(editor, c.tabela != nullptr);
        if (c.tabela)
        {
            EXPECT_EQ(aratat, c.tabela);
        }
        Inchide();
    }
}

// ---- the scale panel ----

TEST_F(IntrariFrmCantarExtDb, ScaleModeComesFromTheConstantOrTheKindAndFreezesOnceALineIsTaken)
{
    struct Caz
    {
        const char *nume;
        const char *constanta;
        int64_t factura;
        // mod is expected both as the lowered panel and as the enabled take-over choice. The other
        // two say which button shows: with the constant on but no kind, the mode is on and both
        // buttons stay hidden.
        bool mod, vedeCantar, vedeBCAR;
    } cazuri[] = {
        {"constant off, no kind", "0", 0, false, false, false},
        {"constant on", "1", 0, true, false, false},
        {"scale kind", "0", 8, true, true, false},
        {"ticket kind", "0", 11, true, false, true},
        {"another kind", "0", 3, false, false, false},
    };
    Seteaza(92101, "CuCantar", "0");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The constant and the kind are both in place before InitCantar, which works the mode out
        // from them.
        Seteaza(92101, "CuCantar", c.constanta);
        auto *w = Fereastra<TFrmIntrariBCAR>(1);
        T()->DisableControls();
        T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(c.factura);
        T()->EnableControls();
        w->InitCantar();
        // The panel's bevel carries the mode: lowered is on, raised is off.
        EXPECT_EQ(w->CuCantar->BevelOuter() == bvLowered, c.mod);
        // Enabled in every case, since the document is new and has no taken line.
        EXPECT_TRUE(w->BCuCantar->Enabled());
        EXPECT_EQ(w->rgPreluare->Enabled(), c.mod);
        EXPECT_EQ(w->bPrelCantar->Visible(), c.vedeCantar);
        EXPECT_EQ(w->bPrelBCAR->Visible(), c.vedeBCAR);
        Inchide();
    }

    Seteaza(92101, "CuCantar", "0");
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    // With the constant 0 and no kind the mode starts off, so the click below switches it on.
    w->InitCantar();
    // switched on by hand, then the ticket kind chosen: its button shows at the next set-up
    w->BCuCantarClick(nullptr);
    EXPECT_EQ(w->CuCantar->BevelOuter(), bvLowered);
    EXPECT_TRUE(w->rgPreluare->Enabled());
    T()->DisableControls();
    T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(11);
    T()->EnableControls();
    w->InitCantar();
    EXPECT_TRUE(w->bPrelBCAR->Visible());
    EXPECT_TRUE(w->bPrelBCAR->Enabled());
    // switched off: the kind goes
    w->BCuCantarClick(nullptr);
    EXPECT_EQ(w->CuCantar->BevelOuter(), bvRaised);
    // Switching off also sets the kind back to 0; otherwise the next InitCantar would find kind 11
    // and switch the mode on again.
    EXPECT_EQ(T()->Fields(fINTRARI_TipFactura)->AsLargeInt(), 0);
    EXPECT_FALSE(w->rgPreluare->Enabled());
    EXPECT_FALSE(w->bPrelCantar->Enabled());
    // a line taken from a ticket freezes the mode and the kind until its link is cancelled
    T()->DisableControls();
    T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(11);
    T()->EnableControls();
    // A Preluat other than 0 marks the line as taken; here it is 4.
    Linie("=", 1, 3, [](TDataSet *l) { l->Fields(fINTRARI1_Preluat)->SetAsInteger(4); });
    // The mode was off. Kind 11 switches it on again, and the taken line then locks its controls.
    w->InitCantar();
    EXPECT_FALSE(w->BCuCantar->Enabled());
    EXPECT_FALSE(w->rgPreluare->Enabled());
    EXPECT_FALSE(w->bPrelBCAR->Enabled());
    // Calling the handler directly gets past the disabled button, so the handler itself must
    // refuse the change: the panel stays lowered and the kind stays 11.
    w->BCuCantarClick(nullptr);
    EXPECT_EQ(w->CuCantar->BevelOuter(), bvLowered);
    EXPECT_EQ(T()->Fields(fINTRARI_TipFactura)->AsLargeInt(), 11);
    w->AnularelegaturaBCAR1Click(nullptr);
    // Cancelling the link is followed by a new set-up, after which the button is enabled again.
    w->InitCantar();
    EXPECT_TRUE(w->BCuCantar->Enabled());
    // a browsed document cannot change its mode
    T()->NetCancel();
    w->InitCantar();
    EXPECT_FALSE(w->BCuCantar->Enabled());
}

TEST_F(IntrariFrmCantarExtDb, TakeOversWantTheDateAndTheKindsSourceBeforeAnyChooserRuns)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool faraData;
        const char *mesaj;
    } cazuri[] = {
        {"no date", 1, true, "Introdu data document !!"},
        {"invoice without partner", 1, false, "Selecteaza partenerul !"},
        {"input from a subunit without it", 6, false, "Selecteaza subunitatea furnizoare !!"},
        {"hand-over without producing unit", 7, false, "Selecteaza sectia producatoare !!"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        auto *w = Fereastra<TFrmIntrariBCAR>(c.tip);
        // This case has no partner either, so its message also shows that the date is checked
        // before the partner.
        if (c.faraData)
        {
            T()->DisableControls();
            T()->Fields(fINTRARI_DataDoc)->Clear();
            T()->EnableControls();
        }
        // Both take-overs must refuse with the same text, so each case goes through the two of
        // them on one window.
        for (bool tichet : {true, false})
        {
            Mesaj m;
            ExpectMessage(m);
            if (tichet)
                w->SelecteazaArtBCAR(false);
            else
                w->SelecteazaArtCantar();
            EXPECT_EQ(Shown(m.text), c.mesaj);
        }
        // Covers both calls: the refusals came before either chooser was run.
        EXPECT_EQ(w->Rulari, 0);
        Inchide();
    }
    // with its partner the chooser runs, titled by the partner's lookup, as an import
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    // Set through the normal change rules, because the expected title is the text of the partner's
    // lookup.
    Partener();
    w->SelecteazaArtBCAR(false);
    EXPECT_EQ(w->Rulari, 1);
    EXPECT_EQ(w->Titlu, w->BPart->Text());
    // The flag is up while the chooser runs and down again once the call returns.
    EXPECT_TRUE(w->ImportInCurs);
    EXPECT_FALSE(w->flgFromImport);
}

// The lines' weighing-ticket column: with its button on the kinds that take tickets, where the button chooses the
// ticket of the current line in editing mode, filtered to the line's article; read-only elsewhere.
TEST_F(IntrariFrmCantarExtDb, TheTicketColumnsButtonChoosesTheLinesTicketOnTheKindsThatTakeThem)
{
    // Kind 1 takes tickets and kind 7 doesn't; the column exists on both and differs in its button
    // and in being read-only.
    for (const auto &[tip, cuTichet] : {std::pair{1, true}, std::pair{7, false}})
    {
        SCOPED_TRACE(tip);
        auto *w = Fereastra<TFrmIntrariBCAR>(tip);
        TQlvDBColumn *c = w->Coloana(w->LArtDoc, "InfoBCAR");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ReadOnly(), !cuTichet);
        EXPECT_EQ(c->ButtonStyle(), cuTichet ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsNone);
        Inchide();
    }
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    Partener();
    Linie("=", 1, 3);
    bool editare = false;
    // The mark can't be a real result, so it tells a chooser that never ran from one that ran
    // without a filter.
    String filtru = "?";
    w->Tichete = [&](TESelArtBCAR &Sel)
    {
        editare = Sel.flgEditare;
        // A filter text counts only while the filter is switched on; otherwise it is recorded as
        // empty.
        filtru = Sel.BCAR->Filtered() ? Sel.BCAR->Filter() : String();
    };
    // The button's handler acts for the selected column, so the ticket column must be selected
    // before the click.
    w->LArtDoc->SetSelectedField(L()->Fields(fINTRARI1_InfoBCAR));
    w->LArtDocEditButtonClick(w->LArtDoc);
    EXPECT_EQ(w->Rulari, 1);
    EXPECT_TRUE(editare);
    EXPECT_EQ(filtru, "CODOBIECT = " + L()->Fields(fINTRARI1_CodObiect)->AsString());
}

TEST_F(IntrariFrmCantarExtDb, TicketLineBringsTheTransportDataItsSerialAndTheNotesAndLocksThePanel)
{
    // The serial must exist for article 1 before the ticket refers to it by code and name.
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (88001, 'L-01', 1)");
    Seteaza(92101, "CuCantar", "1");
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    w->PCantar->SetVisible(true);
    Partener();
    T()->DisableControls();
    T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(11);
    T()->EnableControls();
    w->InitCantar();
    // the line the chooser took, with its stock line managed by serial
    Linie("=", 1, 3);
    // Works on the line just added, and its quantity 1 is what the serial record receives below.
    StocLinie(1, 2);
    String filtru = "?";
    // Starts as the opposite of what is expected, so the check can't pass unless the callback ran.
    bool editare = true;
    w->Tichete = [&](TESelArtBCAR &Sel)
    {
        filtru = Sel.BCAR->Filtered() ? Sel.BCAR->Filter() : String();
        editare = Sel.flgEditare;
        // The callback does what the chooser would: it marks the current line as taken, which is
        // what later locks the panel.
        Sel.DocTbl->Edit();
        Sel.DocTbl->Fields(fINTRARI1_Preluat)->SetAsInteger(7);
        Sel.DocTbl->Fields(fINTRARI1_InfoBCAR)->SetAsString("BCA 7");
        Sel.DocTbl->Post();
        TDataSet *i = Sel.InfoAditionaleTbl;
        i->Append();
        i->FieldByName("CodSerie")->SetAsLargeInt(88001);
        i->FieldByName("Lot")->SetAsString("L-01");
        i->FieldByName("MijlTransp")->SetAsString("Auto");
        i->FieldByName("NrTransp")->SetAsString("B-12-XYZ");
        i->FieldByName("CodAuto")->SetAsLargeInt(12);
        i->FieldByName("NumeDelegat")->SetAsString("Ion O'Brien");
        i->Post();
        // Hands the ticket's extra data to the window through its own callback, after the row is
        // posted and complete.
        Sel.FSetInfoAditionale(i);
        // Left on the selection object; the window copies it into the document's notes.
        Sel.DocObs = "Tichet 7";
    };
    h.Click(w->bPrelBCAR);
    EXPECT_EQ(w->Rulari, 1);
    // A take-over for the whole document isn't limited to one article and doesn't run in editing
    // mode.
    EXPECT_EQ(filtru, String());
    EXPECT_FALSE(editare);
    EXPECT_EQ(T()->Fields(fINTRARI_NumeDelegat)->AsString(), "Ion O'Brien");
    EXPECT_EQ(T()->Fields(fINTRARI_MijlTransp)->AsString(), "Auto");
    EXPECT_EQ(T()->Fields(fINTRARI_NrTransp)->AsString(), "B-12-XYZ");
    EXPECT_EQ(T()->Fields(fINTRARI_CodAuto)->AsLargeInt(), 12);
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString(), "Tichet 7");
    TDataSet *ser = IntrariDB->NirSer;
    ser->First();
    ASSERT_FALSE(ser->Eof());
    EXPECT_EQ(ser->Fields(fNIRSER_Serie)->AsString(), "L-01");
    EXPECT_EQ(ser->Fields(fNIRSER_CodSerie)->AsLargeInt(), 88001);
    // The ticket's row gave no quantity, so this 1 comes from the stock line.
    EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), 1);
    // the mode and the kind can no longer change
    EXPECT_FALSE(w->BCuCantar->Enabled());
    EXPECT_FALSE(w->bPrelBCAR->Enabled());
    EXPECT_FALSE(w->rgPreluare->Enabled());

    // re-taking the current line from its cell is limited to its article; a failing chooser keeps what it took
    w->Tichete = [&](TESelArtBCAR &Sel)
    {
        filtru = Sel.BCAR->Filtered() ? Sel.BCAR->Filter() : String();
        editare = Sel.flgEditare;
        // Nothing here catches it, so SelecteazaArtBCAR must handle the failure itself and still
        // lower the import flag.
        throw Exception("Cantarul nu raspunde");
    };
    w->SelecteazaArtBCAR(true);
    EXPECT_EQ(w->Rulari, 2);
    EXPECT_EQ(filtru, "CODOBIECT = 1");
    EXPECT_TRUE(editare);
    EXPECT_FALSE(w->flgFromImport);
    // The value of the first take-over survives the failed second one.
    EXPECT_EQ(L()->Fields(fINTRARI1_Preluat)->AsLargeInt(), 7);
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString(), "Tichet 7");
}

TEST_F(IntrariFrmCantarExtDb, TheScalesWeighingGivesTheQuantityAndDatesNewAndExistingSerialRecords)
{
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (88001, 'L-01', 1)");
    // The validity in days, from which the expiry dates below are worked out.
    Exec("UPDATE nartobj SET zilevalabil = 30 WHERE codobiect = 1");
    // the article keeps batches: the weighing keeps the batch typed on it
    Exec("UPDATE nartobj SET tipserie = 2 WHERE codobiect = 1");
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    w->DataProd = 3;
    Linie("=", 1, 3,
          [](TDataSet *l)
          {
              // With a coefficient of 1 the weight becomes the quantity unchanged, 4 weighed
              // giving 4 on the line.
              l->Fields(fINTRARI1_CoefUM_Cantar)->SetAsFloat(1);
              l->Fields(fINTRARI1_TipSerie)->SetAsInteger(2);
              l->Fields(fINTRARI1_AreTG)->SetAsInteger(1);
          });
    StocLinie(1, 2);
    // Prepares the weighing as weight and batch; it must come before PreiaDeLaCantar, which opens
    // the scale's form and uses it.
    cantartest::Cantareste(h, {{"4", "L-01"}});
    w->PreiaDeLaCantar(nullptr);
    // The production date plus 30 days of validity: 12 January 2024 gives 11 February 2024.
    const TDateTime expira = EncodeDate(2024, 1, 12) + 30;
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 4);
    TDataSet *ser = IntrariDB->NirSer;
    ser->First();
    ASSERT_EQ(ser->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), 4);
    EXPECT_EQ(ser->Fields(fNIRSER_DataProd)->AsDateTime(), EncodeDate(2024, 1, 12));
    EXPECT_EQ(ser->Fields(fNIRSER_TG)->AsDateTime(), expira);
    EXPECT_EQ(ser->Fields(fNIRSER_TG1)->AsDateTime(), expira);
    // a new record gives the lot and the line their expiry
    EXPECT_EQ(IntrariDB->NirStoc->Fields(fNIRSTOC_TG)->AsDateTime(), expira);
    EXPECT_EQ(L()->Fields(fINTRARI1_TG)->AsDateTime(), expira);

    // weighed again onto the same record: the weights add up, only the first expiry date is set
    ser->Edit();
    // Emptied to see whether a second weighing fills it again. It stays null, because on an
    // existing record only TG is set.
    ser->Fields(fNIRSER_TG1)->Clear();
    ser->Post();
    // The weight is typed with a decimal comma. The same batch finds the existing record, so 4 +
    // 2.5 = 6.5 goes onto it and no second one appears.
    cantartest::Cantareste(h, {{"2,5", "L-01"}});
    w->PreiaDeLaCantar(nullptr);
    ser->First();
    ASSERT_EQ(ser->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), 6.5);
    EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_Rest)->AsFloat(), 6.5);
    EXPECT_EQ(ser->Fields(fNIRSER_TG)->AsDateTime(), expira);
    EXPECT_TRUE(ser->Fields(fNIRSER_TG1)->IsNull());
    // the line holds the net total of all its weighings
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 6.5);
}

TEST_F(IntrariFrmCantarExtDb, ALineWithoutCoefficientTakesItsArticlesWhenTheArticleIsWeighed)
{
    // Goes from the object to its article and from there to the article's unit, the row both
    // updates below change.
    const String um = "(SELECT a.codum FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol WHERE o.codobiect = 1)";
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    // A coefficient of 0 stands for one not set, the case in which the article's is taken.
    Linie("=", 1, 3, [](TDataSet *l) { l->Fields(fINTRARI1_CoefUM_Cantar)->SetAsFloat(0); });
    Exec("UPDATE num SET tipum = 0 WHERE codum = " + um);
    // When the unit isn't of the weighed kind, the answer is false and the line keeps its 0.
    EXPECT_FALSE(w->Cantaribil());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_CoefUM_Cantar)->AsFloat(), 0);
    Exec("UPDATE num SET tipum = 1, coef = 0.5 WHERE codum = " + um);
    // The call does more than answer: it also writes the unit's 0.5 into the line. It must see the
    // unit as just changed, since the window is the same.
    EXPECT_TRUE(w->Cantaribil());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_CoefUM_Cantar)->AsFloat(), 0.5);
}

// ---- marketing, stock information, cost centres ----

TEST_F(IntrariFrmCantarExtDb, DocumentIsOfferedToTheCampaignsOfItsCurrencyAndDateAndAddedToTheChosenOne)
{
    // Active and started on 1 January, so it fits a document of 12 January.
    Exec("INSERT INTO campanii (codcampanie, denumire, datainit, inactiv) VALUES (5, 'Primavara', '2024-01-01', 0)");
    FacturaSalvata();
    TFrmIntrariBCAR *w = W();
    T()->DisableControls();
    T()->Fields(fINTRARI_Moneda)->SetAsLargeInt(2);
    // Set with the controls disabled, so the partner's change rules don't run and 77 reaches the
    // campaign as it stands.
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(77);
    T()->EnableControls();
    String cautat;
    // The starting value is no currency code, so a search that never ran is noticed.
    int32_t moneda = -1;
    double data = 0;
    bool alege = false;
    w->Cautare = [&](TQlvDBDataConnection *Dc)
    {
        cautat = Dc->Name();
        // The filters live in the shared marketing module, so they are read while the search is
        // being answered.
        moneda = DBMarketing->FilterMoneda;
        data = DBMarketing->FilterData;
        // When the search is cancelled, Locate isn't run. When it is confirmed, Locate moves the
        // view to campaign 5, the row the window then reads.
        return alege && Dc->DataSet()->Locate("CODCAMPANIE", Variant(5), {});
    };
    // the search cancelled: nothing is added
    w->AddToMarketingClick(nullptr);
    EXPECT_EQ(cautat, "CampanieDC");
    EXPECT_EQ(moneda, 2);
    EXPECT_DOUBLE_EQ(data, double(EncodeDate(2024, 1, 12)));
    EXPECT_EQ(Val("SELECT count(*) FROM campaniidoc WHERE coddoc = 4101"), "0");
    // a campaign chosen: the document, its kind and partner go to the campaign's costs
    alege = true;
    w->AddToMarketingClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The values are joined into one text, so a single comparison covers them; a null in one of
    // them would make the whole result null.
    EXPECT_EQ(Val("SELECT codcampanie || ':' || tipdoc || ':' || codpart || ':' || tip FROM campaniidoc WHERE coddoc = "
                  "4101"),
              "5:1:77:1");
}

TEST_F(IntrariFrmCantarExtDb, StockInformationShowsOnlyTheLinesArticleAndOpensNoDocumentWhileEditing)
{
    // Installs the search forms, so the click opens a form the handler below can inspect.
    QlvSearchFormsInstall();
    FacturaSalvata();
    // The last line gets article 3 while the first keeps its own, so the filter shows that the
    // current line is the one used.
    L()->Last();
    L()->Edit();
    L()->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(3);
    L()->Post();
    String filtru;
    bool faraDocumente = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            // Lets the form finish its pending start-up messages before its state is read.
            h.ProcessMessages();
            // Read while the form is open; after it closes the flag must be down again, or the
            // module gone.
            faraDocumente = ArticoleDB && ArticoleDB->SkipShowDocFromInfoStoc;
            auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
            auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
            // A missing link in this chain leaves the filter empty, and the test fails on the
            // comparison instead of crashing.
            TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
            if (TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr)
                filtru = p->SQLFilterText();
            form.SetModalResult(mrCancel);
        });
    f->Informatiiarticole1Click(nullptr);
    EXPECT_EQ(filtru, "CodObiect = 3");
    EXPECT_TRUE(faraDocumente);
    EXPECT_TRUE(!ArticoleDB || !ArticoleDB->SkipShowDocFromInfoStoc);
}

TEST_F(IntrariFrmCantarExtDb, CostCentresAreNarrowedToTheServiceAccountOfTheLinesArticleOnInvoicesAndNotes)
{
    // Article 1 gets a service account and article 3 has none, so a result of 0 can come either
    // from the kind or from the article.
    Exec("UPDATE nart SET contserviciu = 6021 WHERE codarticol = 1");
    Exec("UPDATE nart SET contserviciu = NULL WHERE codarticol = 3");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t obiect, cont;
    } cazuri[] = {
        {"invoice", 1, 1, 6021},
        {"delivery note", 2, 1, 6021},
        {"receipt", 3, 1, 0},
        {"article without account", 1, 3, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Linie("=", 1, 3, [&](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(c.obiect); });
        TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, a);
        // Starts at a value no case expects, so an expected 0 proves that the handler overwrote
        // it.
        CentreCostDB->CodCont = 99;
        f->BeforeShowCC(nullptr, nullptr);
        EXPECT_EQ(CentreCostDB->CodCont, c.cont);
        // Released in each pass, so the next case begins with a new module.
        TQlvDBModule::ReleaseModule(CentreCostDB);
        Inchide();
    }
}

TEST_F(IntrariFrmCantarExtDb, ContractButtonOffersThePartnersSupplierContractsAndSetsTheHeadersContract)
{
    // Two partners with contracts that differ only in partner, code and number, so nothing but the
    // partner can keep the second one out.
    Exec("INSERT INTO npart (codpart, den_part) VALUES (93105, 'Furnizor'), (93106, 'Altul')");
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (93101, 'LEI') ON CONFLICT DO NOTHING");
    // Both contracts run through the whole of 2024, so the document's date falls within them.
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datadoc, datastart, datastop, partener, subunitatea, "
         "moneda, activ) VALUES (93110, 10, 321, '2024-01-01', '2024-01-01', '2024-12-31', 93105, 1792, 93101, 1), "
         "(93112, 10, 323, '2024-01-01', '2024-01-01', '2024-12-31', 93106, 1792, 93101, 1)");
    auto *w = Fereastra<TFrmIntrariBCAR>(1);
    T()->DisableControls();
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(93105);
    T()->EnableControls();
    std::vector<int64_t> randuri;
    String cautat;
    // A negative value plays a cancelled search; a contract code plays a choice.
    int64_t alege = -1;
    w->Cautare = [&](TQlvDBDataConnection *Dc)
    {
        cautat = Dc->Name();
        TDataSet *v = Dc->DataSet();
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        // a view filtered by its key lists, once its search opens, what its text selects
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The view's text holds a placeholder the server couldn't parse, so it is taken out before
        // the query runs.
        q.SetSQLText(StringReplace(p->Info()->SQL()->Text(), "<where_filter>", "", {rfReplaceAll, rfIgnoreCase}));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            randuri.push_back(q.Fields(0)->AsLargeInt());
        // The choice is made on the window's own view, not on the query used for checking, because
        // the window reads the contract from there.
        return alege >= 0 && v->Locate(v->Fields(0)->FieldName(), Variant(alege), {});
    };
    w->BContractClick(nullptr);
    EXPECT_EQ(cautat, "DcContract");
    EXPECT_NE(std::find(randuri.begin(), randuri.end(), 93110), randuri.end());
    EXPECT_EQ(std::find(randuri.begin(), randuri.end(), 93112), randuri.end());
    // After the cancelled search the header still has no contract.
    EXPECT_EQ(T()->Fields(fINTRARI_CodContract)->AsLargeInt(), 0);
    alege = 93110;
    w->BContractClick(nullptr);
    EXPECT_EQ(T()->Fields(fINTRARI_CodContract)->AsLargeInt(), 93110);
}

TEST_F(IntrariFrmCantarExtDb, ServiceLineUnitsComeFromTheUsersViewOnlyWhenAllGestIsTwo)
{
    QlvSearchFormsInstall();
    for (const char *valoare : {"2", "0"})
    {
        SCOPED_TRACE(valoare);
        // Set before the window is opened, so the window works with this value from the start.
        Seteaza(92111, "AllGest", valoare);
        Fereastra(1);
        Linie("S", 1, 3);
        TQlvDBDataViewInfo *vedere = nullptr;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
                auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
                TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
                // The view's definition identifies which of the two lists was opened, whatever
                // rows it holds.
                if (TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr)
                    vedere = p->Info();
                form.SetModalResult(mrCancel);
            });
        f->xGestiuneClick(nullptr);
        // Checked before its views are read in the comparison below.
        ASSERT_TRUE(DBGest);
        // With "2" the narrower view is expected, with "0" the one over all units. The text is
        // wrapped in std::string because == on two char pointers would compare addresses.
        EXPECT_EQ(vedere, std::string(valoare) == "2" ? DBGest->ViewMic : DBGest->ViewMicAllGest);
        Inchide();
    }
}
