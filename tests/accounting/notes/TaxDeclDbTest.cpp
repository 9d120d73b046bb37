// The tax-declaration codes window over the sandbox, shown headless: the rows of each document kind, the types
// without rows, the read-only VAT-percent rows, journal rows inserted, deleted and kept by their code and Manual
// mark, treasury rows without a tax value hidden, the settlement rows of a paid instrument, the base of a tax
// account, the search by a selected part of the key, the question on an unsaved close and the all-or-nothing save.
#include "accounting/notes/TaxDecl.h"

#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using platform::testing::Harness;

// Every test starts from the documents SetUp stores here, opens the window through Arata and works
// it inside a callback, mostly through the window's Buffer. What the save wrote is then read back
// from the tables with Numar, so a check after Arata sees the database and not the grid.
class TaxDeclDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        // This year and month become the anluna of a saved journal row: 2024 * 12 + 6 = 24294,
        // which the journal test compares.
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        ConstantaNoua(98301, "ArtIncasUlterior", "2");
        ContNou(94427, "4427");
        ContNou(96022, "6022");
        ContNou(95311, "5311");
        // impozit = 1 makes this a tax account, whose base follows the chosen code's percent; the
        // base test switches the flag off for its last case. codsaft is the text expected in the
        // ContSAFT column.
        Exec("UPDATE ncont SET impozit = 1, codsaft = '4427' WHERE codcont = 94427");
        // an input: a stock line, a line of type G and a line without a row yet
        Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (7001, 1)");
        // Price times quantity gives 20, 3 and 5. The total expected for the input is 25, so a
        // line of type G that slipped in would show as 28.
        Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, codobiect, pu, cant, tiplinie) VALUES "
             "(71, 7001, 1, 1, 10, 2, 'S'), (72, 7001, 2, 1, 3, 1, 'G'), (73, 7001, 3, 2, 5, 1, 'S')");
        // the input's row keys its line by the absolute value
        Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, codcont, taxcode, taxbase, taxval, manual) "
             "VALUES (1, 1, 7001, -71, 94427, 301, 50, 19, 0)");
        // outputs: one of type 14, and a monetary report whose lines go by VAT percent
        Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (8014, 14), (8016, 16)");
        Exec("INSERT INTO iesiri1 (codies1, codies, indexlocal, codobiect, pu, cant, tva, tiplinie) VALUES "
             "(81, 8014, 1, 1, 7, 3, 0, 'S'), "
             "(82, 8016, 1, 1, 119, 1, 19, 'S'), (83, 8016, 2, 1, 238, 1, 38, 'S'), (84, 8016, 3, 1, 109, 1, 9, 'S'), "
             "(85, 8016, 4, 2, 50, 1, 8, 'S')");
        // the journal of note 5
        Exec("INSERT INTO jurnal (coddoc, tipdoc, contd, contc, valoare, obs) VALUES (5, 35, 96022, 95311, 100, 'chirie'),"
             " (5, 35, 96022, 95311, 20.5, 'taxa')");
        Constante();
        k->QuietMode = true;
        // The listener holds a pointer to this fixture, so it must not outlive it; TearDown clears
        // it.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        MsgHolderLineListener = nullptr;
        // The test of the close question turns this off, so it is set again here for whichever
        // test runs next.
        MsgDlgUnattended = true;
        LunaLucru::TearDown();
    }
    // Opens the window on the document; Actiune works it and closes it.
    bool Arata(int32_t Tip, int64_t Cod, const std::function<void(TFrmTaxDecl &)> &Actiune)
    {
        // The handler has to be registered before DoTaxDecl, which does not return until the
        // window has closed. That is also why capturing Actiune by reference is enough. The cast
        // to a reference throws if some other form opens instead. An ASSERT inside Actiune leaves
        // just the callback, not the test.
        h.ExpectModal([&](TCustomForm &f) { Actiune(dynamic_cast<TFrmTaxDecl &>(f)); });
        // The result is true after a save and false after Renunta, and tests that care about it
        // check it.
        return DoTaxDecl(Tip, Cod);
    }
    // Closes the window without saving. Modificat is cleared first so that edits made by the test
    // do not bring up the question about unsaved changes.
    static void Renunta(TFrmTaxDecl &w)
    {
        w.Modificat = false;
        w.SetModalResult(mrCancel);
    }
    // Reads the names in the order the grid shows them, the "Total:" row included, so an expected
    // list checks order and completeness together. It moves the cursor and leaves it on the first
    // row; a test that needs another row must call La afterwards.
    static std::vector<String> Identificatori(TFrmTaxDecl &w)
    {
        std::vector<String> r;
        for (w.Buffer->First(); !w.Buffer->Eof(); w.Buffer->Next())
            r.push_back(w.Buffer->FieldByName("Identificator")->AsString());
        w.Buffer->First();
        return r;
    }
    // Moves the Buffer to the named row, and the reads and edits that follow act on it. Callers
    // assert the result, because after a failed search they would go on to read or change a
    // different row.
    static bool La(TFrmTaxDecl &w, const String &Identificator)
    {
        return w.Buffer->Locate("Identificator", Variant(Identificator));
    }
    int64_t Numar(const String &Sql) { return SQLNumar(conn, Sql); }
    // Compares names without regard to case, since the tests ask for both "Manual" and "TIPTVA"
    // style names. Returns nullptr when the grid has no such column.
    TColumn *Coloana(TQlvDBGrid *g, const String &Camp)
    {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (UpperCase(g->Columns()->Items(i)->FieldName()) == UpperCase(Camp))
                return g->Columns()->Items(i);
        return nullptr;
    }
    std::vector<String> mesaje;
    Harness h;
};

