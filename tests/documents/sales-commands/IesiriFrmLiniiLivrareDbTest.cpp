// The sales window's rework of lines and deliveries over the sandbox: a custody delivery note split into one line
// and one delivery group per stock position at its save, the negative lines of generic equivalents with their
// receptions, and the refusal to change a delivery group whose red position would leave negative stock.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsLivrare.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace
{
using doctests::Shown;

// The short accessors give the lines, the delivery groups and the stock positions, and the helpers
// build a document in that order: a line returns its key, a group takes that key, and a position
// takes the keys of both. All of them work on the current record of shared tables, so a test that
// needs a certain record must locate it again after any helper has run.
class IesiriLiniiLivrareDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLiniiLivrareDb() : IesiriFrmDbBase(94820) {}
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static TQlvDBDetailTable *G() { return IesiriDB->LivrTot; }
    static TQlvDBDetailTable *P() { return IesiriDB->Livr1; }
    // A line of an article, quantity and price; its key.
    static int64_t Linie(int64_t Obiect, double Cant, double PU)
    {
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        // The value is worked out here and stored beside the quantity and the price, so a line of
        // 10 at 2 holds 20 and a line of -5 at 2 holds -10.
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Post();
        // The key is read only after the post, while the new line is still the current record.
        return L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // The delivery group of a line (the engine may have made it with the line); its key.
    static int64_t Grup(int64_t CodIes1, double Cant, int Rezolvat = 1)
    {
        // A group already present for the line is edited, not doubled, so the tests get one group
        // per line whether or not one came with the line. In both branches the fields below are
        // overwritten with the same values.
        if (G()->Locate("CodIesInt1", Variant(static_cast<long long>(CodIes1)), {}))
            G()->Edit();
        else
        {
            G()->Append();
            G()->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(CodIes1);
        }
        G()->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        G()->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        G()->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
        G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
        // The default of 1 marks the group as resolved from stock; the test of the waiting
        // replacement passes 0 to get a group that still has to be resolved.
        G()->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(Rezolvat);
        G()->Post();
        return G()->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
    }
    // Adds a stock position under a line and a group. The two keys are taken separately and not
    // checked against each other, which lets a test hang a position on a line but under another
    // group.
    static int64_t Pozitie(int64_t CodIes1, int64_t CodLivrTot, int64_t Stoc, double Cant, double Pret)
    {
        P()->Append();
        P()->Fields(fLIVR1_CodIes1)->SetAsLargeInt(CodIes1);
        P()->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(CodLivrTot);
        P()->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(Stoc);
        P()->Fields(fLIVR1_Cant)->SetAsFloat(Cant);
        P()->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        P()->Fields(fLIVR1_PretAchiz)->SetAsFloat(Pret);
        // The second price is kept one above the purchase price so that a mix-up shows: the
        // position bought at 7 has 8 here, and its group is expected to end with 7.
        P()->Fields(fLIVR1_PretInreg)->SetAsFloat(Pret + 1);
        P()->Post();
        return P()->Fields(fLIVR1_CodLivr1)->AsLargeInt();
    }
    // Moves the table to the record with the given key and tells whether it was found. The field
    // reads that follow depend on this move, which is why the tests assert the result first.
    static bool Pe(TDataSet *d, const char *Camp, int64_t Cod)
    {
        // The cast gives Variant the same integer type on platforms where int64_t is long and on
        // those where it is long long.
        return d->Locate(Camp, Variant(static_cast<long long>(Cod)), {});
    }
    static double Nr(TDataSet *d, int Camp) { return d->Fields(Camp)->AsFloat(); }
    void NotaCustodie()
    {
        Fereastra(20, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Custodie)->SetAsInteger(1); });
    }
};

