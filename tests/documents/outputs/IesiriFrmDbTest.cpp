// The sales document window over the sandbox: each output kind opens with its caption and engines and frees them;
// the settings it reads; its look per kind (with pictures), the invoice type's buttons, the guarantee flag and the
// lines grid's colours; the refusals and defaults of an article choice; deleting lines with their tax lines, the
// 100% discount, the equipment check, the orders-only rule; the delivery page and the location timer.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/obligations/Scadente.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvSearchFormExt.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <QImage>

#include <memory>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The cases open the sales document window on a sandbox database and check what the user would see
// or what the working tables hold. Most set the firm's constants first, then open the window for a
// document kind through Fereastra, fill the header through T() and the lines through L() and Rand,
// and call a handler directly. The window, the global IesiriDB module and g_ProcTVADoc are shared
// state, so values changed outside the window's own tables are put back. A message or modal window
// has to be announced before the call that shows it, because that call does not return until the
// modal is closed.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Occurrences;
using doctests::Shown;

// Fixture of these cases: it adds to the shared base a line builder, a one-row record that stands
// for a chooser's selection, column queries and picture comparison. It also keeps the global
// document VAT rate from leaking between cases.
class IesiriFrmDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriFrmDb() : IesiriFrmDbBase(93000) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        oldProc = g_ProcTVADoc;
    }
    void TearDown() override
    {
        // The rate is put back only after the base has finished, so whatever the base's TearDown
        // does to the global cannot outlast the case.
        IesiriFrmDbBase::TearDown();
        g_ProcTVADoc = oldProc;
    }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // A line as the database would hold it.
    void Rand(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        // Once posted, the new line stays the current one. Callers count on that: they read its
        // key or call a handler straight after, without locating it. Unlike the Rand of
        // IesiriCmdIntLivr, this one leaves f->SkipDtCh as it is.
        L()->Append();
        // The row being appended is not counted yet, so with two lines present the new one gets 3.
        // The deletion case finds its line by this number.
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        // The caller's fields come after the defaults and before Post, so they can override a
        // default, such as the name "Paine 500g" over "Articol", and still go in with the same
        // post.
        if (Altele)
            Altele(L());
        L()->Post();
    }
    // A one-row record of the named columns, as a chooser's view would hand it over.
    static std::unique_ptr<TMemTable> Inregistrare(std::initializer_list<std::pair<const char *, Variant>> Campuri)
    {
        // Column types come from the values: a numeric one makes an ftFloat column of size 0,
        // anything else an ftString of 50 characters. That is why callers write codes as 1.0 and
        // wrap texts in String. The caller owns the table and lends it to the handlers through
        // get().
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const auto &[n, v] : Campuri)
            t->FieldDefs().Add(n, v.IsNumeric() ? ftFloat : ftString, v.IsNumeric() ? 0 : 50);
        t->CreateDataSet();
        t->Open();
        t->Append();
        for (const auto &[n, v] : Campuri)
            t->FieldByName(n)->SetValue(v);
        t->Post();
        return t;
    }
    bool Vizibila(const char *Camp) const { return f->Coloana(f->LArtDoc, Camp)->Visible(); }
    std::set<String> Editabile() const
    {
        // Names are gathered in capitals, so expected sets must be in capitals too. The selector
        // column is left out because it is not a data field.
        std::set<String> r;
        for (int i = 0; i < f->LArtDoc->Columns()->Count(); ++i)
        {
            auto *c = dynamic_cast<TQlvDBColumn *>(f->LArtDoc->Columns()->Items(i));
            if (c && !c->IsSelector() && !c->ReadOnly())
                r.insert(UpperCase(c->FieldName()));
        }
        return r;
    }
    void Poza(int32_t Tip, const String &Nume)
    {
        // the first page control a process makes draws its tabs otherwise than the later ones: the picture is of
        // a second window
        Fereastra(Tip);
        // The old window is destroyed before the next is built. A plain assignment would construct
        // the new one first, and for a moment two windows would share the same IesiriDB module.
        f.reset();
        f = std::make_unique<TFrmIesiri>(nullptr);
        f->Show();
        h.ProcessMessages();
        String why;
        // The comparison puts its reason in "why", which is printed on a mismatch. EXPECT is used
        // so that the window is still hidden afterwards.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + Nume, &why)) << why.toStdString();
        f->Hide();
    }

    // Holds g_ProcTVADoc from SetUp to TearDown.
    double oldProc = -1;
};

// ---- opening every kind ----

struct CazTip
{
    int32_t tip;
    const char *caption;
    // Which engines the kind must have; a false value means the pointer must be null, not merely
    // unused. "scadente" stands for two of them, Scadente and StornoAvans, which come together.
    bool livrObj, scadente, avizeClient;
};

TEST_F(IesiriFrmDb, EveryKindOpensWithItsCaptionAndOnlyItsEnginesAndClosesClean)
{
    const CazTip cazuri[] = {
        {14, "Diminuari de Stoc", true, false, false},
        {15, "Mariri de Stoc", true, false, false},
        {16, "Monetare", true, false, false},
        {19, "Iesiri : Facturi fiscale", true, true, false},
        {20, "Iesiri: Aviz expeditie", true, false, true},
        {21, "Iesiri: CHITANTA/BON", true, true, false},
        {22, "Iesiri: Factura in valuta", true, true, false},
        {23, "Iesiri catre subunitati", true, false, false},
        {24, "Iesiri : Consum intern", true, false, false},
        {26, "Iesiri : Facturi la avize clienti", false, true, true},
    };
    for (const CazTip &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        // The trace is emptied before each opening, so the exact text compared below belongs to
        // this window alone: creation first, then the show with its three AMRCh steps inside.
        Urme.clear();
        Fereastra(c.tip);
        EXPECT_EQ(f->Text(), c.caption);
        EXPECT_EQ(f->LIVR_Obj != nullptr, c.livrObj);
        EXPECT_EQ(f->Scadente != nullptr, c.scadente);
        EXPECT_EQ(f->StornoAvans != nullptr, c.scadente);
        EXPECT_EQ(f->ObligAvizeClient != nullptr, c.avizeClient);
        EXPECT_NE(f->DocArtObj, nullptr);
        EXPECT_NE(f->Livrari, nullptr);
        EXPECT_NE(f->PretObj, nullptr);
        EXPECT_EQ(IesiriDB->IesiriEditForm, f.get());
        EXPECT_NE(IesiriDB->Accelerator, nullptr);
        EXPECT_EQ(Urma(), "-----Begin formcreate |-----Begin Show|AMRCh0|AMRCh1|AMRCh2|-----End Show|");
        // Shutdown has two stages, each checked by itself: Close takes the window out of
        // IesiriEditForm, and only the destruction clears both accelerators and the global
        // FrmIesiri. Without the reset the later checks would look at a window that is still
        // alive.
        f->Close();
        EXPECT_EQ(IesiriDB->IesiriEditForm, nullptr);
        f.reset();
        EXPECT_EQ(IesiriDB->Accelerator, nullptr);
        EXPECT_EQ(IesiriDB->XMLAccelerator, nullptr);
        EXPECT_EQ(FrmIesiri, nullptr);
    }
}

