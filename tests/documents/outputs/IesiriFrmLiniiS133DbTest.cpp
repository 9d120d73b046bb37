// The sales window's lines and deliveries over the sandbox, second round: the take-over of value articles not yet
// discharged, custody, the rate edit's keys, the currency labels and the no-regularisation mark, and the delivery
// tab's and grid's buttons, marks and legend.
#include "documents/outputs/IesiriFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/SelAvizCmd.h"
#include "retail/emulation/SelArtCustodie.h"
#include "tests/support/SearchWindow.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <set>
#include <stdexcept>

// Drives the sales window's handlers and checks what they leave in the in-memory tables, the
// controls and the database. A test usually opens the window for a document kind with Fereastra,
// writes a line with Rand and then a delivered article with Livrat, in that order, because the
// delivered row takes its key from the current line. Dialogs are replaced by hooks set beforehand,
// and a message is announced with ExpectMessage before the action that raises it.
// PendingExpectations at zero afterwards shows that the announced messages came. The last test
// leaves the window aside and carries a posted invoice over to a second session.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IesiriLiniiS133Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLiniiS133Db() : IesiriFrmDbBase(95330) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        QlvSearchFormsInstall();
    }
    // Goes through IesiriDB at each call, so it follows whatever module the pointer holds after a
    // window or module is opened anew. A table pointer kept across that could belong to the
    // previous one.
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // A line written as the database would hold it (the window's reactions stay out of it).
    void Rand(const char *TipLinie, double Cant, double PU)
    {
        // The earlier value is kept and put back, not simply cleared, so a caller that had already
        // muted the reactions still has them muted afterwards.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        // The same article code that Livrat writes, so a line and its delivered row agree on the
        // article.
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // A delivered article of the current line.
    static void Livrat(double Cant, const std::function<void(TDataSet *)> &Altele = {})
    {
        TDataSet *lt = IesiriDB->LivrTot;
        lt->Append();
        // Ties the delivered row to the line by copying the Codies1 of the line the table stands
        // on. A line must therefore exist and be current before Livrat is called.
        lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        lt->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        lt->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        // The parameter is empty by default and calling an empty std::function throws, hence the
        // test. It runs before Post, so the extra fields are posted together with the quantity.
        if (Altele)
            Altele(lt);
        lt->Post();
    }
    // Edits whichever delivered row the table stands on. The tests keep a single row and change it
    // in place, so they need no search before the call.
    static void ScrieLivrat(const std::function<void(TDataSet *)> &Scrie)
    {
        TDataSet *lt = IesiriDB->LivrTot;
        lt->Edit();
        Scrie(lt);
        lt->Post();
    }
    // Selects the column by its field name. The grid's edit-button event is called with the grid
    // alone, so the selected column is the one way to tell it which cell was meant.
    void Coloana(TQlvDBGrid *g, const char *Camp)
    {
        TQlvDBColumn *c = f->Coloana(g, Camp);
        // A failed ASSERT leaves this helper only, not the test that called it. The caller would
        // go on with the column selected before.
        ASSERT_NE(c, nullptr) << Camp;
        g->SetSelectedIndex(c->Index());
    }
};

// ---- value articles not yet discharged ----

