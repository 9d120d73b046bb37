// A ticket's save checks over the sandbox, one condition varied per case: an unposted ticket and a transfer are
// saved as they are, a posted one wants its partner and masses, the working month by "BCARBlocareData", the contract
// line by "BCARContractIntr" (a client ticket not), the analysis values the useful-quantity formula names by
// "ValidIndicSalvBCAR" (a taken ticket not), and the article's limits of the month, asked about in order; the quality
// rows of the contract line reload with it.
#include "tests/retail/weighing/BCARFixture.h"

#include "framework/utils/QlvMessage.h"
#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using doctests::Shown;

// Saves a valid ticket again and again, changing one condition each time, and compares the
// outcome, the messages shown and the state left behind. The form is created over the shared
// DBBCAR module, so its analysis row takes part in the checks that B()->NetPost sets off. Dialog
// answers are queued before the save, and a refusal arrives as EAbort. Constants outlive a case,
// so they are set back before the next one.
class BCARValidareDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9501, 'Agricola') ON CONFLICT DO NOTHING");
        // Dates are derived from the sandbox's working month, not from today, so the month check
        // gives the same result whenever the tests run.
        const TAnLuna al = fg_AnLuna_Lucru(a);
        inLuna = EncodeDate(al.An, al.Luna, 1);
        // One month back from the first day is certain to fall outside the working month.
        lunaTrecuta = IncMonth(inLuna, -1);
        f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
    }
    // The analysis row of the ticket's window
    TDataSet *Analiza()
    {
        TDataSet *t = f->setIndici.get();
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("TipI")->AsString() == "ANALIZA")
                return t;
        return nullptr;
    }
    TDateTime inLuna, lunaTrecuta;
};

