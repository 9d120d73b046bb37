// An order's payment terms over the sandbox, offscreen: terms proposed from the lines' payment days (a contract's
// due date counting from the order date), terms no line has deleted and kept ones keeping their type; the dialog's
// values from the percents, the sums it refuses, when it closes, the partner's payment types; nothing without the
// right or on an order of value 0.
#include "tests/sales/OrderWindowFixture.h"

#include "sales/orders/CTipPlataCmd.h"

#include "framework/data/Permissions.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
using T = TETipPlataCmd;

class OrderTerms : public OrderWindow
{
protected:
    void SetUp() override
    {
        OrderWindow::SetUp();
        Drepturi({});
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString("TERMENCC");
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
    TDataSet *Termene() const { return m->Detaliu("TermeneCmd"); }
    // A line of the value Pret x Cant with those payment days (and a contract due date when given).
    void LinieTermen(double Pret, double Cant, int Zile, TDateTime Contract = TDateTime(0))
    {
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("PretOrig")->SetAsFloat(Pret);
                d->FieldByName("CantAcceptat")->SetAsFloat(Cant);
                d->FieldByName("CoefDiscMaj")->SetAsFloat(0);
                d->FieldByName("Scadenta")->SetAsInteger(Zile);
                if (double(Contract) != 0)
                    d->FieldByName("TermenContract")->SetAsDateTime(Contract);
            });
    }
    void Termen(int Zile, double Procent, int Tip, double Valoare = 0)
    {
        TDataSet *t = Termene();
        t->Append();
        t->Fields(T::fTERMENECMD_Zile)->SetAsInteger(Zile);
        t->Fields(T::fTERMENECMD_Procent)->SetAsFloat(Procent);
        t->Fields(T::fTERMENECMD_Tipplata)->SetAsInteger(Tip);
        t->Fields(T::fTERMENECMD_Valoare)->SetAsFloat(Valoare);
        t->Post();
    }
    // days -> (percent, type) of the terms
    std::map<int64_t, std::pair<double, int64_t>> Randuri()
    {
        std::map<int64_t, std::pair<double, int64_t>> r;
        TDataSet *t = Termene();
        for (t->First(); !t->Eof(); t->Next())
            r[t->Fields(T::fTERMENECMD_Zile)->AsLargeInt()] = {QlvRound(t->Fields(T::fTERMENECMD_Procent)->AsFloat(), 4),
                                                               t->Fields(T::fTERMENECMD_Tipplata)->AsLargeInt()};
        return r;
    }
};
using R = std::map<int64_t, std::pair<double, int64_t>>;
} // namespace

TEST_F(OrderTerms, TermsAreProposedFromTheLinesPaymentDays)
{
    Fereastra(18);
    LinieTermen(10, 10, 30);
    LinieTermen(10, 5, 30);
    LinieTermen(10, 25, 60);
    // a contract due 45 days after the order date counts under 45 whatever its days
    LinieTermen(10, 10, 30, EncodeDate(2024, 1, 15) + 45);
    Termen(90, 10, 5);
    Termen(60, 10, 2);
    Pune("Valoare", Variant(500.0));
    f->DoRepartizarepetermene();
    EXPECT_EQ(Randuri(), (R{{30, {30, 1}}, {60, {50, 2}}, {45, {20, 1}}}))
        << "90 went, 60 kept its type, the others take the partner's default (cash without modes)";
}

TEST_F(OrderTerms, AnOrderOfValueZeroGetsNoTermsAndTheButtonNeedsItsRight)
{
    Fereastra(18);
    LinieTermen(10, 10, 30);
    Pune("Valoare", Variant(0.0));
    int aratat = 0;
    f->ArataTermene = [&](TETipPlataCmd *d)
    {
        ++aratat;
        d->bAddTermenClick(nullptr);
    };
    f->BTipPlataClick(nullptr);
    EXPECT_EQ(aratat, 1);
    EXPECT_TRUE(Termene()->IsEmpty()) << "nothing proposed and '+' adds nothing";
    EXPECT_EQ(H()->FieldByName("ScadenteSetateManual")->AsLargeInt(), 1);

    Drepturi({});
    f->BTipPlataClick(nullptr);
    EXPECT_EQ(aratat, 1) << "without TERMENCC nothing opens";
}