TEST_F(IesiriLiniiS133Db, ValueArticlesNotDischargedAreTakenOverWithTheFlagsSetAndTheDeliveryShownAfter)
{
    struct Caz
    {
        // preluate is both what the chooser reports and whether the delivery tab is expected at
        // the end. esec makes the chooser throw before it reports anything.
        const char *nume;
        bool preluate, esec;
    } cazuri[] = {{"lines taken", true, false}, {"nothing taken", false, false}, {"chooser fails", false, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A new window for each case, so flags or a tab left by one case cannot make the next one
        // pass.
        Fereastra(19);
        // Starting from the document tab means that ending on the delivery tab can be put down to
        // the command.
        f->PCIesiri->SetActivePage(f->TbDoc);
        TESelAvizCmd *vazut = nullptr;
        // The hook runs in the middle of the command, which is the one moment when the import
        // flags and the global ESelAvizCmd can be seen set. It holds references to this pass's
        // locals, so it must not be run after the pass ends.
        f->RuleazaSelectie = [&](TESelAvizCmd *s)
        {
            // Noted before the checks, because a failed ASSERT below returns from the hook early
            // and the test would otherwise also report that the chooser never ran.
            vazut = s;
            EXPECT_EQ(s->FTipDoc, 19);
            EXPECT_EQ(ESelAvizCmd, s);
            EXPECT_TRUE(f->flgFromImport);
            EXPECT_TRUE(f->GenerareRapida);
            ASSERT_TRUE(s->BeforePreluareStart && s->AfterPreluareDone && s->DoDeleteDocRecord);
            // The hook fires the callbacks as a pair: the first hides the lines' grid, the second
            // shows it again. Both have run by the time the failing case throws, so that case is
            // about the flags and not about a hidden grid.
            s->BeforePreluareStart(s);
            EXPECT_FALSE(f->LArtDoc->Visible()) << "the lines hidden while the chooser writes";
            s->AfterPreluareDone(s);
            EXPECT_TRUE(f->LArtDoc->Visible());
            if (c.esec)
                throw Exception("sursa indisponibila");
            s->ArticoleGenerate = c.preluate;
        };
        // Whether the command passes the chooser's exception on is left open. What is checked is
        // that no exception comes out in the two cases where the chooser does not fail.
        try
        {
            f->Articolevaloricenedescarcate1Click(nullptr);
        }
        catch (const Exception &)
        {
            EXPECT_TRUE(c.esec);
        }
        EXPECT_NE(vazut, nullptr);
        // These checks stand after the catch so that they hold for the failing case too: the flags
        // and the global pointer must be put back even when the selection is cut short by an
        // exception.
        EXPECT_FALSE(f->flgFromImport);
        EXPECT_FALSE(f->GenerareRapida);
        EXPECT_EQ(ESelAvizCmd, nullptr);
        // Compares two truths: with lines taken the delivery tab must be active, while with
        // nothing taken or a failure the window must be on some other tab.
        EXPECT_EQ(f->PCIesiri->ActivePage() == f->TbLivrare, c.preluate);
    }
    // the add menu's item runs the command
    Fereastra(19);
    bool rulat = false;
    f->RuleazaSelectie = [&](TESelAvizCmd *) { rulat = true; };
    // The loop above called the handler directly. Going through the menu item's OnClick proves
    // that the item is bound to it as well.
    TMenuItem *i = f->Meniu("Articolevaloricenedescarcate1");
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->OnClick);
    i->OnClick(i);
    EXPECT_TRUE(rulat);
}

// ---- custody ----

TEST_F(IesiriLiniiS133Db, CustodyCommandOpensTheChooserOnTheDocumentsCustodyNoteSilentlyWhenCalledFromCode)
{
    // The document and its custody note get neighbouring but different codes, 95370 and 95371, so
    // two arguments passed in each other's place would show up below.
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(95370);
                  m->IesTable->FieldByName("CodAECustodie")->SetAsLargeInt(95371);
              });
    struct TApel
    {
        TComponent *forma = nullptr;
        int64_t ae = 0, doc = 0;
        int32_t tip = 0;
        bool automat = false;
        int n = 0;
    } a;
    // The list fills the record in the order of its fields, where the document comes before the
    // kind, while the parameters arrive with the kind first. The old a.n is read before the
    // assignment replaces it, so the count grows by one with each call.
    TESelArtCustodie::Executie = [&a](TComponent *F, int64_t AE, int32_t T, int64_t D, bool Au)
    { a = {F, AE, D, T, Au, a.n + 1}; };
    TMenuItem *i = f->Meniu("PastrareArtCustodie");
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->OnClick);
    i->OnClick(i);
    EXPECT_EQ(a.n, 1);
    EXPECT_EQ(a.forma, f.get());
    EXPECT_EQ(a.ae, 95371);
    EXPECT_EQ(a.tip, 19);
    EXPECT_EQ(a.doc, 95370);
    EXPECT_FALSE(a.automat) << "clicked";
    // A null sender marks a call from code and arrives as automat true. The menu item as sender
    // gave false above.
    f->PastrareArtCustodieClick(nullptr);
    EXPECT_EQ(a.n, 2);
    EXPECT_TRUE(a.automat) << "from code";
    // The hook is a static member and refers to the local record, so it has to be cleared before
    // that record goes out of scope, or a later test could write through it.
    TESelArtCustodie::Executie = nullptr;
}