TEST_F(IesiriFrmDb, FailingShowLeavesTheEnginesMadeSoFarForTheDestroyToFree)
{
    // With this table gone by name, the show fails partway. The checks up to the rename back are
    // EXPECT, not ASSERT: an ASSERT would leave the function early and the table would stay
    // renamed for the cases that follow.
    Superuser("ALTER TABLE demo.iesiri_pdx RENAME TO iesiri_pdx_x");
    // The window is prepared by hand instead of through Fereastra, so that its show handler can be
    // called directly and the exception caught here.
    Modul(19);
    T()->SkipCancelMess = true;
    T()->NetAppend();
    f = std::make_unique<TFrmIesiri>(nullptr);
    EXPECT_ANY_THROW(f->QlvDBEditFormShow(f.get()));
    // A null article engine shows that the failure came before it was made. The destruction below
    // therefore runs on a window with only part of its engines.
    EXPECT_EQ(f->DocArtObj, nullptr);
    f.reset();
    EXPECT_EQ(IesiriDB->IesiriEditForm, nullptr);
    EXPECT_EQ(IesiriDB->Accelerator, nullptr);
    Superuser("ALTER TABLE demo.iesiri_pdx_x RENAME TO iesiri_pdx");
    // the connection still works
    EXPECT_EQ(Val("SELECT 1"), "1");
}

// ---- settings read at creation ----

// An invoice shows its VAT-on-collection panel when the working subunit applies VAT on collection in the working
// month, or when the firm forces it.
TEST_F(IesiriFrmDb, TheVatOnCollectionPanelFollowsTheSubunitOrTheFirmsForcing)
{
    // Each case pairs the subunit's own setting, where 2 applies VAT on collection and 1 does not,
    // with the firm's constant. The last case shows that the constant wins: the subunit has 1, yet
    // the panel is visible.
    struct
    {
        const char *caz;
        int subunitate; // the subunit's setting from January 2024; -1: none
        const char *forteaza;
        bool vizibil;
    } cazuri[] = {
        {"the subunit applies it", 2, "0", true},
        {"the subunit does not", 1, "0", false},
        {"no setting of the subunit", -1, "0", false},
        {"the firm forces it", 1, "1", true},
    };
    // the session works in January 2024, as its log-on set it
    const int32_t an = a->VS.AnLucru, luna = a->VS.LunaLucru;
    // The setting inserted below starts in January 2024, so the session's working month is set to
    // that month. The session object outlives this case, hence the saved year and month.
    a->VS.AnLucru = 2024;
    a->VS.LunaLucru = 1;
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // Every round uses the same key, so the row of the previous round has to go before the
        // insert. With -1 nothing is inserted and the subunit is left without a setting.
        Exec("DELETE FROM nsubunit1 WHERE codnsubunit1 = 9781");
        if (c.subunitate >= 0)
            Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, tvalaincasare) VALUES (9781, "
                 "1793, 2024, 1, " + IntToStr(c.subunitate) + ")");
        Seteaza("FortezIsTVAIncasare", c.forteaza);
        // The window is opened anew after the row and the constant are written; a window that was
        // already open would show what it had read earlier.
        Fereastra(19);
        EXPECT_EQ(f->PTVAIncasare->Visible(), c.vizibil);
    }
    a->VS.AnLucru = an;
    a->VS.LunaLucru = luna;
}

TEST_F(IesiriFrmDb, ForcedVatItemsShowOnlyForRatesThatAreSet)
{
    // "ProcTVAReg" stays the demo firm's 0
    Seteaza("ProcTVAReg2", "5");
    // A rate of 0 counts as not set and hides its items. A rate of 5 shows them in both places,
    // the plain item and its _BO twin, each captioned with the number: "Fortare TVA 5 %".
    Seteaza("ProcTVAMin", "0");
    Fereastra(19);
    EXPECT_FALSE(f->FortareTVA1->Visible());
    EXPECT_FALSE(f->FortareTVA1_BO->Visible());
    EXPECT_FALSE(f->FortareTVAz1->Visible());
    EXPECT_TRUE(f->FortareTVA2->Visible());
    EXPECT_TRUE(f->FortareTVA2_BO->Visible());
    EXPECT_EQ(f->FortareTVA2->Caption(), "Fortare TVA 5 %");
    EXPECT_EQ(f->FortareTVA2_BO->Caption(), "Fortare TVA 5 %");
}

// Every entry of the add, deliveries, templates and documents menus answers: the items placed by the menus' order
// (the take-over entries of inputs, the fiscal receipts, the parcels, the couriers) are bound to their commands.
// The two exchange-file heads get their entries when the menu opens.
TEST_F(IesiriFrmDb, EveryEntryOfTheWindowsMenusAnswers)
{
    Fereastra(19);
    // These two heads have neither children nor a command until their menu opens, so the walk
    // would wrongly report them as dead entries.
    const std::set<std::string> capete{"ImportDeLaInterfataBCS1", "ImportIesSubXLS1"};
    std::vector<std::string> fara;
    // A std::function is used because the walk calls itself for submenus, which a lambda held in
    // an auto variable cannot do by its own name. Only leaves are judged: a leaf with no OnClick
    // is reported unless it is a separator or one of the two heads.
    std::function<void(TMenuItem *)> vezi = [&](TMenuItem *i)
    {
        for (int k = 0; k < i->Count(); ++k)
        {
            TMenuItem *c = i->Items(k);
            if (c->Count() > 0)
                vezi(c);
            else if (!c->OnClick && c->Caption() != "-" && !capete.count(c->Name().toStdString()))
                fara.push_back(c->Name().toStdString());
        }
    };
    for (TPopupMenu *m : {f->PopUpAdd, f->PopUpLivr, f->PopupLink, f->PopupToate})
        vezi(m->Items());
    // Comparing with an empty list, rather than counting, makes a failure print the names of the
    // entries that do nothing.
    EXPECT_EQ(fara, std::vector<std::string>{});
}

struct CazSetare
{
    // One combination of constants on one document kind, followed by the four window flags it must
    // give.
    const char *nume;
    int32_t tip;
    const char *usr, *valuta; // FactInValutaUsr, FactInValuta
    const char *minus;        // MinusNotAllowed
    bool factInValuta, minusNA, plusNA, doarRetur;
};

TEST_F(IesiriFrmDb, InvoiceCurrencyAndNegativeQuantitySettingsFollowTheirConstantsAndKind)
{
    // The user's setting decides first: 2 is off even when the firm has 1, 1 is on even when the
    // firm has 0, and 0 hands the choice to the firm. The meaning of MinusNotAllowed depends on
    // the kind: 1 bars minus on an invoice, 3 bars plus on a delivery note, and 4 bars minus on an
    // invoice and also sets DoarDinRetur, while a receipt ignores it.
    const CazSetare cazuri[] = {
        {"user setting 2 wins over the firm", 19, "2", "1", "0", false, false, false, false},
        {"user setting 1 wins over the firm", 19, "1", "0", "0", true, false, false, false},
        {"user setting 0 takes the firm", 19, "0", "1", "0", true, false, false, false},
        {"minus 1 on an invoice", 19, "0", "0", "1", false, true, false, false},
        {"minus 3 on a delivery note", 20, "0", "0", "3", false, false, true, false},
        {"minus 4 on an invoice", 19, "0", "0", "4", false, true, false, true},
        {"minus 4 on a receipt", 21, "0", "0", "4", false, false, false, false},
    };
    for (const CazSetare &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("FactInValutaUsr", c.usr);
        Seteaza("FactInValuta", c.valuta);
        Seteaza("MinusNotAllowed", c.minus);
        Fereastra(c.tip);
        EXPECT_EQ(f->FactInValuta, c.factInValuta);
        EXPECT_EQ(f->MinusNotAllowed, c.minusNA);
        EXPECT_EQ(f->PlusNotAllowed, c.plusNA);
        EXPECT_EQ(f->DoarDinRetur, c.doarRetur);
    }
}