TEST_F(TaxDeclDb, ATypeWithoutRowsOpensEmptyAndSavesNothing)
{
    // Document 7001 does have lines and a stored row under type 1, so an empty window here is due
    // to the type and not to missing data.
    for (const int tip : {10, 40})
    {
        SCOPED_TRACE(tip);
        const int64_t inainte = Numar("SELECT COUNT(*) FROM taxdecl");
        EXPECT_TRUE(Arata(tip, 7001,
                          [&](TFrmTaxDecl &w)
                          {
                              EXPECT_EQ(w.Caption(), "TaxDecl");
                              // The totals row is there even when there is nothing to add up.
                              EXPECT_EQ(Identificatori(w), std::vector<String>{"Total:"});
                              EXPECT_TRUE(w.TextSalvare().isEmpty());
                              h.Click(w.BSave);
                          }));
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl"), inainte);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE coddoc = 7001 AND coddoc1 = 73"), 0)
            << "no recomputation for a type without rows";
    }
}

TEST_F(TaxDeclDb, InputLinesShowTheirRowsAndTheSaveLetsTheServerAddTheMissing)
{
    EXPECT_TRUE(Arata(1, 7001,
                      [&](TFrmTaxDecl &w)
                      {
                          EXPECT_EQ(Identificatori(w), (std::vector<String>{"Paine 500g", "Lapte 1L", "Total:"}))
                              << "a line of type G is left out";
                          EXPECT_TRUE(w.pCheia->Visible());
                          EXPECT_TRUE(w.pCheia->Caption().startsWith("1-PlatitorTVA/ 2-TipDoc/"));
                          ASSERT_TRUE(La(w, "Paine 500g"));
                          // The stored row has coddoc1 = -71 while the line is 71; a comparison
                          // that kept the sign would show this line without a code.
                          EXPECT_EQ(w.Buffer->FieldByName("TaxCode")->AsInteger(), 301) << "matched by |CodDoc1|";
                          EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 20);
                          EXPECT_EQ(w.Buffer->FieldByName("ContSAFT")->AsString(), "4427");
                          ASSERT_TRUE(La(w, "Total:"));
                          // 20 + 5, without the 3 of the type G line.
                          EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 25);
                          EXPECT_FALSE(w.Modificat) << "the totals row is no change";
                          ASSERT_TRUE(La(w, "Paine 500g"));
                          w.Buffer->Edit();
                          // Only TaxCode is written; the mark checked below is set by the window
                          // itself when the row is changed.
                          w.Buffer->FieldByName("TaxCode")->SetAsInteger(302);
                          w.Buffer->Post();
                          EXPECT_TRUE(w.Modificat);
                          EXPECT_EQ(w.Buffer->FieldByName("Manual")->AsInteger(), 1) << "a change sets Manual";
                          h.Click(w.BSave);
                      }));
    EXPECT_EQ(Numar("SELECT taxcode FROM taxdecl WHERE codtaxdecl = 1"), 302);
    EXPECT_EQ(Numar("SELECT manual FROM taxdecl WHERE codtaxdecl = 1"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE tipdoc = 1 AND coddoc = 7001 AND coddoc1 = 73"), 1)
        << "the server's recomputation made the row of the line that had none";
    // The recomputation skips the type G line as the window does, so it gets no row from the save
    // either.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE coddoc = 7001 AND coddoc1 = 72"), 0);
}

TEST_F(TaxDeclDb, TheManualButtonTurnsOnlyASetMarkBack)
{
    Arata(1, 7001,
          [&](TFrmTaxDecl &w)
          {
              ASSERT_TRUE(La(w, "Paine 500g"));
              // Each pair is the mark before the click and the mark expected after it. Only 1 goes
              // back to 0; 2 and 0 stay as they are.
              for (const auto &[inainte, dupa] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {0, 0}})
              {
                  SCOPED_TRACE(inainte);
                  w.Buffer->Edit();
                  w.Buffer->FieldByName("Manual")->SetAsInteger(inainte);
                  w.Buffer->Post();
                  // Posting a change normally sets Manual to 1. When the change is to Manual
                  // itself the chosen value must win, otherwise 0 and 2 would both read 1 here.
                  EXPECT_EQ(w.Buffer->FieldByName("Manual")->AsInteger(), inainte) << "a chosen mark is kept";
                  w.ManualClick();
                  // The click may or may not have put the row into edit, depending on the mark,
                  // and Post is valid only on a row being edited.
                  if (w.Buffer->State() == dsEdit)
                      w.Buffer->Post();
                  EXPECT_EQ(w.Buffer->FieldByName("Manual")->AsInteger(), dupa);
              }
              Renunta(w);
          });
}