// Builds three lines before the save: one with four positions, one with a single position and one
// marked as settled. Afterwards it starts from each position's key, which stays the same, and
// follows it to the line and group it now belongs to.
TEST_F(IesiriLiniiLivrareDb, CustodyNoteSavedGetsOneLinePerStockPosition)
{
    NotaCustodie();
    const int64_t linie = Linie(1, 10, 2);
    const int64_t grup = Grup(linie, 10);
    // The order link starts with the full quantity of 10 on the line to be split, so that its
    // division among the resulting lines can be checked at the end.
    IesiriDB->IesLink->Append();
    IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(linie);
    IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(94821);
    IesiriDB->IesLink->FieldByName("Cant")->SetAsFloat(10);
    IesiriDB->IesLink->Post();
    // The quantities 2, 3, 0 and 5 add up to the 10 of the line, and each position has its own
    // price so that a group can be traced to the position its price came from.
    const int64_t a = Pozitie(linie, grup, 94822, 2, 7), b = Pozitie(linie, grup, 94823, 3, 8),
                  zero = Pozitie(linie, grup, 94824, 0, 6), c = Pozitie(linie, grup, 94825, 5, 9);
    // a line whose single position holds all of it: only its prices come from the position
    const int64_t intreaga = Linie(2, 4, 3);
    const int64_t grupIntreg = Grup(intreaga, 4);
    const int64_t d = Pozitie(intreaga, grupIntreg, 94826, 4, 11);
    // a settled line is left as it is
    const int64_t stinsa = Linie(4, 6, 1);
    const int64_t grupStins = Grup(stinsa, 6);
    const int64_t e = Pozitie(stinsa, grupStins, 94827, 1, 5);
    // The settled mark is a row that names the line by its key, so it can be written only once the
    // line exists.
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_IESIRI_LINIEAVIZSTINSA', " + IntToStr(stinsa) + ")");

    // the save of an operated note splits it before its checks, whatever they answer after
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    Valideaza(IesiriDB);

    // position -> (line quantity, line value, group quantity, group purchase price)
    std::map<int64_t, std::tuple<double, double, double, double>> dupa;
    std::vector<int64_t> linii, grupuri;
    // The empty position is left out of this walk and checked apart, so index 2 in the two key
    // lists is the position of quantity 5, index 3 the single position and index 4 the settled
    // line.
    for (int64_t poz : {a, b, c, d, e})
    {
        ASSERT_TRUE(Pe(P(), "CodLivr1", poz));
        const int64_t l = P()->Fields(fLIVR1_CodIes1)->AsLargeInt(), g = P()->Fields(fLIVR1_CodLivrTot)->AsLargeInt();
        ASSERT_TRUE(Pe(G(), "CodLivrTot", g));
        EXPECT_EQ(G()->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(), l);
        const double cantGrup = Nr(G(), fLIVRTOT_Cant), pretGrup = Nr(G(), fLIVRTOT_PretAchiz);
        ASSERT_TRUE(Pe(L(), "CodIes1", l));
        dupa[poz] = {Nr(L(), fIESIRI1_Cant), Nr(L(), fIESIRI1_Valoare), cantGrup, pretGrup};
        linii.push_back(l);
        grupuri.push_back(g);
    }
    using T4 = std::tuple<double, double, double, double>;
    // The line price of 2 is kept by the split, so a quantity of 2 is worth 4, while the group
    // takes the purchase price 7 of its position. The comparison is exact because small whole
    // numbers have no rounding in a double.
    EXPECT_EQ(dupa[a], T4(2, 4, 2, 7));
    EXPECT_EQ(dupa[b], T4(3, 6, 3, 8));
    EXPECT_EQ(dupa[c], T4(5, 10, 5, 9));
    // The quantity equals that of the whole line, so line and value stay 4 and 12; only the
    // group's purchase price becomes 11.
    EXPECT_EQ(dupa[d], T4(4, 12, 4, 11));
    // The position holds 1 of the 6 at price 5, yet line and group keep 6 and the group price
    // stays 0, which shows that neither quantity nor price was taken from it.
    EXPECT_EQ(dupa[e], T4(6, 6, 6, 0));
    // the split line keeps the last position, each other position has a line and a group of its own
    EXPECT_EQ(linii[2], linie);
    EXPECT_EQ(grupuri[2], grup);
    EXPECT_NE(linii[0], linii[1]);
    EXPECT_NE(linii[0], linie);
    EXPECT_NE(grupuri[0], grupuri[1]);
    EXPECT_EQ(linii[3], intreaga);
    EXPECT_EQ(linii[4], stinsa);
    // the empty position stays on the line that was split
    ASSERT_TRUE(Pe(P(), "CodLivr1", zero));
    EXPECT_EQ(P()->Fields(fLIVR1_CodIes1)->AsLargeInt(), linie);
    // Three lines were entered and the split adds two, for the positions of 2 and 3; a line made
    // for the empty position would give six.
    EXPECT_EQ(L()->RecordCount(), 5);
    // the order link follows each quantity
    std::map<int64_t, double> legaturi;
    TDataSet *il = IesiriDB->IesLink;
    for (il->First(); !il->Eof(); il->Next())
    {
        EXPECT_EQ(il->FieldByName("CodLinieComanda")->AsLargeInt(), 94821);
        legaturi[il->FieldByName("CodIes1")->AsLargeInt()] = il->FieldByName("Cant")->AsFloat();
    }
    // The shares 2, 3 and 5 still add up to the 10 ordered. The map also proves that the lines
    // without an order link did not gain one.
    EXPECT_EQ(legaturi, (std::map<int64_t, double>{{linii[0], 2}, {linii[1], 3}, {linie, 5}}));
}

