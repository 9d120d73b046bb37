// The statement definition form over the sandbox, shown headless: the rules of its columns, lines, totals,
// correlations, budgets and function cells, as they change the working tables of the definition.
#include "accounting/charts/ExprContabilaFrm.h"
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/RelatieFrm.h"
#include "accounting/charts/SitFinFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

// Sets up the module as the application would, with a browse list as the current view. Nou then
// appends a statement and shows the form over it; tests call the form's handlers directly and read
// the effect from the module's tables. Dialogs and messages are answered by handlers registered
// before the call that opens them.
class SitFinFrm : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // Two saved statements, for the tests that put another statement on one side of a level
        // two correlation.
        Exec("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (501, 'X1', 'Stocat', 0), "
             "(502, 'Y2', 'Altul', 0)");
        list = std::make_unique<BrowseList>(a, "SELECT codsitfin FROM sitfin ORDER BY codsitfin", "PKG_SITFIN");
        TQlvDBModule::AllocModule(SitFinDB, &TSitFinDB::Make, a);
        T()->SetConnection(a);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The form goes first because its controls work on the module's tables, released further
        // down. Deleting a null pointer does nothing, which suits tests that never made a form.
        delete f;
        f = nullptr;
        // T() dereferences SitFinDB, so without the module there is no view to detach.
        if (SitFinDB)
            T()->SetCurrentView(nullptr);
        while (SitFinDB)
            TQlvDBModule::ReleaseModule(SitFinDB);
        // Unregistered before it is deleted, so Application is not left with a pointer to a
        // destroyed form.
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }

public:
    static TQlvDBMasterTable *T() { return SitFinDB->SitFin; }
    static TQlvDBDetailTable *L() { return SitFinDB->SitFinLin; }

    // A new statement of the kind given, and the form over it.
    void Nou(int Tip = 0)
    {
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("CODF")->SetAsString("77");
        T()->FieldByName("DENUMIRE")->SetAsString("Bilant");
        // Written over the default, so the family follows the argument and not the module's tag.
        T()->FieldByName("TIP")->SetAsInteger(Tip);
        T()->FieldByName("TIPPLAN")->SetAsInteger(0);
        f = new TFrmSitFin(Application);
        // The form gets its data before Show, so it opens on a statement whose fields are already
        // filled.
        f->MainSource()->SetDataSet(T());
        f->Show();
        // Lets the events queued by Show run before the test touches the form.
        h.ProcessMessages();
    }
    void Linie(int rnd, int total, const String &corelatie)
    {
        L()->Append();
        // The row count is mixed into the key, so a row number used again after deletions or moves
        // gets another key: row 10 with 8 lines counted gives -810.
        L()->FieldByName("CODSITFINLIN")->SetAsInteger(-rnd - 100 * L()->RecordCount());
        L()->FieldByName("RND")->SetAsInteger(rnd);
        L()->FieldByName("DENUMIRE")->SetAsString("Linia " + IntToStr(rnd));
        L()->FieldByName("TOTAL")->SetAsInteger(total);
        L()->Post();
        // The expression goes in by a second edit, when TOTAL is already posted, because the check
        // of CORELATIE depends on the line's kind.
        if (!corelatie.isEmpty())
        {
            L()->Edit();
            L()->FieldByName("CORELATIE")->SetAsString(corelatie);
            L()->Post();
        }
    }
    // Moves the current line, on which the form's buttons then act; false when no line has that
    // row.
    bool La(int rnd)
    {
        return L()->Locate("RND", Variant(rnd));
    }
    // Besides reading, leaves the cursor on the row, so a check that follows can read other fields
    // of the same line.
    String Corelatie(int rnd)
    {
        EXPECT_TRUE(La(rnd));
        return L()->FieldByName("CORELATIE")->AsString();
    }
    // The next pick list: its items kept, the one shown as Alege chosen (none: cancelled).
    void RaspundeLista(std::vector<String> &Itemi, const String &Alege)
    {
        // Registered before the call that opens the list. The items go into the caller's vector by
        // reference, so it has to live until the dialog has closed, while the text to choose is
        // copied.
        h.ExpectModal(
            [&Itemi, Alege](TCustomForm &m)
            {
                auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
                for (int i = 0; i < d.Dlg->Count(); ++i)
                {
                    Itemi.push_back(d.Dlg->GetItem(i)->Display);
                    // Compares with the text shown, exactly; if two items read alike, the later
                    // one is chosen.
                    if (d.Dlg->GetItem(i)->Display == Alege)
                    {
                        d.Selection = i;
                        d.SetModalResult(mrOk);
                    }
                }
                // Without a match the dialog still has to be closed, or the modal loop would not
                // end.
                if (d.ModalResult() == mrNone)
                    d.SetModalResult(mrCancel);
            });
    }
    // The grid handlers act on the selected column, so this goes before each simulated button or
    // key. The field must have a column in the grid, as the result is used unchecked.
    void ColoanaCurenta(TQlvDBGrid *g, const char *Camp)
    {
        g->SetSelectedIndex(g->GetColumnByFieldName(Camp)->Index());
    }

    TForm *main = nullptr;
    // Made by Nou and deleted in TearDown; a test that deletes it earlier must set it back to
    // null.
    TFrmSitFin *f = nullptr;
    std::unique_ptr<BrowseList> list;
};
} // namespace