TEST_F(TaxDeclDb, Type14ShowsOutputLinesButItsKeyPartsDoNothing)
{
    // The code begins with "10", so the search below has something to find. Type 14 leaving Find
    // closed is therefore not caused by an empty code table.
    Exec("INSERT INTO qlvadmin.taxcode_e (cod, taxa) VALUES ('1011', 401)");
    Arata(14, 8014,
          [&](TFrmTaxDecl &w)
          {
              EXPECT_EQ(Identificatori(w), (std::vector<String>{"Paine 500g", "Total:"}));
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 21);
              w.PCheiaClick();
              EXPECT_FALSE(w.Tax->Active());
              w.SelectieCheie("10");
              EXPECT_FALSE(w.Find->Active());
              Renunta(w);
          });
    // the same on an invoice fills both grids
    Exec("UPDATE iesiri SET tipdoc = 19 WHERE codies = 8014");
    // The document, its line and the code row are the same as before; only tipdoc went from 14 to
    // 19, so the type alone decides whether the key parts work.
    Arata(19, 8014,
          [&](TFrmTaxDecl &w)
          {
              w.PCheiaClick();
              EXPECT_TRUE(w.Tax->Active());
              w.SelectieCheie("10");
              ASSERT_TRUE(w.Find->Active());
              EXPECT_EQ(w.Find->RecordCount(), 1);
              Renunta(w);
          });
}

TEST_F(TaxDeclDb, Type16GoesByVATPercentAndIsReadOnly)
{
    Arata(16, 8016,
          [&](TFrmTaxDecl &w)
          {
              // The rows come in order of percent, not of line: 9 % belongs to the third line but
              // stands first.
              EXPECT_EQ(Identificatori(w),
                        (std::vector<String>{"Procent TVA: 9", "Procent TVA: 19", "Total:"}))
                  << "the article of later collection is left out, equal percents are one row";
              ASSERT_TRUE(La(w, "Procent TVA: 19"));
              // 119 + 238, the two lines at 19 %.
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 357);
              EXPECT_TRUE(w.Grid->ReadOnly());
              EXPECT_FALSE(w.BSave->Enabled());
              // The column exists and is only hidden, so the check for nullptr must come before
              // the one for Visible.
              ASSERT_NE(Coloana(w.Grid, "Manual"), nullptr);
              EXPECT_FALSE(Coloana(w.Grid, "Manual")->Visible());
              Renunta(w);
          });
}