// ---- the document's rate and currency ----

TEST_F(IesiriLiniiS133Db, RateEditSwallowsKeysOfADocumentWithSettledObligationsAndIsReadOnlyInLei)
{
    // The header takes code 95360, which the rows inserted further down name as their document.
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(95360); });
    ASSERT_TRUE(f->RCurs->OnEnter && f->RCurs->OnKeyPress && f->RCurs->OnKeyDown);
    f->RCurs->OnEnter(f->RCurs);
    EXPECT_TRUE(f->RCurs->ReadOnly()) << "lei";
    EXPECT_FALSE(f->BBanca->Enabled());
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(2);
    // The edit's state is worked out on entering it, so the handler is run again once the currency
    // is 2.
    f->RCurs->OnEnter(f->RCurs);
    EXPECT_FALSE(f->RCurs->ReadOnly());
    EXPECT_TRUE(f->BBanca->Enabled());

    // The key is passed by reference and a refusal sets it to 0. An unchanged '5' means that the
    // edit would accept it.
    char16_t k = u'5';
    f->RCurs->OnKeyPress(f->RCurs, k);
    EXPECT_EQ(k, u'5') << "nothing settled";
    // Three linked rows make the document settled: general 95361 points to the document,
    // obligation 95362 to that row, and settlement 95363 to the obligation. It covers 50 of 100,
    // so a partial settlement is enough to lock the rate.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (95361, 19, 95360)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva) VALUES (95362, 95361, 100, 19)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (95363, 95362, 0, 50)");
    Mesaj m;
    ExpectMessage(m);
    f->RCurs->OnKeyPress(f->RCurs, k);
    EXPECT_EQ(k, 0);
    // Both sides go through Shown, so the comparison does not depend on how the ## in the text is
    // displayed.
    EXPECT_EQ(Shown(m.text), Shown("Document implicat in alte tranzactii.##Nu poti schimba cursul"));
    uint16_t tasta = VK_LEFT;
    f->RCurs->OnKeyDown(f->RCurs, tasta, {});
    EXPECT_EQ(tasta, VK_LEFT) << "only Delete is guarded among the keys pressed";
    tasta = VK_DELETE;
    // Delete needs an announcement of its own. The zero count at the end then proves that it
    // raised the message and was not merely cleared in silence.
    ExpectMessage(m);
    f->RCurs->OnKeyDown(f->RCurs, tasta, {});
    EXPECT_EQ(tasta, 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// One handler serves both currency lookups and tells them apart by its sender, which is why it is
// called here with each lookup in turn.
TEST_F(IesiriLiniiS133Db, CurrencyLabelsShowTheDocumentsCurrencyAndLeiWithout)
{
    Fereastra(19);
    ASSERT_NE(f->LLei1, nullptr);
    EXPECT_EQ(f->LLei1->Caption().toStdString(), "Lei");
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(2);
    f->BMoneda->SetText("EUR");
    f->BMonedaTextChange(f->BMoneda);
    EXPECT_EQ(f->LLei1->Caption().toStdString(), "EUR");
    EXPECT_EQ(f->LLei2->Caption().toStdString(), "EUR");
    // the conversion currency's lookup does not change what the amounts are in
    f->BMonedaTransf->SetText("USD");
    f->BMonedaTextChange(f->BMonedaTransf);
    EXPECT_EQ(f->LLei2->Caption().toStdString(), "EUR");
    // Currency 0 on the header decides, not the text in the box: the "?" must not reach the
    // labels, which go back to Lei.
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(0);
    f->BMoneda->SetText("?");
    f->BMonedaTextChange(f->BMoneda);
    EXPECT_EQ(f->LLei1->Caption().toStdString(), "Lei");
    EXPECT_EQ(f->LLei2->Caption().toStdString(), "Lei");
}

// ---- the delivery grid ----

TEST_F(IesiriLiniiS133Db, DeliveryGridButtonsReachTheStockChoiceAndItsTitleAndDoubleClickAreBound)
{
    Fereastra(19);
    EXPECT_EQ(UpperCase(f->LLivrTot->Column(0)->FieldName()).toStdString(), "AUTONUMBERING");
    ASSERT_NE(f->Coloana(f->LLivrTot, "StocRezolvat"), nullptr);
    EXPECT_TRUE(f->LLivrTot->OnEditButtonClick);
    EXPECT_TRUE(f->LLivrTot->OnDataDblClick);
    EXPECT_TRUE(f->Coloana(f->LLivrTot, "DenGestIoArt")->OnTitleButtonClick);
    // no delivered article: nothing
    Coloana(f->LLivrTot, "StocRezolvat");
    f->LLivrTot->OnEditButtonClick(f->LLivrTot);
    EXPECT_EQ(h.PendingExpectations(), 0);

    // The delivered row names an order line and the setting for reserved orders is on, while MG
    // stays 0. Together these bring the refusal tested below.
    Rand("=", 5, 10);
    Livrat(5, [](TDataSet *lt) { lt->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(95350); });
    Seteaza("DoarCmdCuRezervare", "1");
    struct Caz
    {
        // Both cases use the same row with MG 0 and differ only in the column, so the refusal is
        // shown to belong to the button of StocRezolvat.
        const char *coloana;
        int64_t mg;
        bool refuz;
    } cazuri[] = {{"StocRezolvat", 0, true}, {"Cant", 0, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.coloana) + " MG " + std::to_string(c.mg));
        ScrieLivrat([&](TDataSet *lt) { lt->Fields(fLIVRTOT_MG)->SetAsLargeInt(c.mg); });
        Mesaj m;
        if (c.refuz)
            ExpectMessage(m);
        Coloana(f->LLivrTot, c.coloana);
        f->LLivrTot->OnEditButtonClick(f->LLivrTot);
        EXPECT_EQ(h.PendingExpectations(), 0);
        // Without a refusal the text stays empty and the comparison gives false, which is what
        // c.refuz then holds. The one line thus covers both cases.
        EXPECT_EQ(Shown(m.text) == "Acest articol provine de pe o comanda pentru care nu ai facut rezervari", c.refuz);
    }
    // the double click takes the same road
    ScrieLivrat([](TDataSet *lt) { lt->Fields(fLIVRTOT_MG)->SetAsLargeInt(0); });
    // The loop ended with Cant selected, a column whose button gave no message. The refusal here
    // therefore does not hang on StocRezolvat being the selected column.
    Mesaj m;
    ExpectMessage(m);
    f->LLivrTot->OnDataDblClick(f->LLivrTot, 0, 0);
    EXPECT_EQ(Shown(m.text), "Acest articol provine de pe o comanda pentru care nu ai facut rezervari");
    // the title of the warehouse column wants the header in edit: a stop sign only
    T()->NetCancel();
    f->Coloana(f->LLivrTot, "DenGestIoArt")->OnTitleButtonClick(f->LLivrTot);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IesiriLiniiS133Db, DeliveryGridMarksSeriesAndCompoundRowsAndColoursThemAsItsLegend)
{
    Fereastra(19);
    ASSERT_NE(f->Reteta, nullptr);
    ASSERT_NE(f->Proiect, nullptr);
    // The two colours must differ, or the last check, where a project row wins over its recipe,
    // could not tell one from the other.
    EXPECT_NE(f->Reteta->Color(), f->Proiect->Color());
    Rand("=", 2, 10);
    Livrat(2, [](TDataSet *lt) { lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1); });

    // what a cell of a column looks like drawn, and through the cell editor
    auto desen = [&](const char *Camp, bool Editor)
    {
        // Each drawing starts from the same white ground and black font, so two bitmaps differ
        // only through what the handlers paint.
        auto b = std::make_unique<TBitmap>();
        b->SetSize(120, 24);
        TCanvas *c = b->Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(TRect(0, 0, 120, 24));
        c->Font()->SetColor(clBlack);
        TQlvDBColumn *col = f->Coloana(f->LLivrTot, Camp);
        // The editor's paint event is given no column, so the column is selected first. The cell
        // drawing takes it as a parameter.
        if (Editor)
        {
            f->LLivrTot->SetSelectedIndex(col->Index());
            f->LLivrTot->OnPaintInplaceEdit()(f->LLivrTot, c, TRect(0, 0, 120, 24));
        }
        else
            f->LLivrTotDrawColumnCell(c, TRect(0, 0, 120, 24), col);
        return b;
    };
    auto aceleasi = [](TBitmap *a, TBitmap *b)
    {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                if (a->Canvas()->Pixels(x, y) != b->Canvas()->Pixels(x, y))
                    return false;
        return true;
    };
    // Reference pictures of the unmarked row, taken before any mark is set. Drawings through the
    // cell editor are compared with these as well, so an unmarked cell must look the same on both
    // roads.
    const auto nrSimplu = desen("AutoNumbering", false), denSimplu = desen("DenObiect", false);
    ScrieLivrat([](TDataSet *lt) { lt->Fields(fLIVRTOT_TipSerie)->SetAsInteger(1); });
    for (bool editor : {false, true})
    {
        SCOPED_TRACE(editor ? "cell editor" : "cell");
        // The temporary bitmap lives until the end of the full expression, so the raw pointer
        // stays valid during the comparison.
        EXPECT_FALSE(aceleasi(desen("AutoNumbering", editor).get(), nrSimplu.get())) << "series mark on Nr";
        EXPECT_TRUE(aceleasi(desen("DenObiect", editor).get(), denSimplu.get())) << "no compound mark";
    }
    // The series is taken off and the compound product put on in one post, so the marks must
    // change places: Nr back to plain, the article's name marked.
    ScrieLivrat(
        [](TDataSet *lt)
        {
            lt->Fields(fLIVRTOT_TipSerie)->SetAsInteger(0);
            lt->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(95340);
            lt->Fields(fLIVRTOT_NrDocLink)->SetAsString("R12");
        });
    for (bool editor : {false, true})
    {
        SCOPED_TRACE(editor ? "cell editor" : "cell");
        EXPECT_TRUE(aceleasi(desen("AutoNumbering", editor).get(), nrSimplu.get())) << "no series";
        EXPECT_FALSE(aceleasi(desen("DenObiect", editor).get(), denSimplu.get())) << "compound mark and its text";
    }

    // recipe and project rows take the legend's colours in the first two columns only
    auto culoare = [&](const char *Camp)
    {
        // The brush starts as clWindow, so getting clWindow back means that the handler left the
        // cell's colour alone, as it must for Cant.
        TBitmap b;
        b.SetSize(10, 10);
        TCanvas *c = b.Canvas();
        c->Brush()->SetColor(clWindow);
        f->LLivrTotDrawACell(c, TRect(0, 0, 10, 10), f->Coloana(f->LLivrTot, Camp));
        return c->Brush()->Color();
    };
    EXPECT_EQ(culoare("AutoNumbering"), f->Reteta->Color());
    EXPECT_EQ(culoare("DenObiect"), f->Reteta->Color());
    EXPECT_EQ(culoare("Cant"), clWindow);
    ScrieLivrat([](TDataSet *lt) { lt->Fields(fLIVRTOT_CodProiect)->SetAsLargeInt(95341); });
    EXPECT_EQ(culoare("DenObiect"), f->Proiect->Color()) << "a project row before its recipe";
}
} // namespace

