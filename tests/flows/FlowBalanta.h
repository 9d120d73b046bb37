#pragma once
// Month-end of the first week as the accountant sees it: the trial balance behind the statements window's balance
// button, the same balance by plain SQL over the journal and the year's opening balances, and a partner's balance
// in the debts window.
#include "accounting/treasury/CSitDatorii.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"

#include <cstdint>
#include <string>
#include <vector>

class TQlvSQLConnection;

namespace flows
{
// One account's row of a trial balance: opening, earlier months, the month, closing; debit then credit.
struct RandBalanta
{
    std::string simbol;
    double si_d = 0, si_c = 0, rp_d = 0, rp_c = 0, r_d = 0, r_c = 0, sf_d = 0, sf_c = 0;
    std::string Text() const;
};

// The opening balances of 1 January the accountant typed in the chart for a subunit (and the firm): cash 500 and
// bank 300 against the single-entry account.
void DeschidereAn(TQlvSQLConnection *c, int An, int64_t Sub);
// A statement over the main chart with the client's and the supplier's closing balances, its accounts given their
// statement symbols; its code.
int64_t SituatieSolduri(TQlvSQLConnection *c);
// The statements window over that statement, shown; its "Balanta" button pressed and the viewer's rows read, in
// symbol order; then the window closed. The statement's cells of its two lines in Celule.
std::vector<RandBalanta> BalantaAratata(platform::testing::Harness &h, int64_t CodSitFin, double Celule[2]);
// The same balance by plain SQL: the journal's rows of the month and the opening balances of the subunit.
std::vector<RandBalanta> BalantaDinJurnal(TQlvSQLConnection *c, int An, int Luna, int64_t Sub);
// A partner's balance as the debts window shows it (its balance figure) at a date, opened as the partner card
// opens it; the figure it computed in Sold.
std::string SoldAratat(platform::testing::Harness &h, TTipDatorie Tip, int64_t Part, TDateTime Data, double &Sold);
} // namespace flows
