// The currency regularisation window over the sandbox, headless: the caption and grid of each type, the
// generation's missing-currency and missing-rate refusal, the partner lines it generates, a currency used twice in
// a month refused, the parameters marked changed by the currency and the rate only, the journal button
// disabled while the document is edited, the subunit filter removed by a generation or a navigator operation,
// the save's monitoring event, the menu's table viewer and the look of the partner window with a changed line.
#include "documents/obligations/RegFrm.h"

#include "accounting/notes/NRegDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Drives the regularisation window through its own handlers against a sandbox database and checks
// both sides: the window's controls and the fields, rows and globals behind them. Each test goes
// through Deschide, which rebuilds the header document and then the window over it. The two share
// the global RegDB, so a change made by a handler can be read back from RegDB->Reg and
// RegDB->Reg1. Rows that the opening or the generation depends on are inserted first. Where a
// message or dialog is due, its answer is registered before the action that raises it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Owns the window and the browse list, while the data module sits in the global RegDB. The window
// reads RegDB, so it has to be destroyed first and built last.
class RegFrmTest : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The working month is set twice, here for the client and by the SELECT below for the
        // server session. Tests that insert rows for 2024, 3 or expect "Martie 2024" rely on both
        // agreeing.
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        Exec("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
        conn->VS.g_Subunitate = 2;
        RegDB = new TRegDB(nullptr, conn);
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Messages must really open as modal forms, otherwise the expectations registered in
        // Mesaje would have nothing to answer. TearDown sets the flag back to true.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        form.reset();
        // The list is a fixture member and outlives RegDB, so the dataset lets go of it before it
        // is deleted.
        RegDB->Reg->SetCurrentView(nullptr);
        delete RegDB;
        RegDB = nullptr;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // A document of the type as the module holds it in edit, and its window.
    void Deschide(int32_t Tip, const String &Antet = "NULL, NULL")
    {
        form.reset();
        RegDB->SetTag(Tip);
        // Partner documents (46) are browsed through their own package; 45 and 47 share the other
        // one.
        list = std::make_unique<BrowseList>(conn, "SELECT codreg FROM reg ORDER BY codreg",
                                            Tip == 46 ? "PKG_REGPART" : "PKG_REGTREZOR");
        RegDB->Reg->Close();
        RegDB->Reg->SetConnection(conn);
        RegDB->Reg->SetCurrentView(list.get());
        RegDB->Reg->Open();
        RegDB->Reg->NetAppend();
        F("NRDOC")->SetAsString("1");
        F("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 31));
        const String moneda = Trim(Copy(Antet, 1, Pos(",", Antet) - 1)),
                     curs = Trim(Copy(Antet, Pos(",", Antet) + 1, Length(Antet)));
        if (moneda != "NULL")
            F("CODMONEDA")->SetAsInteger(StrToInt(moneda));
        if (curs != "NULL")
            F("CURS")->SetAsFloat(StrToFloat(curs));
        // the server generates from its own copy of the header
        Exec("UPDATE tmp_reg SET codmoneda = " + moneda + ", curs = " + curs);
        form = std::make_unique<TRegForm>(nullptr);
        form->RegFormShow();
        form->UpdateRegButtons(nopAppend);
        // Filling in the currency and the rate above marks the parameters as changed, so the flag
        // is reset last and the tests start from an unmodified document.
        RegDB->IsModified = false;
    }
    // Runs Action while expecting n message boxes, and returns each as "caption|text" in the order
    // shown. The expectations are queued first because a modal box blocks Action until its OK
    // button is clicked. An exception leaving Action would skip the final check, so a caller
    // expecting one catches it inside the lambda.
    std::vector<String> Mesaje(int n, const std::function<void()> &Action)
    {
        std::vector<String> shown;
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.Caption() + "|" + m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return shown;
    }
    TField *F(const char *Nume) { return RegDB->Reg->FieldByName(Nume); }

    bool oldDesk_ = false;
    Harness h;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TRegForm> form;
};

TEST_F(RegFrmTest, EachTypeHasItsCaptionAndShowsOnlyItsGrid)
{
    struct Caz
    {
        int32_t Tip;
        const char *Caption;
        // The pointer to member lets one loop compare each grid of the window with the single one
        // that should be visible for the type.
        TQlvDBGrid *TRegForm::*Grila;
    } const cazuri[] = {{45, "Regularizare sold valuta CASA/BANCA", &TRegForm::RegTrezor1Grid},
                        {46, "Regularizare sold valuta PARTENERI", &TRegForm::Reg1Grid},
                        {47, "Regularizare sold valuta PERSONAL", &TRegForm::RegPers1Grid}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        Deschide(c.Tip);
        EXPECT_EQ(form->Caption(), String(c.Caption));
        for (TQlvDBGrid *g : {form->Reg1Grid, form->RegTrezor1Grid, form->RegPers1Grid})
        {
            EXPECT_EQ(g->Visible(), g == form.get()->*c.Grila) << g->Name().toStdString();
        }
    }
}

TEST_F(RegFrmTest, GenerationWithoutCurrencyOrRateSaysWhichIsMissingAndWritesNothing)
{
    struct Caz
    {
        const char *Antet;
        // Only the words "moneda" and "curs" are looked up in this text to decide which sentences
        // are expected; the # marks are not compared with the message.
        const char *Mesaj;
    } const cazuri[] = {{"NULL, NULL", "Alege moneda.#Introdu curs.#"},
                        {"0, 5", "Alege moneda.#"},
                        {"2, NULL", "Introdu curs.#"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Antet);
        Deschide(46, c.Antet);
        // A marker line that exists before the refusal. Had the generation cleared or refilled the
        // lines, the count below would no longer be 1.
        Exec("INSERT INTO tmp_reg1 (codreg1, codreg) VALUES (-9, 0)");
        const std::vector<String> m = Mesaje(1, [&] { form->GenerareRegClick(); });
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(m[0].startsWith("Formular completat incorect!|")) << m[0].toStdString();
        const String text = m[0];
        const bool moneda = String(c.Mesaj).contains("moneda"), curs = String(c.Mesaj).contains("curs");
        EXPECT_EQ(text.contains("Alege moneda."), moneda) << text.toStdString();
        EXPECT_EQ(text.contains("Introdu curs."), curs) << text.toStdString();
        EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_reg1").toStdString(), "1") << "the lines stay";
    }
}

TEST_F(RegFrmTest, GenerationListsTheOpenObligationsOfTheCurrencyAtBothRates)
{
    // Document 7701 is in currency 2 and 7702 in currency 3. Of the obligations inserted next,
    // 7702 falls out by currency and 7703 because its rest is 0, which leaves 7701 alone.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, doc, nrdoc) VALUES "
         "(7701, 1, 1, 2, 4.9, 'F', 12), (7702, 1, 2, 3, 4.9, 'F', 13)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES "
         "(7701, 7701, 100, 100, 1, 2, 100), (7702, 7702, 50, 50, 1, 2, 100), (7703, 7701, 20, 0, 1, 2, 100)");
    Deschide(46, "2, 5");
    // a rate of 0 would pass as well: only an empty one is refused
    form->GenerareRegClick();
    TDataSet *l = RegDB->Reg1;
    ASSERT_EQ(l->RecordCount(), 1) << "only the open obligation in the document's currency";
    EXPECT_EQ(l->FieldByName("CODOBLIGPIF")->AsLargeInt(), 7701);
    // The rest of 100 is valued at the document's own rate, 100 x 4.9 = 490, then at the
    // regularisation rate, 100 x 5 = 500. The difference is 500 - 490 = 10.
    EXPECT_EQ(l->FieldByName("SOLDDOCVAL")->AsString(), "490");
    EXPECT_EQ(l->FieldByName("SOLDDOCREG")->AsString(), "500");
    EXPECT_EQ(l->FieldByName("DIFERENTA")->AsString(), "10");
    // Lines freshly generated match the header, so the parameters do not count as changed.
    EXPECT_FALSE(RegDB->IsModified);
}

