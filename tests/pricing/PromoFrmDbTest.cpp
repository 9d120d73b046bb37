// The promotion editor on the sandbox through the headless driver: the kinds and what each offers, the daily
// hours, the stage of lines of a price and of a package gift promotion (pictures), the stock limit of a line,
// the column fills, the serials dialog, taking over another promotion's lines and the printout's working table.
#include "pricing/ListPromo.h"
#include "pricing/NPromoDB.h"
#include "pricing/PromoFrm.h"
#include "pricing/selSeriiPromo.h"
#include "documents/DocArticole.h"
#include "tools/SelectArtObj.h"

#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/utils/ATableView.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "printing/MPrintDialog.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Drives the promotion editor as a user would, with its dialogs answered by code. The fixture sets
// up the globals of the session, and Noua opens a new promotion, runs the test's steps inside the
// modal editor and cancels what was not saved. Form and test share the data module through the
// global PromoDB, so a field set by a test makes the form react at once. Answers to dialogs are
// queued on the harness before the action that opens them and are used in that order. A few tests
// call the hour formatter, the printout and the document status without the editor.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Builds the application's global state for one test: connection, user, rights, constants, main
// form and message hook. TearDown takes it apart again, so a global added here needs its
// counterpart there.
class PromoFrm : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // With this off, message boxes open as forms that Raspuns can answer. TearDown turns it on
        // again.
        MsgDlgUnattended = false;
        // Application data goes to a temporary directory that is removed with the fixture. The
        // path is used as a prefix, hence the slash at its end.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        // The user is set in the client session and, below, on the server through its own
        // function, so both sides see user 1.
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // the firm numbers its sales and purchase promotions from books of their own
        for (int tip : {56, 75})
        {
            // The type is put into the codes: for 56 the book gets code 97556, the number that the
            // price promotion test later expects in CARNETDOC. The next two statements tie the
            // book to its document type and give it the free numbers 1 to 999.
            conn->ExecSQL(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                                  "subunitatea) VALUES (975%1, 'P%1', 'Promotii %1', 'PR', 1, 999, 0, 1)")
                              .arg(tip));
            conn->ExecSQL(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (975%1, 975%1, %1)")
                              .arg(tip));
            conn->ExecSQL(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES "
                                  "(nextval('seq_docfree'), 975%1, 1, 999)")
                              .arg(tip));
        }
        // Connection and user code are in place before the rights of user 1 are loaded.
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        // Set after the framework has installed its own hooks, so that the installation does not
        // replace it. The texts are collected in shown, and the returned 1 lets the caller go on
        // without a dialog.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2025, 1});
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        // The forms under test need a main form in the application. It is made here with a fixed
        // size and deleted by TearDown, after the application has let go of it.
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1200, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // A test that stops early can leave the module allocated, so references are released until
        // the global is null.
        while (PromoDB)
            TQlvDBModule::ReleaseModule(PromoDB);
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // The hook captured this fixture and must not outlive it.
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        MsgDlgUnattended = true;
        DataFixture::TearDown();
    }
    // A new promotion of the document type in its editor; the answer runs inside it, then the editor is left.
    void Noua(int tipDoc, const std::function<void(TFrmPromo &)> &answer)
    {
        bool seen = false;
        // Queued first, because AddOneRecord below opens the editor and does not return until it
        // is closed.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPromo *>(&m);
                ASSERT_NE(f, nullptr);
                answer(*f);
                // A record that the answer has already posted is in neither state and stays saved;
                // any other is cancelled, so the editor can be left without a question about
                // unsaved data.
                if (P()->NetState() == dsNetInsert || P()->NetState() == dsNetEdit)
                    P()->NetCancel();
                m.SetModalResult(mrCancel);
            });
        TQlvDBModule::AllocModule(PromoDB, &TPromoDB::Make, conn);
        // The document type goes in before the view is made, as both the view and the new record
        // depend on it.
        PromoDB->SetTag(tipDoc);
        PromoDB->TipDoc = tipDoc;
        std::unique_ptr<TDataSet> view(PromoDB->ViewMare->GetView(tipDoc));
        view->Open();
        PromoDB->ViewMare->AddOneRecord(tipDoc, nullptr, false, nullptr);
        // If the editor never opened, the first message caught by the hook is printed, since it
        // may tell why.
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        // The view comes from the module, so it is destroyed before the module is released.
        view.reset();
        TQlvDBModule::ReleaseModule(PromoDB);
    }
    // Valid only while the module is allocated, which in practice means inside the answer given to
    // Noua.
    static TQlvDBMasterTable *P() { return PromoDB->Promo; }
    // Writing the field is enough to make the form recompute its lists, captions and enabled
    // states; the tests read them on the next line.
    static void Set(const char *c, int v) { P()->FieldByName(c)->SetAsInteger(v); }
    // Writes an article line straight into the table, past the article selector. That is why the
    // name, the unit and the text of the stock limit, which are shown in the grid, have to be
    // given here as well.
    static void Linie(int obiect, const char *den, double pret, double pretAm = 0, int tva = 19)
    {
        TDataSet *l = PromoDB->Promo1;
        l->Append();
        l->FieldByName("CODOBIECT")->SetAsInteger(obiect);
        l->FieldByName("DENOBIECT")->SetAsString(den);
        l->FieldByName("DENUM")->SetAsString("buc");
        l->FieldByName("CANT")->SetAsFloat(1);
        l->FieldByName("PRET")->SetAsFloat(pret);
        l->FieldByName("PRETAMANUNT")->SetAsFloat(pretAm);
        l->FieldByName("PROCTVA")->SetAsFloat(tva);
        l->FieldByName("AUXLIMITA")->SetAsString("Stoc disponibil");
        l->Post();
    }
    // The next message box: its text, answered with the button.
    void Raspuns(TQlvNiceButton *TMessageForm::*Buton, String *text = nullptr)
    {
        // The button is a pointer to a member, so one helper serves Yes, No and OK. The call only
        // queues the answer; a string passed for the text has to live until the message appears.
        h.ExpectModal(
            [this, Buton, text](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                // Read before the click, because the click closes the message.
                if (text)
                    *text = m.MsgLAbel->Caption();
                // The reference cast above throws if the dialog is not a message box, so an
                // unexpected form cannot be answered by mistake.
                h.Click(m.*Buton);
            });
    }
    bool Golden(TCustomForm *f, const char *name)
    {
        // Pending paints are carried out before the picture is taken; otherwise the form could be
        // caught half drawn.
        h.ProcessMessages();
        String why;
        const bool ok = h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/" + name, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    // Holds the queue of awaited dialogs and works the controls. A test that ends with
    // PendingExpectations at 0 proves that each queued dialog did appear.
    Harness h;
    std::vector<String> shown;
};