TEST_F(TaxDeclDb, JournalRowsAreInsertedDeletedAndKeptByCodeAndManual)
{
    const int64_t luna = 2024 * 12 + 6;
    // a chosen code with Manual 1 makes a row of the working month
    EXPECT_TRUE(Arata(35, 5,
                      [&](TFrmTaxDecl &w)
                      {
                          EXPECT_FALSE(w.pCheia->Visible());
                          EXPECT_FALSE(Coloana(w.Grid, "TaxVal")->ReadOnly());
                          ASSERT_TRUE(La(w, "chirie 6022=5311"));
                          // The key is built from the journal row itself: the debit account code
                          // between D marks, the credit account code between C marks and the value
                          // between V marks. A stored tax row finds its journal row again by this
                          // text, so changing the accounts or the value breaks the link and leaves
                          // an orphan.
                          EXPECT_EQ(w.Buffer->FieldByName("Cheia")->AsString(), "<D96022D><C95311C><V100V>");
                          // AlegeCod writes the code into the current row and leaves the row in
                          // edit, which is why Post follows. It also counts as a change by hand,
                          // hence the manual = 1 read back below.
                          w.AlegeCod(501, 0);
                          w.Buffer->Post();
                          h.Click(w.BSave);
                      }));
    // The journal has two rows, but "taxa" was given no code and is not stored.
    ASSERT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE tipdoc = 35 AND coddoc = 5"), 1);
    EXPECT_EQ(Numar("SELECT taxcode FROM taxdecl WHERE tipdoc = 35"), 501);
    EXPECT_EQ(Numar("SELECT anluna FROM taxdecl WHERE tipdoc = 35"), luna);
    EXPECT_EQ(Numar("SELECT manual FROM taxdecl WHERE tipdoc = 35"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE tipdoc = 35 AND cheia = '<D96022D><C95311C><V100V>'"), 1);
    // reopened: the row is found by its key; clearing the code deletes it
    EXPECT_TRUE(Arata(35, 5,
                      [&](TFrmTaxDecl &w)
                      {
                          ASSERT_TRUE(La(w, "chirie 6022=5311"));
                          EXPECT_EQ(w.Buffer->FieldByName("TaxCode")->AsInteger(), 501);
                          w.Buffer->Edit();
                          // Clear makes the code null, and a journal row without a code loses its
                          // stored row on save.
                          w.Buffer->FieldByName("TaxCode")->Clear();
                          w.Buffer->Post();
                          h.Click(w.BSave);
                      }));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE tipdoc = 35"), 0);
    // orphans: deleted on save unless the user sets Manual and a code on them
    Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, taxcode, taxbase, taxval, manual, cheia) VALUES "
         "(11, 35, 5, 0, 7, 10, 2, 1, '<D1D><C2C><V3V>'), (12, 35, 5, 0, 8, 30, 4, 1, '<D4D><C5C><V6V>')");
    // Neither key matches a row of note 5, so both rows are orphans. They are still listed, named
    // by their key because there is no journal text to show.
    EXPECT_TRUE(Arata(35, 5,
                      [&](TFrmTaxDecl &w)
                      {
                          ASSERT_TRUE(La(w, "<D1D><C2C><V3V>"));
                          // With no journal row to give a value, it is the stored base plus tax:
                          // 10 + 2.
                          EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 12);
                          // The table holds manual = 1 for this row. Showing 0 means an old mark
                          // does not protect an orphan; the user has to set it again in this
                          // window.
                          EXPECT_EQ(w.Buffer->FieldByName("Manual")->AsInteger(), 0) << "an orphan shows Manual 0";
                          ASSERT_TRUE(La(w, "<D4D><C5C><V6V>"));
                          w.Buffer->Edit();
                          // Setting the code also sets Manual to 1, and together they keep row 12.
                          // Row 11 is not touched and is deleted.
                          w.Buffer->FieldByName("TaxCode")->SetAsInteger(9);
                          w.Buffer->Post();
                          h.Click(w.BSave);
                      }));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE codtaxdecl = 11"), 0);
    EXPECT_EQ(Numar("SELECT taxcode FROM taxdecl WHERE codtaxdecl = 12"), 9);
    // an unchanged journal window still writes: the orphan rule holds on every save
    Exec("UPDATE taxdecl SET manual = 0 WHERE codtaxdecl = 12");
    EXPECT_TRUE(Arata(35, 5, [&](TFrmTaxDecl &w) { h.Click(w.BSave); }));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE codtaxdecl = 12"), 0);
}