TEST_F(RegFrmTest, ACurrencyAlreadyRegularisedThisMonthIsRefusedAndCleared)
{
    // Currency 2 is taken by a document of the same type and month as the one opened below, while
    // currency 3 is taken only by type 45.
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda) VALUES (51, 46, 2024, 3, 2), (52, 45, 2024, 3, 3)");
    Deschide(46);
    // The refusal shows its message and then aborts the assignment. EXPECT_THROW catches the
    // EAbort inside the lambda so that Mesaje can finish and return the text.
    std::vector<String> m = Mesaje(1, [&] { EXPECT_THROW(F("CODMONEDA")->SetAsInteger(2), EAbort); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].startsWith("Eroare|Moneda a fost deja folosita intr-o regularizare in aceasta luna!"))
        << m[0].toStdString();
    EXPECT_EQ(F("CODMONEDA")->AsInteger(), 0);
    // the other type's use of a currency does not count
    F("CODMONEDA")->SetAsInteger(3);
    EXPECT_EQ(F("CODMONEDA")->AsInteger(), 3);
}

TEST_F(RegFrmTest, OnlyTheCurrencyAndTheRateMarkTheParametersChanged)
{
    Deschide(46, "2, 5");
    F("OBS")->SetAsString("nota");
    EXPECT_FALSE(RegDB->IsModified);
    F("CURS")->SetAsFloat(5.1);
    EXPECT_TRUE(RegDB->IsModified);
}

