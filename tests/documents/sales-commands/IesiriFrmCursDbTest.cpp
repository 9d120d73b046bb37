// The sales window's rates and currencies over the sandbox: the document's rate and the conversion rate from the
// firm's banks (the partner's mark-up on the conversion rate only, the automatic one rounded to 4 decimals), the
// bank chosen for the conversion rate, the currency refused on an invoice with delivery notes taken over, the
// conversion currencies of the month, and the manual number.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Fixture with two quoted banks and one without a quotation. The client carries a 10 % mark-up, so
// a rate with the mark-up can be told from a plain one by its value alone.
class IesiriCursComenziDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriCursComenziDb() : IesiriFrmDbBase(95000) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR'), (3, 'USD') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (7501, 'BT', 'Banca trezor'), "
             "(7502, 'BP', 'Banca conversie'), (7503, 'BF', 'Banca fara curs')");
        // Quotations are stored under the date's day number. They are dated 10 January while the
        // documents are dated the 15th, so the commands must find the latest earlier quotation and
        // not just one of the same day.
        const String zi = IntToStr(int64_t(EncodeDate(2024, 1, 10)));
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 7501, " + zi + ", 4.9), (2, 7502, " +
             zi + ", 4.97345)");
        // the client's conversion mark-up
        Exec("UPDATE npart SET proccurstransf = 10 WHERE codpart = 7001");
    }
    // the client, whose conversion mark-up is 10 %
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    double Camp(const char *Nume) { return T()->FieldByName(Nume)->AsFloat(); }
};

TEST_F(IesiriCursComenziDb, DocumentRateComesFromTheTreasuryBankWithoutMarkUp)
{
    // A bank of 0 stands for none chosen.
    Seteaza("BancaCursTrezor", "0");
    Fereastra(22, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Moneda)->SetAsInteger(2); });
    T()->Fields(fIESIRI_Curs)->SetAsFloat(1);
    // no bank: nothing, and no search offered
    int cautari = 0;
    // Counts searches and chooses nothing. The count must still be 0 at the end, since this
    // command takes its bank from the constant alone.
    f->AlegeBancaCurs = [&] { return ++cautari, int64_t(0); };
    f->BBancaClick(nullptr);
    EXPECT_DOUBLE_EQ(Camp("Curs"), 1);
    Seteaza("BancaCursTrezor", "7501");
    // no date: no rate
    T()->Fields(fIESIRI_Datadoc)->Clear();
    f->BBancaClick(nullptr);
    EXPECT_DOUBLE_EQ(Camp("Curs"), 1);
    // With bank and date both present the rate is finally written: 4.9, where the 10 % mark-up
    // would have given 5.39.
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
    f->BBancaClick(nullptr);
    EXPECT_DOUBLE_EQ(Camp("Curs"), 4.9) << "the partner's mark-up is for the conversion rate only";
    EXPECT_EQ(cautari, 0);
}

TEST_F(IesiriCursComenziDb, ConversionRateTakesTheDefaultBankThenTheChosenOne)
{
    Seteaza("BancaCursPUV", "7502");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2); });
    // A value no rate can have, so the check fails if the search was never offered.
    double inainte = -1;
    // Reads the header at the moment the search is offered, then chooses bank 7501. This shows the
    // two steps: first 4.97345 * 1.1 = 5.470795 from the default bank, then 4.9 * 1.1 = 5.39 from
    // the chosen one.
    f->AlegeBancaCurs = [&]
    {
        inainte = Camp("CursDoc");
        return int64_t(7501);
    };
    f->BCursTransfClick(nullptr);
    // the default bank's rate with the 10 % mark-up, not rounded, was written before the search
    EXPECT_DOUBLE_EQ(inainte, 4.97345 * 1.1);
    EXPECT_DOUBLE_EQ(Camp("CursDoc"), 4.9 * 1.1);
    // The module keeps its own copies of the rate and the currency, which must follow the header.
    EXPECT_DOUBLE_EQ(IesiriDB->aCursDoc, 4.9 * 1.1);
    EXPECT_EQ(IesiriDB->aMonedaTransf, 2);

    // a chosen bank without a quotation: the message, the default bank's rate stays
    f->AlegeBancaCurs = [] { return int64_t(7503); };
    Mesaj m;
    ExpectMessage(m);
    f->BCursTransfClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Shown(m.text), Shown("Nu gasesc curs la aceasta banca in moneda selectata"));
    EXPECT_DOUBLE_EQ(Camp("CursDoc"), 4.97345 * 1.1);
}

TEST_F(IesiriCursComenziDb, AutomaticConversionRateIsRoundedToFourDecimals)
{
    Seteaza("BancaCursPUV", "7502");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2); });
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool valuta, data;
        double curs;
    };
    // Where a rate is due, 5.470795 is rounded to 5.4708. An expected 0 means that the field was
    // left as the test set it.
    const Caz cazuri[] = {
        {"invoice in currency", 19, true, true, 5.4708},
        {"delivery note", 20, true, true, 5.4708},
        {"not an invoice in currency", 19, false, true, 0},
        {"receipt kind", 21, true, true, 0},
        {"no date", 19, true, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2); });
        // Opening the window may already have filled in a rate; it is reset so that only the call
        // below can account for the result.
        T()->FieldByName("CursDoc")->SetAsFloat(0);
        if (!c.data)
            T()->Fields(fIESIRI_Datadoc)->Clear();
        f->FactInValuta = c.valuta;
        f->SetCursTransformare();
        EXPECT_DOUBLE_EQ(Camp("CursDoc"), c.curs);
    }
}