TEST_F(SitFinFrm, DeletingALineRenumbersTotalsAndDropsItsBudgetsInsertingMovesRowsUp)
{
    Nou();
    for (int r = 1; r <= 9; ++r)
        Linie(r, 2, "");
    Linie(10, 1, "1+3+4+[4]");
    // Both buttons below act on the current line, here row 3.
    La(3);
    const int64_t linia3 = L()->FieldByName("CODSITFINLIN")->AsLargeInt();
    f->bAddBugetClick();
    EXPECT_EQ(SitFinDB->SitFinBuget->RecordCount(), 1);
    f->bDelLinClick();
    // Rows above 3 moved down by one, so operand 4 became 3, while 1 and the old 3 stay as they
    // are. [4] is a constant and is not renumbered. The total itself went from row 10 to row 9.
    EXPECT_EQ(Corelatie(9), "1+3+3+[4]");
    EXPECT_FALSE(La(10));
    // With the filter on, a budget left behind by the deleted line could be hidden, and the loop
    // would pass without seeing it.
    SitFinDB->SitFinBuget->SetFiltered(false);
    for (SitFinDB->SitFinBuget->First(); !SitFinDB->SitFinBuget->Eof(); SitFinDB->SitFinBuget->Next())
    {
        EXPECT_NE(SitFinDB->SitFinBuget->FieldByName("CODSITFINLIN")->AsLargeInt(), linia3);
    }

    // a total 2+3+10 after an insert at row 3 names the rows that moved; the constant stays
    Linie(10, 1, "2+3+9+[3]");
    La(3);
    // The new line takes row 3, and the old row 3 and those after it move up by one.
    f->bInsertClick();
    EXPECT_EQ(L()->FieldByName("RND")->AsInteger(), 3);
    // 2 lies before the insert and stays, 3 becomes 4 and 9 becomes 10. The total moved too, from
    // row 10 to row 11.
    EXPECT_EQ(Corelatie(11), "2+4+10+[3]");
}