namespace
{
TEST_F(IesiriLiniiS133Db, DeliveryTabButtonsAddTheRestsDeleteADeliveredArticleAndTheWholeDelivery)
{
    Fereastra(19);
    Rand("=", 2, 10);
    // Uses EXPECT because a lambda that returns a value cannot hold an ASSERT. A missing button is
    // reported and comes back as null.
    auto buton = [this](const char *Nume)
    {
        auto *b = dynamic_cast<TQlvGlassButton *>(f->FindComponent(Nume));
        EXPECT_NE(b, nullptr) << Nume;
        EXPECT_TRUE(b && b->OnClick) << Nume;
        return b;
    };
    for (const char *n : {"bAddLIVR", "BDelLivr", "bAddLivrTot", "bDelLivrTot", "BPrelAut", "BScanPrelStoc"})
        buton(n);
    EXPECT_EQ(buton("BScanPrelStoc")->Hint().toStdString(), "Preluare din stoc prin scanare");
    TDataSet *lt = IesiriDB->LivrTot;
    ASSERT_EQ(lt->RecordCount(), 0);
    auto *adauga = buton("bAddLivrTot");
    adauga->OnClick(adauga);
    ASSERT_EQ(lt->RecordCount(), 1) << "the line's rest";
    EXPECT_EQ(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(), L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_Cant)->AsFloat(), 2);
    EXPECT_EQ(IesiriDB->Livr->RecordCount(), 1);
    // Removing the delivered article frees the line's quantity again, so the next add has a rest
    // to deliver and makes one row once more. The delete of the whole delivery must then empty
    // both LivrTot and Livr.
    auto *sterge = buton("bDelLivrTot");
    sterge->OnClick(sterge);
    EXPECT_EQ(lt->RecordCount(), 0);
    adauga->OnClick(adauga);
    ASSERT_EQ(lt->RecordCount(), 1);
    auto *livrare = buton("BDelLivr");
    livrare->OnClick(livrare);
    EXPECT_EQ(lt->RecordCount(), 0);
    EXPECT_EQ(IesiriDB->Livr->RecordCount(), 0);
}