TEST(PromoOre, HoursArePaddedAndCapped)
{
    struct Caz
    {
        // Each part is capped for itself, so "25:70" becomes 23 and 59 and does not run over into
        // the next hour. Missing parts count as 0: "12" gives 12:00 and an empty text 00:00.
        // Spaces are dropped.
        const char *in, *out;
    } const cazuri[] = {{"7:5", "07:05"}, {"25:70", "23:59"}, {"", "00:00"}, {" 9 : 30", "09:30"}, {"12", "12:00"},
                        {"23:59", "23:59"}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(TFrmPromo::StringOra(c.in), c.out) << c.in;
}

TEST_F(PromoFrm, KindsOfferOnlyTheirAllowedCombinations)
{
    Noua(56,
         [&](TFrmPromo &f)
         {
             EXPECT_EQ(f.Caption(), "Promotii vanzari");
             // a package: only the minimum quantity; without thresholds four grants, with them three
             Set("DEMANA", 1);
             // The lists hold the codes on offer. The field is checked as well, since a narrowed
             // list has to move the field to a value it still contains.
             EXPECT_EQ(f.CodConditie, std::vector<int>{1});
             EXPECT_EQ(P()->FieldByName("TIPCONDITIE")->AsInteger(), 1);
             EXPECT_EQ(f.CodPromotie, (std::vector<int>{1, 2, 3, 6}));
             EXPECT_EQ(f.chkPraguri->Caption(), " Pe praguri valorice");
             Set("PRAGURI", 1);
             EXPECT_EQ(f.CodPromotie, (std::vector<int>{2, 3, 6}));
             EXPECT_NE(P()->FieldByName("TIPPROMOTIE")->AsInteger(), 1) << "the first allowed grant is taken";
             // optional: conditions 1 and 3, grants 2, 3 and 6
             Set("PRAGURI", 0);
             Set("DEMANA", 2);
             EXPECT_EQ(f.CodConditie, (std::vector<int>{1, 3}));
             EXPECT_EQ(f.CodPromotie, (std::vector<int>{2, 3, 6}));
             // single articles never take thresholds
             Set("PRAGURI", 1);
             Set("DEMANA", 0);
             EXPECT_FALSE(f.chkPraguri->Enabled());
             EXPECT_EQ(P()->FieldByName("PRAGURI")->AsInteger(), 0);
             EXPECT_EQ(f.CodConditie, (std::vector<int>{0, 1, 2, 3}));
             // to classes sets "exclude other promotions"; from classes to all articles leaves it
             Set("EXCLALTEPROMO", 0);
             Set("DEMANA", 3);
             EXPECT_EQ(P()->FieldByName("EXCLALTEPROMO")->AsInteger(), 1);
             EXPECT_TRUE(f.chkExclAltePromo->Visible());
             Set("EXCLALTEPROMO", 0);
             Set("DEMANA", 4);
             EXPECT_EQ(P()->FieldByName("EXCLALTEPROMO")->AsInteger(), 0);
             // the stage of lines of an all-articles promotion starts with its single line, once
             Set("CONF_ACTIVE", 1);
             ASSERT_EQ(PromoDB->Promo1->RecordCount(), 1);
             EXPECT_EQ(PromoDB->Promo1->FieldByName("DENOBIECT")->AsString(), "***TOATE***");
             Set("CONF_ACTIVE", 0);
             Set("CONF_ACTIVE", 1);
             EXPECT_EQ(PromoDB->Promo1->RecordCount(), 1);
             // the maximum quantity only for a price, a minimum quantity and single articles
             struct Caz
             {
                 int d, t, p;
                 bool cantMax;
             } const cazuri[] = {{0, 1, 1, true}, {0, 0, 1, false}, {0, 1, 2, false}, {3, 1, 2, false}};
             for (const Caz &c : cazuri)
             {
                 // The kinds are locked in the stage of lines, so each case first leaves it.
                 // DEMANA is written before the other two, as changing it can reset them to values
                 // it allows.
                 Set("CONF_ACTIVE", 0);
                 Set("DEMANA", c.d);
                 Set("TIPCONDITIE", c.t);
                 Set("TIPPROMOTIE", c.p);
                 Set("CONF_ACTIVE", 1);
                 EXPECT_EQ(f.LArtDoc->GetColumnByFieldName("CANT_MAX")->Visible(), c.cantMax) << c.d << c.t << c.p;
             }
         });
}

TEST_F(PromoFrm, APricePromotionInTheStageOfLinesIsSavedAndReadBack)
{
    // Filled inside the editor and used after it has closed, to look for the saved rows; the check
    // for a value above 0 shows that the post gave a key.
    int64_t cod = 0;
    Noua(56,
         [&](TFrmPromo &f)
         {
             // numbered from the sales promotions' book
             EXPECT_EQ(P()->FieldByName("CARNETDOC")->AsLargeInt(), 97556);
             EXPECT_GT(P()->FieldByName("NRDOC")->AsInteger(), 0);
             EXPECT_EQ(P()->FieldByName("PREFIXDOC")->AsString(), "PR");
             P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 6));
             P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 26));
             P()->FieldByName("OBS")->SetAsString("Pret de iarna");
             // The three kinds are chosen before CONF_ACTIVE, which shows the columns that go with
             // them and locks the choice.
             Set("DEMANA", 0);
             Set("TIPCONDITIE", 1);
             Set("TIPPROMOTIE", 1);
             Set("CONF_ACTIVE", 1);
             // Price on each line and quantity on each line both follow from the kinds: grant 1 is
             // a price and condition 1 a minimum quantity.
             EXPECT_TRUE(f.bPretArt);
             EXPECT_TRUE(f.bCantArt);
             EXPECT_FALSE(f.PTipPromotie->Enabled()) << "the kinds lock in the stage of lines";
             EXPECT_TRUE(f.chkPretCuAmanunt->Visible());
             EXPECT_FALSE(f.PBott->Visible());
             EXPECT_FALSE(f.LArtDoc->GetColumnByFieldName("PRET")->ReadOnly());
             EXPECT_EQ(f.LPartDoc->GetColumnByFieldName("DENUMIRE")->Title()->Caption(), "Clienti");
             // The retail prices agree with the VAT of the lines: 2.5 with 9% is 2.725, rounded to
             // 2.73, and 18 with 19% is 21.42.
             Linie(1, "Paine 500g", 2.5, 2.73, 9);
             Linie(4, "Cafea 250g", 18, 21.42);
             // Typed as "7:5", so the editor has to pass the text through the same padding that
             // the PromoOre test checks.
             f.ROraStart->SetText("7:5");
             EXPECT_EQ(f.ROraStart->Text(), "07:05");
             // The picture is taken before the post, while the form is still in edit mode, so its
             // buttons and fields are drawn in that state.
             Golden(&f, "FrmPromoPret.png");
             // Posting here is what keeps the promotion: Noua cancels a record that is still being
             // edited.
             P()->NetPost();
             cod = P()->FieldByName("CODPROMO")->AsLargeInt();
         });
    ASSERT_GT(cod, 0);
    // Scalar gives the value as text, so counts are compared with strings.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM promo1 WHERE codpromo = " + IntToStr(cod)), "2");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM promo1 WHERE pretamanunt = 21.42 AND codpromo = " + IntToStr(cod)), "1");
    EXPECT_EQ(Scalar(conn, "SELECT conf_active || '/' || tippromotie FROM promo WHERE codpromo = " + IntToStr(cod)),
              "1/1");
}