TEST_F(SitFinFrm, ALineTypeChangeKeepsTheExpressionOnlyBetweenCorrelationKinds)
{
    // Old kind, new kind, and whether the expression survives. Kinds 0, 3 and 5 keep it among
    // themselves; going to 1 or 2, or away from 1, clears it. The pair 1 to 1 shows that assigning
    // the same kind clears it as well.
    struct Caz
    {
        int vechi, nou;
        bool pastrat;
    } cazuri[] = {{0, 3, true}, {3, 0, true}, {0, 5, true}, {0, 1, false}, {0, 2, false}, {1, 1, false}, {1, 0, false}};
    Nou(1);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.vechi) + "->" + std::to_string(c.nou));
        Linie(1, c.vechi, "");
        // the expression put in without the total check, as a loaded definition holds it
        L()->Edit();
        // The handler stays off for the remaining cases too, since the field object is the same.
        L()->FieldByName("CORELATIE")->OnValidate = nullptr;
        L()->FieldByName("CORELATIE")->SetAsString("1");
        L()->Post();
        // These two handlers are called by hand before TOTAL is touched, so the form has met the
        // line in its old state when the change arrives.
        f->DSSitFinLinRecordChanged();
        f->QlvDBEditFormShow();
        L()->Edit();
        L()->FieldByName("TOTAL")->SetAsInteger(c.nou);
        L()->Post();
        EXPECT_EQ(L()->FieldByName("CORELATIE")->AsString(), c.pastrat ? "1" : "");
        // Frees row 1 for the next case.
        L()->Delete();
    }
}

TEST_F(SitFinFrm, ATotalExpressionIsRefusedForAHalfBracketAnEmptyOperandOrBadArithmetic)
{
    // An empty message with primit false means refused without a word: the blank operand in "1+
    // +2" aborts silently, whereas "1+*2" brings the arithmetic message.
    struct Caz
    {
        const char *text, *mesaj;
        bool primit;
    } cazuri[] = {{"[5]+3", "", true},
                  {"[5+3", "Expresie de total incorecta !``", false},
                  {"1+ +2", "", false},
                  {"1+*2", "Expresie gresita in corelatie !", false}};
    Nou();
    Linie(1, 1, "");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.text);
        L()->Edit();
        // A known good value is stored before each case, so a refusal can be recognised by the 2
        // that stays.
        L()->FieldByName("CORELATIE")->SetAsString("2");
        L()->Post();
        Mesaj m;
        // Registered only where a message is due, because an expectation never met would remain
        // pending and fail the last check of the loop.
        if (*c.mesaj)
            ExpectMessage(m);
        L()->Edit();
        bool refuzat = false;
        try
        {
            L()->FieldByName("CORELATIE")->SetAsString(c.text);
        }
        catch (const EAbort &)
        {
            // The form refuses by raising EAbort out of the assignment; another kind of exception
            // would not be caught here.
            refuzat = true;
        }
        // The refusal leaves the line in edit, so it is posted in both outcomes to close the edit
        // before the next case.
        L()->Post();
        EXPECT_EQ(refuzat, !c.primit);
        EXPECT_EQ(L()->FieldByName("CORELATIE")->AsString(), c.primit ? String(c.text) : String("2"));
        EXPECT_EQ(m.text, *c.mesaj ? Shown(c.mesaj) : String());
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

// Totals name rows, which another chart does not alter; correlation lines name accounts of the old
// chart, so both of their expression fields are emptied.
TEST_F(SitFinFrm, AChartChangeClearsTheCorrelationLinesAndKeepsTotals)
{
    Nou(1);
    Linie(1, 0, "");
    Linie(2, 1, "1");
    for (int r : {1})
    {
        La(r);
        L()->Edit();
        L()->FieldByName("CORELATIE")->SetAsString("<401>D");
        L()->FieldByName("CORELATIE2")->SetAsString("<401>D");
        L()->Post();
    }
    // The assignment alone sets off the clearing; the statement is not posted.
    T()->FieldByName("TIPPLAN")->SetAsInteger(1);
    EXPECT_EQ(Corelatie(1), "");
    // Reads row 1, where the Corelatie call just before has left the cursor.
    EXPECT_EQ(L()->FieldByName("CORELATIE2")->AsString(), "");
    EXPECT_EQ(Corelatie(2), "1");
}