TEST_F(IesiriLiniiS133Db, DeliveryButtonsAreEnabledOnlyWhileTheDocumentIsWrittenAndNotBlocked)
{
    const char *const nume[] = {"bAddLIVR", "BDelLivr", "bAddLivrTot", "bDelLivrTot", "BPrelAut"};
    // Gives one digit per button in the order of the list, then one for the LLivr grid, so a
    // failure shows at once which control is wrong. A button that is not found counts as "0" and
    // fails the first check.
    auto stare = [&]
    {
        String r;
        for (const char *n : nume)
        {
            auto *c = dynamic_cast<TControl *>(f->FindComponent(n));
            r += c && c->Enabled() ? "1" : "0";
        }
        return r + (f->LLivr->Enabled() ? "1" : "0");
    };
    Fereastra(19);
    f->CheckOperareBlocata();
    EXPECT_EQ(stare(), "111111") << "a new document";
    T()->NetCancel();
    f->CheckOperareBlocata();
    EXPECT_EQ(stare(), "000000") << "browsing";
}

TEST_F(IesiriLiniiS133Db, ValueDeliveriesBecomeTheDeliverySpeedButtonsCommandOnlyWhileEditing)
{
    Fereastra(19);
    TMenuItem *i = f->Meniu("LivrariGlobalValorice");
    ASSERT_NE(i, nullptr);
    // Cleared first, so the item found afterwards can only have been set by this click. The same
    // is done again before the click outside edit.
    f->SpeedBtnLivr->SpeedBTN_LastMenuItem = nullptr;
    i->OnClick(i);
    EXPECT_EQ(f->SpeedBtnLivr->SpeedBTN_LastMenuItem, i);
    T()->NetCancel();
    f->SpeedBtnLivr->SpeedBTN_LastMenuItem = nullptr;
    i->OnClick(i);
    EXPECT_EQ(f->SpeedBtnLivr->SpeedBTN_LastMenuItem, nullptr) << "outside edit only the stop sign";
}