TEST_F(PromoFrm, APackageGiftPromotionShowsItsGiftGrid)
{
    Noua(56,
         [&](TFrmPromo &f)
         {
             // The condition is not set here, because choosing a package already puts it at the
             // minimum quantity.
             Set("DEMANA", 1);
             Set("TIPPROMOTIE", 3);
             Set("CONF_ACTIVE", 1);
             EXPECT_TRUE(f.PCadou->Visible());
             EXPECT_FALSE(f.PPrag->Visible());
             EXPECT_TRUE(f.PBott->Visible());
             EXPECT_FALSE(f.LArtDoc->GetColumnByFieldName("PRET")->Visible());
             EXPECT_FALSE(f.LArtCadou->Enabled()) << "no condition line yet";
             // The prices are 0, as a gift promotion has no price column. Two lines make up the
             // package.
             Linie(2, "Lapte 1L", 0);
             Linie(4, "Cafea 250g", 0);
             // The gift row is written directly, like the lines, with its display texts filled in
             // for the picture.
             TDataSet *c = PromoDB->Promo1Cadou;
             c->Append();
             c->FieldByName("CODOBIECT")->SetAsInteger(1);
             c->FieldByName("DENOBIECT")->SetAsString("Paine 500g");
             c->FieldByName("DENUM")->SetAsString("buc");
             c->FieldByName("CANT")->SetAsFloat(1);
             c->FieldByName("AUXLIMITA")->SetAsString("Stoc disponibil");
             c->Post();
             // The gift grid opens only once a condition line exists, and its state is worked out
             // in the painting, so that is called by hand after the lines have been added.
             f.PaintPromo();
             EXPECT_TRUE(f.LArtCadou->Enabled());
             Golden(&f, "FrmPromoCadou.png");
         });
}

TEST_F(PromoFrm, APurchasePromotionHasNoRetailPriceAndTitlesItsSuppliers)
{
    Noua(75,
         [&](TFrmPromo &f)
         {
             EXPECT_EQ(f.Caption(), "Promotii achizitii");
             // DEMANA is left at its starting value; the grant and the condition are enough to
             // show the price column whose retail counterpart must stay hidden.
             Set("TIPPROMOTIE", 1);
             Set("TIPCONDITIE", 1);
             Set("CONF_ACTIVE", 1);
             EXPECT_FALSE(f.LArtDoc->GetColumnByFieldName("PRETAMANUNT")->Visible());
             EXPECT_FALSE(f.chkClaseP->Visible());
             EXPECT_EQ(f.LPartDoc->GetColumnByFieldName("DENUMIRE")->Title()->Caption(), "Furnizor");
             // no serials in a purchase promotion
             Linie(1, "Paine 500g", 2);
             // Starts at -1 so that a dialog that never opened is told apart from an empty list.
             int oferite = -1;
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
                     oferite = d.Dlg->Count();
                     m.SetModalResult(mrCancel);
                 });
             // The dialog queued above opens inside this call. The three choices are the available
             // stock, the expiry date and the days to expiry.
             f.SelLimitaStoc(false, f.LArtDoc);
             EXPECT_EQ(oferite, 3);
         });
}

TEST_F(PromoFrm, StockLimitFallsBackAndItsFillCopiesTheWholeLimit)
{
    Noua(56,
         [&](TFrmPromo &f)
         {
             Set("TIPPROMOTIE", 1);
             Set("TIPCONDITIE", 1);
             Set("CONF_ACTIVE", 1);
             // The two lines are prepared for the VAT fills at the end: the bread has a net price
             // of 100 and no retail price, the coffee a retail price of 119 and no net price, both
             // with VAT 19.
             Linie(1, "Paine 500g", 100, 0, 19);
             Linie(4, "Cafea 250g", 0, 119, 19);
             TDataSet *l = PromoDB->Promo1;
             l->First();
             // "Data expirare" with the date left empty: the available stock
             auto alege = [&](int item)
             {
                 h.ExpectModal(
                     [item](TCustomForm &m)
                     {
                         dynamic_cast<TQlvListDialogFrm &>(m).Selection = item;
                         m.SetModalResult(mrOk);
                     });
             };
             alege(1);
             // The second dialog asks for the date and is cancelled. The limit must then go back
             // to type 0 along with its text, or the line would hold a date limit without a date.
             h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
             f.SelLimitaStoc(false, f.LArtDoc);
             EXPECT_EQ(l->FieldByName("TIPLIMITA")->AsInteger(), 0);
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Stoc disponibil");

             // days to expiry given on the first line, filled down: the days go with the text
             alege(2);
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     // The dialog asks for a field of the line itself, so the days are written
                     // into the table before it is closed with OK.
                     l->FieldByName("ZILE_EXP")->SetAsInteger(30);
                     m.SetModalResult(mrOk);
                 });
             f.SelLimitaStoc(false, f.LArtDoc);
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Zile expirare <= 30");
             String intrebare;
             // The question is queued before the fill and its text is kept, because it has to name
             // the value that will be copied.
             Raspuns(&TMessageForm::BtnDa, &intrebare);
             f.UmpleColoana(f.LArtDoc, "AUXLIMITA", f.LArtDoc);
             EXPECT_EQ(intrebare, "Completez valoarea curenta (Zile expirare <= 30) pe toata coloana?");
             // The fill ran from the first line, so the last one shows what it copied. The type,
             // the days and the text must arrive together; the text alone would show a limit that
             // the line does not have.
             l->Last();
             EXPECT_EQ(l->FieldByName("TIPLIMITA")->AsInteger(), 2);
             EXPECT_EQ(l->FieldByName("ZILE_EXP")->AsInteger(), 30) << "the line holds the limit it shows";
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Zile expirare <= 30");

             // a serial limit is not filled down: nothing is asked
             l->Edit();
             l->FieldByName("TIPLIMITA")->SetAsInteger(3);
             l->FieldByName("AUXLIMITA")->SetAsString("Serie");
             l->Post();
             f.UmpleColoana(f.LArtDoc, "AUXLIMITA", f.LArtDoc);
             l->First();
             EXPECT_EQ(l->FieldByName("TIPLIMITA")->AsInteger(), 2);

             // VAT 19: 100 gives 119 and 119 gives 100
             Raspuns(&TMessageForm::BtnDa);
             f.UmpleColoana(f.LArtDoc, "PRETAMANUNT", f.LArtDoc);
             EXPECT_DOUBLE_EQ(l->FieldByName("PRETAMANUNT")->AsFloat(), 119);
             l->Last();
             l->Edit();
             // Written again so that the next check does not depend on what the fill above left on
             // this line. The way back is 119 / 1.19 = 100.
             l->FieldByName("PRETAMANUNT")->SetAsFloat(119);
             l->Post();
             Raspuns(&TMessageForm::BtnDa);
             f.UmpleColoana(f.LArtDoc, "PRET", f.LArtDoc);
             EXPECT_NEAR(l->FieldByName("PRET")->AsFloat(), 100, 1e-9);

             // outside edit mode a fill changes nothing and asks nothing
             P()->NetCancel();
         });
}