TEST_F(OrderTerms, TheDialogKeepsValuesWithPercentsAndRefusesSumsAboveTheOrder)
{
    Fereastra(18);
    Pune("Valoare", Variant(1000.0));
    Termen(30, 33.333, 1);
    Termen(60, 66.667, 1);
    T d(nullptr, Termene(), H());
    std::map<int64_t, String> valori;
    for (Termene()->First(); !Termene()->Eof(); Termene()->Next())
        valori[Termene()->Fields(T::fTERMENECMD_Zile)->AsLargeInt()] =
            FormatFloat("0.00000", Termene()->Fields(T::fTERMENECMD_Valoare)->AsFloat());
    EXPECT_EQ(valori, (std::map<int64_t, String>{{30, "333,33000"}, {60, "666,67000"}}))
        << "total x percent / 100, no term takes a rest";

    // a percent pushing the sum above 100 zeroes the row
    Termene()->First();
    Mesaj peste;
    ExpectMessage(peste);
    Termene()->Edit();
    Termene()->Fields(T::fTERMENECMD_Procent)->SetAsFloat(40);
    EXPECT_EQ(peste.text, Shown("Suma procentelor depaseste 100 % !"));
    EXPECT_DOUBLE_EQ(Termene()->Fields(T::fTERMENECMD_Procent)->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Termene()->Fields(T::fTERMENECMD_Valoare)->AsFloat(), 0);

    // a value within the order rewrites the percent; one above it zeroes the row
    Termene()->Edit();
    Termene()->Fields(T::fTERMENECMD_Valoare)->SetAsFloat(250);
    EXPECT_DOUBLE_EQ(Termene()->Fields(T::fTERMENECMD_Procent)->AsFloat(), 25);
    Mesaj mare;
    ExpectMessage(mare);
    Termene()->Edit();
    Termene()->Fields(T::fTERMENECMD_Valoare)->SetAsFloat(400);
    EXPECT_EQ(mare.text, Shown("Valoare prea mare !#Suma valorilor depaseste valoarea documentului !"));
    EXPECT_DOUBLE_EQ(Termene()->Fields(T::fTERMENECMD_Valoare)->AsFloat(), 0);
}

// Closing an order being edited: percents within one point of 100 close silently, others keep the dialog.
TEST_F(OrderTerms, TheDialogClosesOnlyOnPercentsNearAHundred)
{
    for (const auto &[suma, inchide] : {std::pair{99.2, true}, std::pair{100.9, true}, std::pair{98.9, false}})
    {
        SCOPED_TRACE(suma);
        Fereastra(18);
        Pune("Valoare", Variant(1000.0));
        Termen(30, suma, 1, suma * 10);
        T d(nullptr, Termene(), H());
        Mesaj mesaj;
        if (!inchide)
            ExpectMessage(mesaj);
        EXPECT_EQ(d.CloseQuery(), inchide);
        if (!inchide)
        {
            EXPECT_EQ(mesaj.text, Shown("Suma procentelor trebuie sa fie 100"));
        }
    }
    // values all 0 close without a test
    Fereastra(18);
    Pune("Valoare", Variant(1000.0));
    Termen(30, 50, 1, 0);
    T d(nullptr, Termene(), H());
    d.fSkipTermenDatachange = true;
    Termene()->First();
    Termene()->Edit();
    Termene()->Fields(T::fTERMENECMD_Valoare)->SetAsFloat(0);
    Termene()->Post();
    EXPECT_TRUE(d.CloseQuery());
}

TEST_F(OrderTerms, APartnersPaymentModesChooseTheTypesOffered)
{
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, anstart, lunastart, datastart, modplata) VALUES "
         "(97001, 7001, 2023, 1, DATE '2023-01-01', 18)");
    Fereastra(18);
    Pune("Partener", Variant(7001LL));
    Pune("Valoare", Variant(1000.0));
    {
    T d(nullptr, Termene(), H());
    d.QlvTitleFormShow();
    TStrings *l = d.GridTermene->GetColumnByFieldName("TipPlata")->PickList();
    std::vector<String> v;
    for (int i = 0; i < l->Count(); ++i)
        v.push_back(l->Strings(i));
    EXPECT_EQ(v, (std::vector<String>{"0==..nedefinit...", "2==Ordin Plata", "5==Compensare", "6==Majorari"}));
    d.bAddTermenClick(nullptr);
    Termene()->Post();
    EXPECT_EQ(Termene()->Fields(T::fTERMENECMD_Tipplata)->AsLargeInt(), 0) << "several bits: type 0";
    EXPECT_DOUBLE_EQ(Termene()->Fields(T::fTERMENECMD_Valoare)->AsFloat(), 1000) << "the whole rest";
    }

    // a partner without modes keeps the full list
    Pune("Partener", Variant(0LL));
    T e(nullptr, Termene(), H());
    e.QlvTitleFormShow();
    EXPECT_EQ(e.GridTermene->GetColumnByFieldName("TipPlata")->PickList()->Count(), 10);
}

TEST_F(OrderTerms, TheTermsDialogPicture)
{
    Fereastra(18);
    Pune("Valoare", Variant(1000.0));
    Termen(30, 40, 1);
    Termen(60, 60, 2);
    T d(nullptr, Termene(), H());
    d.QlvTitleFormShow();
    d.Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/order_payment_terms.png", &why))
        << why.toStdString();
    d.Hide();
}
