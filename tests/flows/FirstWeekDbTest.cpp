// A firm's first week over the sandbox: cards, a goods receipt, a sale, a transfer, a collection and a payment,
// an order turned into an invoice, the month's journal rebuilt. Each case runs the steps before it with their
// checks, then its own; what the server stored is read back by plain SQL over the firm tables.
#include "tests/flows/FlowFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

FORMS_TEST_ENVIRONMENT;

namespace flows
{

// The article, the client and the supplier typed in their cards and saved, then read back in a second session by
// plain SQL and in their cards opened there.
TEST_F(FirstWeek, Step1ArticleAndPartners)
{
    Pas1Nomenclatoare();
}

TEST_F(FirstWeek, Step2GoodsReceipt)
{
    ASSERT_TRUE(Inainte(2));
    Pas2Receptie();
}

TEST_F(FirstWeek, Step3SaleInvoice)
{
    ASSERT_TRUE(Inainte(3));
    Pas3Factura();
}

// Steps 5 and 6 and the two sessions each run after steps 1 to 4; month-end runs after the same four, its checks
// weighing the week before the collection, the payment and the second invoice.
TEST_F(FirstWeek, Step4TransferToASecondManagementUnit)
{
    ASSERT_TRUE(Inainte(4));
    Pas4Transfer();
}

TEST_F(FirstWeek, Step5CashReceiptAndBankPaymentThroughTheObligationPicker)
{
    ASSERT_TRUE(Inainte(5));
    Pas5Trezorerie();
}

TEST_F(FirstWeek, Step6OrderGeneratedIntoASecondInvoice)
{
    ASSERT_TRUE(Inainte(6));
    Pas6Comanda();
}

// Two sessions selling the last units of one stock position at once, the firm refusing negative stock.
TEST_F(FirstWeek, TwoSessionsSellingTheLastUnitsOfAPosition)
{
    ASSERT_TRUE(Inainte(4));
    DouaSesiuni();
}

TEST_F(FirstWeek, Step7MonthEndJournalRebuiltTrialBalanceAndPartnerBalances)
{
    ASSERT_TRUE(Inainte(7));
    Pas7LunaInchisa();
    if (HasFailure())
        return;
    // the trial balance list reads the month's computed balance; nothing in the tree computes it from the journal
    if (V("SELECT count(*) FROM balanta_luna WHERE an = 2024 AND luna = 1") == "0")
        GTEST_SKIP() << "the trial balance is not checked: the month's balance (balanta_luna) the trial balance list "
                        "shows is computed by no routine of the tree";
    EXPECT_EQ(V("SELECT COALESCE(string_agg(b.simbol, ' ' ORDER BY b.simbol), '') FROM balanta_luna b LEFT JOIN "
                "(SELECT s, sum(d) d, sum(c) c FROM (SELECT dc.simbol s, j.valoare d, 0 c FROM jurnal j JOIN ncont dc "
                "ON dc.codcont = j.contd WHERE j.an = 2024 AND j.luna = 1 UNION ALL SELECT cc.simbol, 0, j.valoare "
                "FROM jurnal j JOIN ncont cc ON cc.codcont = j.contc WHERE j.an = 2024 AND j.luna = 1) x GROUP BY s) "
                "r ON r.s = b.simbol WHERE b.an = 2024 AND b.luna = 1 AND (b.rulajcd <> COALESCE(r.d, 0) OR "
                "b.rulajcc <> COALESCE(r.c, 0))"),
              "")
        << "every row's turnover equals the journal's sums";
}

} // namespace flows
