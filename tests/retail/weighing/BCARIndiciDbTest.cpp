// The weighing ticket's quality arithmetic over the sandbox: excesses with the standard floor, contract deviations,
// the useful quantities by the firm's formulas (computed by the database with "." numbers), the price at standard,
// unusable formulas counting 0 silently, and the article standard valid in the ticket's month.
#include "retail/weighing/BCARFrm.h"

#include "tests/tools/DocTestsFixture.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds one unsaved ticket in memory and runs the form's quality calculations on it, while the
// formulas themselves are constants stored in the sandbox. Calculeaza carries an index's standard
// and analysis into the ticket columns and the form's setIndici rows, then has the excesses and
// client deviations computed from them. Results come back by two ways: rows 2 and 3 of setIndici
// for the differences, and the ticket's UtilKg and UtilStasKg for the quantities. The ticket has
// to stay in insert state for those quantities to be written, so SetUp appends it and never posts
// it.
class BCARIndiciDb : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // With net 10000, analysis 16 and standard 14 this gives 10000*2/86 = 232.558 kg to
        // deduct.
        Seteaza(88240, "ScazUmiditate", "CantNeta*(CantAnaliza-CantStas)/(100-CantStas)");
        // This formula names the deduction above, so a change or failure in ScazUmiditate carries
        // through to the useful quantity.
        Seteaza(88248, "CantUtila", "CantNeta-ScazUmiditate");
        bcar = std::make_unique<TMemTable>(nullptr);
        for (const char *c : {"CodObiect"})
            bcar->FieldDefs().Add(c, ftInteger, 0);
        bcar->FieldDefs().Add("DataDoc", ftDateTime, 0);
        for (const char *c : {"BrutKg", "NetKg", "PierderiTeh", "UtilKg", "UtilStasKg", "NetKgClient", "UtilKgClient",
                              "PretAchiz", "PretLaStas"})
            bcar->FieldDefs().Add(c, ftFloat, 0);
        for (const TIndiceCalitate &i : IndiciCalitate())
            for (const char *c : {i.Stas, i.Analiza, i.Client})
                bcar->FieldDefs().Add(c, ftFloat, 0);
        bcar->CreateDataSet();
        bcar->Open();
        // The row is left in insert state on purpose: the tests go on setting its fields, and the
        // form writes its results into it.
        bcar->Append();
        bcar->FieldByName("CodObiect")->SetAsInteger(2);
        bcar->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2025, 6, 15));
        bcar->FieldByName("BrutKg")->SetAsFloat(10500);
        bcar->FieldByName("NetKg")->SetAsFloat(10000);
        contract = std::make_unique<TMemTable>(nullptr);
        contract->FieldDefs().Add("PARAMETRU", ftInteger, 0);
        contract->FieldDefs().Add("VALSTART", ftFloat, 0);
        contract->CreateDataSet();
        contract->Open();
        f = std::make_unique<TFrmBCAR>(nullptr);
        // The form gets plain pointers; the fixture keeps ownership of both tables, so they must
        // outlive the form.
        f->BCARTable = bcar.get();
        f->ContractXX = contract.get();
    }
    void TearDown() override
    {
        // The form goes first, while the tables it points to and the base fixture's sandbox still
        // exist.
        f.reset();
        DocTests::TearDown();
    }
    // The ticket's standard and analysis of the indices given, then the calling order of a changed ticket
    void Calculeaza(std::initializer_list<std::tuple<const char *, double, double>> Indici)
    {
        for (const auto &[camp, stas, analiza] : Indici)
            for (const TIndiceCalitate &i : IndiciCalitate())
                if (String(i.Camp) == camp)
                {
                    bcar->FieldByName(i.Stas)->SetAsFloat(stas);
                    bcar->FieldByName(i.Analiza)->SetAsFloat(analiza);
                }
        // The reset comes before the standards are written into setIndici, otherwise it would
        // discard them.
        f->ResetIndici();
        // the ticket's own standard columns stand for the article's here
        for (const auto &[camp, stas, analiza] : Indici)
        {
            // The first row holds the standard, the one Valoare reads as index 0. It is posted
            // after every index, so each pass has to put it in edit again.
            f->setIndici->First();
            f->setIndici->Edit();
            f->setIndici->FieldByName(camp)->SetAsFloat(stas);
            f->setIndici->Post();
        }
        // The analysis row must be filled before the differences are taken, since both
        // calculations below compare against it.
        f->UmpleIndiciAnaliza();
        f->CalculeazaIndiciDepasire();
        f->CalculeazaIndiciDepasireClient();
    }
    // Row 2 holds the excess over the standard and row 3 the deviation from the client's contract.
    double Dep(const char *Camp, int Idx = 2) { return TFrmBCAR::Valoare(f->setIndici.get(), Idx, Camp); }
    double Util() { return bcar->FieldByName("UtilKg")->AsFloat(); }
    double UtilStas() { return bcar->FieldByName("UtilStasKg")->AsFloat(); }
    std::unique_ptr<TMemTable> bcar, contract;
    std::unique_ptr<TFrmBCAR> f;
};