TEST_F(IesiriFrmDb, ParcelsObjectsOnlyOutsideStockKindsAndSubunitSpreadsheetOnlyForOutputsToSubunits)
{
    Seteaza("UtilizareColete", "1");
    // the parcels' number book
    Carnet(1942, "CL", {42});
    // With the parcels constant on, a stock decrease still makes no parcel objects, an invoice
    // makes them, and an output to subunits has the spreadsheet import as well. The number book is
    // added before the loop because each window reads it while opening.
    for (auto [tip, colete, xls] : {std::tuple{14, false, false}, std::tuple{19, true, false},
                                    std::tuple{23, true, true}})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        EXPECT_EQ(f->ManCarnet != nullptr, colete);
        EXPECT_EQ(f->CarnetLivrariC != nullptr, colete);
        EXPECT_EQ(f->LInfoColete != nullptr, colete);
        EXPECT_EQ(f->PColete->Visible(), colete);
        EXPECT_EQ(f->BCSIesSubXLS != nullptr, xls);
        EXPECT_NE(f->BCS, nullptr);
        if (colete)
        {
            // The one-row table exists only to hold the chosen book, so it must have exactly one
            // row, with the parcels' book already filled in.
            EXPECT_EQ(f->ManCarnet->RecordCount(), 1);
            EXPECT_EQ(f->ManCarnet->FieldByName("CarnetLivrC")->AsLargeInt(), 1942) << "its row has the book chosen";
        }
    }
}

TEST_F(IesiriFrmDb, BlindModeHidesPricesOfStockKindsAndOnlyDeliveryPricesOfAnInvoice)
{
    // The flag belongs to the module, not to the window, so it is set through Fereastra's
    // callback.
    auto orb = [](TIesiriDB *m) { m->KConstBlind = true; };
    Fereastra(15, orb);
    EXPECT_FALSE(Vizibila("PU"));
    EXPECT_FALSE(Vizibila("Valoare"));
    EXPECT_FALSE(f->Coloana(f->LLivrTot, "PretInreg")->Visible());
    EXPECT_TRUE(f->DocArtObj->Blind);
    // The same flag does less on an invoice: the line prices and values stay visible and the
    // article engine is not blind, while the registration and purchase prices on the deliveries
    // grid are still hidden.
    Fereastra(19, orb);
    EXPECT_TRUE(Vizibila("PU"));
    EXPECT_TRUE(Vizibila("Valoare"));
    EXPECT_FALSE(f->Coloana(f->LLivrTot, "PretInreg")->Visible());
    EXPECT_FALSE(f->Coloana(f->LLivrTot, "PretAchiz")->Visible());
    EXPECT_TRUE(f->Coloana(f->LLivrTot, "Cant")->Visible());
    EXPECT_FALSE(f->DocArtObj->Blind);
}

TEST_F(IesiriFrmDb, TransferCurrencyIsTakenOnlyWhenTheMonthHasOneInvoiceCurrency)
{
    // User setting 1 turns on the invoice in currency whatever the firm has. The three openings
    // then differ by one thing at a time: currency "2" reaches both the module and the document
    // header, "EUR" is no number and gives 0, and "2" on a stock decrease gives 0 again.
    Seteaza("FactInValutaUsr", "1");
    Seteaza("AutomatMonedaTransf", "1");
    Seteaza("MONEDAFACTINVALUTA", "2");
    Fereastra(19);
    EXPECT_EQ(IesiriDB->MonedaTransf, 2);
    EXPECT_EQ(T()->Fields(fIESIRI_Monedatransf)->AsLargeInt(), 2);
    EXPECT_FALSE(IesiriDB->FromComanda) << "the order flag held for the write is given back";
    Seteaza("MONEDAFACTINVALUTA", "EUR");
    Fereastra(19);
    EXPECT_EQ(IesiriDB->MonedaTransf, 0) << "a value that is no number";
    Seteaza("MONEDAFACTINVALUTA", "2");
    Fereastra(14);
    EXPECT_EQ(IesiriDB->MonedaTransf, 0) << "a stock decrease takes none";
}

// ---- look by kind ----

TEST_F(IesiriFrmDb, CreditNoteHidesTheLineButtonsAndDiscountReturnsOnlyOnItsKinds)
{
    for (auto [tip, discount] : {std::pair{19, true}, std::pair{20, false}, std::pair{21, true},
                                 std::pair{26, true}})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        // Type 5 is set first and then taken back to 0 in the same window, which proves that
        // ShowByTipology also shows the buttons again. The discount button is the exception: on a
        // delivery note, kind 20, it stays hidden even with type 0.
        T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(5);
        f->ShowByTipology();
        // The buttons are cast to TControl because a braced list in a range-for needs a single
        // element type.
        for (TControl *c : {static_cast<TControl *>(f->bAddArt), static_cast<TControl *>(f->BDelArt),
                            static_cast<TControl *>(f->BAddSpec), static_cast<TControl *>(f->BDiscount)})
        {
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        }
        T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
        f->ShowByTipology();
        EXPECT_TRUE(f->bAddArt->Visible());
        EXPECT_TRUE(f->BDelArt->Visible());
        EXPECT_TRUE(f->BAddSpec->Visible());
        EXPECT_EQ(f->BDiscount->Visible(), discount);
    }
}

TEST_F(IesiriFrmDb, InvoiceForDeliveryNotesEditsOnlyItsOwnColumnsAndHasNoDeliveryPage)
{
    Fereastra(26);
    // The whole set is compared, so a column that becomes editable by mistake fails the case just
    // as a column that gets locked does.
    EXPECT_EQ(Editabile(), (std::set<String>{"TVA", "OBS", "CODCENTRU", "CODANALIZANOD", "CODAUTO", "IMPOZABIL",
                                             "CANTCONSTATAT", "PU"}));
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "PU")->ButtonNotReadOnly);
    EXPECT_FALSE(f->TbLivrare->TabEnabled());
    EXPECT_FALSE(f->PCantar->Visible());
    Poza(26, "IesiriFrm26.png");
}

TEST_F(IesiriFrmDb, StockKindsHideTheirPartnerPanelsAndPaymentPage)
{
    // The three kinds differ on purpose. An output to subunits shows the subunit in place of the
    // partner and has no payment page; a stock decrease keeps the partner but hides the agent and
    // locks the price; kind 16 keeps the payment page under another caption.
    Fereastra(23);
    EXPECT_TRUE(f->BSubunit->Visible());
    EXPECT_FALSE(f->PPart->Visible());
    EXPECT_FALSE(f->TbPlata->TabVisible());
    EXPECT_FALSE(Vizibila("TVA"));
    EXPECT_EQ(f->BGest->Caption(), "Gestiune");
    Fereastra(14);
    EXPECT_TRUE(f->PPart->Visible());
    EXPECT_FALSE(f->BAgent->Visible());
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "PU")->ReadOnly());
    EXPECT_EQ(static_cast<TQlvDBColumnTitle *>(f->Coloana(f->LArtDoc, "PU")->Title())->ButtonProps().Caption(),
              "PU dest");
    Fereastra(16);
    EXPECT_TRUE(f->TbPlata->TabVisible());
    EXPECT_EQ(f->TbPlata->Caption(), "&3.Incasari facturi clienti");
    EXPECT_TRUE(f->tabFactRivuVI->TabVisible());
}

