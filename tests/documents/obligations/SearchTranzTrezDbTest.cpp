// The search of treasury transactions over the sandbox: by document whatever the month, the working month's
// documents of a type, the current user's only, the labels of the transactions, Enter on an empty list and the
// Add button of a blocked month.
#include "documents/obligations/CSearchTranzTrez.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/vcl/Messages.h"

#include <QImage>

// Seeds a few treasury documents with their lines, then opens the search form without showing it,
// by calling its show handler directly, and reads its view back as one string. A document code set
// before the show wins over month and type, and the show clears it, so the next show of the same
// form falls back to the month's list. Key, edit and Add handlers are also called directly, and
// their effect is read from the modal result and the form's kind. The last test shows the form for
// real and compares it with a stored picture.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

class SearchTranzTrez : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        a->VS.g_Subunitate = 1;
        // a bank document of January (type 30) with three lines, one of February, a January one of user 2
        Exec("INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea, userid, codbanca) VALUES "
             "(8001, 30, 2024, 1, 1, 1, 0), (8002, 30, 2024, 2, 1, 1, 0), (8003, 30, 2024, 1, 1, 2, 0), "
             "(8004, 31, 2024, 1, 1, 1, 0)");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (8501, 'Furnizorul') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, tiptranz, obiecttranz, codpart, doc, nrdoc, valdoc) VALUES "
             "(8101, 8001, 0, 0, 8501, 'OP', 1, 10), (8102, 8001, 1, 1, 8501, 'OP', 2, 20), "
             "(8103, 8001, 1, 6, 0, 'OP', 3, 30), (8104, 8002, 0, 2, 0, 'OP', 4, 40), "
             "(8105, 8002, 0, 6, 0, 'OP', 5, 50), (8106, 8003, 0, 0, 8501, 'OP', 6, 60), "
             "(8107, 8004, 0, 0, 8501, 'CH', 7, 70)");
    }
    // Walks the view from its first row and puts a semicolon after each value, so an empty list
    // gives an empty string while a row with an empty value still leaves its semicolon.
    String Coduri(TESearchTranzTrez &f, const char *Camp = "CODTREZOR1")
    {
        String s;
        TDataSet *v = f.ViewTranzactiiTrezor;
        for (v->First(); !v->Eof(); v->Next())
            s += v->FieldByName(Camp)->AsString() + ";";
        return s;
    }
};

TEST_F(SearchTranzTrez, ByDocumentWhateverTheMonthThenTheMonthsDocumentsOfTheType)
{
    TESearchTranzTrez f(nullptr, 30);
    f.CodTrezor = 8002;
    f.QlvTitleFormShow();
    EXPECT_EQ(Coduri(f), String("8104;8105;"));
    EXPECT_EQ(f.CodTrezor, 0);
    f.QlvTitleFormShow();
    // The code is 0 by now, so month and type decide: 8104 and 8105 fall out as February lines,
    // 8107 because its document is of type 31.
    EXPECT_EQ(Coduri(f), String("8101;8102;8103;8106;"));
}

TEST_F(SearchTranzTrez, WithDocUserCurentAnotherUsersDocumentsAreLeftOut)
{
    Constant(913001, "DocUserCurent", "1");
    KConst->ResetOne("DocUserCurent");
    a->VS.g_UserID = 1;
    TESearchTranzTrez f(nullptr, 30);
    f.QlvTitleFormShow();
    // Compared with the unfiltered list, 8106 is gone, because its document 8003 belongs to user
    // 2.
    EXPECT_EQ(Coduri(f), String("8101;8102;8103;"));
}

TEST_F(SearchTranzTrez, EachDirectionAndObjectHasItsLabel)
{
    TESearchTranzTrez f(nullptr, 30);
    f.QlvTitleFormShow();
    // The label depends on direction and object together: 0/0 gives Furnizor, 1/1 Retur Furnizor
    // and 1/6 the deposit interest. Some labels end in a space, which is part of the expected
    // text.
    EXPECT_EQ(Coduri(f, "DOBIECTTRANZ"), String("Furnizor ;Retur Furnizor ;Dobanda la depozit;Furnizor ;"));
    EXPECT_EQ(Coduri(f, "DTIPTRANZ"), String("Plata;Incasare;Incasare;Plata;"));
    EXPECT_EQ(Coduri(f, "BENEFPLATITOR"), String("Furnizorul;Furnizorul;;Furnizorul;"));
    f.CodTrezor = 8002;
    f.QlvTitleFormShow();
    // a pair of the table that has no label gives none
    EXPECT_EQ(Coduri(f, "DOBIECTTRANZ"), String("Personal angajat ;;"));
}

TEST_F(SearchTranzTrez, EnterOnAnEmptyListKeepsTheFormOpenAndOnARowChoosesIt)
{
    uint16_t enter = VK_RETURN;
    {
        // No seeded document has type 99, so the list stays empty.
        TESearchTranzTrez f(nullptr, 99);
        f.QlvTitleFormShow();
        f.GridTranzatiiKeyDown(enter);
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.BEditClick();
        EXPECT_EQ(f.ModalResult(), mrNone);
    }
    TESearchTranzTrez g(nullptr, 30);
    g.QlvTitleFormShow();
    // Starts from another kind, so that the change to mkDetalii can be seen to come from Enter.
    g.Kind = mkAddMic;
    g.GridTranzatiiKeyDown(enter);
    EXPECT_EQ(g.ModalResult(), mrOk);
    EXPECT_EQ(g.Kind, mkDetalii);
}

TEST_F(SearchTranzTrez, AddIsDisabledInABlockedMonthOrBeforeTheInitialOne)
{
    struct Caz
    {
        const char *Nume;
        TAnLuna Initiala, Blocaj;
        bool Activ;
    };
    const Caz cazuri[] = {{"open month", {2023, 1}, {2023, 12}, true},
                          {"the blocked month itself", {2023, 1}, {2024, 1}, false},
                          {"before the initial month", {2024, 2}, {2023, 12}, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial(c.Initiala);
        g_AnLuna->Blocaj = c.Blocaj;
        TESearchTranzTrez f(nullptr, 30);
        f.QlvTitleFormShow();
        EXPECT_EQ(f.BAdaug->Enabled(), c.Activ);
        f.BAdaugClick();
        EXPECT_EQ(f.Kind, mkAddMic);
    }
}
TEST_F(SearchTranzTrez, TheShownSearchListsTheMonthsTransactions)
{
    TESearchTranzTrez f(nullptr, 30);
    // The callback is registered before ShowModal, which does not return until the callback sets a
    // modal result.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&form), String(TESTS_FIXTURES) + "/SearchTranzTrez.png", &why))
                << why.toStdString();
            form.SetModalResult(mrCancel);
        });
    EXPECT_EQ(f.ShowModal(), mrCancel);
}
} // namespace