TEST_F(IesiriCursComenziDb, ConversionCurrenciesFollowTheMonthsList)
{
    struct Caz
    {
        const char *nume;
        std::vector<const char *> valori;
        bool deschide;
    };
    const Caz cazuri[] = {
        {"none", {}, false},
        {"one empty", {""}, false},
        {"one", {"2"}, true},
        {"two", {"2", ""}, true},
    };
    int cod = 95100;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Only the values are deleted. The constant and its month stay, which is why the steps
        // below create them once and afterwards just add values.
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 k ON "
             "k.codconst1 = l.codconst1 WHERE upper(k.simbol) = 'MONEDAFACTINVALUTA')");
        if (!c.valori.empty())
        {
            if (Val("SELECT count(*) FROM const1 WHERE upper(simbol) = 'MONEDAFACTINVALUTA'") == "0")
                Constant(++cod, "MONEDAFACTINVALUTA", c.valori[0]);
            else
                Exec("INSERT INTO constval (valoare, codconstluna) SELECT '" + String(c.valori[0]) +
                     "', l.codconstluna FROM constluna l JOIN const1 k ON k.codconst1 = l.codconst1 WHERE "
                     "upper(k.simbol) = 'MONEDAFACTINVALUTA'");
            // The first value was written above, so the rest start from index 1.
            for (size_t i = 1; i < c.valori.size(); ++i)
                Exec("INSERT INTO constval (valoare, codconstluna) SELECT '" + String(c.valori[i]) +
                     "', l.codconstluna FROM constluna l JOIN const1 k ON k.codconst1 = l.codconst1 WHERE "
                     "upper(k.simbol) = 'MONEDAFACTINVALUTA'");
        }
        // The values were changed directly in the tables, so the cached constant has to be dropped
        // before the window reads it.
        KConst->ResetOne("MONEDAFACTINVALUTA");
        Fereastra(19);
        if (c.deschide)
        {
            EXPECT_NO_THROW(f->BMonedaTransfClick(nullptr));
            continue;
        }
        Mesaj m;
        ExpectMessage(m);
        // After its message the command ends with EAbort, which stops the rest of the action
        // without a second message.
        EXPECT_THROW(f->BMonedaTransfClick(nullptr), EAbort);
        EXPECT_EQ(Shown(m.text), Shown("Nu ai definit in constante moneda pentru preturi in valuta la facturarea in lei"));
    }
    // the search keeps the listed currencies only
    Fereastra(19);
    // A list with currencies 1, 2 and 3. The last case left 2 and an empty value in the constant,
    // so the filter must keep just the row for 2.
    TMemTable v(nullptr);
    v.FieldDefs().Add("CodMoneda", ftFloat, 0);
    v.FieldDefs().Add("Simbol", ftString, 10);
    v.CreateDataSet();
    v.Open();
    for (int i : {1, 2, 3})
    {
        v.Append();
        v.Fields(0)->SetAsFloat(i);
        v.Fields(1)->SetAsString(IntToStr(i));
        v.Post();
    }
    f->BeforeShowMonedeTransf(nullptr, &v);
    ASSERT_EQ(v.RecordCount(), 1);
    v.First();
    EXPECT_EQ(v.Fields(0)->AsInteger(), 2);
}

TEST_F(IesiriCursComenziDb, CurrencyOfAnInvoiceWithTakenDeliveryNotesIsRefused)
{
    Fereastra(26);
    // Without delivery notes taken over the currency may still be changed, which shows that the
    // refusal below comes from the added row.
    EXPECT_NO_THROW(f->BMonedaClick(nullptr));
    TDataSet *k = IesiriDB->IesLink;
    ASSERT_TRUE(k->Active());
    k->Append();
    k->FieldByName("CodIes1")->SetAsInteger(-1);
    k->FieldByName("CodLinieAviz")->SetAsInteger(-5);
    k->Post();
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BMonedaClick(nullptr), EAbort);
    EXPECT_EQ(Shown(m.text), Shown("Nu se poate schimba moneda deoarece sunt deja peluari in aceasta moneda."));
}

TEST_F(IesiriCursComenziDb, ManualNumberOnlyForADocumentWithoutOne)
{
    // The document already has number 77. No message is expected, so a question here would fail
    // the test.
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Nrdoc)->SetAsFloat(77); });
    f->BDocManualClick(nullptr);
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Nrdoc)->AsFloat(), 77);
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Nrdoc)->SetAsFloat(0); });
    // the header asks before a number is written over the empty one
    Mesaj m;
    ExpectMessage(m);
    f->BDocManualClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Modifici numar document ?"));
    EXPECT_GT(T()->Fields(fIESIRI_Nrdoc)->AsFloat(), 0);
}
} // namespace