TEST_F(IesiriFrmDb, CashRegisterReceiptsOfferTheSessionsPaymentModesByIndex)
{
    TStringList *vechi = ModuriPlataCase;
    TStringList moduri;
    moduri.Add("Numerar");
    moduri.Add("Card");
    // The session's global pointer is aimed at a list on this function's stack, so it must not
    // survive the case. It is put back right after the window opens and before the ASSERT, which
    // could leave the function early.
    ModuriPlataCase = &moduri;
    Fereastra(16);
    ModuriPlataCase = vechi;
    TStrings *l = f->CTipCasaMarcat->OrigItems();
    ASSERT_EQ(l->Count(), 2);
    // Each entry is the mode's index, "==" and its name, so the order of the session's list
    // decides the stored value: the second name, "Card", becomes "1==Card".
    EXPECT_EQ(l->Strings(0), "0==Numerar");
    EXPECT_EQ(l->Strings(1), "1==Card");
}

TEST_F(IesiriFrmDb, Pictures)
{
    Poza(19, "IesiriFrm19.png");
    Poza(20, "IesiriFrm20.png");
    Poza(16, "IesiriFrm16.png");
    Poza(24, "IesiriFrm24.png");
}

TEST_F(IesiriFrmDb, GuaranteeZeroesPricesAndVatAndLocksTheirColumns)
{
    Fereastra(19);
    // A stock line and a service line are both used, so the zeroing is checked over different line
    // kinds and not just on the current line.
    Rand("=", 2, 50, [](TDataSet *l) { l->Fields(fIESIRI1_Tva)->SetAsFloat(19); });
    Rand("S", 1, 30, [](TDataSet *l) { l->Fields(fIESIRI1_Tva)->SetAsFloat(5.7); });
    T()->Fields(fIESIRI_Tipconsumator)->SetAsInteger(2);
    f->SetTipConsumator();
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        EXPECT_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 0);
        EXPECT_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 0);
    }
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "PU")->ReadOnly());
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "TVA")->ReadOnly());
    // Without the guarantee flag the price and VAT columns can be edited again. Only the locks are
    // checked on the way back, not the amounts.
    T()->Fields(fIESIRI_Tipconsumator)->SetAsInteger(0);
    f->SetTipConsumator();
    EXPECT_FALSE(f->Coloana(f->LArtDoc, "PU")->ReadOnly());
    EXPECT_FALSE(f->Coloana(f->LArtDoc, "TVA")->ReadOnly());
}

struct CazCuloare
{
    const char *nume;
    const char *tip;
    int64_t storno, taxa;
    bool selectat;
    TColor font;
};

TEST_F(IesiriFrmDb, LineColoursFollowTheLineKindReversalTaxAndSelection)
{
    // TColor keeps blue in the high byte, so 0x0000FF is red and 0xFF0000 is blue. A "V" line is
    // coloured only when it reverses an obligation: with storno 7 it is red, with a tax as well it
    // is green, and with storno 0 it stays black. Selection has its own colour for each coloured
    // kind.
    const CazCuloare cazuri[] = {
        {"stock line", "=", 0, 0, false, clBlack},
        {"stock line selected", "=", 0, 0, true, clWhite},
        {"reversal of an advance", "V", 7, 0, false, TColor(0x0000FF)},
        {"reversal with a tax", "V", 7, 1, false, TColor(0x008000)},
        {"reversal selected", "V", 7, 0, true, TColor(0xFF80FF)},
        {"advance reversing nothing", "V", 0, 0, false, clBlack},
        {"discount T", "T", 0, 0, false, TColor(0x0000FF)},
        {"discount T selected", "T", 0, 0, true, TColor(0xFF80FF)},
        {"discount G", "G", 0, 0, false, TColor(0xFF0000)},
        {"discount G selected", "G", 0, 0, true, TColor(0xFFFF00)},
        {"another kind", "X", 0, 0, false, clBlack},
    };
    Fereastra(19);
    // With no lines there is no current record to judge by, and the answer is plain black even for
    // a selected row.
    EXPECT_EQ(f->GetFontColor(true), clBlack) << "no lines";
    for (const CazCuloare &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // All cases share one window and the lines pile up; each result is that of the line just
        // added, because it is the current one.
        Rand(c.tip, 1, 10, [&](TDataSet *l)
             {
                 l->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(c.storno);
                 l->FieldByName("Taxa")->SetAsLargeInt(c.taxa);
             });
        EXPECT_EQ(f->GetFontColor(c.selectat), c.font);
    }
}

TEST_F(IesiriFrmDb, CountedQuantityCellIsMarkedOnlyOnAFinishedWmsDeliveryNoteThatDiffers)
{
    // The line's quantity is 10. At stage 4 a count of 9 differs and is marked; at stage 3 the
    // same 9 is not; at stage 4 a count of 10 agrees and is not marked either.
    for (auto [stadiu, constatat, marcat] : {std::tuple{4, 9.0, true}, std::tuple{3, 9.0, false},
                                             std::tuple{4, 10.0, false}})
    {
        SCOPED_TRACE(testing::Message() << stadiu << " " << constatat);
        Fereastra(20);
        // as a loaded document holds it: a stage typed by hand stops at 1
        f->SkipDataCh = true;
        T()->Fields(fIESIRI_Stadiuwms)->SetAsInteger(stadiu);
        f->SkipDataCh = false;
        Rand("=", 10, 5, [&](TDataSet *l) { l->FieldByName("CantConstatat")->SetAsFloat(constatat); });
        // Both colours are passed by reference and are left as they came when nothing applies.
        // They are therefore given known values first, and the background is reset before the
        // second column is asked.
        TColor fundal = clWindow, font = clBlack;
        f->CuloriCelula("CantConstatat", false, fundal, font);
        EXPECT_EQ(fundal, marcat ? TColor(0x4444F9) : clWindow);
        EXPECT_EQ(font, marcat ? clWhite : clBlack);
        fundal = clWindow;
        f->CuloriCelula("Cant", false, fundal, font);
        EXPECT_EQ(fundal, clWindow) << "another column is never marked";
    }
}

TEST_F(IesiriFrmDb, GoodsTypeColoursTheRowAndTheArticleCellShowsLinkAndAccount)
{
    Fereastra(19);
    // Goods types 2, 3 and 4 each colour the row, while type 1 leaves the background it was given.
    for (auto [tipLivrare, culoare] : {std::pair{2, TColor(0x7C7CFC)}, std::pair{3, TColor(0x6FA4FD)},
                                       std::pair{4, TColor(0xB9A360)}, std::pair{1, clWindow}})
    {
        Rand("=", 1, 1, [&](TDataSet *l) { l->FieldByName("TipLivrare")->SetAsInteger(tipLivrare); });
        TColor fundal = clWindow, font = clBlack;
        f->CuloriCelula("DenObiect", false, fundal, font);
        EXPECT_EQ(fundal, culoare) << tipLivrare;
    }
    Rand("S", 1, 1, [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Nrdoclink)->SetAsString("F12");
             l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(472)");
         });
    // The cell joins the document link and the service account. A line that reverses an obligation
    // shows the link alone, "F12"; once it also has an obligation in Codobligmajorat, the account
    // returns and the text is "F12 (472)" again.
    EXPECT_EQ(f->TextDocLink(), "F12 (472)");
    L()->Edit();
    L()->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(9);
    L()->Post();
    EXPECT_EQ(f->TextDocLink(), "F12");
    L()->Edit();
    L()->Fields(fIESIRI1_Codobligmajorat)->SetAsLargeInt(3);
    L()->Post();
    EXPECT_EQ(f->TextDocLink(), "F12 (472)");
}