TEST_F(RegFrmTest, TheJournalButtonIsDisabledWhileTheDocumentIsEdited)
{
    Deschide(45, "2, 5");
    struct Caz
    {
        TQlvDBNavigatorOperation Op;
        bool Editare;
    } const cazuri[] = {{nopAppend, true}, {nopPost, false}, {nopEdit, true}, {nopCancel, false}};
    // The handler is called directly, with no matching operation on the dataset, so the buttons
    // and IsInEdit are checked against the operation passed in.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(int(c.Op));
        form->NavRegAfterOperation(c.Op);
        EXPECT_EQ(form->BJurnal->Enabled(), !c.Editare);
        EXPECT_EQ(form->GenerareReg->Enabled(), c.Editare);
        EXPECT_EQ(form->BCurs->Enabled(), c.Editare);
        EXPECT_EQ(RegDB->IsInEdit, c.Editare);
    }
}

TEST_F(RegFrmTest, TheAutomaticRateIsTheBanksLatestRateAndNoRateLeavesItUnchanged)
{
    // The rates table keeps the day as a whole number. The rate is dated 29 March and the document
    // 31 March, so the search has to reach back to an earlier day.
    const double zi = double(EncodeDate(2024, 3, 29)) ;
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (92, 'XEU') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (92, 7, " + IntToStr(int64_t(zi)) +
         ", 4.97651)");
    Deschide(46, "92, 5");
    F("CODBANK")->SetAsInteger(7);
    form->BCursClick();
    // The rate of 5 typed in the header is replaced, and 4.97651 is kept to four decimals as
    // 4.9765.
    EXPECT_DOUBLE_EQ(F("CURS")->AsFloat(), 4.9765);
    F("CODBANK")->SetAsInteger(8);
    form->BCursClick();
    EXPECT_DOUBLE_EQ(F("CURS")->AsFloat(), 4.9765) << "a bank without rates leaves the rate";
}

TEST_F(RegFrmTest, ASubunitFilterIsRemovedByAGenerationOrANavigatorOperation)
{
    struct Caz
    {
        const char *Nume;
        std::function<void(TRegForm &)> Operatie;
    } const cazuri[] = {{"generation", [](TRegForm &f) { f.GenerareRegClick(); }},
                        {"navigator", [](TRegForm &f) { f.NavRegBeforeOperation(nopNext); }}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Both cases insert the same keys into the same database, so the rows of the previous case
        // are removed first.
        Exec("DELETE FROM general WHERE codgeneral IN (7711, 7712)");
        Exec("DELETE FROM obligpif WHERE codobligpif IN (7711, 7712)");
        // One document in subunit 2 and one in subunit 3, both in currency 2. The generation takes
        // both, and filtering on 3 leaves only the line of 7712.
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, doc, nrdoc, subunitatea) VALUES "
             "(7711, 1, 1, 2, 4.9, 'F', 21, 2), (7712, 1, 2, 2, 4.9, 'F', 22, 3)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES "
             "(7711, 7711, 100, 100, 1, 2, 100), (7712, 7712, 50, 50, 1, 2, 100)");
        Deschide(46, "2, 5");
        form->GenerareRegClick();
        TDataSet *l = RegDB->Reg1;
        ASSERT_EQ(l->RecordCount(), 2);
        form->BSubunit->SetKeyValue(3);
        // Choosing a value in the lookup is imitated in two steps: the key is set, then the
        // handler that applies the filter is called by hand.
        form->BSubunitComeback(3);
        ASSERT_EQ(l->RecordCount(), 1) << "the filter shows one subunit's lines";
        c.Operatie(*form);
        EXPECT_FALSE(l->Filtered());
        EXPECT_EQ(l->RecordCount(), 2);
        EXPECT_EQ(form->BSubunit->KeyValue(), 0) << "the lookup forgets the subunit";
    }
}