// Each case breaks just one of the conditions for the split: the operated flag, the custody flag
// or the document kind. The invoice has both flags set, so only its kind keeps it whole.
TEST_F(IesiriLiniiLivrareDb, OnlyOperatedCustodyNotesAreSplit)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int custodie, operat;
    };
    for (const Caz &c : {Caz{"not operated", 20, 1, 0}, Caz{"not custody", 20, 0, 1}, Caz{"invoice", 19, 1, 1}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, [&](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Custodie)->SetAsInteger(c.custodie); });
        const int64_t linie = Linie(1, 10, 2);
        const int64_t grup = Grup(linie, 10);
        // Two filled positions of 4 and 6 cover the line of 10, so a split would show as a second
        // line.
        Pozitie(linie, grup, 94822, 4, 7);
        Pozitie(linie, grup, 94823, 6, 7);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(c.operat);
        Valideaza(IesiriDB);
        EXPECT_EQ(L()->RecordCount(), 1);
    }
}

// Sells two articles that share a generic, one that has none and the generic itself, then expects
// a single negative line that sums the two replaced articles in generic units.
TEST_F(IesiriLiniiLivrareDb, GenericReplacementAddsOneNegativeLinePerGeneric)
{
    // coffee (2 per generic unit) and decaf (parity 0: one) share the water as generic; milk has none
    Exec("DELETE FROM nechiv WHERE codgrupa = 94830");
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (94830, 4, 2, 0), (94830, 6, 0, 0), "
         "(94830, 5, 1, 1)");
    Fereastra(14);
    EXPECT_EQ(f->Meniu("AduGenerice")->Caption(), "Inlocuire articole cu echivalent generic");
    // the delivery the engine gives the stock lines their groups on
    if (IesiriDB->Livr->IsEmpty())
    {
        IesiriDB->Livr->Append();
        IesiriDB->Livr->Post();
    }
    Grup(Linie(4, 3, 10), 3);
    Grup(Linie(6, 2, 5), 2);
    Grup(Linie(2, 1, 4), 1);
    // The generic's own sale must not be counted as something replaced: with it the total would be
    // 4.5 instead of 3.5.
    Grup(Linie(5, 1, 1), 1);
    f->Meniu("AduGenerice")->Click();
    // Four lines were entered and one is added, because the replaced articles keep their own
    // lines.
    ASSERT_EQ(L()->RecordCount(), 5);
    int noi = 0;
    // The checks inside move only the group, position and stock tables, so the walk over the lines
    // keeps its place.
    for (L()->First(); !L()->Eof(); L()->Next())
        if (L()->Fields(fIESIRI1_Cant)->AsFloat() < 0)
        {
            ++noi;
            EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 5);
            // Three coffees at parity 2 make 1.5 generic units and two decafs, with parity 0 taken
            // as one, make 2, so the line carries -3.5.
            EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), -(3.0 / 2 + 2));
            EXPECT_EQ(L()->Fields(fIESIRI1_Paritate)->AsFloat(), 1);
            const int64_t cod = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
            ASSERT_TRUE(Pe(G(), "CodIesInt1", cod));
            // its reception at the average price of what it replaces: (30/2 + 10) / 3.5
            EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
            EXPECT_NEAR(G()->Fields(fLIVRTOT_PretAchiz)->AsFloat(), 25 / 3.5, 1e-9);
            ASSERT_TRUE(Pe(P(), "CodIes1", cod));
            EXPECT_DOUBLE_EQ(P()->Fields(fLIVR1_Cant)->AsFloat(), -3.5);
            const int64_t stoc = P()->Fields(fLIVR1_CodNirStoc)->AsLargeInt();
            ASSERT_TRUE(Pe(IesiriDB->NIRSTOC, "CodNirStoc", stoc));
            EXPECT_NEAR(IesiriDB->NIRSTOC->FieldByName("Pret")->AsFloat(), 25 / 3.5, 1e-9);
        }
    EXPECT_EQ(noi, 1);
    EXPECT_FALSE(f->flgFromImport);
}

