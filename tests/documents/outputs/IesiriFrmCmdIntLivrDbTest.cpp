// The sales window's internal order of a consumption line over the sandbox: the button of the line's cell searches
// the consuming section's unfinished internal order lines and writes the chosen one, tying the line to the order's
// material when the lookup works with material links; a new consuming unit shows its own orders in the lookup;
// "Adaug" on a designed consumption offers the section's orders; the consuming unit's lookup follows the kind.
#include "documents/outputs/IesiriFrm.h"
#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/data/QlvDBSearchTable.h"
#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
class IesiriCmdIntLivr : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriCmdIntLivr() : IesiriFrmDbBase(96100) {}
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // An unfinished internal order of a consuming unit for article 1, with one material line of an article.
    void Comanda(int64_t Cod, int64_t Gest, int64_t ArticolMaterial = 1)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, operat, anulat, "
             "prefixdoc, nrdoc, datadoc) VALUES (" +
             IntToStr(Cod) + ", 53, 2024, 1, 1793, 1, " + IntToStr(Gest) + ", 1, 0, 'CI', " + IntToStr(Cod) +
             ", DATE '2024-01-05')");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum) VALUES (" + IntToStr(Cod * 100 + 1) +
             ", " + IntToStr(Cod) + ", 1, 1)");
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest, cant) VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Cod * 100 + 1) + ", " + IntToStr(ArticolMaterial) + ", 0, 2, 5)");
    }
    int64_t Rand(double Cant, const String &NrDocLink = String())
    {
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        L()->Fields(fIESIRI1_Nrdoclink)->SetAsString(NrDocLink);
        L()->Post();
        f->SkipDtCh = vechi;
        return L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    void Sectie(int64_t Gest)
    {
        f->SkipDataCh = true;
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(Gest);
        f->SkipDataCh = false;
    }
    // The button of the current line's internal-order cell.
    void Apasa()
    {
        f->LArtDoc->SetSelectedField(L()->FieldByName("CmdInt"));
        f->LArtDocEditButtonClick(nullptr);
    }
    // What the lookup's search lists once the user asks for every row (the search starts with none).
    static std::set<int64_t> Linii(TDataSet *v)
    {
        if (auto *s = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(v); s && s->SimpleSQLFilter() == "1=0")
        {
            s->SetSimpleSQLFilter("CODCOMANDA1 >= 0");
            s->Close();
            s->Open();
        }
        std::set<int64_t> r;
        for (v->First(); !v->Eof(); v->Next())
            r.insert(v->FieldByName("CODCOMANDA1")->AsLargeInt());
        return r;
    }
    static int Legaturi(int64_t CodIes1, String *CodLinieComanda = nullptr, double *Cant = nullptr)
    {
        int n = 0;
        TDataSet *p = IesiriDB->IesProdLink;
        for (p->First(); !p->Eof(); p->Next())
            if (p->FieldByName("CodIes1")->AsLargeInt() == CodIes1)
            {
                ++n;
                if (CodLinieComanda)
                    *CodLinieComanda = p->FieldByName("CodLinieComanda")->AsString();
                if (Cant)
                    *Cant = p->FieldByName("Cant")->AsFloat();
            }
        return n;
    }
    void TearDown() override
    {
        if (ProiectSecDB)
            ProiectSecDB->SetflgGenBCRetCust(false);
        IesiriFrmDbBase::TearDown();
    }
};

// Each case chooses one order line from the cell's button: the order and its number go on the line; with material
// links an order whose material is the line's article ties the line (a new link named by the order, or the line's
// existing link re-pointed); an order of another material, or the placeholder row, ties nothing.
TEST_F(IesiriCmdIntLivr, TheCellsButtonWritesTheSectionsChosenOrderAndTiesItsMaterialWhenAsked)
{
    Comanda(9760, 1);
    Comanda(9762, 2);
    Comanda(9763, 1, 3);
    struct Caz
    {
        const char *nume;
        int64_t aleasa;
        bool legaturiMateriale, legaturaExistenta;
        const char *cmdInt, *nrDocLink;
        int legaturi;
        const char *codLinieComanda;
    } cazuri[] = {
        {"without material links", 976001, false, false, "9760", "", 0, ""},
        {"material of the line's article: a new link", 976001, true, false, "9760", "CI9760", 1, "9760"},
        {"the line's link is re-pointed", 976001, true, true, "9760", "CI 9", 1, "9760"},
        {"material of another article", 976301, true, false, "9763", "", 0, ""},
        {"the placeholder row", 0, true, false, "", "", 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(24);
        f->RuleazaSelectie = [](TESelAvizCmd *) {};
        Sectie(1);
        const int64_t linie = Rand(4, c.legaturaExistenta ? "CI 9" : "");
        if (c.legaturaExistenta)
        {
            TDataSet *p = IesiriDB->IesProdLink;
            p->Append();
            p->FieldByName("CodIes1")->SetAsLargeInt(linie);
            p->FieldByName("CodLinieComanda")->SetAsLargeInt(555);
            p->FieldByName("Cant")->SetAsFloat(1);
            p->Post();
        }
        int apeluri = 0;
        std::set<int64_t> oferite;
        f->AlegeCmdIntCelula = [&](TDataSet *v, int64_t Initial)
        {
            ++apeluri;
            EXPECT_EQ(Initial, 0) << "searched from the line's order";
            oferite = Linii(v);
            ProiectSecDB->SetflgGenBCRetCust(c.legaturiMateriale);
            return v->Locate("CODCOMANDA1", Variant(static_cast<long long>(c.aleasa)), {});
        };
        Apasa();
        ASSERT_EQ(apeluri, 1);
        EXPECT_EQ(oferite, (std::set<int64_t>{0, 976001, 976301})) << "only the section's unfinished orders";
        ASSERT_TRUE(L()->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}));
        EXPECT_EQ(L()->Fields(fIESIRI1_Codcmdint1)->AsLargeInt(), c.aleasa);
        EXPECT_EQ(L()->FieldByName("CmdInt")->AsString(), String(c.cmdInt));
        EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), String(c.nrDocLink));
        String cod;
        double cant = 0;
        EXPECT_EQ(Legaturi(linie, &cod, &cant), c.legaturi);
        if (c.legaturi > 0)
        {
            EXPECT_EQ(cod, String(c.codLinieComanda));
            EXPECT_DOUBLE_EQ(cant, c.legaturaExistenta ? 1 : 4) << "a new link takes the line's quantity";
        }
        ProiectSecDB->SetflgGenBCRetCust(false);
    }
}

