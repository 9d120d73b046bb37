// The element distribution dialog over the sandbox, shown headless: the automatic run over the invoices'
// records, the lines without a share, and OK without lines.
#include "accounting/expertise/SelElement.h"

#include "tests/pricing/LunaLucruFixture.h"

#include "accounting/payments/NElementeDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"

#include <vector>

namespace
{
// Sets up two accounts and two elements tied to them by symbol, then runs ElemShowSearch, which
// fills a vector of element and amount pairs. Invoice records reach an element through their
// account: ContD 10 is account 6022, which belongs to element 100, while 11 is 6028 and element
// 101. The tests that show the dialog register its handler before the call.
class SelElement : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        ContNou(10, "6022");
        ContNou(11, "6028");
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
        Element(100, "Materiale", "6022");
        Element(101, "Alte", "6028");
        Constante();
        TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, conn);
        ElementeDB->SimbolCont = "?";
    }
    void TearDown() override
    {
        // Repeats until the global pointer is null, which also covers a module allocated more than
        // once. It runs before the base TearDown because the module was given the fixture's
        // connection.
        while (ElementeDB)
            TQlvDBModule::ReleaseModule(ElementeDB);
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    // One code serves as key in all four tables, which keeps the rows of an element easy to
    // follow. Document type 35 and project 7 must stay equal to the arguments the tests pass to
    // ElemShowSearch, or the element would not fit the search.
    void Element(int64_t Cod, const String &Den, const String &Masca)
    {
        Exec(Format("INSERT INTO elemente (codelement, den_element, tip) VALUES (%d, '%s', 0)", {Cod, Den}));
        Exec(Format("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (%d, %d, 35)", {Cod, Cod}));
        Exec(Format("INSERT INTO elementec (codelementc, codelementm, codelement, simbolcont, tipcont) VALUES "
                    "(%d, %d, %d, '%s', 0)",
                    {Cod, Cod, Cod, Masca}));
        Exec(Format("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES (%d, 7, %d, 0)",
                    {Cod, Cod}));
    }
    static TJurnRec Inregistrare(int64_t ContD, double Valoare)
    {
        // The braces zero the remaining members, so Cod starts at 0 and a later value in it comes
        // from the run.
        TJurnRec r{};
        r.ContD = ContD;
        r.Valoare = Valoare;
        return r;
    }
    // Turns the result into texts such as "100:50", which compare in one step and print readably
    // on failure.
    static std::vector<String> Text(const std::vector<TElemRec> &v)
    {
        std::vector<String> r;
        for (const TElemRec &e : v)
            r.push_back(IntToStr(e.CodElem) + ":" + FloatToStr(e.Valoare));
        return r;
    }

    TValoriColl coduri;
    platform::testing::Harness h;
    bool unattended_ = true;
};

// The automatic run has nothing to distribute, so it returns false and leaves the result empty; no
// dialog handler is registered because none should open.
TEST_F(SelElement, AnAutomaticRunWithoutInvoiceRecordsGivesNothing)
{
    std::vector<TElemRec> r;
    EXPECT_FALSE(ElemShowSearch(true, 7, 35, 0, r, &coduri, "Cont: 6022", 100));
    EXPECT_TRUE(r.empty());
}

// The records of account 10 are summed although another lies between them: 30 + 20 = 50 for
// element 100, and 5 for element 101. The text "Cont: 6022" does not keep the 6028 record out.
TEST_F(SelElement, InvoiceRecordsGoToTheirAccountsElementsSummed)
{
    coduri.Jurn = {Inregistrare(10, 30), Inregistrare(11, 5), Inregistrare(10, 20)};
    std::vector<TElemRec> r;
    EXPECT_TRUE(ElemShowSearch(true, 7, 35, 0, r, &coduri, "Cont: 6022", 55));
    EXPECT_EQ(Text(r), (std::vector<String>{"100:50", "101:5"}));
    // each record carries the element it went to
    EXPECT_EQ(coduri.Jurn[0].Cod, 100);
    // The run writes into the caller's own records, so coduri.Jurn is changed after the call. The
    // descriptor dialog later matches records by this same Cod.
    EXPECT_EQ(coduri.Jurn[1].Cod, 101);
}

TEST_F(SelElement, OnlyLinesWithAShareBecomeRecords)
{
    std::vector<TElemRec> r;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelElement &>(w);
            for (f.Elem->First(); !f.Elem->Eof(); f.Elem->Next())
                f.ComutaSelectia();
            // Both lines exist when OK is pressed, so the one with 0 % is dropped while the result
            // is built, not while choosing.
            EXPECT_EQ(f.Procente->RecordCount(), 2);
            h.Click(f.BClose);
        });
    EXPECT_TRUE(ElemShowSearch(false, 7, 35, 0, r, &coduri, "Cont: 6022", 100));
    // Element 101 is the first row of Elem, so it is toggled first and gets the full 100 %.
    EXPECT_EQ(Text(r), (std::vector<String>{"101:100"})) << "the first chosen takes all, the other has 0 %";
}

TEST_F(SelElement, OKWithoutLinesTakesTheCurrentElement)
{
    std::vector<TElemRec> r;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelElement &>(w);
            // Element 100 is not the first row, so getting it back shows that OK uses the cursor's
            // row and not simply the top of the list.
            f.Elem->Locate("CodElement", Variant(100));
            h.Click(f.BClose);
        });
    EXPECT_TRUE(ElemShowSearch(false, 7, 35, 0, r, &coduri, "Cont: 6022", 80));
    EXPECT_EQ(Text(r), (std::vector<String>{"100:80"}));
}
} // namespace
