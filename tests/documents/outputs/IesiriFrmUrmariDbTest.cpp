// The sales window's follow-on work over the sandbox: links kept in step with the delivery rows, the consuming unit
// breaking production links, the destination subunit, the links menu; lines from terminal files and weighings.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/Classes.h"
#include "platform/vcl/Menus.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
class IesiriUrmariDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriUrmariDb() : IesiriFrmDbBase(95700) {}
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // A line written as a loaded document holds it (no reaction of the window); its code.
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
    static void LivrTot(int64_t CodIes1, double Cant)
    {
        TDataSet *t = IesiriDB->LivrTot;
        t->Append();
        t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(CodIes1);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        t->Post();
    }
    // The named column of every delivery row of the line, in order.
    static std::vector<String> DinLivrTot(int64_t CodIes1, const char *Camp)
    {
        std::vector<String> r;
        TDataSet *t = IesiriDB->LivrTot;
        for (t->First(); !t->Eof(); t->Next())
            if (t->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == CodIes1)
                r.push_back(t->FieldByName(Camp)->AsString());
        return r;
    }
    void Antet(int Camp, const Variant &V)
    {
        f->SkipDataCh = true;
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->Fields(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    static void ProdLink(int64_t CodIes1, int64_t CodCmdProdMat)
    {
        TDataSet *p = IesiriDB->IesProdLink;
        p->Append();
        p->FieldByName("CodIes1")->SetAsLargeInt(CodIes1);
        p->FieldByName("CodCmdProdMat")->SetAsLargeInt(CodCmdProdMat);
        p->FieldByName("Cant")->SetAsFloat(1);
        p->Post();
    }
    static int ProdLinks(int64_t CodIes1)
    {
        int n = 0;
        TDataSet *p = IesiriDB->IesProdLink;
        for (p->First(); !p->Eof(); p->Next())
            n += p->FieldByName("CodIes1")->AsLargeInt() == CodIes1 ? 1 : 0;
        return n;
    }
};

// ---- links and delivery rows ----

TEST_F(IesiriUrmariDb, OrderLineOfALinkReachesOnlyThatLinesDeliveryRowsAndOtherFieldsNothing)
{
    Fereastra(19);
    const int64_t c1 = Rand(2, "CMD 5"), c2 = Rand(3, "CMD 6");
    LivrTot(c1, 1);
    LivrTot(c1, 1);
    LivrTot(c2, 3);
    TDataSet *k = IesiriDB->IesLink;
    k->Append();
    k->FieldByName("CodIes1")->SetAsLargeInt(c1);
    k->FieldByName("Cant")->SetAsFloat(2);
    k->Post();
    k->Edit();
    k->FieldByName("CodLinieComanda")->SetAsLargeInt(55);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"55", "55"}));
    EXPECT_EQ(DinLivrTot(c1, "NrDocLink"), (std::vector<String>{"CMD 5", "CMD 5"}));
    EXPECT_EQ(DinLivrTot(c2, "CodLinieComanda"), (std::vector<String>{""})) << "another line's rows stay";
    EXPECT_FALSE(IesiriDB->LivrTot->Filtered());
    k->Edit();
    k->FieldByName("CodComand1Orig")->SetAsLargeInt(44);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodComand1Orig"), (std::vector<String>{"44", "44"}));
    k->Edit();
    k->FieldByName("Cant")->SetAsFloat(7);
    k->FieldByName("CodLinieAviz")->SetAsLargeInt(9);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"55", "55"}));
    EXPECT_EQ(DinLivrTot(c2, "CodComand1Orig"), (std::vector<String>{""}));
}

TEST_F(IesiriUrmariDb, ProductionLinkStampsTheClientOrderLineAndTheMaterialOnItsRows)
{
    Fereastra(24);
    const int64_t c1 = Rand(2, "CI 3");
    LivrTot(c1, 2);
    ProdLink(c1, 811);
    TDataSet *p = IesiriDB->IesProdLink;
    p->Edit();
    p->FieldByName("CodLinieComanda")->SetAsLargeInt(70012);
    p->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"70012"}));
    EXPECT_EQ(DinLivrTot(c1, "CodCMDProdmat"), (std::vector<String>{"811"}));
    EXPECT_EQ(DinLivrTot(c1, "CodComand1Orig"), (std::vector<String>{"70012"})) << "a line without links is its own";
    EXPECT_EQ(DinLivrTot(c1, "NrDocLink"), (std::vector<String>{"CI 3"}));
}