TEST_F(BCARValidareDb, APostedTicketIsCheckedAndRefusedOrWarnedByTheFirmsConstants)
{
    struct Caz
    {
        const char *Nume;
        std::function<void()> Pregateste;
        std::vector<TModalResult> Raspunsuri;
        std::vector<String> Mesaje;
        bool Salvat;
    };
    // The lambda carries the same name as the member, hence the explicit this-> to reach the date.
    auto lunaTrecuta = [this] { B()->FieldByName("DataDoc")->SetAsDateTime(this->lunaTrecuta); };
    // These helpers return an action instead of performing it: the table is built once, before any
    // ticket exists, and the chosen action runs later on the ticket of its own case. Arguments are
    // therefore captured by value.
    auto constanta = [this](int Cod, const char *Simbol, const char *Valoare)
    { return [=, this] { Seteaza(Cod, Simbol, Valoare); }; };
    auto camp = [](const char *Camp, double Valoare)
    { return [=] { B()->FieldByName(Camp)->SetAsFloat(Valoare); }; };
    auto analiza = [this](const char *Camp, double Valoare)
    {
        return [=, this]
        {
            // The row is looked up when the action runs, because ResetIndici has rebuilt the rows
            // since the table was made.
            TDataSet *r = Analiza();
            r->Edit();
            r->FieldByName(Camp)->SetAsFloat(Valoare);
            r->Post();
        };
    };
    // Joins several actions into one and runs them in the order listed.
    auto toate = [](std::vector<std::function<void()>> Pasi)
    {
        return [=]
        {
            for (const auto &p : Pasi)
                p();
        };
    };
    // The constants do not share a scale: for BCARBlocareData 2 refuses and 3 warns, while for
    // BCARContractIntr 2 warns and 3 refuses; ValidIndicSalvBCAR warns at 1 and refuses at 3. A
    // missing net mass or partner refuses without a dialog to answer. Limits are inclusive, so
    // humidity 14 passes and 14.5 asks. In the "No" case foreign bodies are out of range too, yet
    // one question is expected, as the first No ends the save.
    const std::vector<Caz> cazuri = {
        {"as it is", [] {}, {}, {}, true},
        {"unposted: no mass, no partner, last month",
         toate({camp("Operat", 0), camp("BrutKg", 0), camp("CodPartener", 0), lunaTrecuta,
                constanta(95410, "BCARBlocareData", "2")}),
         {},
         {},
         true},
        {"posted with net 0", camp("NetKg", 0), {}, {}, false},
        {"posted without a partner", camp("CodPartener", 0), {}, {}, false},
        {"a transfer: nothing checked",
         toate({camp("TipBCAR", 6), camp("NetKg", 0), lunaTrecuta, constanta(95410, "BCARBlocareData", "2")}),
         {},
         {},
         true},
        {"last month, warned", toate({lunaTrecuta, constanta(95410, "BCARBlocareData", "3")}),
         {mrOk},
         {"Data documentului nu este in luna de lucru"},
         true},
        {"last month, refused", toate({lunaTrecuta, constanta(95410, "BCARBlocareData", "2")}),
         {mrOk},
         {"Data documentului nu este in luna de lucru"},
         false},
        {"last month, no check", lunaTrecuta, {}, {}, true},
        {"no contract, warned", constanta(95411, "BCARContractIntr", "2"), {mrOk}, {"Nu ai asignat contractul"}, true},
        {"no contract, refused", constanta(95411, "BCARContractIntr", "3"), {mrOk}, {"Nu ai asignat contractul"},
         false},
        {"no contract on a client ticket",
         toate({camp("TipBCAR", 2), camp("CodPartener", 9501), constanta(95411, "BCARContractIntr", "3")}),
         {},
         {},
         true},
        {"with a contract", toate({camp("CodContract1", 7), constanta(95411, "BCARContractIntr", "3")}), {}, {}, true},
        {"the formula's humidity missing, refused",
         toate({constanta(95412, "ValidIndicSalvBCAR", "3"), constanta(95413, "CantUtila", "NetKg-ScazUmiditate")}),
         {mrOk},
         {"Valori necompletate la analiza"},
         false},
        {"the formula's humidity missing, warned",
         toate({constanta(95412, "ValidIndicSalvBCAR", "1"), constanta(95413, "CantUtila", "NetKg-ScazUmiditate")}),
         {mrOk},
         {"Valori necompletate la analiza"},
         true},
        {"a formula without the deduction terms",
         toate({constanta(95412, "ValidIndicSalvBCAR", "3"), constanta(95413, "CantUtila", "NetKg*0.98")}),
         {},
         {},
         true},
        {"the formula's humidity given",
         toate({constanta(95412, "ValidIndicSalvBCAR", "3"), constanta(95413, "CantUtila", "NetKg-ScazUmiditate"),
                analiza("IUmiditate", 13)}),
         {},
         {},
         true},
        {"a taken ticket",
         toate({constanta(95412, "ValidIndicSalvBCAR", "3"), constanta(95413, "CantUtila", "NetKg-ScazUmiditate"),
                camp("CodDoc1", 5)}),
         {},
         {},
         true},
        {"humidity at its maximum", analiza("IUmiditate", 14), {}, {}, true},
        {"humidity above its maximum, No", toate({analiza("IUmiditate", 14.5), analiza("IStraine", 1)}),
         {mrNo},
         {"Umiditate cu nivel maxim. Continui ?"},
         false},
        {"humidity above its maximum, Yes; foreign bodies below their minimum, Yes",
         toate({analiza("IUmiditate", 14.5), analiza("IStraine", 1)}),
         {mrYes, mrYes},
         {"Umiditate cu nivel maxim. Continui ?", "Corpuri straine cu nivel minim. Continui ?"},
         true},
    };
    // the article's limits of the month: humidity at most 14, foreign bodies at least 2
    Exec("UPDATE nartobj1 SET max_umiditate = 14, min_corpuri_straine = 2 WHERE codobiect = 2");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The previous case's constants are still stored, so the three checks are switched off
        // before the case turns on what it needs.
        for (const auto &[cod, simbol] : {std::pair{95410, "BCARBlocareData"}, std::pair{95411, "BCARContractIntr"},
                                          std::pair{95412, "ValidIndicSalvBCAR"}})
            Seteaza(cod, simbol, "0");
        // An empty formula names no analysis value, so none can be reported missing.
        Seteaza(95413, "CantUtila", "");
        // The ticket is appended first and the window's rows are reset for it, so no analysis
        // value survives from the case before.
        B()->NetAppend();
        f->ResetIndici();
        B()->FieldByName("TipBCAR")->SetAsInteger(0);
        B()->FieldByName("Operat")->SetAsInteger(1);
        B()->FieldByName("CodPartener")->SetAsLargeInt(9501);
        B()->FieldByName("CodObiect")->SetAsLargeInt(2);
        B()->FieldByName("BrutKg")->SetAsFloat(15000);
        B()->FieldByName("Tara")->SetAsFloat(5000);
        B()->FieldByName("NetKg")->SetAsFloat(10000);
        B()->FieldByName("DataDoc")->SetAsDateTime(inLuna);
        B()->FieldByName("CodSubunitate")->SetAsInteger(1);
        // a foreign-body value within its limit unless the case says otherwise
        analiza("IStraine", 3)();
        // The case runs after the defaults, so its values replace them.
        c.Pregateste();
        std::vector<String> vazute;
        // One handler is queued per expected dialog, ahead of the save that opens them. Each takes
        // its answer by value and adds the text it saw to vazute, so both wording and order can be
        // compared.
        for (const TModalResult r : c.Raspunsuri)
            h.ExpectModal(
                [&vazute, r](TCustomForm &d)
                {
                    vazute.push_back(Shown(dynamic_cast<TMessageForm &>(d).MsgLAbel->Caption()));
                    d.SetModalResult(r);
                });
        bool salvat = true;
        try
        {
            B()->NetPost();
        }
        catch (const EAbort &)
        {
            // EAbort is how a refused save is reported; another kind of exception is not caught
            // here and fails the test.
            salvat = false;
        }
        EXPECT_EQ(salvat, c.Salvat);
        EXPECT_EQ(vazute, c.Mesaje);
        // The highest codbcar is the ticket just saved. Its subunit was set to 1 above, so reading
        // 2 also proves that the save adjusts the value.
        if (salvat)
            EXPECT_EQ(Val("SELECT codsubunitate FROM bcar ORDER BY codbcar DESC LIMIT 1"), "2")
                << "subunit 1 is saved as 2";
        else
        {
            EXPECT_EQ(B()->NetState(), dsNetInsert) << "the ticket stays in edit with the user's values";
            // The refused ticket is still being inserted and has to be dropped before the next
            // case appends its own.
            B()->NetCancel();
        }
    }
}