TEST_F(PromoFrm, SerialsAreListedOnceAndEmptyRowsGoOnClosing)
{
    Noua(56,
         [&](TFrmPromo &)
         {
             // The serials belong to a line, so one must exist before the dialog is opened on
             // them.
             Linie(1, "Paine 500g", 1);
             TDataSet *ser = PromoDB->Promo1Ser;
             TESelSeriiPromo d(ser, 1);
             // An output of the choice: it tells the search whether to close. In a multiple choice
             // it comes back false so that the user can go on picking.
             bool inchide = true;
             d.flgSelMulti = true;
             // a serial with a quote goes in and is recognised again
             EXPECT_TRUE(d.OnSelectSerie("LOT'A", inchide));
             EXPECT_FALSE(inchide) << "a multiple choice keeps the search open";
             EXPECT_FALSE(d.OnSelectSerie("LOT'A", inchide));
             EXPECT_TRUE(d.OnSelectSerie("LOT B", inchide));
             EXPECT_FALSE(d.OnSelectSerie("", inchide));
             EXPECT_EQ(ser->RecordCount(), 2);
             // the row's own serial again in a single choice is accepted
             d.flgSelMulti = false;
             // The cursor stands on the row of LOT B. In a single choice the serial replaces that
             // of the current row, so its own value is no duplicate, while the same serial on
             // another row still is.
             ser->Last();
             EXPECT_TRUE(d.OnSelectSerie("LOT B", inchide));
             EXPECT_TRUE(inchide);
             EXPECT_FALSE(d.OnSelectSerie("LOT'A", inchide)) << "another row's serial";
             // two empty rows go on closing
             for (int i = 0; i < 2; ++i)
             {
                 ser->Append();
                 ser->Post();
             }
             // Closing removes the rows without a serial and leaves the two that were chosen.
             d.BCloseClick();
             EXPECT_EQ(ser->RecordCount(), 2);
             // Up on the only row, empty, keeps it
             while (!ser->IsEmpty())
                 ser->Delete();
             ser->Append();
             ser->Post();
             // The key is passed by reference and set to 0 when the dialog has dealt with it, so
             // the grid does not act on it again.
             std::uint16_t k = VK_UP;
             d.GridKeyDown(k);
             EXPECT_EQ(k, 0);
             EXPECT_EQ(ser->RecordCount(), 1);
             ser->Append();
             ser->Post();
             // With two empty rows the same key removes the one it leaves, and one row remains.
             // The key is set again because the call before has cleared it.
             k = VK_UP;
             d.GridKeyDown(k);
             EXPECT_EQ(ser->RecordCount(), 1);
         });
}

TEST_F(PromoFrm, TakingOverAnotherPromotionCopiesLimitsAndSerials)
{
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, nrdoc, datastart, dataend, operat, anulat, tippromotie, "
                  "tipconditie) VALUES (97901, 'Sursa', 56, 9, DATE '2025-01-01', DATE '2025-01-31', 1, 0, 1, 1)");
    // One line for each kind of limit: 3 by serial, 1 by date and 2 by days to expiry, in the
    // order given by indexlocal. The first is stored with unit 4, the box of six.
    conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, umsec, cant, pret, tiplimita, tg_max, zile_exp, "
                  "indexlocal) VALUES (979011, 97901, 1, 4, 12, 2, 3, NULL, NULL, 1), "
                  "(979012, 97901, 2, 1, 1, 5, 1, DATE '2025-03-31', NULL, 2), "
                  "(979013, 97901, 4, NULL, 2, 18, 2, NULL, 10, 3)");
    conn->ExecSQL("INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (1979011, 979011, 'S-1'), "
                  "(1979012, 979011, 'S-2')");
    // Gives object 2 an attribute, which the second imported line has to show in OBJCUATRIB.
    conn->ExecSQL("INSERT INTO natrobj (codnatrobj, codobiect, codatrobj) VALUES (97901, 2, 97901)");
    Noua(56,
         [&](TFrmPromo &f)
         {
             // Called directly with the source promotion's code; the command with its search is
             // tried at the end of the test.
             f.ImportaPromotie(97901);
             TDataSet *l = PromoDB->Promo1;
             ASSERT_EQ(l->RecordCount(), 3);
             l->First();
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Serie");
             // Quantity and price are stored for the single piece and shown in the line's unit: 12
             // / 6 = 2 boxes and 2 * 6 = 12 for a box. The value of the line stays 24 both ways.
             EXPECT_DOUBLE_EQ(l->FieldByName("CANT")->AsFloat(), 2) << "12 units are two boxes of six";
             EXPECT_DOUBLE_EQ(l->FieldByName("PRET")->AsFloat(), 12);
             // The serials shown are those of the current line, so the handler of the scroll is
             // called by hand before they are counted.
             PromoDB->Promo1AfterScroll();
             EXPECT_EQ(PromoDB->Promo1Ser->RecordCount(), 2);
             l->Next();
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Data expirare <= 31.03.2025");
             EXPECT_EQ(l->FieldByName("OBJCUATRIB")->AsInteger(), 1);
             l->Next();
             EXPECT_EQ(l->FieldByName("AUXLIMITA")->AsString(), "Zile expirare <= 10");
             // The flag that marks a running import must be down again, or later changes would be
             // taken for part of it.
             EXPECT_FALSE(f.flgFromImport);
             // the command's search, left without a choice, takes nothing and leaves the module as it was
             P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 1));
             P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 31));
             // The search opened by the command is cancelled. The command must come back to the
             // same module, with its document type 56 and the three lines already taken.
             h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
             f.ImportPromoClick();
             ASSERT_NE(PromoDB, nullptr);
             EXPECT_EQ(PromoDB->Tag(), 56);
             EXPECT_EQ(l->RecordCount(), 3);
         });
}

TEST_F(PromoFrm, ThePrintoutComputesTheLinesOfThePromotion)
{
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, nrdoc, datastart, dataend) VALUES "
                  "(97911, 'Tiparita', 56, 11, DATE '2025-01-01', DATE '2025-01-31')");
    // Stored as 12 pieces at 2 each in unit 4, the box of six, with a serial limit. The printout
    // has to give 2 boxes at 12.
    conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, umsec, cant, pret, tiplimita, indexlocal) VALUES "
                  "(979111, 97911, 1, 4, 12, 2, 3, 1)");
    conn->ExecSQL("INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (1979111, 979111, 'S-1'), "
                  "(1979112, 979111, 'S-2')");
    conn->ExecSQL("INSERT INTO promo1cadou (codcadou, codpromo, codpromo1, codobiect, cant) VALUES "
                  "(979112, 97911, 979111, 2, 1)");
    // the caller's tag holds the list and its version, as the version choice leaves it
    main->SetTag(166);
    TListPromo l(97911, main, 166, true, nullptr);
    int tiparit = 0;
    // Replaces the print dialog by a counter. The expression is always true, so the printing is
    // reported as done.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &, bool) { return ++tiparit > 0; };
    const bool ok = l.DoListare(String());
    // The hook refers to a local variable, so it is removed before the checks; this is also why
    // the result was kept in ok.
    TMPrintDialog::OnPrint = nullptr;
    EXPECT_TRUE(ok);
    EXPECT_EQ(tiparit, 1);
    // The printout leaves its rows in a working table, which is read here. Lines are marked N and
    // gifts D, the two serials are joined into one text, and the zeros after the point belong to
    // the stored numbers.
    EXPECT_EQ(Scalar(conn, "SELECT art || '|' || um || '|' || cant || '|' || pret || '|' || serii || '|' || cadou "
                           "FROM tmp_lst_pdoc WHERE cadou = 'N'"),
              "Paine 500g|bax 6 buc|2.00000|12.0000|S-1, S-2|N");
    EXPECT_EQ(Scalar(conn, "SELECT art FROM tmp_lst_pdoc WHERE cadou = 'D'"), "Lapte 1L");
}