// ---- the consuming unit ----

TEST_F(IesiriUrmariDb, NewConsumingUnitBreaksOnlyTheLinkedLineOnceAndTheSameUnitOrTransactionOneNothing)
{
    struct Caz
    {
        const char *nume;
        int64_t tranzactie, gestNoua;
        bool rupt;
    } cazuri[] = {
        {"new unit", 0, 2, true},
        {"transaction 2 counts too", 2, 2, true},
        {"same unit again", 0, 1, false},
        {"transaction 1 does nothing", 1, 2, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(24);
        f->RuleazaSelectie = [](TESelAvizCmd *) {};
        Antet(fIESIRI_Tiptranzactie, Variant(static_cast<long long>(c.tranzactie)));
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(1)));
        const int64_t l1 = Rand(1), l2 = Rand(2, "CI 9"), l3 = Rand(3, "FACT 4");
        ProdLink(l2, 901);
        ProdLink(l2, 902);
        f->OldPart = 1;
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(c.gestNoua)));
        Mesaj m;
        if (c.rupt)
            ExpectMessage(m);
        f->BGestComeback(nullptr);
        EXPECT_EQ(m.text, c.rupt ? String("Am rupt legaturile directe cu comenzile interne") : String());
        EXPECT_EQ(ProdLinks(l2), c.rupt ? 0 : 2);
        EXPECT_FALSE(IesiriDB->IesProdLink->Filtered());
        for (auto [cod, nr] : {std::pair{l1, ""}, std::pair{l2, c.rupt ? "" : "CI 9"}, std::pair{l3, "FACT 4"}})
        {
            ASSERT_TRUE(L()->Locate("CodIes1", Variant(static_cast<long long>(cod)), {}));
            EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), String(nr)) << cod;
        }
    }
}

TEST_F(IesiriUrmariDb, ConsumptionWithoutDateRefusesTheUnitLookupQuietlyAfterTheDateMessage)
{
    Fereastra(24);
    Antet(fIESIRI_Datadoc, Variant());
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BGestClick(nullptr), EAbort);
    EXPECT_EQ(m.text, String("Introdu data document !!"));
}

// ---- the destination subunit ----

TEST_F(IesiriUrmariDb, OutputToTheOwnSubunitKeepsTheConsumingUnitAndToAnotherHidesAndClearsIt)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    for (auto [sub, vizibil] : {std::pair{int64_t(1793), true}, std::pair{int64_t(1794), false}})
    {
        SCOPED_TRACE(sub);
        Fereastra(23);
        Antet(fIESIRI_Subunitatea, Variant(static_cast<long long>(1793)));
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(1)));
        Antet(fIESIRI_Codsubunit, Variant(static_cast<long long>(sub)));
        f->BSubunitComeback(nullptr);
        EXPECT_EQ(f->BGest->Visible(), vizibil);
        EXPECT_EQ(T()->Fields(fIESIRI_Codgestprod)->AsLargeInt(), vizibil ? 1 : 0);
        EXPECT_FALSE(f->flgFromImport);
    }
}

// ---- the links menu ----

TEST_F(IesiriUrmariDb, TemplateItemsOfTheLinksMenuFollowTheHeadersEditState)
{
    Fereastra(19);
    f->PopupLinkPopup(nullptr);
    EXPECT_TRUE(f->Meniu("ImportdinSABLON")->Enabled());
    EXPECT_TRUE(f->Meniu("Recalculvaloridocument1")->Enabled());
    EXPECT_FALSE(f->Meniu("SalvareSABLON")->Enabled());
    T()->Cancel();
    f->PopupLinkPopup(nullptr);
    EXPECT_FALSE(f->Meniu("ImportdinSABLON")->Enabled());
    EXPECT_FALSE(f->Meniu("Recalculvaloridocument1")->Enabled());
    EXPECT_TRUE(f->Meniu("SalvareSABLON")->Enabled());
}
} // namespace