TEST_F(TaxDeclDb, ATaxAccountsBaseFollowsTheValueByTheCodesPercent)
{
    struct Caz
    {
        const char *Nume;
        int Impozit;
        double Proc, Baza;
    };
    // The stored row has base 50 and tax 19. On a tax account at 19 % the base becomes 19 x 100 /
    // 19 = 100. At 0 % there is nothing to divide by, and on another kind of account the rule does
    // not apply, so both keep 50.
    for (const Caz &c : {Caz{"tax account, 19 %", 1, 19, 100}, Caz{"tax account, 0 %", 1, 0, 50},
                         Caz{"other account, 19 %", 0, 19, 50}})
    {
        SCOPED_TRACE(c.Nume);
        Exec("UPDATE ncont SET impozit = " + IntToStr(int64_t(c.Impozit)) + " WHERE codcont = 94427");
        Arata(1, 7001,
              [&](TFrmTaxDecl &w)
              {
                  ASSERT_TRUE(La(w, "Paine 500g"));
                  w.AlegeCod(305, c.Proc);
                  EXPECT_EQ(w.Buffer->FieldByName("TaxCode")->AsInteger(), 305);
                  EXPECT_NEAR(w.Buffer->FieldByName("TaxBase")->AsFloat(), c.Baza, 1e-9);
                  // The row is still in edit after AlegeCod; Cancel drops that edit before the
                  // window closes.
                  w.Buffer->Cancel();
                  Renunta(w);
              });
    }
}

TEST_F(TaxDeclDb, ASelectedPartOfTheKeySearchesTheCodesBeginningWithIt)
{
    // 1012 and 1099 begin with "10". 2010 contains it only at the end, so a search for the text
    // anywhere would wrongly return three codes.
    Exec("INSERT INTO qlvadmin.taxcode_i (platitortva, tiptva, cod, taxa) VALUES ('1', '1', '1012', 301), "
         "('1', '2', '1099', 302), ('2', '1', '2010', 303)");
    Arata(1, 7001,
          [&](TFrmTaxDecl &w)
          {
              w.PCheiaClick();
              ASSERT_TRUE(w.Tax->Active());
              // Counts by walking the table, so a filter on the grid shows in the result. It
              // leaves the cursor at the end.
              auto randuri = [&]
              {
                  int n = 0;
                  for (w.Tax->First(); !w.Tax->Eof(); w.Tax->Next())
                      ++n;
                  return n;
              };
              EXPECT_EQ(randuri(), 3);
              // a filter of the code grid goes when the table is shown again
              w.GTax->SetColFilterValue("TIPTVA", "2");
              w.GTax->DoFiltrate();
              EXPECT_EQ(randuri(), 1);
              w.PCheiaClick();
              EXPECT_EQ(randuri(), 3);
              ASSERT_NE(Coloana(w.GTax, "TIPTVA"), nullptr);
              auto *tva = dynamic_cast<TQlvDBColumn *>(Coloana(w.GTax, "TIPTVA"));
              ASSERT_NE(tva, nullptr);
              EXPECT_TRUE(tva->Observatii().startsWith("1 taxare normala; 2 taxare inversa;"));
              // Spaces around the selected text and a leading minus or equals sign are ignored, so
              // all three forms must give the same codes as plain "10".
              for (const char *s : {"  -10 ", "=10", "10"})
              {
                  SCOPED_TRACE(s);
                  w.Find->Close();
                  // A search for "20" comes first so that each pass starts from a different
                  // result; codes left over from the previous pass could not make the check
                  // succeed.
                  w.SelectieCheie("20");
                  w.SelectieCheie(s);
                  ASSERT_TRUE(w.Find->Active());
                  std::vector<String> coduri;
                  for (w.Find->First(); !w.Find->Eof(); w.Find->Next())
                      coduri.push_back(w.Find->FieldByName("Cod")->AsString());
                  EXPECT_EQ(coduri, (std::vector<String>{"1012", "1099"}));
              }
              EXPECT_TRUE(Coloana(w.GTax, "TIPTVA")->ReadOnly());
              EXPECT_FALSE(Coloana(w.GTax, "TAXCODE")->ReadOnly());
              // a similar code copied to the row marks it set by hand
              ASSERT_TRUE(w.Find->Locate("Cod", Variant(String("1099"))));
              ASSERT_TRUE(La(w, "Lapte 1L"));
              w.CodDinGrila(w.Find.get());
              EXPECT_EQ(w.Buffer->FieldByName("TaxCode")->AsInteger(), 302);
              EXPECT_EQ(w.Buffer->FieldByName("Manual")->AsInteger(), 1);
              Renunta(w);
          });
}

