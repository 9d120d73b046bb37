// The measurement sheet of a hand-over line headless over the sandbox: made from the recipe's characteristics the
// first time, opened again as it stands the second, one-line rows for a recipe that asks for them, its number and
// date given back, and no sheet for a recipe without characteristics.
#include "production/reporting/FisaMasProd.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Order line 57401 makes product 1 by recipe 57400 (height factor 3), whose characteristics are 574001 (index 2)
// and 574002 (index 1); its product row is 574011. Order line 57402's recipe 57410 has no characteristics.
class FisaMasProd : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        // None of the arguments Fisa passes is a connection, so the session opened here is
        // published through the global.
        Qlv32_MainSQLConnection = conn;
        // The two characteristics have keys in the opposite order to their indexlocal (574001 is
        // 2, 574002 is 1), so a sheet built in key order can be told from one built in index
        // order.
        for (const char *s :
             {"INSERT INTO prodcomp (codprodcomp, codobiect, obs, hfactor, nohfactor) VALUES (57400, 1, 'R', 3, 0), "
              "(57410, 1, 'Fara', 2, 0)",
              "INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere, frecventa, metoda, codobiect) "
              "VALUES (574001, 57400, 2, 'Lungime', 'fiecare', 'ruleta', 4), (574002, 57400, 1, 'Latime', 'lot', "
              "'subler', 4)",
              "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat) VALUES (57400, 53, 0, 1)",
              "INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codreteta) VALUES (57401, 57400, 1, 57400), "
              "(57402, 57400, 1, 57410)",
              "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip) VALUES (574011, 57401, 1, 0), "
              "(574021, 57402, 1, 0)"})
            conn->ExecSQL(s);
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // the reporting window's tables: a sheet's key is its line's CodIntr1
        mas = std::make_unique<TMemTable>();
        for (const char *c : {"CODFISAMAS", "CODINTR1"})
            mas->FieldDefs().Add(c, ftLargeint, 0);
        mas->FieldDefs().Add("NRDOC", ftFloat, 0);
        mas->FieldDefs().Add("DATADOC", ftDateTime, 0);
        for (const char *c : {"CODRESPONSABIL", "CODINSPECTOR"})
            mas->FieldDefs().Add(c, ftLargeint, 0);
        mas->FieldDefs().Add("OBS", ftString, 250);
        mas->FieldDefs().Add("APROBAT", ftInteger, 0);
        mas->FieldDefs().Add("CARNETDOC", ftLargeint, 0);
        mas->FieldDefs().Add("SERIADOC", ftString, 20);
        mas->FieldDefs().Add("HFACTOR", ftInteger, 0);
        for (const char *c : {"CODOBIECT", "CODPRODCOMP"})
            mas->FieldDefs().Add(c, ftLargeint, 0);
        mas->CreateDataSet();
        mas->Open();
        // Marks the record as new, so that BeforePost gives a key to inserted records and leaves
        // edited ones alone.
        mas->OnNewRecord = [this](TDataSet *) { cheieNoua = true; };
        mas->BeforePost = [this](TDataSet *d)
        {
            // A new sheet takes its line's number as key: CODINTR1 9001 gives CODFISAMAS 9001.
            // CODINTR1 must therefore be filled before the post.
            if (cheieNoua)
                d->FieldByName("CODFISAMAS")->SetValue(d->FieldByName("CODINTR1")->Value());
            // Lowered after each post, so a later edit, such as entering the number and date,
            // keeps the key.
            cheieNoua = false;
        };
        // Unlike mas, this table gets no events here, so the code that adds the rows must itself
        // link them to their sheet through CODFISAMAS.
        mas1 = std::make_unique<TMemTable>();
        for (const char *c : {"CODFISAMAS1", "CODFISAMAS", "CODPRODMAS"})
            mas1->FieldDefs().Add(c, ftLargeint, 0);
        mas1->FieldDefs().Add("VALOARE", ftFloat, 0);
        mas1->FieldDefs().Add("STARE", ftInteger, 0);
        mas1->FieldDefs().Add("OBS", ftString, 50);
        mas1->FieldDefs().Add("DESCRIERE", ftString, 200);
        mas1->FieldDefs().Add("FRECVENTA", ftString, 30);
        mas1->FieldDefs().Add("METODA", ftString, 150);
        mas1->FieldDefs().Add("CODOBIECT", ftLargeint, 0);
        mas1->FieldDefs().Add("INDEXLOCAL", ftInteger, 0);
        mas1->CreateDataSet();
        mas1->Open();
    }
    // The main form is unregistered before it is deleted, so Application does not keep a dangling
    // pointer. The base fixture goes last, as it was set up first.
    void TearDown() override
    {
        mas1.reset();
        mas.reset();
        Application->SetMainForm(nullptr);
        delete main;
        DataFixture::TearDown();
    }
    // The sheet of line 9001 (product row Produs); Fereastra answers the window.
    String Fisa(int64_t Produs, std::function<void(TFrmFisaMasProd &)> Fereastra)
    {
        // Queued before the call because the window is modal: the call does not return until
        // something has closed it.
        h.ExpectModal(
            [&](TCustomForm &x)
            {
                // A reference cast throws std::bad_cast if another kind of window opens, so a
                // wrong window cannot pass unnoticed.
                auto &f = dynamic_cast<TFrmFisaMasProd &>(x);
                ++ferestre;
                // Runs before OK is clicked, so what it enters belongs to the accepted sheet. An
                // empty function just accepts the window.
                if (Fereastra)
                    Fereastra(f);
                h.Click(f.BOk);
            });
        // "implicit" is the text that comes back when there is no sheet, so any other result shows
        // that one was made or opened.
        return GetFisaMasuratori("implicit", 9001, 1, Produs, mas.get(), mas1.get(), nullptr);
    }

    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    std::unique_ptr<TMemTable> mas, mas1;
    // True from the insertion of a sheet until its first post.
    bool cheieNoua = false;
    // Windows answered so far in this test; it shows whether a call opened one.
    int ferestre = 0;
    Harness h;
};