// Without a consuming section the button searches nothing; the line's own order is where the search starts.
TEST_F(IesiriCmdIntLivr, WithoutASectionNothingIsSearchedAndTheSearchStartsAtTheLinesOrder)
{
    Comanda(9760, 1);
    Fereastra(24);
    f->RuleazaSelectie = [](TESelAvizCmd *) {};
    Rand(2);
    int apeluri = 0;
    int64_t initial = -1;
    f->AlegeCmdIntCelula = [&](TDataSet *, int64_t Initial)
    {
        ++apeluri;
        initial = Initial;
        return false;
    };
    Apasa();
    EXPECT_EQ(apeluri, 0);
    Sectie(1);
    f->SkipDtCh = true;
    L()->Edit();
    L()->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(976001);
    L()->Post();
    f->SkipDtCh = false;
    Apasa();
    EXPECT_EQ(apeluri, 1);
    EXPECT_EQ(initial, 976001);
    EXPECT_EQ(L()->Fields(fIESIRI1_Codcmdint1)->AsLargeInt(), 976001) << "nothing chosen, nothing changed";
}

// A new consuming unit shows its own internal orders in the lines' lookup once it is bound.
TEST_F(IesiriCmdIntLivr, ANewConsumingUnitReopensTheBoundLookupOnItsOrders)
{
    Comanda(9760, 1);
    Comanda(9762, 2);
    Fereastra(24);
    f->RuleazaSelectie = [](TESelAvizCmd *) {};
    Sectie(1);
    Rand(2);
    f->AlegeCmdIntCelula = [](TDataSet *, int64_t) { return false; };
    Apasa();
    ASSERT_NE(f->DCCmdInt1->DataSet(), nullptr);
    EXPECT_EQ(Linii(f->DCCmdInt1->DataSet()), (std::set<int64_t>{0, 976001}));
    f->OldPart = 1;
    Sectie(2);
    f->BGestComeback(nullptr);
    EXPECT_EQ(Linii(f->DCCmdInt1->DataSet()), (std::set<int64_t>{0, 976201}));
}
} // namespace

namespace
{
// An internal consumption with designed consumption takes no article from "Adaug": with a section the section's
// internal orders are offered (the selection gets the section in the partner's place) and its production links are
// kept; without a section nothing is offered.
TEST_F(IesiriCmdIntLivr, AddOnADesignedConsumptionOffersTheSectionsOrdersOnlyWithASection)
{
    Comanda(9760, 1);
    Fereastra(24);
    T()->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(2);
    int apeluri = 0;
    int32_t sectie = -1;
    f->RuleazaSelectie = [&](TESelAvizCmd *s)
    {
        ++apeluri;
        sectie = s->FPartGestSubunit;
    };
    const int64_t linie = Rand(2);
    IesiriDB->IesProdLink->Append();
    IesiriDB->IesProdLink->FieldByName("CodIes1")->SetAsLargeInt(linie);
    IesiriDB->IesProdLink->FieldByName("Cant")->SetAsFloat(2);
    IesiriDB->IesProdLink->Post();
    const int randuri = L()->RecordCount();
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f->bAddArtClick(f->bAddArt);
    EXPECT_EQ(h.PendingExpectations(), 0) << "no section: its message";
    EXPECT_EQ(apeluri, 0) << "no section: nothing offered";
    Sectie(1);
    f->OldPart = 5;
    f->bAddArtClick(f->bAddArt);
    EXPECT_EQ(apeluri, 1);
    EXPECT_EQ(sectie, 1);
    EXPECT_EQ(Legaturi(linie), 1) << "the section did not change: its production link stays";
    EXPECT_EQ(L()->RecordCount(), randuri) << "no article line is added";
}

// The consuming unit's lookup of an internal consumption: every unit of the firm, or with "AllGest" 2 the units
// usable on documents; another kind goes back to the units usable on documents.
TEST_F(IesiriCmdIntLivr, TheConsumingUnitsLookupFollowsTheKindAndTheConstant)
{
    struct Caz
    {
        int32_t tip;
        int allGest;
        bool toate;
    };
    for (const Caz c : {Caz{24, 0, true}, Caz{24, 2, false}, Caz{23, 0, false}})
    {
        SCOPED_TRACE(c.tip * 10 + c.allGest);
        Seteaza("AllGest", IntToStr(c.allGest));
        Fereastra(c.tip);
        EXPECT_EQ(f->BGest->LookupSource(), c.toate ? f->DCAllGest : f->DCGest);
    }
}
} // namespace