// ---- choosing an article ----

struct CazAlegere
{
    const char *nume;
    int32_t tip;
    const char *tipArticol;
    int custodie;
    // The exact text of the refusal, which also decides whether a message is announced at all.
    const char *mesaj; // null: accepted
};

TEST_F(IesiriFrmDb, ArticleChoiceRefusalsByKind)
{
    const CazAlegere cazuri[] = {
        {"stock article on an invoice for delivery notes", 26, "0", 0, "Trebuie sa selectezi un serviciu ...."},
        {"service on an invoice for delivery notes", 26, "1", 0, nullptr},
        {"service on a stock decrease", 14, "1", 0,
         "Articolele de tip serviciu nu sunt permise pe acest tip de document ...."},
        {"service on a stock increase", 15, "1", 0,
         "Articolele de tip serviciu nu sunt permise pe acest tip de document ...."},
        {"service on a custody delivery note", 20, "1", 1,
         "Articolele de tip serviciu nu sunt permise pe acest tip de document ...."},
        {"service on an ordinary delivery note", 20, "1", 0, nullptr},
        {"stock article on a stock decrease", 14, "0", 0, nullptr},
    };
    for (const CazAlegere &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Custody is written to the header through the callback. It matters for the service on a
        // delivery note, which is refused with custody 1 and accepted with 0.
        Fereastra(c.tip, [&](TIesiriDB *) { T()->Fields(fIESIRI_Custodie)->SetAsInteger(c.custodie); });
        auto ales = Inregistrare({{"TipArticol", String(c.tipArticol)}, {"ContServiciu", 0.0}, {"CodObiect", 1.0}});
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        // The flag starts true, so a false afterwards can only come from the handler.
        bool poate = true;
        f->BeforeArticolSelectat(ales.get(), poate);
        EXPECT_EQ(poate, c.mesaj == nullptr);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        }
        // Nothing may be left waiting: a message that was announced but never shown would still be
        // counted here.
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriFrmDb, AdvanceAccountOnADeliveryNoteIsRefused)
{
    Fereastra(20);
    // The partner accounts table gives the advance accounts for this document. Account 419 is
    // added to it so that the chosen service, which has the same account, is recognised as an
    // advance.
    TDataSet *io = IesiriDB->IoPartDoc;
    if (!io->Active())
        io->Open();
    io->Append();
    io->Fields(6)->SetAsLargeInt(419); // the client's advance account
    io->Post();
    auto ales = Inregistrare({{"TipArticol", String("1")}, {"ContServiciu", 419.0}, {"CodObiect", 3.0}});
    Mesaj m;
    ExpectMessage(m);
    bool poate = true;
    f->BeforeArticolSelectat(ales.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(m.text), "Nu poti selecta avansuri de facturat pe avize !");
    // The line type is passed by reference. Account 419 turns "S" into "V", and 704, which is not
    // an advance account, leaves it "S".
    QChar tip = 'S';
    f->GetTipLinieServiciu(419, tip);
    EXPECT_EQ(tip, QChar('V'));
    tip = 'S';
    f->GetTipLinieServiciu(704, tip);
    EXPECT_EQ(tip, QChar('S'));
}

TEST_F(IesiriFrmDb, ReplacingAnArticleWithAdvanceIncomeOrDeliveriesFromItsPositionsIsRefused)
{
    Fereastra(19);
    Rand("=", 1, 10);
    const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    auto ales = Inregistrare({{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 2.0}});
    // The first refusal hangs on this row, which ties the line's key to advance income. It is
    // deleted before the second part, so that the next refusal can only come from the deliveries.
    Exec("INSERT INTO cheltavans (codcheltavans, codies1) VALUES (88001, " + IntToStr(linie) + ")");
    Mesaj m;
    ExpectMessage(m);
    bool poate = true;
    f->BeforeArticolSelectat(ales.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(m.text), Shown("``Articolul figureaza deja in evidenta veniturilor in avans.\r\r Nu-l poti "
                                   "inlocui cu un altul"));
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 1);
    Exec("DELETE FROM cheltavans WHERE codcheltavans = 88001");

    // the line's own stock position that another document delivered from
    Stoc(88101, 5);
    // The position goes into the module's working table as one the document itself made, and the
    // rows below record a delivery from it by another document, 88401. Both halves are needed for
    // the refusal.
    TDataSet *ns = IesiriDB->NIRSTOC;
    if (!ns->Active())
        ns->Open();
    ns->Append();
    ns->FieldByName("CodNirStoc")->SetAsLargeInt(88101);
    ns->Post();
    Livrare(88101, 1);
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (88401, 19)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (88301, 88401)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (88201, 88301, 88101, 1)");
    ExpectMessage(m);
    poate = true;
    f->BeforeArticolSelectat(ales.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(m.text), Shown("Nu poti inlocui articolul existent cu un altul ## deoarece el creaza NIR-uri din "
                                   "care s-au facut livrari. !"));
}

TEST_F(IesiriFrmDb, ReplacingAnArticleClearsItsLinksAndTheSameArticleKeepsThem)
{
    Fereastra(19);
    Rand("=", 1, 10, [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Nrdoclink)->SetAsString("CMD 5");
             l->Fields(fIESIRI1_Codies1storno)->SetAsLargeInt(44);
         });
    bool poate = true;
    // Rand gave the line article 1, so code 1 is the same article and code 2 another. The same one
    // has to be tried first, since the other clears the links being checked.
    auto acelasi = Inregistrare({{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 1.0}});
    f->BeforeArticolSelectat(acelasi.get(), poate);
    EXPECT_TRUE(poate);
    EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), "CMD 5");
    auto altul = Inregistrare({{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 2.0}});
    f->BeforeArticolSelectat(altul.get(), poate);
    EXPECT_TRUE(poate);
    EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), "");
    EXPECT_EQ(L()->Fields(fIESIRI1_Codies1storno)->AsLargeInt(), 0);
}

TEST_F(IesiriFrmDb, ChosenArticleGetsTheDefaultQuantityAndAdvancesTheirMark)
{
    Seteaza("IntIesCantImpl", "2");
    Fereastra(19);
    auto ales = Inregistrare({{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 1.0}});
    // Quantity 0 means not filled, so the constant's 2 is taken, while the 3 below is kept. An
    // advance line does not use the constant: it gets 1, and "Avans " goes into its document link.
    Rand("=", 0, 10);
    f->AfterArticolSelectat(ales.get());
    EXPECT_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 2);
    Rand("=", 3, 10);
    f->AfterArticolSelectat(ales.get());
    EXPECT_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 3) << "a filled quantity stays";
    Rand("V", 0, 100);
    f->AfterArticolSelectat(ales.get());
    EXPECT_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), "Avans ");
    Rand("=", 0, 10);
    f->flgFromImport = true;
    f->AfterArticolSelectat(ales.get());
    EXPECT_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 0) << "an import asks and defaults nothing";
}