// Two lines of one contract have quality rows, so a reload that filtered by contract instead of by
// line would also bring in 9603.
TEST_F(BCARValidareDb, TheContractLinesQualityRowsReloadWithIt)
{
    Exec("INSERT INTO contract (codcontract, tipdoc) VALUES (9600, 10)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract) VALUES (77, 9600), (78, 9600)");
    Exec("INSERT INTO contractxx (codcontractxx, codcontract1, parametru, valstart, valstop, abatere) VALUES "
         "(9601, 77, 1, 14, 16, 0.5), (9602, 77, 2, 1, 3, 0), (9603, 78, 1, 13, 15, 0)");
    B()->NetAppend();
    B()->FieldByName("CodContract1")->SetAsLargeInt(77);
    // The test asks for the reload itself after setting the line's code.
    DBBCAR->UpdateContractXX();
    String randuri;
    for (DBBCAR->ContractXX->First(); !DBBCAR->ContractXX->Eof(); DBBCAR->ContractXX->Next())
        randuri += DBBCAR->ContractXX->FieldByName("CODCONTRACTXX")->AsString() + ":" +
                   DBBCAR->ContractXX->FieldByName("VALSTART")->AsString() + ";";
    EXPECT_EQ(randuri, "9601:14;9602:1;");
    // Code 0 means no contract line: the reload must clear the two rows just read and not keep
    // them.
    B()->FieldByName("CodContract1")->SetAsLargeInt(0);
    DBBCAR->UpdateContractXX();
    EXPECT_TRUE(DBBCAR->ContractXX->IsEmpty());
    B()->NetCancel();
}
} // namespace