TEST_F(SitFinFrm, ColumnsTakeTheirNumberAndIdentifierByTheTemplateAndTheKeysAllowed)
{
    Nou();
    f->bAddColClick();
    // The first column has to be in the table before the second is added, so that the second takes
    // number 2.
    TryToPost(SitFinDB->SitFinCol);
    f->bAddColClick();
    TDataSet *c = SitFinDB->SitFinCol;
    EXPECT_EQ(c->FieldByName("NRCOL")->AsInteger(), 2);
    c->FieldByName("TIPCOL")->SetAsInteger(2);
    c->Post();
    // Type 2 brings its own identifier, so the grid column is locked against typing.
    EXPECT_EQ(c->FieldByName("IDENTIFICATORCOL")->AsString(), "B");
    EXPECT_TRUE(f->grdColoane->GetColumnByFieldName("IDENTIFICATORCOL")->ReadOnly());
    // the row-number column is never exported; a value column turns its flag on and off
    ColoanaCurenta(f->grdColoane, "FLGEXPORT");
    f->grdColoaneEditButtonClick();
    EXPECT_EQ(c->FieldByName("FLGEXPORT")->AsInteger(), 0);
    c->First();
    c->Edit();
    c->FieldByName("IDENTIFICATORCOL")->SetAsString("b");
    c->Post();
    // Typed as b and stored as B, since identifiers are kept in capitals.
    EXPECT_EQ(c->FieldByName("IDENTIFICATORCOL")->AsString(), "B");
    ColoanaCurenta(f->grdColoane, "IDENTIFICATORCOL");
    // The handler gets the key by reference and sets it to 0 to swallow it. Here c is refused,
    // while b and 7 go through.
    for (const auto &[tasta, primita] : std::vector<std::pair<char16_t, bool>>{{u'c', false}, {u'b', true}, {u'7', true}})
    {
        char16_t k = tasta;
        f->grdColoaneKeyPress(k);
        EXPECT_EQ(k != 0, primita) << char(tasta);
    }
    EXPECT_FALSE(f->grdColoane->GetColumnByFieldName("FLGEXPORT")->ReadOnly());
    ColoanaCurenta(f->grdColoane, "FLGEXPORT");
    for (int asteptat : {1, 0})
    {
        f->grdColoaneEditButtonClick();
        EXPECT_EQ(c->FieldByName("FLGEXPORT")->AsInteger(), asteptat);
    }
    // the accounting side turns round
    ColoanaCurenta(f->grdColoane, "CONTA");
    // Each press moves CONTA one step, from 0 to 1, to 2 and back to 0.
    for (int asteptat : {1, 2, 0})
    {
        f->grdColoaneEditButtonClick();
        EXPECT_EQ(c->FieldByName("CONTA")->AsInteger(), asteptat);
    }
}

TEST_F(SitFinFrm, TheTemplateAndLineTypeChoosersOfferTheIfrsOnlyEntriesOnlyToIfrsStatements)
{
    for (int tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        Nou(tip);
        std::vector<String> sabloane, tipuri;
        // An empty choice matches no named item, so the dialog is cancelled and its items are
        // still collected.
        RaspundeLista(sabloane, String());
        EXPECT_FALSE(f->CereSablonDeColoana(0, f->grdColoane));
        RaspundeLista(tipuri, String());
        // -1 stands for a cancelled choice, as 0 is itself a line kind.
        EXPECT_EQ(f->CereTipLinie(0), -1);
        EXPECT_EQ(tipuri.size(), tip == 1 ? 6u : 4u);
        TDataSet *s = SitFinDB->SablCol;
        int ifrs = 0;
        for (s->First(); !s->Eof(); s->Next())
        {
            const int cod = s->FieldByName("CODSABLON")->AsInteger();
            // Templates 9 to 32 are the ones kept from ordinary statements. Counting them in the
            // table spares the test a fixed number.
            ifrs += cod >= 9 && cod <= 32;
        }
        EXPECT_EQ(int(sabloane.size()), s->RecordCount() - (tip == 1 ? 0 : ifrs));
        // a chosen template sets the column's type and name
        if (tip == 0)
        {
            s->Locate("CODSABLON", Variant(2));
            // Taken from the table, so the text to choose matches the list whatever the template
            // is called.
            const String den = s->FieldByName("DENUMIRE")->AsString();
            f->bAddColClick();
            ColoanaCurenta(f->grdColoane, "DENTIPCOL");
            std::vector<String> ignorat;
            RaspundeLista(ignorat, den);
            f->grdColoaneEditButtonClick();
            // The chosen template sets the type, and the type in turn brings identifier B, as when
            // TIPCOL is assigned directly.
            EXPECT_EQ(SitFinDB->SitFinCol->FieldByName("TIPCOL")->AsInteger(), 2);
            EXPECT_EQ(SitFinDB->SitFinCol->FieldByName("IDENTIFICATORCOL")->AsString(), "B");
            EXPECT_EQ(SitFinDB->SitFinCol->FieldByName("DENTIPCOL")->AsString(), den);
        }
        // The form is deleted while the statement still exists, and the pointer cleared so that
        // neither the next round nor TearDown uses it again.
        delete f;
        f = nullptr;
        T()->NetCancel();
    }
}