// With the firm asking for them, a chosen article's line extension values are asked, titled with the article, on
// invoices and delivery notes; what is typed is the line's extension row.
TEST_F(IesiriFrmDb, AChosenArticlesLineExtensionValuesAreAskedWhenTheFirmWantsThem)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9771, 'IESIRI1EXT')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
         "VALUES (9771, 9771, 'LOTCLIENT', 'Lot client', 'A', 30, 0, 1)");
    // This runs after both configuration rows, which describe the LOTCLIENT field, and before the
    // first window opens, because the field is later read by name from that window's Iesiri1EXT
    // table.
    Exec("SELECT pkg_cfgtables_check_struct_extensie('IESIRI1EXT', 'CODIES1')");
    auto ales = Inregistrare({{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 1.0}});
    struct
    {
        const char *caz, *cere;
        int32_t tip;
        bool intreaba;
    } cazuri[] = {{"an invoice, the firm asks", "1", 19, true},
                  {"a delivery note, the firm asks", "1", 20, true},
                  {"an invoice, the firm does not ask", "0", 19, false},
                  {"a fiscal receipt is never asked", "1", 21, false}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Seteaza("CereDateIesiri1EXT", c.cere);
        Fereastra(c.tip);
        Rand("=", 2, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g"); });
        String titlu, eticheta;
        // The answer is registered only where the question is expected. The panel is cast by
        // reference, so a different window would throw instead of being filled in. The value is
        // typed and confirmed as a user would do it.
        if (c.intreaba)
            h.ExpectModal(
                [&](TCustomForm &fm)
                {
                    auto &p = dynamic_cast<TQlvDataPanelFrm &>(fm);
                    titlu = p.Caption();
                    eticheta = p.DataTextLabel->Caption();
                    h.SetText(p.MainFieldEdit, "L-7");
                    h.Click(p.BOk);
                });
        f->AfterArticolSelectat(ales.get());
        EXPECT_EQ(h.PendingExpectations(), 0);
        TDataSet *e = IesiriDB->Iesiri1EXT;
        const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        String lot;
        // The extension row is found by its second field, which holds the line's key. When nothing
        // was asked, the text stays empty and matches the expected "".
        for (e->First(); !e->Eof(); e->Next())
            if (e->Fields(1)->AsLargeInt() == linie)
                lot = e->FieldByName("LOTCLIENT")->AsString();
        EXPECT_EQ(lot, c.intreaba ? "L-7" : "");
        if (c.intreaba)
        {
            EXPECT_TRUE(titlu.contains("Paine 500g")) << titlu.toStdString();
            EXPECT_TRUE(eticheta.contains("Lot client")) << eticheta.toStdString();
        }
    }
}

// Deleting an advance or a guarantee reversal line breaks the links of the obligation it reversed: the
// reversal's obligation, its partner record and its settlement go from the working tables.
TEST_F(IesiriFrmDb, DeletingAReversalLineBreaksItsObligationsLinks)
{
    // an advance reversal is an obligation of meaning 211, a guarantee reversal one of 221
    for (auto [tip, semnificatie] : {std::pair{"V", 211}, std::pair{"R", 221}})
    {
        SCOPED_TRACE(tip);
        Fereastra(19);
        TIesiriDB *m = IesiriDB;
        auto rand = [](TDataSet *d, std::initializer_list<std::pair<const char *, int64_t>> Campuri)
        {
            d->Append();
            for (const auto &[n, v] : Campuri)
                d->FieldByName(n)->SetAsLargeInt(v);
            d->Post();
        };
        // The records form a chain: general record 97901 belongs to obligation 97902, settlement
        // 97903 names 97902 as the one that settles, and the line points to 97902 through
        // Codobligstorno. Deleting the line has to follow the chain from that single code.
        rand(m->General, {{"CODGENERAL", 97901}});
        rand(m->ObligPIF, {{"CODOBLIGPIF", 97902}, {"CODGENERAL", 97901}, {"SEMNIFICATIE", semnificatie}});
        rand(m->Stingere, {{"CODSTINGERE", 97903}, {"CODSTINSPIF", 97800}, {"CODSTINGATORPIF", 97902}});
        Rand(tip, 1, -10, [](TDataSet *l) { l->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(97902); });
        // The line is deleted through the table and not through the button, so the links have to
        // be broken by the deletion itself.
        L()->Delete();
        auto are = [](TDataSet *d, const char *Camp, int64_t Cod)
        { return d->Locate(Camp, Variant(static_cast<long long>(Cod)), {}); };
        EXPECT_FALSE(are(m->ObligPIF, "CODOBLIGPIF", 97902));
        EXPECT_FALSE(are(m->General, "CODGENERAL", 97901));
        EXPECT_FALSE(are(m->Stingere, "CODSTINGATORPIF", 97902));
    }
}

// Moving between the deliveries of an invoice moves the delivery book with them; the deliveries engine's remains
// action adds the lines' remains as delivered articles.
TEST_F(IesiriFrmDb, TheDeliveriesMoveTheirBookAndTheEnginesRemainsActionAddsTheRests)
{
    Carnet(1941, "DM", {40});
    Fereastra(19);
    TIesiriDB *m = IesiriDB;
    for (int64_t carnet : {1940, 1941})
    {
        // The two deliveries differ in their book, 1940 and 1941, and get numbers 10 and 11.
        // Merely scrolling from one to the other must change the current book.
        m->Livr->Append();
        m->Livr->Fields(fLIVR_CarnetLivr)->SetAsLargeInt(carnet);
        m->Livr->Fields(fLIVR_NrLivr)->SetAsFloat(double(carnet - 1930));
        m->Livr->Post();
    }
    m->Livr->First();
    EXPECT_EQ(m->CarnetLivrari->CarnetCurent(), 1940);
    m->Livr->Next();
    EXPECT_EQ(m->CarnetLivrari->CarnetCurent(), 1941);
    // a line not delivered yet
    Rand("=", 3, 10);
    const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Adds up what the deliveries table holds for this line. It reads 0 before the action and 3
    // after it, the line's whole quantity, since nothing had been delivered.
    auto livrat = [&]
    {
        double c = 0;
        for (m->LivrTot->First(); !m->LivrTot->Eof(); m->LivrTot->Next())
            if (m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == linie)
                c += m->LivrTot->Fields(fLIVRTOT_Cant)->AsFloat();
        return c;
    };
    ASSERT_EQ(livrat(), 0);
    // The action is a callback, so it is checked to be set before it is called; the ASSERT stops
    // the case otherwise.
    ASSERT_TRUE(f->Livrari->DoResturiProc);
    f->Livrari->DoResturiProc();
    EXPECT_EQ(livrat(), 3);
}

TEST_F(IesiriFrmDb, PromotionalArticleLosesThePartnerDiscountOnSalesKindsOnly)
{
    auto ales = Inregistrare(
        {{"TipArticol", String("0")}, {"ContServiciu", 0.0}, {"CodObiect", 1.0}, {"Promotie", 1.0}});
    // The same promotional article is chosen on each kind, on a line with a 7% discount: invoices
    // and receipts bring it to 0, a stock decrease and an internal consumption keep 7.
    for (auto [tip, ramane] : {std::pair{19, 0.0}, std::pair{21, 0.0}, std::pair{14, 7.0}, std::pair{24, 7.0}})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        Rand("=", 1, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Procdisc)->SetAsFloat(7); });
        f->AfterArticolSelectat(ales.get());
        EXPECT_EQ(L()->Fields(fIESIRI1_Procdisc)->AsFloat(), ramane);
    }
}

struct CazGestiune
{
    const char *nume;
    // Three constants as the firm would set them, then the account symbol of the service line.
    const char *validare, *validChV, *clasa, *simbol;
    bool intreaba;
};