TEST_F(FisaMasProd, TheFirstCallMakesTheSheetFromTheRecipeTheSecondOpensItAsItStands)
{
    // Starts at the opposite of the expected value, so the check below also fails if the callback
    // never ran.
    bool succint = true;
    int factor = 0, valori = 0;
    EXPECT_EQ(Fisa(574011,
                   [&](TFrmFisaMasProd &f)
                   {
                       succint = f.chkSuccint->Checked();
                       factor = f.HFactor;
                       valori = f.Mas1->RecordCount();
                   }),
              "/")
        << "no number nor date yet";
    EXPECT_FALSE(succint);
    EXPECT_EQ(factor, 3) << "the recipe's height factor";
    EXPECT_EQ(valori, 2);
    ASSERT_EQ(mas->RecordCount(), 1);
    EXPECT_EQ(mas->FieldByName("CODFISAMAS")->AsLargeInt(), 9001) << "keyed by its line";
    EXPECT_EQ(mas->FieldByName("CODINTR1")->AsLargeInt(), 9001);
    EXPECT_EQ(mas->FieldByName("CODPRODCOMP")->AsLargeInt(), 57400);
    EXPECT_EQ(mas->FieldByName("CODOBIECT")->AsLargeInt(), 1);
    // With the filter off the loop would also see rows of other sheets, so the expected text
    // proves that just these two were written.
    mas1->SetFiltered(false);
    String randuri;
    for (mas1->First(); !mas1->Eof(); mas1->Next())
        randuri += mas1->FieldByName("CODFISAMAS")->AsString() + ":" + mas1->FieldByName("INDEXLOCAL")->AsString() +
                   ":" + mas1->FieldByName("DESCRIERE")->AsString() + ":" + mas1->FieldByName("STARE")->AsString() +
                   ";";
    // Each row reads sheet:index:description:state. Latime comes first by its index 1 although its
    // key is the larger, and both rows start in state 1.
    EXPECT_EQ(randuri, "9001:1:Latime:1;9001:2:Lungime:1;");

    // a characteristic added to the recipe afterwards does not reach the sheet; its number and date come back
    conn->ExecSQL("INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere) VALUES (574003, 57400, 3, "
                  "'Grosime')");
    // A new sheet of this recipe would now open ticked, as the next test shows. The second call
    // must still open unticked, so the flag is not read again for an existing sheet.
    conn->ExecSQL("UPDATE prodcomp SET nohfactor = 1 WHERE codprodcomp = 57400");
    // Cleared so that the 2 expected below can only come from the second window.
    valori = 0;
    const String text = Fisa(574011,
                             [&](TFrmFisaMasProd &f)
                             {
                                 succint = f.chkSuccint->Checked();
                                 valori = f.Mas1->RecordCount();
                                 f.Mas->FieldByName("NRDOC")->SetAsFloat(12);
                                 f.Mas->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 6));
                             });
    // The date is read back from the table, so the comparison does not depend on the date format.
    EXPECT_EQ(text, "12/" + mas->FieldByName("DATADOC")->AsString());
    // With an empty date both sides above would be "12/" and still be equal; the length check
    // rules that out.
    EXPECT_TRUE(text.startsWith("12/") && text.length() > 3);
    EXPECT_FALSE(succint) << "an existing sheet opens unticked";
    EXPECT_EQ(valori, 2);
    EXPECT_EQ(mas->RecordCount(), 1);
    EXPECT_EQ(ferestre, 2);
}

TEST_F(FisaMasProd, ARecipeThatAsksForOneLineRowsAndOneWithoutCharacteristics)
{
    conn->ExecSQL("UPDATE prodcomp SET nohfactor = 1 WHERE codprodcomp = 57400");
    bool succint = false;
    int factor = 0;
    Fisa(574011,
         [&](TFrmFisaMasProd &f)
         {
             succint = f.chkSuccint->Checked();
             factor = f.HFactor;
             // unticked, the sheet's own factor
             f.chkSuccint->SetChecked(false);
             // The handler is called directly, so the check does not depend on SetChecked raising
             // the event. HFactor goes from 1 back to 3, so the recipe's factor must survive while
             // the box is ticked.
             f.chkSuccintChange();
             EXPECT_EQ(f.HFactor, 3);
         });
    EXPECT_TRUE(succint);
    EXPECT_EQ(factor, 1) << "one-line rows whatever the recipe's factor";

    // a recipe without characteristics: no sheet, no window, the caller's text
    mas->SetFiltered(false);
    const int inainte = ferestre;
    // No window is queued for this call: recipe 57410 has no characteristics, so the caller's text
    // must come back without one.
    EXPECT_EQ(GetFisaMasuratori("implicit", 9002, 1, 574021, mas.get(), mas1.get(), nullptr), "implicit");
    EXPECT_EQ(ferestre, inainte);
    EXPECT_EQ(mas->RecordCount(), 0) << "filtered to line 9002: none";
}
} // namespace
