// The sales window's partner discounts over the sandbox: the monthly discount in force (a later row, none, 0),
// the target column (empty, 1, another value), promotional and custody lines keeping their percents, the minus
// sign in the quantity cell, and the fiscal-code check after the partner and date checks.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"

#include <memory>

namespace
{
using doctests::Shown;

// Every window opened here carries partner 7001 in its header, the code whose npart and npart1
// rows the tests rewrite. Those rows are written before Fereastra opens the window.
class IesiriDiscPartDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriDiscPartDb() : IesiriFrmDbBase(95500) {}
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static int64_t Linie(const char *Tip, int64_t Obiect, int Custodie = 0)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(10);
        l->FieldByName("Custodie")->SetAsInteger(Custodie);
        l->Post();
        // The key is read after Post and is what the tests hand to Procente, so a line can be
        // found again after the command has moved the cursor.
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // Returns Procdisc first and Addim second, and leaves the shared Iesiri1 cursor on the line
    // found. EXPECT_TRUE is used because gtest's ASSERT macros need a void function; after a
    // failed Locate the values returned belong to another row.
    static std::pair<double, double> Procente(int64_t CodIes1)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(CodIes1)), {}));
        return {l->Fields(fIESIRI1_Procdisc)->AsFloat(), l->Fields(fIESIRI1_Addim)->AsFloat()};
    }
};

// In the second case June 2023 at 4 is in force and February 2024 at 9 is still to come, so 4 is
// expected. In the last case the 0 of December 2023 is in force: the result is the general 3,
// without stepping back to June's 4.
TEST_F(IesiriDiscPartDb, MonthlyDiscountInForceElseTheGeneralOne)
{
    struct Caz
    {
        const char *nume, *randuri;
        double asteptat;
    };
    // the working month is January 2024
    const Caz cazuri[] = {
        {"row of the month", "(1, 7001, 2024, 1, 7)", 7},
        {"a later row: the one before", "(1, 7001, 2023, 6, 4), (2, 7001, 2024, 2, 9)", 4},
        {"only later rows: general", "(1, 7001, 2024, 3, 9)", 3},
        {"no row: general", "", 3},
        {"monthly 0 in force: general", "(1, 7001, 2023, 6, 4), (2, 7001, 2023, 12, 0)", 3},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Without this the rows of the case before would still compete for the month.
        Exec("DELETE FROM npart1 WHERE codpart = 7001");
        // An empty string means no row at all; VALUES with nothing after it would be an SQL error.
        if (*c.randuri)
            Exec(String("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, discount) VALUES ") + c.randuri);
        Exec("UPDATE npart SET discount = 3, coldiscount = NULL WHERE codpart = 7001");
        Fereastra(19);
        const int64_t l = Linie("=", 1);
        f->PreiaDiscPart();
        EXPECT_DOUBLE_EQ(T()->FieldByName("DiscountPart")->AsFloat(), c.asteptat);
        EXPECT_EQ(T()->FieldByName("ColDiscPart")->AsInteger(), 2) << "an empty column is the discount column";
        EXPECT_DOUBLE_EQ(Procente(l).first, c.asteptat);
    }
}

TEST_F(IesiriDiscPartDb, TargetColumnAndTheLinesThatKeepTheirPercents)
{
    Exec("UPDATE npart SET discount = 5, coldiscount = 1 WHERE codpart = 7001");
    Fereastra(19);
    // One line of each kind tells the rule apart: with column 1 the 5 lands in Addim for "=" and
    // "S", while "G" stays at 0.
    const int64_t art = Linie("=", 1), serv = Linie("S", 1), amb = Linie("G", 1);
    f->PreiaDiscPart();
    EXPECT_EQ(Procente(art), std::make_pair(0.0, 5.0));
    EXPECT_EQ(Procente(serv), std::make_pair(0.0, 5.0));
    EXPECT_EQ(Procente(amb), std::make_pair(0.0, 0.0));
    // another column: the header only
    Exec("UPDATE npart SET coldiscount = 3 WHERE codpart = 7001");
    Fereastra(19);
    const int64_t alt = Linie("=", 1);
    f->PreiaDiscPart();
    EXPECT_DOUBLE_EQ(T()->FieldByName("DiscountPart")->AsFloat(), 5);
    EXPECT_EQ(T()->FieldByName("ColDiscPart")->AsInteger(), 3);
    EXPECT_EQ(Procente(alt), std::make_pair(0.0, 0.0));
    // custody lines of an invoice for delivery notes keep theirs with the constant
    Exec("UPDATE npart SET coldiscount = 2 WHERE codpart = 7001");
    // The same two lines run under both values of the switch. Only the custody line's expectation
    // changes, from 5 to 0; the free line gets 5 either way, which shows that the command did run.
    for (bool skip : {false, true})
    {
        SCOPED_TRACE(skip);
        Fereastra(26);
        f->SkipAdDimCustodie = skip;
        const int64_t cust = Linie("=", 1, 1), liber = Linie("=", 1, 0);
        f->PreiaDiscPart();
        EXPECT_DOUBLE_EQ(Procente(cust).first, skip ? 0 : 5);
        EXPECT_DOUBLE_EQ(Procente(liber).first, 5);
    }
}

// LArtDocKeyPress takes the key by reference and refuses it by setting it to 0. A refusal needs
// both the flag and the Cant column: on PU the minus comes through even with the flag set.
TEST_F(IesiriDiscPartDb, MinusIsRefusedOnlyInTheQuantityCellWhereForbidden)
{
    Fereastra(19);
    Linie("=", 1);
    struct Caz
    {
        const char *nume, *camp;
        bool interzis;
        char16_t ramas;
    };
    const Caz cazuri[] = {
        {"quantity, forbidden", "Cant", true, 0},
        {"quantity, allowed", "Cant", false, u'-'},
        {"price, forbidden", "PU", true, u'-'},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        f->MinusNotAllowed = c.interzis;
        f->LArtDoc->SetSelectedField(IesiriDB->Iesiri1->FieldByName(c.camp));
        char16_t k = u'-';
        f->LArtDocKeyPress(nullptr, k);
        EXPECT_EQ(k, c.ramas);
    }
    // A digit in the same forbidden cell shows that the flag stops the minus and not typing as
    // such.
    char16_t k = u'5';
    f->MinusNotAllowed = true;
    f->LArtDoc->SetSelectedField(IesiriDB->Iesiri1->FieldByName("Cant"));
    f->LArtDocKeyPress(nullptr, k);
    EXPECT_EQ(k, u'5');
}

TEST_F(IesiriDiscPartDb, FiscalCodeCheckShowsItsAnswerAfterThePartnerAndDate)
{
    Fereastra(19);
    int intrebari = 0;
    // Stands in for the real check and counts its calls, so the test can tell a refusal made
    // before the question from one made after it.
    f->ValideazaCFLaData = [&](const String &, const String &, String &Mesaj)
    {
        ++intrebari;
        Mesaj = "CUI Valid";
        return 1;
    };
    Seteaza("CODFISCALANAF", "1");
    Mesaj m;
    ExpectMessage(m);
    f->BValidCFClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("CUI Valid"));
    EXPECT_EQ(intrebari, 1);
    // Without a partner the command ends at its own message: the counter stays at 1.
    T()->Fields(fIESIRI_Partener)->SetAsInteger(0);
    ExpectMessage(m);
    f->BValidCFClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Nu ai selectat partenerul ..."));
    EXPECT_EQ(intrebari, 1);
}
} // namespace