TEST_F(IesiriLiniiS133Db, ACurrencyChosenOnAnInvoiceForDeliveryNotesOfAPartnerOpensTheirSelection)
{
    Fereastra(26);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    // Stays 0 unless the selection is run, so 26 proves both that it opened and that it was given
    // the document's kind.
    int32_t tip = 0;
    f->RuleazaSelectie = [&tip](TESelAvizCmd *s) { tip = s->FTipDoc; };
    f->BMonedaComeback(f->BMoneda);
    EXPECT_EQ(tip, 26);
}
} // namespace

namespace
{
TEST_F(IesiriLiniiS133Db, NoRegularisationMarkShowsForCurrencyDocumentsOfItsKindsAndIsKeptOnTheHeader)
{
    // The pair with kind 19 differs only in currency and the last case only in kind, so each of
    // the two conditions is tested by itself.
    struct Caz
    {
        int32_t tip;
        int moneda;
        bool vizibil;
    } cazuri[] = {{19, 2, true}, {19, 0, false}, {20, 2, true}, {26, 2, true}, {21, 2, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " currency " + std::to_string(c.moneda));
        Fereastra(c.tip);
        ASSERT_NE(f->CFaraReg, nullptr);
        T()->Fields(fIESIRI_Moneda)->SetAsInteger(c.moneda);
        f->BMonedaTextChange(f->BMoneda);
        EXPECT_EQ(f->CFaraReg->Visible(), c.vizibil);
    }
    // the mark is a column of the working header and of the saved one
    EXPECT_NE(T()->FindField("FaraReg"), nullptr);
    // PostgreSQL keeps unquoted names in lower case, so the catalogue has to be asked for them in
    // that form.
    EXPECT_TRUE(Val("SELECT count(*) FROM information_schema.columns WHERE table_name = 'iesiri' AND column_name = "
                    "'farareg'") != "0");
}
} // namespace

namespace
{
TEST_F(IesiriLiniiS133Db, TheNoRegularisationMarkOfASavedInvoiceReadsBackInANewSession)
{
    Inchide();
    ContabilitateFactura();
    Modul(19);
    FacturaContabila(IesiriDB);
    // Set between filling the invoice and posting it, so the mark goes to the database in the same
    // save.
    T()->FieldByName("FaraReg")->SetAsInteger(1);
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    // The table is closed and its module released, so the mark read later has to come from the
    // database and not from memory.
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);
    EXPECT_TRUE(Val("SELECT farareg FROM iesiri WHERE codies = " + IntToStr(cod)) == "1");
    // a lei invoice: the mark changes nothing of its journal
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=19 4111/707=100 607/371=60");
    JurnalEchilibrat(19, cod);
    TQlvSQLConnection *b = Sesiune();
    // The main connection is global, so it is switched to the second session before the invoice is
    // opened and must be given back to the first one at the end.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(cod, 19));
    EXPECT_EQ(T()->FieldByName("FaraReg")->AsInteger(), 1);
    Qlv32_MainSQLConnection = a;
}
} // namespace
