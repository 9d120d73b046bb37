// The descriptor distribution dialog over the sandbox, shown headless: the automatic choice from the known codes,
// the dialog when they point at several values, OK without lines and the rest allowed at OK.
#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/SelDescript.h"

#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"

#include <vector>

namespace
{
// A test sets Valoare on a TESelDescript, calls DoSelectDescript1 and reads the outcome back from
// the dialog's Procente lines through Linii. When the dialog is expected to show, the handler that
// plays the user is registered beforehand, because the call returns after the dialog closes. SetUp
// replaces two globals, the message listener and MsgDlgUnattended, and TearDown puts them back.
class SelDescript : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        // management units 5, 6 and 7 as values of descriptor 2
        Exec("INSERT INTO descriptori (coddescriptor, den_descriptor, tip) VALUES (2, 'Gestiuni', 86)");
        Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES "
             "(21, 2, 'G5', 5), (22, 2, 'G6', 6), (23, 2, 'G7', 7)");
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    // Gives one text per line, such as "G6:100%80" for value, percentage and amount. It leaves the
    // cursor at the end, so a caller that needs a current line must position it again.
    static std::vector<String> Linii(TESelDescript &d)
    {
        std::vector<String> r;
        TDataSet *p = d.Procente.get();
        for (p->First(); !p->Eof(); p->Next())
            r.push_back(p->FieldByName("Val_Descriptor1")->AsString() + ":" + p->FieldByName("Procent")->AsString() +
                        "%" + p->FieldByName("Valoare")->AsString());
        return r;
    }
    // Puts that percentage on every line.
    static void Procente(TESelDescript &d, double p)
    {
        for (d.Procente->First(); !d.Procente->Eof(); d.Procente->Next())
        {
            // A field can be written only in edit state, and Post comes before Next so the new
            // percentage is stored on its own line.
            d.Procente->Edit();
            d.Procente->FieldByName("Procent")->SetAsFloat(p);
            d.Procente->Post();
        }
    }

    TValoriColl coduri;
    std::vector<String> mesaje;
    platform::testing::Harness h;
    bool unattended_ = true;
};

// Code 6 is filed under 86, the type of descriptor 2, so it selects G6. The 5 under type 70 would
// be G5 if types were ignored; its absence shows that they are matched.
TEST_F(SelDescript, OneKnownCodeTakesTheWholeValueWithoutTheDialog)
{
    coduri.Add("86", 6);
    coduri.Add("70", 5);
    TESelDescript d(100, 2, 0);
    d.Valoare = 80;
    EXPECT_TRUE(d.DoSelectDescript1(true, 0, &coduri, 0));
    EXPECT_EQ(Linii(d), (std::vector<String>{"G6:100%80"}));
}

// Value 21 is G5 and code 6 is G6, so even an automatic run has two candidates and has to ask.
// Both start at 0 %, and Cancel makes the call return false.
TEST_F(SelDescript, APreferredValueAndAnotherKnownCodeOpenTheDialog)
{
    coduri.Add("86", 6);
    TESelDescript d(100, 2, 0);
    d.Valoare = 80;
    std::vector<String> vazute;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelDescript &>(w);
            vazute = Linii(f);
            h.Click(f.BCancel);
        });
    EXPECT_FALSE(d.DoSelectDescript1(true, 21, &coduri, 0));
    EXPECT_EQ(vazute, (std::vector<String>{"G5:0%0", "G6:0%0"}));
}

TEST_F(SelDescript, OKWithoutLinesTakesTheCurrentValue)
{
    TESelDescript d(100, 2, 0);
    d.Valoare = 80;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelDescript &>(w);
            // Moves the cursor without selecting, so Procente is still empty when OK is pressed
            // and the current row G6 gets 100 % of 80.
            f.Descript1->Locate("CodDescriptor1", Variant(22));
            h.Click(f.BClose);
        });
    EXPECT_TRUE(d.DoSelectDescript1(false, 0, &coduri, 0));
    EXPECT_EQ(Linii(d), (std::vector<String>{"G6:100%80"}));
}

// Three times 33.33 is 99.99 and the rest of 0.01 passes; three times 33.3 is 99.9, and a rest of
// exactly 0.10 is already refused.
TEST_F(SelDescript, OKAcceptsARestUnderOneTenth)
{
    struct Caz
    {
        const char *Nume;
        double Procent;
        bool Inchis;
    };
    // three lines of 100.00
    const Caz cazuri[] = {{"thirds at 33.33 leave 0.01", 33.33, true}, {"33.3 leaves 0.10", 33.3, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Messages of the previous case would otherwise count for this one.
        mesaje.clear();
        TESelDescript d(100, 2, 0);
        d.Valoare = 100;
        bool inchis = false;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                auto &f = dynamic_cast<TESelDescript &>(w);
                for (f.Descript1->First(); !f.Descript1->Eof(); f.Descript1->Next())
                    f.ComutaSelectia();
                // Comes after the selection, since choosing lines gives them percentages of its
                // own.
                Procente(f, c.Procent);
                // Asked directly so the handler can choose a button that really closes the dialog;
                // a refused OK would leave it open.
                inchis = f.PoateInchide();
                h.Click(inchis ? f.BClose : f.BCancel);
            });
        EXPECT_EQ(d.DoSelectDescript1(false, 0, &coduri, 0), c.Inchis);
        EXPECT_EQ(inchis, c.Inchis);
        EXPECT_EQ(!mesaje.empty(), !c.Inchis) << "the rest is said when OK is refused";
    }
}
// Records match by Cod, the element 100, and their Gest picks the value: 30 of 50 is 60 % on G5
// and 20 of 50 is 40 % on G6. The 99 belongs to element 101 and stays out.
TEST_F(SelDescript, InvoiceRecordsOfTheElementGoOnTheirManagementUnits)
{
    auto inregistrare = [](int64_t Element, int64_t Gest, double Valoare)
    {
        TJurnRec r{};
        r.Cod = Element;
        r.Gest = Gest;
        r.Valoare = Valoare;
        return r;
    };
    // two records of the element on 5 and 6, one of another element
    coduri.Jurn = {inregistrare(100, 5, 30), inregistrare(101, 6, 99), inregistrare(100, 6, 20)};
    {
        TESelDescript d(100, 2, 0);
        d.Valoare = 50;
        EXPECT_TRUE(d.DoSelectDescript1(true, 0, &coduri, 0));
        EXPECT_EQ(Linii(d), (std::vector<String>{"G5:60%30", "G6:40%20"}));
        // pressed again, the records count twice
        d.DinFacturi();
        // The second pass adds to the lines already there, 30 + 30 = 60 and 60 % + 60 % = 120 %,
        // and does not rebuild them.
        EXPECT_EQ(Linii(d), (std::vector<String>{"G5:120%60", "G6:80%40"}));
    }
    // no record of the element: still distributed, with no lines
    coduri.Jurn = {inregistrare(101, 6, 99)};
    TESelDescript e(100, 2, 0);
    e.Valoare = 50;
    // True here does not mean that there are lines, so a caller has to cope with an empty
    // Procente.
    EXPECT_TRUE(e.DoSelectDescript1(true, 0, &coduri, 0));
    EXPECT_TRUE(Linii(e).empty());
}
} // namespace