TEST_F(BCARIndiciDb, ExcessesKeepTheStandardFloorOfFourIndices)
{
    struct Caz
    {
        const char *Camp;
        double Stas, Analiza, Depasire;
    };
    // The excess is standard less analysis. Humidity 14 against 16 gives -2, but 14 against 12
    // gives 0 instead of 2, because a result better than standard earns nothing. For the
    // hectolitre index better means higher, so 75 against 80 is 0 and 75 against 70 is 5. Protein
    // has no floor and keeps both signs.
    for (const Caz &c : {Caz{"IUmiditate", 14, 12, 0}, Caz{"IUmiditate", 14, 16, -2}, Caz{"IHectolitrica", 75, 80, 0},
                         Caz{"IHectolitrica", 75, 70, 5}, Caz{"IStraine", 2, 1, 0}, Caz{"ISparturi", 3, 1, 0},
                         Caz{"IProteina", 12, 13, -1}, Caz{"IProteina", 12, 11, 1}})
    {
        SCOPED_TRACE(std::string(c.Camp) + " " + std::to_string(c.Analiza));
        Calculeaza({{c.Camp, c.Stas, c.Analiza}});
        EXPECT_DOUBLE_EQ(Dep(c.Camp), c.Depasire);
    }
}

TEST_F(BCARIndiciDb, UsefulQuantitiesByTheFormulas)
{
    struct Caz
    {
        double Analiza;
        double Util, UtilStas;
    };
    // At 16 both quantities are 10000 - 232.558. At 12 they part: UtilKg uses the floored analysis
    // and stays 10000, while UtilStasKg uses the real one, where 10000*(12-14)/86 = -232.558
    // raises it to 10232.558.
    for (const Caz &c : {Caz{16, 9767.4418605, 9767.4418605}, Caz{12, 10000, 10232.5581395}})
    {
        SCOPED_TRACE(c.Analiza);
        Calculeaza({{"IUmiditate", 14, c.Analiza}});
        EXPECT_NEAR(Util(), c.Util, 1e-7);
        EXPECT_NEAR(UtilStas(), c.UtilStas, 1e-7);
    }
    bcar->FieldByName("PretAchiz")->SetAsFloat(1.2);
    // This works on the quantities left by the last case, analysis 12: 1.2 * 10000 / 10232.558 =
    // 1.172727, rounded to six decimals.
    f->CalculeazaPretlaSTAS();
    EXPECT_DOUBLE_EQ(bcar->FieldByName("PretLaStas")->AsFloat(), 1.172727);
    // the price at standard is left alone without a useful quantity at standard
    bcar->FieldByName("UtilStasKg")->SetAsFloat(0);
    f->CalculeazaPretlaSTAS();
    EXPECT_DOUBLE_EQ(bcar->FieldByName("PretLaStas")->AsFloat(), 1.172727);
}