TEST_F(TaxDeclDb, AnUnsavedCloseAsksAndOnlyYesCloses)
{
    // The question must really open as a dialog here, so that the handler registered by raspunde
    // can answer it.
    MsgDlgUnattended = false;
    // This is a global, so its value is kept and put back after the window closes. A failed ASSERT
    // inside the callback does not skip that, since it leaves only the callback.
    const bool desk = Quelvar_DeskTopApp;
    Quelvar_DeskTopApp = true;
    String intrebare;
    int intrebari = 0;
    auto raspunde = [&](bool Da)
    {
        h.ExpectModal(
            [&, Da](TCustomForm &f)
            {
                ++intrebari;
                for (int i = 0; i < f.ComponentCount(); ++i)
                    if (auto *l = dynamic_cast<TLabel *>(f.Components(i)))
                        intrebare += l->Caption();
                f.SetModalResult(Da ? mrYes : mrNo);
            });
    };
    EXPECT_FALSE(Arata(1, 7001,
                       [&](TFrmTaxDecl &w)
                       {
                           ASSERT_TRUE(La(w, "Paine 500g"));
                           w.Buffer->Edit();
                           w.Buffer->FieldByName("TaxCode")->SetAsInteger(999);
                           w.Buffer->Post();
                           for (const bool da : {false, true})
                           {
                               // The answer has to be registered before OnCloseQuery, which opens
                               // the question.
                               raspunde(da);
                               // Starts as true, so the "no" answer passes only if the handler
                               // actually refuses the close.
                               bool inchide = true;
                               w.OnCloseQuery(&w, inchide);
                               EXPECT_EQ(inchide, da);
                           }
                           // Modificat is cleared here, so the real close asks nothing more and
                           // the count stays at 2.
                           Renunta(w);
                       }));
    Quelvar_DeskTopApp = desk;
    EXPECT_EQ(intrebari, 2);
    EXPECT_TRUE(intrebare.contains("Renunti la modificari?"));
    EXPECT_EQ(Numar("SELECT taxcode FROM taxdecl WHERE codtaxdecl = 1"), 301);
}