TEST_F(SitFinFrm, ABudgetRowProposesTheClockMonthThenTheMonthAfterTheLatest)
{
    Nou();
    Linie(1, 2, "");
    // Called by hand so that the form has taken the new line as current before a budget is added
    // to it.
    f->DSSitFinLinRecordChanged();
    TDataSet *b = SitFinDB->SitFinBuget;
    f->bAddBugetClick();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Now(), an, luna, zi);
    EXPECT_EQ(b->FieldByName("AN")->AsInteger(), an);
    EXPECT_EQ(b->FieldByName("LUNA")->AsInteger(), luna);
    b->Edit();
    // Replaces the clock's month by a fixed one, so the proposals that follow do not depend on the
    // day the test runs.
    b->FieldByName("AN")->SetAsInteger(2024);
    b->FieldByName("LUNA")->SetAsInteger(11);
    b->Post();
    // After 2024/11 comes 2024/12, then the year turns and the month starts again at 1. Each
    // proposal counts as the latest for the next press.
    const int asteptat[][2] = {{2024, 12}, {2025, 1}, {2025, 2}};
    for (const auto &a : asteptat)
    {
        f->bAddBugetClick();
        EXPECT_EQ(b->FieldByName("AN")->AsInteger(), a[0]);
        EXPECT_EQ(b->FieldByName("LUNA")->AsInteger(), a[1]);
    }
    // The row first added and the three proposed after it.
    EXPECT_EQ(b->RecordCount(), 4);
}

TEST_F(SitFinFrm, LevelOneCorrelationFieldsAreCheckedNormalisedAndTheValueSwitchClearsTheRightSide)
{
    Nou();
    TDataSet *c = SitFinDB->Corelat1;
    f->bAddCor1Click();
    // Leading zeros are dropped, "05+3" giving "5+3", and a lone 0 is stored as empty.
    c->FieldByName("RND1")->SetAsString("05+3");
    c->FieldByName("RND2")->SetAsString("0");
    c->FieldByName("COL2")->SetAsString("3");
    c->Post();
    EXPECT_EQ(c->FieldByName("RND1")->AsString(), "5+3");
    EXPECT_EQ(c->FieldByName("RND2")->AsString(), "");
    struct Caz
    {
        const char *camp, *text, *mesaj;
    } refuzate[] = {{"REL", "=<", "Operator relational gresit !"}, {"RND1", "1+*", "Expresie matematica invalida !"}};
    for (const Caz &r : refuzate)
    {
        SCOPED_TRACE(r.camp);
        Mesaj m;
        ExpectMessage(m);
        c->Edit();
        // The message is shown first and EAbort then stops the assignment; the Post after it
        // closes the edit that remains open.
        EXPECT_THROW(c->FieldByName(r.camp)->SetAsString(r.text), EAbort);
        c->Post();
        EXPECT_EQ(m.text, Shown(r.mesaj));
    }
    // "Val." on: the right side emptied, the column refused, a number kept as typed
    ColoanaCurenta(f->grdCorelatii1, "ISNUMERIC");
    f->grdCorelatii1EditButtonClick();
    EXPECT_EQ(c->FieldByName("ISNUMERIC")->AsInteger(), 1);
    EXPECT_EQ(c->FieldByName("COL2")->AsString(), "");
    c->Edit();
    // While ISNUMERIC is 1 the right side is a plain value, so it has no column to name.
    EXPECT_THROW(c->FieldByName("COL2")->SetAsString("3"), EAbort);
    c->FieldByName("RND2")->SetAsString("1500.50");
    c->Post();
    // Kept with its last zero: as a value the text does not go through the normalising of row
    // expressions.
    EXPECT_EQ(c->FieldByName("RND2")->AsString(), "1500.50");
    ColoanaCurenta(f->grdCorelatii1, "COL2");
    char16_t k = u'3';
    f->grdCorelatii1KeyPress(k);
    // Even a digit is swallowed in COL2, in line with the refusal of the assignment above.
    EXPECT_EQ(k, 0);
    ColoanaCurenta(f->grdCorelatii1, "RND1");
    k = u'a';
    f->grdCorelatii1KeyPress(k);
    EXPECT_EQ(k, 0);
    ColoanaCurenta(f->grdCorelatii1, "RND2");
    k = u'a';
    f->grdCorelatii1KeyPress(k);
    // The letter refused in RND1 passes in RND2, so the key filter of the right side is off while
    // ISNUMERIC is 1.
    EXPECT_EQ(k, u'a');
}