// A partner row as the partner search gives it.
std::unique_ptr<TMemTable> Partener(int64_t cod, const char *den, int blocat, int64_t codFiscal)
{
    // The caller owns the table. The tests pass the pointer of a temporary, which lives until the
    // end of the statement that makes the call.
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodPart", ftLargeint, 0);
    t->FieldDefs().Add("Den_Part", ftString, 100);
    t->FieldDefs().Add("Blocat", ftInteger, 0);
    t->FieldDefs().Add("Cod_CodFiscal", ftLargeint, 0);
    t->CreateDataSet();
    t->Append();
    t->Fields(0)->SetAsLargeInt(cod);
    t->Fields(1)->SetAsString(den);
    t->Fields(2)->SetAsInteger(blocat);
    t->Fields(3)->SetAsLargeInt(codFiscal);
    t->Post();
    return t;
}

TEST_F(PromoFrm, PartnersClassesThresholdsAndThePeriod)
{
    conn->ExecSQL("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (97941, 'PART TEST SRL', 0)");
    conn->ExecSQL("INSERT INTO nagenda (codagenda, codpart, obs, strada, nr1, tip, sediusocial) VALUES "
                  "(97941, 97941, 'Sediu Mare', 'Str. Mare', '1', 0, 1)");
    // Two fiscal codes, of which 97942 is the principal one. The partner row passed below carries
    // that key, and its code has to be the one shown.
    conn->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, cod_codfiscal, codpart, codfiscal, principal) VALUES "
                  "(97941, 97941, 97941, 'RO97941', 0), (97942, 97942, 97941, 'RO97942', 1)");
    conn->ExecSQL("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, tip) VALUES (97941, 97941, 'Ionescu', 'Ana', 1)");
    Noua(56,
         [&](TFrmPromo &f)
         {
             TDataSet *pp = PromoDB->PromoPart;
             bool inchide = true;
             // one location and one contact: all filled at once
             f.flgSelMulti = true;
             EXPECT_TRUE(f.OnChoosePart(Partener(97941, "PART TEST SRL", 0, 97942).get(), inchide));
             EXPECT_FALSE(inchide);
             ASSERT_EQ(pp->RecordCount(), 1);
             EXPECT_EQ(pp->FieldByName("CODLOCATIE")->AsInteger(), 97941);
             EXPECT_EQ(pp->FieldByName("DEN_SEDIU")->AsString(), "Sediu Mare");
             EXPECT_EQ(pp->FieldByName("DEN_CODFISCAL")->AsString(), "RO97942") << "the partner's own fiscal code";
             EXPECT_EQ(pp->FieldByName("DEN_PERSC")->AsString(), "Ionescu Ana");
             // the only partner is the one the article selectors work for
             EXPECT_EQ(f.DocArtObj->FSelArt->CodPart, 97941);
             EXPECT_EQ(f.DocCadouObj->FSelArt->CodPart, 97941);
             // The same partner would get the same location again, so it is refused without a
             // message and no row is added.
             EXPECT_FALSE(f.OnChoosePart(Partener(97941, "PART TEST SRL", 0, 97942).get(), inchide)) << "once per location";
             // the priority flips from its cell's button
             f.LPartDoc->SetSelectedField(pp->FieldByName("PRIORITAR"));
             f.LPartDocEditButtonClick();
             EXPECT_EQ(pp->FieldByName("PRIORITAR")->AsInteger(), 1);
             String mesaj;
             Raspuns(&TMessageForm::BtnOk, &mesaj);
             // The third argument marks the partner as blocked. The message is answered with OK,
             // and the row count shows that the partner was not added.
             EXPECT_FALSE(f.OnChoosePart(Partener(2, "FURNIZOR BETA SA", 1, 2).get(), inchide));
             EXPECT_EQ(mesaj, "Acest partener figureaza ca \"BLOCAT\" !");
             EXPECT_EQ(pp->RecordCount(), 1);
             f.flgSelMulti = false;

             // thresholds change without a word about the partners
             Set("DEMANA", 2);
             ASSERT_TRUE(f.chkPraguri->Enabled());
             h.Click(f.chkPraguri);
             EXPECT_EQ(P()->FieldByName("PRAGURI")->AsInteger(), 1);
             EXPECT_EQ(pp->RecordCount(), 1);

             // partner classes empty the partners only when the user agrees
             Raspuns(&TMessageForm::BtnNu, &mesaj);
             h.Click(f.chkClaseP);
             EXPECT_EQ(mesaj, "Aceasta operatiune presupune stergerea tuturor partenerilor selectati");
             EXPECT_EQ(P()->FieldByName("TIPCLASEP")->AsInteger(), 0);
             EXPECT_EQ(pp->RecordCount(), 1);
             Raspuns(&TMessageForm::BtnDa);
             h.Click(f.chkClaseP);
             EXPECT_EQ(P()->FieldByName("TIPCLASEP")->AsInteger(), 1);
             EXPECT_EQ(pp->RecordCount(), 0);

             // the subunits' plus opens their search; a subunit chosen there is added once
             Set("CONF_ACTIVE", 1);
             f.PaintPromo(); // the subunit buttons follow the grid as the painting before left it
             ASSERT_TRUE(f.bAddSub->Enabled());
             String cautare;
             // Only the class of the opened search is recorded before it is cancelled. The check
             // that DCSub exists shows that the command has bound its data.
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     cautare = m.ClassName();
                     m.SetModalResult(mrCancel);
                 });
             h.Click(f.bAddSub);
             EXPECT_FALSE(cautare.isEmpty());
             EXPECT_NE(f.DCSub, nullptr);
             // Back to the stage of kinds, so that the checks on classes and on the period below
             // do not run in the stage of lines.
             Set("CONF_ACTIVE", 0);

             // a class with subclasses is refused
             auto cls = std::make_unique<TMemTable>(nullptr);
             cls->FieldDefs().Add("CODCLASEA", ftLargeint, 0);
             cls->FieldDefs().Add("DEN_CLASEA", ftString, 100);
             cls->FieldDefs().Add("NRANALITICE", ftInteger, 0);
             cls->CreateDataSet();
             // The last value is the number of subclasses; anything above 0 makes the class a
             // group that cannot be chosen. The check at the end shows that no line was added.
             cls->AppendRecord({Variant(5LL), Variant(String("Lactate")), Variant(int64_t(1))});
             Raspuns(&TMessageForm::BtnOk, &mesaj);
             EXPECT_FALSE(f.OnChooseClasaA(cls.get(), inchide));
             EXPECT_EQ(mesaj, "Nu poti selecta o clasa care are subclase !");
             EXPECT_TRUE(PromoDB->Promo1->IsEmpty());

             // a start without an end: the second date, then the period
             P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 6));
             P()->FieldByName("DATAEND")->Clear();
             String primul, alDoilea;
             Raspuns(&TMessageForm::BtnOk, &primul);
             Raspuns(&TMessageForm::BtnOk, &alDoilea);
             EXPECT_FALSE(f.PerioadaOK());
             EXPECT_EQ(primul, "A doua data a perioadei nu este valida!");
             EXPECT_EQ(alDoilea, "Perioada de valabilitate invalida !");
         });
}