// One unresolved group is enough to stop the whole replacement, even though it belongs to article
// 2, which is not in the equivalence group inserted here.
TEST_F(IesiriLiniiLivrareDb, GenericReplacementWaitsForResolvedDeliveries)
{
    Exec("DELETE FROM nechiv WHERE codgrupa = 94830");
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (94830, 4, 1, 0), (94830, 5, 1, 1)");
    Fereastra(14);
    Grup(Linie(4, 3, 10), 3);
    Grup(Linie(2, 1, 4), 1, 0);
    Mesaj m;
    // The expectation is set before the call because the message appears while the replacement
    // runs.
    ExpectMessage(m);
    f->InlocuiesteCuGenerice();
    EXPECT_EQ(Shown(m.text), Shown("``Rezolva intai livrarile din stoc"));
    // The count is unchanged, so the refusal comes before any negative line is added.
    EXPECT_EQ(L()->RecordCount(), 2);
}

// Marks one position as leading to negative stock and asks whether the group may change. The
// answer should be no only when the marked position belongs to the group asked about and the
// document is not of the inventory type.
TEST_F(IesiriLiniiLivrareDb, RedPositionGoingNegativeRefusesTheGroupChange)
{
    struct Caz
    {
        const char *nume;
        int tipFactura;
        int negativ; // 0 no position, 1 the group's own, 2 another group's
        bool refuzat;
    };
    const Caz cazuri[] = {
        {"stock would go negative", 0, 1, true},
        {"another group's position", 0, 2, false},
        {"inventory document", 13, 1, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The marks of the round before are removed, otherwise they would still be there when the
        // next case is judged.
        Exec("DELETE FROM docurmasi WHERE tip = 'PKG_IESIRI_STOC_NEG_LASTERGERE_LIVR1_ROSU'");
        Fereastra(19, [&](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(c.tipFactura); });
        const int64_t linie = Linie(1, -5, 2);
        const int64_t grup = Grup(linie, -5);
        // The group has two positions, -2 and -3, which make up its -5. The second is the one
        // marked, so looking at the first position alone would not find it.
        Pozitie(linie, grup, 94840, -2, 1);
        const int64_t rosu = Pozitie(linie, grup, 94841, -3, 1);
        // This position shares the line but not the group, so a check that went by the line key
        // would wrongly refuse the second case.
        const int64_t altul = Pozitie(linie, grup + 1000, 94842, -1, 1);
        if (c.negativ != 0)
            Exec("INSERT INTO docurmasi (tip, codsursa, codsursa2) VALUES ('PKG_IESIRI_STOC_NEG_LASTERGERE_LIVR1_ROSU', " +
                 IntToStr(c.negativ == 1 ? rosu : altul) + ", 19)");
        // The question below takes no arguments, so the group it concerns is first made the
        // current record.
        ASSERT_TRUE(Pe(G(), "CodLivrTot", grup));
        Mesaj m;
        if (c.refuzat)
            ExpectMessage(m);
        // asked by the delivery engine before the group changes
        ASSERT_NE(f->Livrari, nullptr);
        EXPECT_EQ(f->Livrari->ModificareLivrareValida(), !c.refuzat);
        if (c.refuzat)
        {
            EXPECT_EQ(Shown(m.text), Shown("``Stergerea sau modificarea acestei livrari ar duce la stocuri negative"));
        }
        // With nothing pending, the refused case has shown its message; the other cases set no
        // expectation at all.
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}
} // namespace

namespace
{
// Prepares a window whose header already has transport data, with the button state hook replaced
// for the length of each test. The hook and the session list outlive a single test, so both are
// put in order at the end.
class IesiriETransportDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriETransportDb() : IesiriFrmDbBase(94850) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // the application's hook: data-aware buttons follow the state of their source
        oldEnabled = QlvDBStateLinkHooks().SetEnabled;
        // The replacement captures nothing, so it does not depend on this fixture object. The cast
        // skips objects that are not controls, as well as null.
        QlvDBStateLinkHooks().SetEnabled = [](TObject *c, bool e)
        {
            if (auto *ctl = dynamic_cast<TControl *>(c))
                ctl->SetEnabled(e);
        };
    }
    void TearDown() override
    {
        // The session list is emptied so that the codes one test puts there do not reach the next;
        // it may not exist, hence the test for null.
        if (Qlv_Diverse)
            Qlv_Diverse->Clear();
        IesiriFrmDbBase::TearDown();
        // The old hook comes back last, so the replacement is still in place while the base class
        // takes down its part.
        QlvDBStateLinkHooks().SetEnabled = oldEnabled;
    }
    decltype(QlvDBStateLinkHooks().SetEnabled) oldEnabled;
    // A document of the kind whose header holds an upload id and its transport code.
    void Document(int32_t Tip)
    {
        Fereastra(Tip,
                  [](TIesiriDB *m)
                  {
                      m->IesTable->Fields(fIESIRI_Et_idincarcare)->SetAsString("771");
                      m->IesTable->Fields(fIESIRI_Et_tipmediu)->SetAsInteger(2);
                      m->IesTable->Fields(fIESIRI_Uit)->SetAsString("UIT9");
                      m->IesTable->Fields(fIESIRI_Is_etransp)->SetAsInteger(1);
                  });
    }
};