TEST_F(IesiriFrmDb, ManagementUnitOfAServiceIsAskedByTheValidationConstantsAndTheIncomeClass)
{
    // The rules are applied in order. Validation 2 never asks; with the class check at 0, or with
    // an empty class, any account asks; otherwise the symbol has to begin with a bracket and the
    // class. For class 7 "(704)" does, while "(604)" and "7(04)" do not.
    const CazGestiune cazuri[] = {
        {"validation off", "2", "1", "7", "(704)", false},
        {"income-class check off", "0", "0", "7", "(604)", true},
        {"no income class", "0", "1", "", "(604)", true},
        {"an income account", "0", "1", "7", "(704)", true},
        {"another account", "0", "1", "7", "(604)", false},
        {"the class without its bracket is another account", "0", "1", "7", "7(04)", false},
    };
    Fereastra(19);
    Rand("S", 1, 10);
    for (const CazGestiune &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The constants change while the same window stays open and the answers change with them,
        // so ConditiiConstante reads them at each call and not once at creation.
        Seteaza("GestServValidare", c.validare);
        Seteaza("GestServValidChV", c.validChV);
        Seteaza("ClasaVenit", c.clasa);
        L()->Edit();
        L()->Fields(fIESIRI1_Simbolcontserv)->SetAsString(c.simbol);
        L()->Post();
        EXPECT_EQ(f->ConditiiConstante(), c.intreaba);
    }
}

// ---- lines ----

TEST_F(IesiriFrmDb, DeletingAnArticleLineDeletesItsFollowingTaxLinesButNotAnEarlierLines)
{
    Fereastra(19);
    Rand("=", 1, 100, [](TDataSet *l) { l->Fields(fIESIRI1_Codtaxa1)->SetAsLargeInt(3); });
    Rand("S", 1, 5, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    Rand("=", 1, 200, [](TDataSet *l) { l->Fields(fIESIRI1_Codtaxa1)->SetAsLargeInt(3); });
    Rand("S", 1, 6, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    Rand("S", 1, 7, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    Rand("=", 1, 300);
    // The button deletes the current line, so the case goes on only if the right one was found;
    // otherwise it would delete another.
    ASSERT_TRUE(L()->Locate("Indexlocal", Variant(3), {}));
    f->BDelArtClick(nullptr);
    std::vector<double> ramase;
    for (L()->First(); !L()->Eof(); L()->Next())
        ramase.push_back(L()->Fields(fIESIRI1_Pu)->AsFloat());
    EXPECT_EQ(ramase, (std::vector<double>{100, 5, 300}));
}

TEST_F(IesiriFrmDb, DeletingTheLastWeighedLineClearsTheWeighingInvoiceType)
{
    Fereastra(19);
    // Type 8 only makes sense while there are lines, so deleting the only one must take the header
    // back to 0.
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(8);
    Rand("=", 1, 100);
    f->BDelArtClick(nullptr);
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Tipfactura)->AsLargeInt(), 0);
}

TEST_F(IesiriFrmDb, FullDiscountSetsMinusTheValueAndVatOfAllLines)
{
    Fereastra(19);
    Rand("=", 1, 600, [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Valoare)->SetAsFloat(600.1);
             l->Fields(fIESIRI1_Tva)->SetAsFloat(114.02);
         });
    Rand("=", 1, 400, [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Valoare)->SetAsFloat(399.9);
             l->Fields(fIESIRI1_Tva)->SetAsFloat(75.98);
         });
    // The values add up to 600.1 + 399.9 = 1000 and the VAT to 114.02 + 75.98 = 190, and both come
    // back with a minus sign. They are compared with ==, so the results must be exactly these
    // numbers.
    f->BNullClick(nullptr);
    EXPECT_EQ(f->DocArtObj->ValDiscount(), -1000.0);
    EXPECT_EQ(f->DocArtObj->TVADiscount(), -190.0);
}

TEST_F(IesiriFrmDb, EquipmentChoiceChecksClientArticleAndAQuantityOfOne)
{
    Seteaza("SelUtilajIes", "1");
    Fereastra(19);
    // The checks have an order: the client is asked for first, although the quantity of 2 is also
    // wrong, and only with a client set does the quantity message appear.
    Rand("=", 2, 10);
    Mesaj m;
    ExpectMessage(m);
    f->SelectUtilaj();
    EXPECT_EQ(Shown(m.text), "Selecteaza clientul!!");
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    ExpectMessage(m);
    f->SelectUtilaj();
    EXPECT_EQ(Shown(m.text), Shown("Cantitate invalida pt selectarea utilajului !``"));
    L()->Edit();
    L()->Fields(fIESIRI1_Cant)->SetAsFloat(1);
    L()->Post();
    EXPECT_TRUE(f->TestDateOK());
    EXPECT_EQ(h.PendingExpectations(), 0);

    // the chosen piece of equipment: its code, and name, model and series separated by semicolons
    QlvSearchFormsInstall();
    Exec("INSERT INTO utilaje (codutilaj, codobiect, model, serief, inactiv) VALUES (95001, 1, 'M1', 'S1', 0)");
    L()->Edit();
    // The line already holds this equipment, and the search is closed with OK without moving. The
    // code must therefore come out unchanged, while the description is filled in.
    L()->Fields(fIESIRI1_Codutilaj)->SetAsLargeInt(95001);
    L()->Post();
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f->SelectUtilaj();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(L()->Fields(fIESIRI1_Codutilaj)->AsLargeInt(), 95001);
    const String u = L()->FieldByName("Utilaj")->AsString();
    // Only the model and series are known here, so the name is checked indirectly: the text ends
    // in ";M1;S1" and has exactly two semicolons, which leaves one part in front.
    EXPECT_TRUE(u.endsWith(";M1;S1")) << u.toStdString();
    EXPECT_EQ(Occurrences(u, ";"), 2);
}

TEST_F(IesiriFrmDb, LinesOnlyFromOrdersHideTheAddButtonByConstantAndPartner)
{
    // Value 1 always takes the choice away on an invoice, 3 only for a partner marked as buying
    // with orders, and 0 never, even for such a partner.
    for (auto [valoare, partCmd, ascuns] : {std::tuple{"1", 0, true}, std::tuple{"3", 0, false},
                                            std::tuple{"3", 1, true}, std::tuple{"0", 1, false}})
    {
        SCOPED_TRACE(testing::Message() << valoare << " " << partCmd);
        Seteaza("IesFaraCMD", valoare);
        Fereastra(19);
        f->PartIesCuComanda = partCmd;
        // Opening the window may already have applied the rule, so the button and the column are
        // put in the open state first and the result is that of this call alone.
        f->bAddArt->SetVisible(true);
        f->Coloana(f->LArtDoc, "DenObiect")->SetReadOnly(false);
        f->CheckFaraAlegere();
        EXPECT_EQ(f->bAddArt->Visible(), !ascuns);
        EXPECT_EQ(f->Coloana(f->LArtDoc, "DenObiect")->ReadOnly(), ascuns);
    }
    Seteaza("IesFaraCMD", "1");
    Fereastra(14);
    EXPECT_TRUE(f->bAddArt->Visible()) << "other kinds keep their add button";
}

// The window's shared-information step fails while the add command runs, as a failing search would.
struct FrmCuEroare : TFrmIesiri
{
    // Points to a variable of the test, not owned by the window, and has to be set before Armat is
    // switched on.
    double *Vazut = nullptr;
    // Off at first, because this step may also run while the window opens, where it must not fail.
    bool Armat = false;
    using TFrmIesiri::TFrmIesiri;
    void SetCommonInfo() override
    {
        // The real step runs first, so the rate is recorded and the exception thrown from the
        // middle of a normal add command.
        TFrmIesiri::SetCommonInfo();
        if (!Armat)
            return;
        *Vazut = g_ProcTVADoc;
        throw Exception("cautare esuata");
    }
};