TEST_F(SitFinFrm, TheConditionEditorStoresTheSameTextConfirmedUnchangedAndCancelKeepsIt)
{
    Nou();
    // Rows 1, 2 and 4 and column 3 are there so that the condition below names cells that exist.
    Linie(1, 2, "");
    Linie(2, 2, "");
    Linie(4, 2, "");
    f->bAddColClick();
    SitFinDB->SitFinCol->FieldByName("IDENTIFICATORCOL")->SetAsString("3");
    SitFinDB->SitFinCol->Post();
    TDataSet *c = SitFinDB->Corelat1;
    f->bAddCor1Click();
    c->FieldByName("COND")->SetAsString("Rd.(1+2)Cl.(3)>=Rd.(4)Cl.(3)");
    c->Post();
    ColoanaCurenta(f->grdCorelatii1, "COND");
    // The cases run on one correlation, so their order matters: the cancel needs the text kept by
    // the first case, and the one that erases it comes last.
    struct Caz
    {
        const char *nume;
        bool ok, goleste;
        const char *rezultat;
    } cazuri[] = {{"OK unchanged", true, false, "Rd.(1+2)Cl.(3)>=Rd.(4)Cl.(3)"},
                  {"cancel", false, true, "Rd.(1+2)Cl.(3)>=Rd.(4)Cl.(3)"},
                  {"OK emptied", true, true, ""}};
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &r = dynamic_cast<TFrmRelatie &>(m);
                if (z.goleste)
                    for (const char *p : {"RS", "CS", "REL", "RD", "CD"})
                        f->RelTable->FieldByName(p)->SetAsString(String());
                r.SetModalResult(z.ok ? mrOk : mrCancel);
            });
        f->grdCorelatii1EditButtonClick();
        EXPECT_EQ(c->FieldByName("COND")->AsString(), z.rezultat);
    }
}

