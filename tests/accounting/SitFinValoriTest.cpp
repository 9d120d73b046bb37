// What one account adds to a cell: the table and fields of each column type by accounting kind, side and line
// kind, the IFRS lei tables, the period balance alone, and the rates of kind-4 and kind-5 lines.
#include "accounting/charts/SitFinValori.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace sitfin;
using B = TBalanta;

namespace
{
// Every field of every table holds its own value, so a sum names the fields it read.
double Valoare(B b, const std::string &camp)
{
    double h = 0;
    for (char c : camp)
        h = std::fmod(h * 31 + c, 997);
    return (static_cast<int>(b) + 1) * 1000.0 + h;
}
double Citeste(B b, const char *camp)
{
    return Valoare(b, camp);
}
using Termen = std::pair<B, const char *>;
// Adds the expected terms with their signs, using the same values that the function under test
// gets through Citeste.
double Suma(const std::vector<std::pair<int, Termen>> &t)
{
    double s = 0;
    for (const auto &[semn, x] : t)
        s += semn * Valoare(x.first, x.second);
    return s;
}
} // namespace

TEST(SitFinValori, EachTypeReadsItsFieldsFromItsTable)
{
    // With conta 1 one GRUP field replaces the pair of sides and is negated for C, but the IFRS
    // fields keep their sides. Type 6 takes the opposite side, so D reads RULAJCC and the group
    // sign is turned round.
    struct Case
    {
        int tip, conta;
        char latura;
        int linie;
        // When true, the fields stay the same but come from Balanta, whatever table the type would
        // use.
        bool onlyBal;
        // An empty list means that the type adds nothing, so the expected sum is 0.
        std::vector<std::pair<int, Termen>> termeni;
    } cases[] = {
        {3, 0, 'D', 0, false, {{1, {B::Balanta, "SOLDID"}}}},
        {3, 0, 'C', 0, false, {{1, {B::Balanta, "SOLDIC"}}}},
        {3, 1, 'D', 0, false, {{1, {B::Balanta, "SOLDIGRUP"}}}},
        {3, 1, 'C', 0, false, {{-1, {B::Balanta, "SOLDIGRUP"}}}},
        {4, 0, 'C', 0, false, {{1, {B::Balanta, "SOLDFC"}}}},
        {5, 1, 'C', 0, false, {{-1, {B::Balanta, "RULAJCGRUP"}}}},
        {35, 0, 'D', 0, false, {{1, {B::Balanta, "RULAJD"}}}},
        {6, 0, 'D', 0, false, {{1, {B::Prec, "RULAJCC"}}}},
        {6, 1, 'C', 0, false, {{1, {B::Prec, "RULAJGRUP"}}}},
        {12, 0, 'D', 3, false, {{1, {B::I, "SOLDID"}}}},
        {12, 0, 'D', 0, false, {{1, {B::ILei, "SOLDID"}}}},
        {12, 0, 'D', 4, false, {{1, {B::ILei, "SOLDID"}}}},
        {12, 0, 'D', 3, true, {{1, {B::Balanta, "SOLDID"}}}},
        {10, 1, 'C', 3, false, {{1, {B::IP, "SOLDIIFRSC"}}}},
        {11, 0, 'D', 3, false, {{1, {B::IP, "SOLDID"}}, {1, {B::IP, "SOLDIIFRSD"}}}},
        {15, 0, 'C', 3, false, {{1, {B::FP, "RULAJCC"}}, {-1, {B::IP, "RULAJPC"}}}},
        {15, 1, 'C', 3, false, {{-1, {B::FP, "RULAJGRUP"}}}},
        {18, 0, 'D', 5, false, {{1, {B::FLei, "RULAJCD"}}, {-1, {B::ILei, "RULAJPD"}}}},
        {20, 0, 'D', 3, true, {{1, {B::Balanta, "RULAJCD"}}, {-1, {B::Balanta, "RULAJPD"}},
                               {1, {B::Balanta, "RULAJIFRSD"}}}},
        {16, 0, 'D', 3, false, {{1, {B::FP, "RULAJPIFRSD"}}}},
        {21, 1, 'D', 3, false, {{1, {B::FP, "SOLDIGRUP"}}, {1, {B::FP, "RULAJPGRUP"}}, {1, {B::FP, "RULAJGRUP"}}}},
        {24, 0, 'C', 3, false, {{1, {B::F, "TOTALCC"}}}},
        {25, 1, 'C', 3, false, {{1, {B::F, "SOLDIIFRSC"}}, {1, {B::F, "RULAJPIFRSC"}}, {1, {B::F, "RULAJIFRSC"}}}},
        {29, 0, 'D', 3, false, {{1, {B::FP, "SOLDFD"}}, {1, {B::FP, "SOLDFIFRSD"}}}},
        {32, 1, 'C', 3, false, {{-1, {B::F, "SOLDFGRUP"}}, {1, {B::F, "SOLDFIFRSC"}}}},
        {8, 0, 'D', 0, false, {}},
        {33, 0, 'D', 0, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ValoareCont(c.tip, c.conta, QChar(c.latura), c.linie, c.onlyBal, Citeste), Suma(c.termeni))
            << "tip " << c.tip << " conta " << c.conta << " " << c.latura << " linie " << c.linie << " " << c.onlyBal;
}

TEST(SitFinValori, TheColumnSettingForcesTheSide)
{
    // A setting of 1 forces D and 2 forces C over the letter in the formula; 0 keeps that letter,
    // in upper case.
    EXPECT_EQ(Latura(QChar('c'), 1), QChar('D'));
    EXPECT_EQ(Latura(QChar('d'), 2), QChar('C'));
    EXPECT_EQ(Latura(QChar('c'), 0), QChar('C'));
}

TEST(SitFinValori, RateLinesComputeOnlyIfrsTypesDividedByTheirPeriodsRate)
{
    EXPECT_TRUE(SeCalculeaza(3, 0));
    EXPECT_TRUE(SeCalculeaza(12, 3));
    // Type 3 is computed on line kind 0 but not on the rate kinds 4 and 5, where only IFRS types
    // count, nor on kinds 1 and 2.
    EXPECT_FALSE(SeCalculeaza(3, 4));
    EXPECT_FALSE(SeCalculeaza(35, 5));
    EXPECT_TRUE(SeCalculeaza(32, 5));
    EXPECT_FALSE(SeCalculeaza(8, 0));
    EXPECT_FALSE(SeCalculeaza(3, 1));
    EXPECT_FALSE(SeCalculeaza(3, 2));
    // The four rates differ so that each assertion shows which one was chosen: type 12 takes the
    // first, 30 the second, 9 the third and 27 the fourth.
    const TCursuri r{4.9, 5.0, 4.8, 4.95};
    EXPECT_DOUBLE_EQ(DivizorCurs(12, 4, r), 4.9);
    EXPECT_DOUBLE_EQ(DivizorCurs(9, 4, r), 4.8);
    EXPECT_DOUBLE_EQ(DivizorCurs(27, 5, r), 4.95);
    EXPECT_DOUBLE_EQ(DivizorCurs(30, 5, r), 5.0);
    // Line kind 3 is not converted, so the divisor is 1 and the amount stays as it is.
    EXPECT_DOUBLE_EQ(DivizorCurs(12, 3, r), 1);
}