TEST_F(TaxDeclDb, TheSaveIsAllOrNothing)
{
    // the insert the block makes draws the next number: a row already holding it makes that insert fail
    const int64_t urmator = Numar("SELECT nextval('seq_taxdecl_codtaxdecl')") + 1;
    // If nextval gave 40, a row numbered 41 is placed in the way of the next insert. It has type
    // 99, so it does not disturb the count of type 35 rows at the end.
    Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, taxcode, manual, cheia) VALUES (11, 35, 5, 0, 7, "
         "1, '<D1D><C2C><V3V>'), (" + IntToStr(urmator) + ", 99, 1, 0, 1, 1, 'x')");
    Arata(35, 5,
          [&](TFrmTaxDecl &w)
          {
              ASSERT_TRUE(La(w, "<D1D><C2C><V3V>"));
              w.Buffer->Edit();
              w.Buffer->FieldByName("TaxCode")->SetAsInteger(8);
              // The orphan needs its code and Manual 1 to be kept, which makes the save update it.
              // The block then holds a good update as well as the insert that fails, and the
              // update is what must be undone.
              w.Buffer->FieldByName("Manual")->SetAsInteger(1);
              w.Buffer->Post();
              ASSERT_TRUE(La(w, "chirie 6022=5311"));
              w.AlegeCod(501, 0);
              w.Buffer->Post();
              // BSaveClick is called directly so that the exception is raised inside the macro.
              EXPECT_ANY_THROW(w.BSaveClick());
              Renunta(w);
          });
    EXPECT_EQ(Numar("SELECT taxcode FROM taxdecl WHERE codtaxdecl = 11"), 7) << "the orphan's update was undone";
    // Just the orphan is left; the "chirie" row was not inserted.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM taxdecl WHERE tipdoc = 35"), 1);
    // A transaction left open after the failed insert would make this query fail too.
    EXPECT_EQ(Numar("SELECT 7"), 7) << "the connection still works";
}

TEST_F(TaxDeclDb, TreasuryRowsWithoutATaxValueAreHidden)
{
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, an, luna) VALUES (9001, 29, 0, 2024, 6)");
    Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, curs, platatva, an, "
         "luna) VALUES (9101, 9001, 1, 0, 4, 100, 0, 0, 2024, 6)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 29, 9101), (9202, 1, 7001), (9203, 1, 7001)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, semnificatie, icont, codpart) VALUES (9301, 9201, 200, 0, 0), "
         "(9302, 9202, 900, 94427, 0), (9303, 9203, 900, 94427, 0)");
    Exec("INSERT INTO stingere (codstingere, codstingatorpif, codstinspif, valoare, dincaretva) VALUES "
         "(9401, 9301, 9302, 60, 0), (9402, 9301, 9303, 40, 0)");
    // For treasury documents coddoc is the treasury line, not the document, and coddoc1 is the
    // settled obligation. Both settlements have a row and a base; they differ in taxval, 9.5
    // against 0, and that decides which is shown.
    Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, codcont, taxcode, taxbase, taxval, manual) VALUES "
         "(21, 29, 9101, 9302, 94427, 301, 50.004, 9.5, 0), (22, 29, 9101, 9303, 94427, 302, 40, 0, 0)");
    Arata(29, 9001,
          [&](TFrmTaxDecl &w)
          {
              const std::vector<String> r = Identificatori(w);
              ASSERT_EQ(r.size(), 2u) << "the settlement whose tax value is 0 is not shown";
              EXPECT_TRUE(r[0].startsWith("Cont 4427 Plata direct pe cheltuieli ")) << r[0].toStdString();
              w.Buffer->First();
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 60);
              // The stored 50.004 is shown rounded to two decimals.
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("TaxBase")->AsFloat(), 50);
              EXPECT_FALSE(w.pCheia->Visible());
              EXPECT_FALSE(Coloana(w.Grid, "TaxBase")->ReadOnly());
              Renunta(w);
          });
}
} // namespace