TEST_F(SitFinFrm, TheRightStatementChosenFillsOnlyItsSideAndAStatementWithoutIdIsRefused)
{
    Nou();
    TDataSet *c = SitFinDB->Corelat2;
    f->bAddCor2Click();
    c->FieldByName("CODF1")->SetAsInteger(501);
    c->FieldByName("COD1")->SetAsString("X1");
    c->Post();
    // Plays the result of the statement search, with the two fields that OnSelectSitFin is given
    // to read.
    TMemTable ales(nullptr);
    ales.FieldDefs().Add("CODSITFIN", ftInteger);
    ales.FieldDefs().Add("CODF", ftString, 10);
    ales.CreateDataSet();
    ales.AppendRecord({0, String("Z")});
    bool ok = true;
    // The tag says which side is being filled; 2 is the right one, thus CODF2 and COD2.
    f->grdCorelatii2->SetTag(2);
    f->OnSelectSitFin(&ales, ok);
    // An id of 0 is no statement, so the handler turns ok to false.
    EXPECT_FALSE(ok);
    ales.Edit();
    ales.Fields(0)->SetAsInteger(502);
    ales.FieldByName("CODF")->SetAsString("Y2");
    ales.Post();
    // ok is still false from the refusal, so the true expected next must be written by the handler
    // itself.
    f->OnSelectSitFin(&ales, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(c->FieldByName("CODF2")->AsInteger(), 502);
    EXPECT_EQ(c->FieldByName("COD2")->AsString(), "Y2");
    EXPECT_EQ(c->FieldByName("COD1")->AsString(), "X1");
}

TEST_F(SitFinFrm, TheStatementCodeButtonOpensTheSearchOfAllStatementsUnderItsSide)
{
    QlvSearchFormsInstall();
    TMemTable drepturi(nullptr);
    drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    drepturi.FieldDefs().Add("ACCES", ftInteger);
    drepturi.CreateDataSet();
    // Gives the test its own row of rights for SITFIN, in place of whatever the global table
    // holds.
    drepturi.AppendRecord({String("SITFIN"), 63});
    drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
    TMemTable *vechi = DrepturiAccess;
    DrepturiAccess = &drepturi;
    // Puts the global pointer back when the test is left, by an early return as well. It is
    // declared after the local table and so destroyed before it, which keeps the global from
    // pointing at a table already gone.
    struct Refacere
    {
        TMemTable *v;
        ~Refacere() { DrepturiAccess = v; }
    } refacere{vechi};
    Nou();
    f->bAddCor2Click();
    SitFinDB->Corelat2->Post();
    ColoanaCurenta(f->grdCorelatii2, "COD2");
    bool deschis = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            deschis = true;
            m.SetModalResult(mrCancel);
        });
    f->grdCorelatii2EditButtonClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(deschis);
    // The button has set the tag from the column it was pressed in, the same tag that
    // OnSelectSitFin reads to find the side.
    EXPECT_EQ(f->grdCorelatii2->Tag(), 2);
    EXPECT_EQ(SitFinDB->Corelat2->FieldByName("COD2")->AsString(), "") << "cancelled: nothing taken";
}

TEST_F(SitFinFrm, TheColumnChooserOfAFunctionCellSkipsDescriptiveColumnsAndNoLinesMeansNoRowChooser)
{
    Nou();
    // The types go to columns 1 to 5 in this order, so a chooser offering just "4" and "5" has
    // left out types 1, 2 and 33.
    const int tipuri[] = {1, 2, 33, 3, 8};
    for (int t : tipuri)
    {
        f->bAddColClick();
        SitFinDB->SitFinCol->FieldByName("TIPCOL")->SetAsInteger(t);
        SitFinDB->SitFinCol->Post();
    }
    // With no lines the answer is 0 at once; no dialog is expected here, nor while the function
    // cell is added below.
    EXPECT_EQ(f->AlegeRand(), 0);
    std::vector<String> coloane;
    RaspundeLista(coloane, "5");
    f->bAddAlteClick();
    EXPECT_EQ(coloane, (std::vector<String>{"4", "5"}));
    EXPECT_EQ(SitFinDB->SitFinAlte->FieldByName("COLOANA")->AsInteger(), 5);
    // deleting the column takes its function cells
    SitFinDB->SitFinCol->Locate("NRCOL", Variant(5));
    f->bDelColClick();
    EXPECT_EQ(SitFinDB->SitFinAlte->RecordCount(), 0);
    // Column 4 keeps its number, as the deleted column came after it.
    EXPECT_TRUE(SitFinDB->SitFinCol->Locate("NRCOL", Variant(4)));
}

TEST_F(SitFinFrm, TheExportItemIsDisabledOnlyWhileTheStatementIsEdited)
{
    Nou();
    EXPECT_EQ(T()->NetState(), dsNetInsert);
    EXPECT_TRUE(f->ExportSitFin->Enabled());
    // The state is set directly, without a save or a lock, since the item depends on the state
    // alone.
    T()->SetNetState(dsNetEdit);
    EXPECT_FALSE(f->ExportSitFin->Enabled());
    T()->SetNetState(dsNetBrowse);
    EXPECT_TRUE(f->ExportSitFin->Enabled());
}