TEST_F(BCARIndiciDb, NumbersReachTheServerWithAPointWhateverTheSeparators)
{
    // The test proves something only while the program's decimal separator is a comma, when 16.25
    // formatted for the user would read "16,25" and break the SQL expression.
    ASSERT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_NEAR(f->CalculeazaScaz("ScazUmiditate", 0, 1234.5, 16.25, 14), 1234.5 * 2.25 / 86, 1e-7);
}

TEST_F(BCARIndiciDb, UnusableFormulasCountZeroSilently)
{
    // The parenthesis is never closed, so the expression cannot be evaluated; the useful quantity
    // is then 10000 - 0.
    Seteaza(88240, "ScazUmiditate", "CantNeta*(CantAnaliza-");
    Calculeaza({{"IUmiditate", 14, 16}});
    EXPECT_DOUBLE_EQ(Util(), 10000) << "the deduction counts 0";
    Seteaza(88240, "ScazUmiditate", "CantNeta; DELETE FROM cantar");
    // With a net of 1, evaluating just the part before the semicolon would return 1, so 0 shows
    // that the whole text was rejected.
    EXPECT_DOUBLE_EQ(f->CalculeazaScaz("ScazUmiditate", 0, 1, 16, 14), 0) << "a second statement is no formula";
    Seteaza(88248, "CantUtila", "");
    Calculeaza({{"IUmiditate", 14, 16}});
    EXPECT_DOUBLE_EQ(Util(), 0);
    EXPECT_DOUBLE_EQ(UtilStas(), 0);
}

TEST_F(BCARIndiciDb, ContractDeviationsAndTheBrowsedTicket)
{
    // The contract row has to exist before Calculeaza runs, as the deviations are computed there.
    // Parameter 1 is matched with humidity.
    contract->Append();
    contract->FieldByName("PARAMETRU")->SetAsInteger(1);
    contract->FieldByName("VALSTART")->SetAsFloat(13);
    contract->Post();
    Calculeaza({{"IUmiditate", 14, 16}, {"IProteina", 12, 11}});
    // The sign is the reverse of the excess row: analysis less contract limit, 16 - 13 = 3.
    EXPECT_DOUBLE_EQ(Dep("IUmiditate", 3), 3);
    EXPECT_DOUBLE_EQ(Dep("IProteina", 3), 11) << "no limit: the analysis";
    bcar->FieldByName("UtilKg")->SetAsFloat(5);
    bcar->FieldByName("IAUmiditate")->SetAsFloat(12);
    // Posting takes the ticket out of insert state, so from here on a recalculation may fill the
    // window's rows but must leave UtilKg at 5.
    bcar->Post();
    f->ResetIndici();
    // The standard is written by hand because Calculeaza would also set the ticket's columns, and
    // the ticket is no longer being edited.
    f->setIndici->First();
    f->setIndici->Edit();
    f->setIndici->FieldByName("IUmiditate")->SetAsFloat(14);
    f->setIndici->Post();
    f->UmpleIndiciAnaliza();
    f->CalculeazaIndiciDepasire();
    EXPECT_DOUBLE_EQ(Dep("IUmiditate"), 0) << "excesses shown";
    EXPECT_DOUBLE_EQ(Util(), 5) << "a browsed ticket is not written";
}

TEST_F(BCARIndiciDb, TheStandardOfTheTicketsMonth)
{
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, umiditate) VALUES "
         "(990301, 2, 2025, 3, 14), (990309, 2, 2025, 9, 13)");
    struct Caz
    {
        int Luna;
        double Umiditate;
    };
    // The standard with the latest start not after the ticket's month applies: June falls under
    // the one from March (14), October under the one from September (13), and February precedes
    // both and gives 0.
    for (const Caz &c : {Caz{6, 14}, Caz{10, 13}, Caz{2, 0}})
    {
        SCOPED_TRACE(c.Luna);
        bcar->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2025, uint16_t(c.Luna), 15));
        f->ResetIndici();
        f->UmpleIndiciStas();
        EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndici.get(), 0, "IUmiditate"), c.Umiditate);
        EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndiciClient.get(), 0, "IUmiditate"), c.Umiditate);
    }
}
} // namespace