// The header holds the same transport data in every case, so an empty upload id or code on the
// panel can only mean that the header was not taken over. Both the constant and the document kind
// must allow the panel.
TEST_F(IesiriETransportDb, PanelTakesTheHeaderStateOnlyWhenShown)
{
    struct Caz
    {
        const char *nume, *constanta;
        int32_t tip;
        bool vizibil;
    };
    const Caz cazuri[] = {
        {"invoice", "1", 19, true},
        {"invoice in currency", "1", 22, true},
        {"switch off", "0", 19, false},
        {"receipt kind", "1", 21, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The constant is set before the document is opened, since the panel's visibility is
        // checked right after the opening.
        Seteaza("UseETransport", c.constanta);
        Document(c.tip);
        EXPECT_EQ(f->PETransp->Visible(), c.vizibil);
        EXPECT_EQ(f->PET->Visible(), c.vizibil);
        EXPECT_EQ(f->vETransp.IDINCARCARE, c.vizibil ? "771" : "");
        EXPECT_EQ(f->vETransp.UIT, c.vizibil ? "UIT9" : "");
        if (c.vizibil)
        {
            // a transport code read is a declaration accepted
            EXPECT_EQ(f->BStatusET->Caption(), "Ok!");
            EXPECT_EQ(f->ET_TipMediu->ItemIndex(), 2);
        }
        else
        {
            // a hidden panel keeps what it had
            f->vETransp.STATUS = "x";
            f->InitETransp();
            f->SetDesignETransp();
            EXPECT_EQ(f->vETransp.STATUS, "x");
            EXPECT_EQ(f->BStatusET->Caption(), "Status");
        }
    }
}

// Starts from a list that already has two old transport codes and a flag of 0, generates twice,
// and expects one current entry of each name with the unrelated entry untouched.
TEST_F(IesiriETransportDb, GenerationLeavesOneTransportCodeAndOneFlagInTheSessionList)
{
    Seteaza("UseETransport", "1");
    Document(20);
    // the commands wait for the document to be saved
    EXPECT_FALSE(f->BETransp->Enabled());
    EXPECT_FALSE(f->BStatusET->Enabled());
    ASSERT_NE(Qlv_Diverse, nullptr);
    Qlv_Diverse->Clear();
    Qlv_Diverse->Add("<UIT>=vechi");
    Qlv_Diverse->Add("Alta=1");
    Qlv_Diverse->Add("<ISET>=0");
    Qlv_Diverse->Add("<UIT>=mai vechi");
    // The handler is called directly because the button is disabled at this point. The second call
    // checks that a repeated generation replaces its entries instead of adding to them.
    f->BETranspClick(nullptr);
    f->BETranspClick(nullptr);
    int uit = 0, iset = 0;
    for (int i = 0; i < Qlv_Diverse->Count(); ++i)
    {
        // The names are counted one by one because a lookup by name returns only the first match
        // and would hide a duplicate; each comparison adds 1 or 0.
        uit += Qlv_Diverse->Names(i) == "<UIT>";
        iset += Qlv_Diverse->Names(i) == "<ISET>";
    }
    EXPECT_EQ(uit, 1);
    EXPECT_EQ(iset, 1);
    EXPECT_EQ(Qlv_Diverse->Values("<UIT>"), "UIT9");
    EXPECT_EQ(Qlv_Diverse->Values("<ISET>"), "1");
    EXPECT_EQ(Qlv_Diverse->Values("Alta"), "1");
}
} // namespace

namespace
{
// Changes the header under an open panel and checks that the panel keeps its old state until the
// record change handler runs, then takes the upload id, the code and the status together.
TEST_F(IesiriETransportDb, PanelFollowsTheHeaderRecordReached)
{
    Seteaza("UseETransport", "1");
    Document(19);
    ASSERT_TRUE(f->PETransp->Visible());
    TDataSet *h = IesiriDB->IesTable;
    h->Fields(fIESIRI_Et_idincarcare)->SetAsString("772");
    h->Fields(fIESIRI_Uit)->SetAsString("UIT10");
    h->Fields(fIESIRI_Et_status)->SetAsInteger(3);
    // Writing the fields alone does not refresh the panel, so the new values seen below must come
    // from the handler.
    EXPECT_EQ(f->vETransp.UIT, "UIT9");
    f->AfterMasterTableRecordChanged();
    EXPECT_EQ(f->vETransp.IDINCARCARE, "772");
    EXPECT_EQ(f->vETransp.UIT, "UIT10");
    // The status is a number in the header and text in the panel state, so 3 arrives as the string
    // 3.
    EXPECT_EQ(f->vETransp.STATUS, "3");
}
} // namespace