TEST_F(RegFrmTest, OnlyAFinishedSaveRecordsTheMonthInTheMonitoring)
{
    struct Caz
    {
        const char *Nume;
        // True when the dataset has left insert by the time the handler runs, which is how a
        // finished save is told from a refused one.
        bool Salvat;
    } const cazuri[] = {{"saved", true}, {"refused, still in insert", false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Deschide(46, "2, 5");
        // Cleared after the window is opened, so that whatever is read at the end was written by
        // the handler under test.
        Exec("SELECT qlv_set_global('MONITOR', '')");
        // Cancel stands in for a successful post: it takes the dataset out of insert without
        // writing a document.
        if (c.Salvat)
            RegDB->Reg->Cancel();
        form->NavRegAfterOperation(nopPost);
        EXPECT_EQ(Scalar(conn, "SELECT qlv_get_global('MONITOR')").toStdString(), c.Salvat ? "MON_32:Martie 2024" : "");
    }
}

TEST_F(RegFrmTest, TheMenuOpensTheTableViewerOverTheModule)
{
    Deschide(47, "2, 5");
    TMenuItem *m = form->PopupMaketa->Items();
    std::vector<String> texte;
    for (int i = 0; i < m->Count(); ++i)
        if (m->Items(i)->Caption() != "-")
            texte.push_back(m->Items(i)->Caption());
    EXPECT_EQ(texte, (std::vector<String>{"Constante  Quelvar", "Mesagerie", "Tabele Quelvar"}));
    bool vizualizare = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // The cast gives null for any other form, so the flag proves which window opened. The
            // cancel result then closes it and lets Click return.
            vizualizare = dynamic_cast<TFormViewTables *>(&f) != nullptr;
            f.SetModalResult(mrCancel);
        });
    form->abeleQuelvar1->Click();
    EXPECT_TRUE(vizualizare);
}

TEST_F(RegFrmTest, ThePartnerWindowShowsItsHeaderAndPaintsAChangedLineRed)
{
    // The currency may already exist, so its name is forced to a known text that the reference
    // image can depend on.
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT (codmoneda) DO "
         "UPDATE SET den_moneda = 'Euro'");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, doc, nrdoc) VALUES "
         "(7721, 1, 1, 2, 4.9, 'F', 31), (7722, 1, 2, 2, 4.9, 'F', 32)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES "
         "(7721, 7721, 100, 100, 1, 2, 100), (7722, 7722, 50, 50, 1, 2, 100)");
    Deschide(46, "2, 5");
    form->GenerareRegClick();
    TDataSet *l = RegDB->Reg1;
    ASSERT_EQ(l->RecordCount(), 2);
    l->Last();
    l->Edit();
    // A non-zero MODIFICARI is what marks a line as changed. Only the last line gets it, so the
    // image holds one changed and one unchanged line.
    l->FieldByName("MODIFICARI")->SetAsInteger(1);
    l->Post();
    // Moves the cursor off the changed line before the window is drawn.
    l->First();
    form->Show();
    // The layout is computed explicitly and pending events are processed before the grab, so the
    // picture is taken of a settled window.
    form->QlvDBEditFormResize();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(form.get()), String(TESTS_FIXTURES) + "/RegFrmParteneri.png", &why))
        << why.toStdString();
    form->Hide();
}

TEST_F(RegFrmTest, AGridLayoutSavedInTheWindowIsReadByTheNextWindowOfTheType)
{
    QTemporaryDir dir;
    const String vechi = Qlv_ApplicationDataPath;
    // Layouts are saved under this path, so it is pointed at a temporary folder before the first
    // window opens. It is a global and is put back at the end for the tests that follow.
    Qlv_ApplicationDataPath = dir.path() + "/";
    Deschide(46, "2, 5");
    TQlvDBGrid *g = form->Reg1Grid;
    g->ConfigState = true;
    g->AscundeColoana("Document");
    g->StopConfig();
    // Destroys the first window, and g with it, so the checks below take the grid from the new
    // form. SoldDoc, which was not hidden, shows that only the chosen column was affected.
    Deschide(46, "2, 5");
    EXPECT_FALSE(form->Reg1Grid->GetColumnByFieldName("Document")->Visible());
    EXPECT_TRUE(form->Reg1Grid->GetColumnByFieldName("SoldDoc")->Visible());
    Qlv_ApplicationDataPath = vechi;
}

TEST_F(RegFrmTest, TheBankSearchOpensOnTheBankOfTheFirmsTreasuryRates)
{
    struct Caz
    {
        const char *Constanta;
        int64_t Banca;
    } const cazuri[] = {{"72", 72}, {"0", 71}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Constanta);
        // The constant is written before the window is opened, so the new value is in place
        // whenever the window reads it.
        ConstantaNoua(98401, "BancaCursTrezor", c.Constanta);
        Deschide(45, "2, 5");
        TMemTable banci(nullptr);
        banci.FieldDefs().Add("CODBANK", ftLargeint);
        banci.CreateDataSet();
        for (const int64_t b : {71, 72, 73})
        {
            banci.Append();
            banci.Fields(0)->SetAsLargeInt(b);
            banci.Post();
        }
        // The search starts on 71. With the constant 72 the handler moves it to 72; with 0 there
        // is no bank to look for and it stays on 71.
        banci.First();
        form->BeforeShowBanci(&banci);
        EXPECT_EQ(banci.Fields(0)->AsLargeInt(), c.Banca) << "without a bank the search stays where it was";
    }
}
} // namespace