TEST(DocStatus, TheFamilyFollowsTheDocumentType)
{
    struct Caz
    {
        int32_t tip;
        TDocsKind kind;
    } const cazuri[] = {{5, dkIntrari}, {8, dkComenziF}, {13, dkInterne}, {21, dkIesiri}, {94, dkComenziC},
                        {31, dkTrezor}, {60, dkComenziSub}, {1001, dkCustomForm}};
    // Only the type is given, with null in the other two places, so the kind can come from nothing
    // else.
    for (const Caz &c : cazuri)
    {
        TQlvDocStatus s;
        s.InitDoc(c.tip, nullptr, nullptr);
        EXPECT_EQ(s.Kind, c.kind) << c.tip;
    }
    // a type outside the table keeps what the object had
    TQlvDocStatus s;
    // The order is the point: 31 sets the treasury kind, and 56, which has no entry, must not
    // reset it. The name of type 56 is known all the same.
    s.InitDoc(31, nullptr, nullptr);
    s.InitDoc(56, nullptr, nullptr);
    EXPECT_EQ(s.Kind, dkTrezor);
    EXPECT_EQ(TQlvDocStatus::NumeDoc(56), "Promotii vanzari");
    EXPECT_EQ(TQlvDocStatus::NumeDoc(75), "Promotii achizitii");
}

