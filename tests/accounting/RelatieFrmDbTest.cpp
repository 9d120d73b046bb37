// The condition of a type-1 correlation: its relation text read and written, and the editor's checks over the
// sandbox's evaluator, shown headless.
#include "accounting/charts/RelatieFrm.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>
#include <vector>

namespace
{
using doctests::DocTests;
using sitfin::CitesteRelatie;
using sitfin::ScrieRelatie;
using sitfin::TRelatie;

// The text is taken apart and put together again, so the reader and writer must agree on the exact
// form. A part may itself be an expression, such as "4-2" or "3+1", and comes back without its
// brackets.
TEST(RelatieText, ReadsTheFivePartsAndWritesTheSameTextBack)
{
    const String t = "Rd.(1+2)Cl.(3)>=Rd.(4)Cl.(3)";
    const TRelatie r = CitesteRelatie(t);
    EXPECT_EQ(r.RS, "1+2");
    EXPECT_EQ(r.CS, "3");
    EXPECT_EQ(r.Rel, ">=");
    EXPECT_EQ(r.RD, "4");
    EXPECT_EQ(r.CD, "3");
    EXPECT_EQ(ScrieRelatie(r), t);
    // the two-character operators are found before their first character
    EXPECT_EQ(CitesteRelatie("Rd.(1)Cl.(3)<>Rd.(4)Cl.(3)").Rel, "<>");
    EXPECT_EQ(CitesteRelatie("Rd.(1)Cl.(3)<=Rd.(4-2)Cl.(3+1)").Rel, "<=");
    EXPECT_EQ(CitesteRelatie("Rd.(1)Cl.(3)<=Rd.(4-2)Cl.(3+1)").CD, "3+1");
    const TRelatie gol = CitesteRelatie("");
    // An empty condition is five empty parts, and it is written back as empty text, not as a frame
    // of empty brackets.
    EXPECT_TRUE(gol.RS.isEmpty() && gol.CS.isEmpty() && gol.Rel.isEmpty() && gol.RD.isEmpty() && gol.CD.isEmpty());
    EXPECT_EQ(ScrieRelatie(TRelatie{}), "");
}

// Feeds the editor from three in-memory tables: rel holds the single row with the condition's five
// parts, while lin and col hold the row numbers and column identifiers that a condition may name.
// The tests write parts with Pune, press OK either through Ok or in a modal run, then look at the
// message, the state of rel and the number of owner calls.
class RelatieFrmDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        for (const char *c : {"RS", "CS", "REL", "RD", "CD"})
            rel.FieldDefs().Add(c, ftString, 60);
        rel.CreateDataSet();
        rel.Append();
        rel.Post();
        lin.FieldDefs().Add("RND", ftInteger);
        lin.CreateDataSet();
        // Rows 1, 2 and 4 and columns B and 3 are all that exist, so the cases below can name row
        // 5, row 99 or column 7 as missing.
        for (int r : {1, 2, 4})
        {
            lin.Append();
            lin.FieldByName("RND")->SetAsInteger(r);
            lin.Post();
        }
        col.FieldDefs().Add("IDENTIFICATORCOL", ftString, 30);
        col.CreateDataSet();
        for (const char *c : {"B", "3"})
        {
            col.Append();
            col.FieldByName("IDENTIFICATORCOL")->SetAsString(c);
            col.Post();
        }
        // The editor works on these tables for as long as it lives, so they are created and filled
        // first. They are also declared before f, which makes them outlive it.
        f = std::make_unique<TFrmRelatie>(&rel, &lin, &col);
        f->AfterSetRel = [this](TDataSet *) { ++apelat; };
    }
    void TearDown() override
    {
        f.reset();
        DocTests::TearDown();
    }
    // Assigning through the field runs the checks attached to it, which is how a bad operator can
    // raise EAbort from this call.
    void Pune(const char *Camp, const String &v) { rel.FieldByName(Camp)->SetAsString(v); }
    // OK pressed on the editor: whether it may close, and the message of a refused row.
    bool Ok(String &mesaj)
    {
        Mesaj m;
        ExpectMessage(m);
        f->SetModalResult(mrOk);
        const bool inchis = f->CloseQuery();
        mesaj = h.PendingExpectations() > 0 ? String("(no message)") : m.text;
        return inchis;
    }

    TMemTable rel, lin, col;
    std::unique_ptr<TFrmRelatie> f;
    int apelat = 0;
};
} // namespace