namespace
{
// A bank payment (type 30) of a cheque in progress (meaning 500) that had settled 100 of an invoice of 400 with VAT
// on collection and 50 of an invoice without it, and of a transfer (800) that had settled another invoice with VAT on
// collection: only the first invoice gets a settlement row, for a quarter of its tax.
TEST_F(TaxDeclDb, PayingAnInstrumentSettlesItsInvoicesWithVatOnCollection)
{
    ContNou(94401, "401");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor) VALUES (96501, 5, 2024, 6, "
         "94401)");
    // Prefix, number and date are given because they appear in the row's name: "F 12 /
    // 03.06.2024".
    Exec("UPDATE intrari SET prefixdoc = 'F', nrdoc = 12, datadoc = DATE '2024-06-03' WHERE codintr = 7001");
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, an, luna) VALUES (9002, 30, 0, 2024, 6), "
         "(9003, 31, 0, 2024, 6)");
    Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, curs, platatva, an, "
         "luna) VALUES (9102, 9002, 1, 0, 0, 150, 0, 0, 2024, 6), (9103, 9003, 1, 0, 0, 150, 0, 0, 2024, 6)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9211, 30, 9102), (9212, 31, 9103), "
         "(9213, 1, 7001), (9214, 1, 7001), (9215, 31, 9103), (9216, 1, 7001)");
    // the bank line's obligation, the cheque, the invoice with VAT on collection and the other one
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, semnificatie, icont, codpart, valoare, tvaincasare) VALUES "
         "(9311, 9211, 300, 2, 96501, 150, 0), (9312, 9212, 500, 2, 96501, 150, 0), "
         "(9313, 9213, 300, 2, 96501, 400, 1), (9314, 9214, 300, 2, 96501, 200, 0), "
         "(9315, 9215, 800, 2, 96501, 30, 0), (9316, 9216, 300, 2, 96501, 30, 1)");
    Exec("INSERT INTO stingere (codstingere, codstingatorpif, codstinspif, valoare, dincaretva) VALUES "
         "(9411, 9311, 9312, 150, 0), (9412, 9312, 9313, 100, 0), (9413, 9312, 9314, 50, 0), "
         "(9414, 9311, 9315, 30, 0), (9415, 9315, 9316, 30, 0)");
    // All three invoices have a stored tax row, so the two that are not shown are left out by the
    // rules and not for lack of data.
    Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, codcont, taxcode, taxbase, taxval, manual) VALUES "
         "(31, 30, 9102, 9313, 94427, 301, 336.13, 63.87, 0), (32, 30, 9102, 9314, 94427, 301, 168.07, 31.93, 0), "
         "(34, 30, 9102, 9316, 94427, 301, 25.21, 4.79, 0)");
    Arata(30, 9002,
          [&](TFrmTaxDecl &w)
          {
              const std::vector<String> r = Identificatori(w);
              ASSERT_EQ(r.size(), 2u) << "one settlement row and the total";
              EXPECT_EQ(r[0].toStdString(), "Cont 401 Decontare plata furnizor  F 12 / 03.06.2024(TVA incas)");
              w.Buffer->First();
              // The part of the invoice the cheque had settled, not the invoice's 400 nor the
              // cheque's 150.
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("Valoare")->AsFloat(), 100);
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("TaxBase")->AsFloat(), 84.03) << "336.13 x 100 / 400";
              // 63.87 x 100 / 400 = 15.9675, rounded. With the base of 84.03 it adds up to the 100
              // settled.
              EXPECT_DOUBLE_EQ(w.Buffer->FieldByName("TaxVal")->AsFloat(), 15.97);
              EXPECT_EQ(w.Buffer->FieldByName("CodDoc1")->AsLargeInt(), 9313);
              Renunta(w);
          });
    // the save keeps the stored amount the row shows unchanged and stores a changed one for the whole invoice
    Arata(30, 9002,
          [&](TFrmTaxDecl &w)
          {
              w.Buffer->First();
              w.Buffer->Edit();
              // The window shows a quarter of the invoice, so the save has to scale a typed amount
              // back: 20 x 400 / 100 = 80.
              w.Buffer->FieldByName("TaxVal")->SetAsFloat(20);
              w.Buffer->Post();
              w.BSaveClick();
          });
    // Scaling the displayed base back would give 84.03 x 4 = 336.12 and lose a cent, so an amount
    // the user did not change must keep its stored value. Numar returns whole numbers, and the
    // factor of 100 brings the cents into the comparison.
    EXPECT_EQ(Numar("SELECT taxbase * 100 FROM taxdecl WHERE codtaxdecl = 31"), 33613) << "unchanged";
    EXPECT_EQ(Numar("SELECT taxval * 100 FROM taxdecl WHERE codtaxdecl = 31"), 8000) << "20 of a quarter";
    EXPECT_EQ(Numar("SELECT manual FROM taxdecl WHERE codtaxdecl = 31"), 1);
}
} // namespace