TEST_F(SitFinFrm, TheExpressionEditorOpensOnTheLineAndOkStoresBothExpressionFields)
{
    Nou(1);
    // Comes before the expression is typed, because a change of chart would clear it from a
    // correlation line.
    T()->FieldByName("TIPPLAN")->SetAsInteger(2);
    Linie(1, 0, "");
    L()->Edit();
    L()->FieldByName("CORELATIE")->SetAsString("1+2");
    L()->Post();
    ColoanaCurenta(f->grdLinii, "CORELATIE");
    // Cancel goes first, as OK replaces the text that both rounds expect to find on opening.
    for (const bool ok : {false, true})
    {
        SCOPED_TRACE(ok);
        String deschis;
        int tipPlan = -1, tip = -1;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &e = dynamic_cast<TFrmExprContabila &>(m);
                deschis = e.MExpresie->Text();
                tipPlan = e.TipPlan;
                tip = e.Tip;
                // The text is changed in both rounds, so after Cancel the old "1+2" proves that
                // the edit was dropped.
                e.MExpresie->Lines()->SetText("2*3");
                // Both buttons are cast to their common base because the two arms of the
                // conditional need one type.
                h.Click(ok ? static_cast<TControl *>(e.BOK) : static_cast<TControl *>(e.BRenunt));
            });
        f->grdLiniiEditButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(deschis, "1+2");
        EXPECT_EQ(tipPlan, 2);
        EXPECT_EQ(tip, 1);
        EXPECT_EQ(L()->FieldByName("CORELATIE")->AsString(), ok ? "2*3" : "1+2");
        // After OK the second field gets the same text although the editor was opened on
        // CORELATIE; after Cancel it is still empty.
        EXPECT_EQ(L()->FieldByName("CORELATIE2")->AsString(), ok ? "2*3" : "");
        if (!ok)
        {
            L()->Edit();
            L()->FieldByName("CORELATIE")->SetAsString("1+2");
            L()->Post();
        }
    }
}

TEST_F(SitFinFrm, PicturesOfTheFivePages)
{
    Nou(1);
    // A row goes into each of the definition's grids from here on, so that no page is compared
    // with an empty table.
    f->bAddColClick();
    SitFinDB->SitFinCol->FieldByName("TIPCOL")->SetAsInteger(2);
    SitFinDB->SitFinCol->FieldByName("DENUMIRE")->SetAsString("Nr. rand");
    SitFinDB->SitFinCol->Post();
    Linie(1, 0, "");
    Linie(2, 1, "1");
    f->bAddCor1Click();
    SitFinDB->Corelat1->FieldByName("RND1")->SetAsString("1");
    SitFinDB->Corelat1->FieldByName("REL")->SetAsString(">=");
    SitFinDB->Corelat1->Post();
    f->bAddCor2Click();
    SitFinDB->Corelat2->FieldByName("COD1")->SetAsString("X1");
    SitFinDB->Corelat2->Post();
    SitFinDB->SitFinAlte->Append();
    SitFinDB->SitFinAlte->FieldByName("FUNCTIE")->SetAsString("PKG_TEST.F");
    SitFinDB->SitFinAlte->Post();
    EXPECT_EQ(f->QlvDBActiveRadioGroup1->Value(), "0");
    EXPECT_EQ(f->QlvDBActiveRadioGroup1->ItemIndex(), 0);
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p);
        f->tabSitFin->SetActivePageIndex(p);
        // The form's own page handler is run after the switch, and the events are processed before
        // the grab, so the picture shows the page in its settled state.
        f->tabSitFinChange();
        h.ProcessMessages();
        String why;
        // The pictures are numbered from 1, so page index 0 is compared with SitFinFrm1.png.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/SitFinFrm" + IntToStr(p + 1) + ".png", &why))
            << why.toStdString();
    }
}