TEST_F(PromoFrm, TheStateStripOfACancelledPromotion)
{
    Noua(56,
         [&](TFrmPromo &f)
         {
             TQlvDocStatus *s = PromoDB->DocStatus;
             EXPECT_EQ(s->TipDoc, 56);
             // The strip is recomputed by this call. Changing ANULAT below is not enough by
             // itself, so the call is repeated before the state is read.
             s->ReflectActualState(1, 0);
             EXPECT_EQ(s->Stare, TQlvDocStatus::stOperat);
             EXPECT_TRUE(f.ChkAnulat->Enabled());
             Set("ANULAT", 1);
             s->ReflectActualState(1, 0);
             // The promotion is still active in its other field, so this shows that cancelled
             // takes precedence. Both check boxes are then locked.
             EXPECT_EQ(s->Stare, TQlvDocStatus::stAnulat);
             EXPECT_FALSE(f.ChkOperat->Enabled());
             EXPECT_FALSE(f.ChkAnulat->Enabled());
             EXPECT_EQ(s->SubunitateCaption, "Subunitate:Sediu central");
             // With 1, the number of the session's subunit, the caption is plain; with 0 it ends
             // in two exclamation marks.
             s->ReflectActualState(0, 0);
             EXPECT_EQ(s->SubunitateCaption, "Subunitate:Sediu central !!");
         });
}
TEST_F(PromoFrm, ACrashSaveOfANewPromotionIsRestoredWithItsLines)
{
    Noua(56,
         [&](TFrmPromo &f)
         {
             // Lines belong to this stage, so it is switched on before they are added.
             Set("CONF_ACTIVE", 1);
             Linie(1, "Paine 500g", 2.5);
             Linie(4, "Cafea 250g", 18);
             String text;
             Raspuns(&TMessageForm::BtnOk, &text);
             f.SalvareDateClick();
             EXPECT_EQ(text, "Salvare OK.");
             // the lines are lost, then restored as they were saved
             TDataSet *l = PromoDB->Promo1;
             // Deletes from the end and goes back to the last row each time, until the table is
             // empty; after this the rows can come only from the saved data.
             for (l->Last(); !l->IsEmpty(); l->Last())
                 l->Delete();
             // Set to 0 so that the 2 checked after the restore must have been put there by it.
             // Without that, a new line could take an index already in use.
             PromoDB->LastPromo1Idx = 0;
             Raspuns(&TMessageForm::BtnOk, &text);
             f.RestaurareClick();
             EXPECT_EQ(text, "Restaurare OK.");
             ASSERT_EQ(l->RecordCount(), 2);
             // A set, since the test asks which lines came back and not in which order.
             std::set<String> linii;
             for (l->First(); !l->Eof(); l->Next())
                 linii.insert(l->FieldByName("DENOBIECT")->AsString());
             EXPECT_EQ(linii, (std::set<String>{"Paine 500g", "Cafea 250g"}));
             EXPECT_EQ(PromoDB->LastPromo1Idx, 2) << "new lines go on from the last restored";
             EXPECT_EQ(h.PendingExpectations(), 0);
         });

    // a stored promotion is not saved nor restored
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, nrdoc, datastart, dataend, operat, anulat) VALUES "
                  "(97901, 'Iarna', 56, 9, DATE '2025-01-01', DATE '2025-01-31', 1, 0)");
    // The module is allocated by hand because Noua always opens a new promotion. Here no record is
    // being inserted, so both commands must refuse with the same message.
    TQlvDBModule::AllocModule(PromoDB, &TPromoDB::Make, conn);
    PromoDB->SetTag(56);
    TFrmPromo f(nullptr);
    // Pointers to the two handlers let one loop check both, with one message queued for each.
    for (auto click : {&TFrmPromo::SalvareDateClick, &TFrmPromo::RestaurareClick})
    {
        String text;
        Raspuns(&TMessageForm::BtnOk, &text);
        (f.*click)();
        EXPECT_EQ(text, "Optiune valabila numai pe documente noi");
    }
    TQlvDBModule::ReleaseModule(PromoDB);
}
TEST_F(PromoFrm, APartnerWithSeveralLocationsAsksForOneAndItsCellsOpenTheirSearches)
{
    conn->ExecSQL("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (97951, 'LANT SRL', 0)");
    conn->ExecSQL("INSERT INTO nagenda (codagenda, codpart, obs, tip, sediusocial) VALUES "
                  "(97951, 97951, 'Magazin Nord', 0, 1), (97952, 97951, 'Magazin Sud', 0, 1)");
    conn->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, cod_codfiscal, codpart, codfiscal, principal) VALUES "
                  "(97951, 97951, 97951, 'RO97951', 1), (97952, 97952, 97951, 'RO97952', 0)");
    conn->ExecSQL("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, tip) VALUES "
                  "(97951, 97951, 'Pop', 'Ion', 1), (97952, 97951, 'Rusu', 'Ana', 1)");
    // The user code is a global, so the old value is put back at the end of the test.
    const int64_t oldUser = QLVDB_UserCode;
    QLVDB_UserCode = 0; // every right for the searches
    // the search shown next: its rows' first column, then the row whose first column is Cod chosen (0: none)
    auto cauta = [this](std::vector<int64_t> &randuri, int64_t Cod)
    {
        // The vector is filled when the search opens, after cauta has returned, so it must live
        // until then.
        h.ExpectModal(
            [this, &randuri, Cod](TCustomForm &m)
            {
                auto *sf = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
                // Lets the search finish loading before its rows are read.
                h.ProcessMessages();
                TDataSet *d = sf->Grid->GetTable();
                // Cleared first, so a vector used for two searches holds the rows of the later one
                // only.
                randuri.clear();
                for (d->First(); !d->Eof(); d->Next())
                    randuri.push_back(d->Fields(0)->AsLargeInt());
                if (Cod == 0)
                {
                    m.SetModalResult(mrCancel);
                    return;
                }
                // The row is found by its key and taken with Enter on the grid, as a user would do
                // it, so the form's own choice handler runs.
                ASSERT_TRUE(d->Locate(d->Fields(0)->FieldName(), Variant(static_cast<long long>(Cod)), {}));
                h.Key(sf->Grid, VK_RETURN);
            });
    };
    Noua(56,
         [&](TFrmPromo &f)
         {
             TDataSet *pp = PromoDB->PromoPart;
             bool inchide = false;
             f.refCtrl = f.bAddPart;
             f.flgSelMulti = true;
             // two locations: the user picks the second; two contacts: the user picks one afterwards
             std::vector<int64_t> locatii, contacte;
             // The answers are queued in the order of the searches: first the location, then the
             // contact.
             cauta(locatii, 97952);
             cauta(contacte, 97952);
             EXPECT_TRUE(f.OnChoosePart(Partener(97951, "LANT SRL", 0, 97951).get(), inchide));
             // The list has the two locations and a row with key 0, which stands for the whole
             // partner. The contacts get no such row, so only two are counted.
             EXPECT_EQ(locatii, (std::vector<int64_t>{97951, 97952, 0}));
             EXPECT_EQ(pp->FieldByName("CODLOCATIE")->AsInteger(), 97952);
             EXPECT_EQ(pp->FieldByName("DEN_SEDIU")->AsString(), "Magazin Sud");
             EXPECT_EQ(pp->FieldByName("DEN_CODFISCAL")->AsString(), "RO97951");
             EXPECT_EQ(contacte.size(), 2u);
             EXPECT_EQ(pp->FieldByName("DEN_PERSC")->AsString(), "Rusu Ana");
             // nothing chosen: the whole partner
             cauta(locatii, 0);
             cauta(contacte, 0);
             EXPECT_TRUE(f.OnChoosePart(Partener(97951, "LANT SRL", 0, 97951).get(), inchide));
             EXPECT_EQ(pp->FieldByName("CODLOCATIE")->AsInteger(), 0);
             EXPECT_EQ(pp->FieldByName("DEN_SEDIU")->AsString(), "TOATE");
             EXPECT_EQ(pp->RecordCount(), 2);
             EXPECT_EQ(f.DocArtObj->FSelArt->CodPart, 0) << "two partner rows: none";
             f.flgSelMulti = false;

             // the row's cells: another location, the other fiscal code, the other contact
             struct Celula
             {
                 const char *camp;
                 int64_t ales;
                 const char *afisat;
                 const char *camp_afisat;
             } celule[] = {{"DEN_SEDIU", 97951, "Magazin Nord", "DEN_SEDIU"},
                           {"DEN_CODFISCAL", 97952, "RO97952", "DEN_CODFISCAL"},
                           {"DEN_PERSC", 97951, "Pop Ion", "DEN_PERSC"}};
             // The current row is the one added last. For each cell the key chosen in its search
             // is given, and the text that the cell must show afterwards.
             for (const Celula &c : celule)
             {
                 SCOPED_TRACE(c.camp);
                 std::vector<int64_t> randuri;
                 cauta(randuri, c.ales);
                 f.LPartDoc->SetSelectedField(pp->FieldByName(c.camp));
                 f.LPartDocEditButtonClick();
                 EXPECT_EQ(pp->FieldByName(c.camp_afisat)->AsString(), c.afisat);
             }
             EXPECT_EQ(h.PendingExpectations(), 0);
         });
    QLVDB_UserCode = oldUser;
}
TEST_F(PromoFrm, AnArticleWrittenIntoALineAsksTheValuesOfTheKindsAndItsUnitComesFromTheUnitsSearch)
{
    // Gives object 4, the coffee, an attribute; object 1, the bread, has none, and the two lines
    // below are told apart by it.
    conn->ExecSQL("INSERT INTO natrobj (codnatrobj, codatrobj, codobiect) VALUES (97961, 97961, 4)");
    const int64_t oldUser = QLVDB_UserCode;
    QLVDB_UserCode = 0; // every right for the searches
    // the data panel asked next: its label, answered with a value
    auto panou = [this](std::vector<String> &etichete, const char *valoare)
    {
        h.ExpectModal(
            [this, &etichete, valoare](TCustomForm &m)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(m);
                // Appended and not overwritten, so a test that queues two panels sees both labels
                // in the order they came. The second part is the unit, or a question mark for a
                // price.
                etichete.push_back(p.DataTextLabel->Caption() + "|" + p.OtherTextLabel->Caption());
                h.SetText(p.MainFieldEdit, valoare);
                h.Click(p.BOk);
            });
    };
    // the selector's row for an object
    auto rand = [](int64_t obiect)
    {
        // The row has nothing but the object's code, so the name, the unit and the VAT of the line
        // must be looked up by the writer.
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CODOBIECT", ftLargeint, 0);
        t->CreateDataSet();
        t->AppendRecord({Variant(obiect)});
        return t;
    };
    Noua(56,
         [&](TFrmPromo &f)
         {
             P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 6));
             P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 26));
             Set("DEMANA", 0);
             Set("TIPCONDITIE", 1);
             Set("TIPPROMOTIE", 1);
             Set("CONF_ACTIVE", 1);
             ASSERT_TRUE(f.bPretArt && f.bCantArt);
             TDataSet *l = PromoDB->Promo1;
             // a price promotion by quantity: the price, then the minimum quantity in the line's unit
             std::vector<String> etichete;
             // The decimal comma is deliberate: "2,4" has to arrive as 2.4 in the price.
             panou(etichete, "2,4");
             panou(etichete, "3");
             // Kept in a variable because the same row is written again later as a gift.
             auto paine = rand(1);
             f.DocArtObj->ScrieArticol(paine.get(), true);
             EXPECT_EQ(etichete, (std::vector<String>{"Pret promotional fara TVA|?", "Cant. minima|buc"}));
             EXPECT_EQ(l->FieldByName("DENOBIECT")->AsString(), "Paine 500g");
             EXPECT_EQ(l->FieldByName("UMSEC")->AsInteger(), 1);
             EXPECT_DOUBLE_EQ(l->FieldByName("PROCTVA")->AsFloat(), 9);
             EXPECT_DOUBLE_EQ(l->FieldByName("PRET")->AsFloat(), 2.4);
             EXPECT_DOUBLE_EQ(l->FieldByName("CANT")->AsFloat(), 3);
             EXPECT_EQ(l->FieldByName("OBJCUATRIB")->AsInteger(), 0);
             // The engine of the article grid remembers the quantity of the current line. It is
             // checked again after a deletion, when another line becomes current.
             EXPECT_DOUBLE_EQ(f.DocArtObj->OldCant, 3) << "the engine follows the current line";

             // an article with attributes keeps no price group
             etichete.clear();
             panou(etichete, "15");
             panou(etichete, "1");
             auto cafea = rand(4);
             f.DocArtObj->ScrieArticol(cafea.get(), true);
             EXPECT_EQ(l->FieldByName("OBJCUATRIB")->AsInteger(), 1);
             EXPECT_TRUE(f.LArtDoc->GetColumnByFieldName("GRUPAPRET")->ReadOnly());
             ASSERT_EQ(l->RecordCount(), 2);

             // the bread line's unit: the box of six
             l->First();
             std::vector<int64_t> unitati;
             // The rows are read by CodUM1, the key of the unit. Unit 4, the box of six, must be
             // listed once, and unit 2, which hangs on another main unit, not at all.
             h.ExpectModal(
                 [this, &unitati](TCustomForm &m)
                 {
                     auto *sf = dynamic_cast<TQlvSForm *>(&m);
                     ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
                     h.ProcessMessages();
                     TDataSet *d = sf->Grid->GetTable();
                     for (d->First(); !d->Eof(); d->Next())
                         unitati.push_back(d->FieldByName("CodUM1")->AsLargeInt());
                     ASSERT_TRUE(d->Locate("CodUM1", Variant(4LL), {}));
                     h.Key(sf->Grid, VK_RETURN);
                 });
             f.LArtDoc->SetSelectedField(l->FieldByName("DENUM"));
             f.LArtDoc->OnEditButtonClick(f.LArtDoc);
             EXPECT_EQ(std::count(unitati.begin(), unitati.end(), 4), 1);
             EXPECT_EQ(std::count(unitati.begin(), unitati.end(), 2), 0) << "units of another main unit";
             EXPECT_EQ(l->FieldByName("UMSEC")->AsInteger(), 4);
             EXPECT_EQ(l->FieldByName("DENUM")->AsString(), "bax 6 buc");
             // The parity comes with the unit: one box is 6 pieces.
             EXPECT_DOUBLE_EQ(l->FieldByName("PARITATE")->AsFloat(), 6);

             // the line goes, and its value with it
             EXPECT_EQ(l->FieldByName("DENOBIECT")->AsString(), "Paine 500g");
             // Deletes the current line, which is the bread, as the check above makes sure. The
             // coffee line with its quantity of 1 takes its place in the engine too.
             f.BDelArt->Click();
             EXPECT_EQ(l->RecordCount(), 1);
             EXPECT_EQ(l->FieldByName("DENOBIECT")->AsString(), "Cafea 250g");
             EXPECT_DOUBLE_EQ(f.DocArtObj->OldCant, 1) << "the remaining line is the current one";

             // a gift asks its quantity
             etichete.clear();
             // A gift has no price, so one panel is queued; a second question would find no answer
             // waiting.
             panou(etichete, "2");
             f.DocCadouObj->ScrieArticol(paine.get(), true);
             EXPECT_EQ(etichete, (std::vector<String>{"Cantitate|buc"}));
             EXPECT_DOUBLE_EQ(PromoDB->Promo1Cadou->FieldByName("CANT")->AsFloat(), 2);
             EXPECT_EQ(h.PendingExpectations(), 0);
         });
    QLVDB_UserCode = oldUser;
}
TEST_F(PromoFrm, ALineFromTheBarcodeExchangeKeepsOnlyTheValueItsGrantUses)
{
    conn->ExecSQL("INSERT INTO natrobj (codnatrobj, codatrobj, codobiect) VALUES (97971, 97971, 4)");
    struct Caz
    {
        int conditie, grant;
        int64_t obiect;
        bool cant, pret, disc; // kept
        // Condition 0 with a price keeps the price alone, condition 1 with grant 2 keeps the
        // quantity and the discount, and condition 1 with a price keeps quantity and price. Object
        // 4 in the middle case also has an attribute.
        int atribute;
    } cazuri[] = {{0, 1, 1, false, true, false, 0}, {1, 2, 4, true, false, true, 1}, {1, 1, 1, true, true, false, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.conditie) + "/" + std::to_string(c.grant));
        Noua(56,
             [&](TFrmPromo &f)
             {
                 Set("TIPCONDITIE", c.conditie);
                 Set("TIPPROMOTIE", c.grant);
                 TDataSet *l = PromoDB->Promo1;
                 l->Append();
                 // Each line comes in with all values filled, quantity 5, price 2 and discount
                 // -10, so whatever is missing afterwards was removed by the handler.
                 l->FieldByName("CODOBIECT")->SetAsLargeInt(c.obiect);
                 l->FieldByName("GRUPAPRET")->SetAsString("EN");
                 l->FieldByName("CANT")->SetAsFloat(5);
                 l->FieldByName("PRET")->SetAsFloat(2);
                 l->FieldByName("PROCDISC")->SetAsFloat(-10);
                 l->Post();
                 // Called directly with the line, in place of a real exchange with a barcode
                 // device.
                 f.AfterLinieBCSImportata(l);
                 EXPECT_EQ(l->FieldByName("GRUPAPRET")->AsString(), "");
                 // An unused quantity becomes 0, while an unused price or discount becomes null.
                 // The price group is emptied in all three cases.
                 EXPECT_EQ(l->FieldByName("CANT")->AsFloat(), c.cant ? 5 : 0);
                 EXPECT_EQ(l->FieldByName("PRET")->IsNull(), !c.pret);
                 EXPECT_EQ(l->FieldByName("PROCDISC")->IsNull(), !c.disc);
                 EXPECT_EQ(l->FieldByName("OBJCUATRIB")->AsInteger(), c.atribute);
             });
    }
}
TEST_F(PromoFrm, TheLinkMenuOpensTheFirmConstantsAndTheTablesOfThePromotion)
{
    const int64_t oldUser = QLVDB_UserCode;
    QLVDB_UserCode = 0; // every right for the constants
    Noua(56,
         [&](TFrmPromo &f)
         {
             std::vector<String> meniu;
             for (int i = 0; i < f.PopupLink->Items()->Count(); ++i)
                 meniu.push_back(f.PopupLink->Items()->Items(i)->Caption());
             // The separators count as items, so the constants are item 0 and the tables item 4 in
             // the clicks below.
             EXPECT_EQ(meniu, (std::vector<String>{"Constante  QUELVAR", "-", "Mesagerie", "-", "Tabele Quelvar"}));
             int cautari = 0, tabele = 0;
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     // Adds 1 only when the opened form is of the expected class; the wrong form
                     // would be closed too, but the count would stay 0.
                     cautari += dynamic_cast<TQlvSForm *>(&m) != nullptr;
                     m.SetModalResult(mrCancel);
                 });
             f.PopupLink->Items()->Items(0)->Click();
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     tabele += dynamic_cast<TFormViewTables *>(&m) != nullptr;
                     m.SetModalResult(mrCancel);
                 });
             f.PopupLink->Items()->Items(4)->Click();
             EXPECT_EQ(cautari, 1) << "the constants' search";
             EXPECT_EQ(tabele, 1) << "the tables of the promotion";
             EXPECT_NE(f.DCConst->DataSet(), nullptr) << "the constants' view, bound once";
             EXPECT_EQ(h.PendingExpectations(), 0);
         });
    QLVDB_UserCode = oldUser;
}
} // namespace