TEST_F(IesiriFrmDb, DocumentVatRateHoldsOnlyWhileTheSearchRunsAlsoWhenItFails)
{
    Fereastra(19);
    // Fereastra is used to prepare the module and its document; the ordinary window is then
    // replaced by the failing one. f owns the new window and "e" is only a typed view of the same
    // object.
    f.reset();
    auto *e = new FrmCuEroare(nullptr);
    f.reset(e);
    f->Show();
    h.ProcessMessages();
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    T()->FieldByName("ProcTVADoc")->SetAsFloat(9);
    double vazut = 0;
    e->Vazut = &vazut;
    e->Armat = true;
    // -1 stands for no rate. With 9 on the document the search sees 9, and the global is back to
    // -1 even though the command left by an exception.
    g_ProcTVADoc = -1;
    EXPECT_THROW(f->bAddArtClick(nullptr), Exception);
    EXPECT_EQ(vazut, 9);
    EXPECT_EQ(g_ProcTVADoc, -1);
    T()->FieldByName("ProcTVADoc")->Clear();
    EXPECT_THROW(f->bAddArtClick(nullptr), Exception);
    EXPECT_EQ(vazut, -1) << "no rate on the document: none during the search";
    // The window lives until TearDown, but "vazut" ends with this function. Left armed, a later
    // call would write through a dead pointer and throw during the clean-up.
    e->Armat = false;
}

// ---- pages and the location timer ----

TEST_F(IesiriFrmDb, DeliveryPageWithoutADocumentDateShowsTheDateMessageAndStays)
{
    Fereastra(19);
    T()->Fields(fIESIRI_Datadoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    // Refusing means both returning false and leaving the document page active, so both are
    // checked.
    EXPECT_FALSE(f->SchimbaPagina(f->TbLivrare));
    EXPECT_EQ(Shown(m.text), "Introdu data document !!");
    EXPECT_EQ(f->PCIesiri->ActivePage(), f->TbDoc);
}

TEST_F(IesiriFrmDb, F3OnTheDocumentPageReachesTheLinesGridAndOnTheDeliveriesPageDoesNot)
{
    Fereastra(19);
    int primite = 0;
    f->LArtDoc->OnKeyDown = [&](TObject *, uint16_t &Key, TShiftState)
    {
        if (Key == VK_F3)
            ++primite;
    };
    uint16_t k = VK_F3;
    // The key is passed by reference: 0 afterwards means the grid has used it up. On the
    // deliveries page it comes back as VK_F3, still free for others, and the grid's counter does
    // not move.
    f->QlvDBEditFormKeyDown(f.get(), k, {});
    EXPECT_EQ(primite, 1);
    EXPECT_EQ(k, 0);
    f->PCIesiri->SetActivePage(f->TbLivrare);
    k = VK_F3;
    f->QlvDBEditFormKeyDown(f.get(), k, {});
    EXPECT_EQ(primite, 1);
    EXPECT_EQ(k, VK_F3);
}

TEST_F(IesiriFrmDb, LocationTimerShowsTheLastReachedRowOnceAfterScrollingStops)
{
    Fereastra(19);
    int64_t ceas = 10000;
    // The window takes its time from this function, so the case moves the clock by exact steps and
    // does not wait.
    f->Ceas = [&] { return ceas; };
    int aratat = 0;
    f->OnInfoLocatii = [&](const String &) { ++aratat; };
    // Each scroll comes 100 ms after the last and is followed by a timer tick, so the wait keeps
    // starting again. The last scroll is at 10500: the tick at 10749 is 249 ms later and shows
    // nothing, the one at 10750 reaches 250 ms and shows the row, and the one at 11250 does not
    // repeat it.
    for (int i = 0; i < 5; ++i)
    {
        ceas += 100;
        f->LivrTotAfterScroll(IesiriDB->LivrTot);
        f->ShowInfoTimerTimer(nullptr);
    }
    EXPECT_EQ(aratat, 0) << "nothing while the rows move";
    ceas += 249;
    f->ShowInfoTimerTimer(nullptr);
    EXPECT_EQ(aratat, 0) << "249 ms is still scrolling";
    ceas += 1;
    f->ShowInfoTimerTimer(nullptr);
    EXPECT_EQ(aratat, 1);
    ceas += 500;
    f->ShowInfoTimerTimer(nullptr);
    EXPECT_EQ(aratat, 1) << "once";
}

// The run-time designer is offered the kind's extension tables, declared the extensions of the header and lines; a
// stock decrease opened next over the same module has its own, and the invoice's are no longer extensions.
TEST_F(IesiriFrmDb, TheKindsExtensionTablesAreOfferedToTheDesignerAndDeclaredOnlyForItsOwnKind)
{
    const struct
    {
        int32_t tip;
        const char *antet, *linii, *altAntet, *altLinii;
    } cazuri[] = {{19, "IesiriEXT", "Iesiri1EXT", "DIMINEXT", "DIMIN1EXT"},
                  {14, "DIMINEXT", "DIMIN1EXT", "IesiriEXT", "Iesiri1EXT"}};
    // The extension tables are found by name in the module, and the result is null when there is
    // no such component or it is of another type.
    auto tabela = [](const char *Nume) { return dynamic_cast<TQlvDBTable *>(IesiriDB->FindComponent(Nume)); };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(c.tip);
        const std::vector<TDataSource *> lista{f->DSExtMaster, f->DSExtDetail};
        EXPECT_EQ(f->DSDesignList, lista);
        TQlvDBTable *antet = tabela(c.antet), *linii = tabela(c.linii);
        ASSERT_TRUE(antet && linii);
        EXPECT_EQ(f->DSExtMaster->DataSet(), antet);
        EXPECT_EQ(IesiriDB->IesTable->TblExtensie(), antet);
        EXPECT_EQ(IesiriDB->Iesiri1->TblExtensie(), linii);
        EXPECT_TRUE(antet->isCustomTable && linii->isCustomTable);
        // This matters most in the second round: the invoice's tables were declared extensions by
        // the window before, and opening a stock decrease must have withdrawn that.
        EXPECT_FALSE(tabela(c.altAntet)->isCustomTable || tabela(c.altLinii)->isCustomTable);
        // The window is closed and destroyed before the next kind opens, so the second round
        // starts from what the first left behind in the module, not from a window still open.
        f->Close();
        f.reset();
    }
}

// The consuming person of a consumption note shows by name once the persons' list is read.
TEST_F(IesiriFrmDb, TheConsumingPersonShowsTheNameOfTheHeadersPerson)
{
    Exec("INSERT INTO npers (codpers, nume, prenume, activ) VALUES (91331, 'Ionescu', 'Ana', 1)");
    Fereastra(24);
    ASSERT_NE(f->BPers, nullptr);
    EXPECT_EQ(f->BPers->LookupSource(), f->DCAllPers);
    // The list's source has no data set until it is connected, so it is connected first and opened
    // next; only then is the person written to the header, and the name can be looked up.
    f->DCAllPers->EnsureConnected();
    ASSERT_NE(f->DCAllPers->DataSet(), nullptr);
    f->DCAllPers->DataSet()->Open();
    T()->FieldByName("CodPers")->SetAsLargeInt(91331);
    // The control is given the chance to handle its pending messages before its text is read. The
    // text joins the surname and first name with a semicolon.
    h.ProcessMessages();
    EXPECT_EQ(f->BPers->Text(), "Ionescu;Ana");
}
} // namespace