TEST_F(RelatieFrmDb, ARowNamingWhatTheStatementLacksKeepsTheEditorOpen)
{
    const struct
    {
        // In "1+99" row 1 exists and 99 does not, so the message names the missing operand alone.
        // "1+" and "3-" fail as expressions, and the message then names the side.
        const char *rs, *cs, *rd, *cd, *mesaj;
    } cazuri[] = {
        {"1+99", "3", "4", "3", "Rand inexistent : 99 !"},
        {"1+2", "7", "4", "3", "Identificator de coloana inexistent : 7 !"},
        {"1+", "3", "4", "3", "Expresie sau rand stanga gresit !"},
        {"1", "3", "5", "3", "Rand inexistent : 5 !"},
        {"1", "3", "4", "3-", "Expresie sau coloana dreapta gresita !"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.mesaj);
        // All five parts are written in each case, because the refused row stays in edit and would
        // otherwise carry the previous case's values along.
        Pune("RS", c.rs);
        Pune("CS", c.cs);
        Pune("REL", ">=");
        Pune("RD", c.rd);
        Pune("CD", c.cd);
        String mesaj;
        EXPECT_FALSE(Ok(mesaj));
        EXPECT_EQ(mesaj, doctests::Shown(c.mesaj));
        EXPECT_EQ(apelat, 0);
        EXPECT_EQ(rel.State(), dsEdit);
    }
}

TEST_F(RelatieFrmDb, OkStoresTheRowAndCallsTheOwnerRenuntCallsNothing)
{
    Pune("RS", "1+2");
    Pune("CS", "3");
    Pune("REL", "<>");
    Pune("RD", "4");
    Pune("CD", "3");
    // Cancel comes first on the same form: the owner is not called, yet the typed parts stay in
    // the row, since the OK that follows stores them unchanged.
    h.ExpectModal([&](TCustomForm &) { h.Click(f->BCancel); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(apelat, 0);
    h.ExpectModal([&](TCustomForm &) { h.Click(f->BClose); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(apelat, 1);
    EXPECT_EQ(rel.State(), dsBrowse);
    // The parts are given by position, so they must follow the order in TRelatie: left row, left
    // column, operator, right row, right column.
    TRelatie r{rel.FieldByName("RS")->AsString(), rel.FieldByName("CS")->AsString(),
               rel.FieldByName("REL")->AsString(), rel.FieldByName("RD")->AsString(),
               rel.FieldByName("CD")->AsString()};
    EXPECT_EQ(ScrieRelatie(r), "Rd.(1+2)Cl.(3)<>Rd.(4)Cl.(3)");
}

// The row is still as SetUp posted it, with nothing in its fields. OK accepts that, although a
// half-written part such as "1+" is refused.
TEST_F(RelatieFrmDb, FiveEmptyPartsAreStoredAsAnEmptyCondition)
{
    h.ExpectModal([&](TCustomForm &) { h.Click(f->BClose); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(apelat, 1);
    EXPECT_EQ(ScrieRelatie(TRelatie{}), "");
}

TEST_F(RelatieFrmDb, KeysOutsideTheirColumnsAlphabetAreDroppedAndABadOperatorRefused)
{
    // The handler changes its key argument in place and sets it to 0 to drop the key. The lambda's
    // own copy is passed in and returned, so the result is the key that would reach the grid.
    const auto tasta = [&](const char *Camp, char16_t k)
    {
        f->grdCorelatii1->SetSelectedField(rel.FieldByName(Camp));
        f->grdCorelatii1KeyPress(f->grdCorelatii1, k);
        return k;
    };
    EXPECT_EQ(tasta("RS", u'('), 0);
    EXPECT_EQ(tasta("RS", u'a'), 0);
    EXPECT_EQ(tasta("RS", u'7'), u'7');
    EXPECT_EQ(tasta("CD", u'+'), u'+');
    EXPECT_EQ(tasta("REL", u'!'), 0);
    EXPECT_EQ(tasta("REL", u'1'), 0);
    EXPECT_EQ(tasta("REL", u'<'), u'<');
    // Backspace has to pass in the operator column too, or a typed operator could not be
    // corrected.
    EXPECT_EQ(tasta("REL", u'\b'), u'\b');
    Pune("REL", "=");
    Mesaj m;
    ExpectMessage(m);
    // A key filter sees one character at a time, so a wrong pair such as "=<" is caught when the
    // whole value is assigned. The refused assignment leaves the earlier "=" in place.
    EXPECT_THROW(Pune("REL", "=<"), EAbort);
    EXPECT_EQ(m.text, doctests::Shown("Operator relational gresit !"));
    EXPECT_EQ(rel.FieldByName("REL")->AsString(), "=");
}

// The condition is one row, so the count must be back at 1 as soon as Post returns, with no OK in
// between.
TEST_F(RelatieFrmDb, ASecondRowVanishesAtOnce)
{
    rel.Append();
    rel.Post();
    EXPECT_EQ(rel.RecordCount(), 1);
}
