// A section of constants edited on the sandbox: a saved value reaches the server's value rows, the save rules
// refuse what they must, a new monthly record takes over its neighbour's values, and the e-invoice folder
// update binds what the user typed.
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Each case writes constants straight into const1, constluna and constval with SQL, opens their
// section in a modal card, edits the module's datasets there, saves, and reads the tables back
// with SQL. The cases share globals prepared by SetUp: the connection, the working month March
// 2024, the user's rights, the reader KConst and the module ConstDB. Save queues the expected
// dialogs first, because opening the card blocks until its callback closes it. A refused save
// surfaces as EAbort and is cancelled inside that callback, so the test gets back a plain true or
// false plus the message texts.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// A bare card with no editing controls: the module needs a form to open a section in, while the
// tests change the datasets behind it directly.
class TFrmSectiune : public TQlvDBEditForm
{
public:
    explicit TFrmSectiune(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmSectiune");
        SetBounds(40, 30, 400, 200);
    }
};

class ConstDBTest : public DataFixture
{
protected:
    // The order matters: the connection must be open and published before the month, rights,
    // reader and module are built on it, and the card class must be registered before a case opens
    // a section.
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        // These two settings let message boxes really appear, so that the harness can answer them
        // and Save can collect their texts.
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.AnLucru = 0;
        conn->VS.LunaLucru = 0;
        g_AnLuna = new TAnLunaObj;
        // With propagation skipped, SetLucru changes the session's month alone; the
        // pkg_globals_setlunalucru call below gives the server the same month explicitly.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // The flag is raised only while the reader is constructed, which keeps its pre-created
        // constants from showing messages, and then gets its old value back.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
        TQlvDBModule::AllocModule(ConstDB, ConstDBClass, conn);
        ConstDB->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSectiune(o); });
        view = ConstDB->ViewMare->GetView(1);
        view->Open();
    }
    void TearDown() override
    {
        // A case can take further uses of the module, so it is released until the global becomes
        // null. This comes before the reader, the rights and the month object go, since the module
        // works with them.
        while (ConstDB)
            TQlvDBModule::ReleaseModule(ConstDB);
        delete KConst;
        KConst = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // A general constant of section 1 with one monthly record from (an, luna).
    void Constant(int cod, const String &simbol, const String &value, int an = 2024, int luna = 1, int categ = 1)
    {
        StergeConstantaDemo(conn, simbol);
        // One number serves as constant code, local index and, below, monthly record code, which
        // is why later queries can look up constval by the constant's code. Each arg() fills the
        // lowest marker left, so after %1 and %2 the third call fills %5 with the section.
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, %5, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol)
                 .arg(categ));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
                     "(%1, %1, %2, %3, 0, '%4')")
                 .arg(cod)
                 .arg(an)
                 .arg(luna)
                 .arg(value));
        // The value is stored twice: valafis on the monthly record is the text shown, valoare here
        // is the value itself. Both start equal so that a case can tell which of them a save
        // changed.
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(value).arg(cod));
    }

    // What the editor does when the user types a value for a constant: its monthly record of the working
    // month gets the shown value, its value row the value.
    void Type(int64_t codConst1, const String &value)
    {
        TConstDB &m = *ConstDB;
        // ASSERT_TRUE leaves only this function when the constant is not found; the failure is
        // recorded, but the caller's save still runs.
        ASSERT_TRUE(m.CONST1->Locate("CODCONST1", Variant(static_cast<long long>(codConst1))));
        // The monthly records are narrowed to this constant and positioned first, because
        // FilterDetail then narrows the value rows to whichever monthly record is current.
        m.CONSTLUNA->SetFiltered(false);
        m.CONSTLUNA->SetFilter("CodConst1 = " + IntToStr(codConst1));
        m.CONSTLUNA->SetFiltered(true);
        m.CONSTLUNA->First();
        m.FilterDetail(m.CONSTVAL);
        // Without a monthly record there is nothing to type into. The save then runs on the
        // unchanged section, which still lets its own rules answer.
        if (m.CONSTLUNA->IsEmpty())
            return;
        // the save rules are tried here, not the guard that offers a new monthly record on an edit
        if (TDetailAnLuna *d = m.ConstLuna_DetailObj())
            d->CanEditRecord = true;
        m.CONSTLUNA->Edit();
        // Fields are addressed by position: 7 is the shown text, checked later as valafis, and 0
        // of CONSTVAL is valoare. A changed column order in the module's queries would make this
        // write elsewhere.
        m.CONSTLUNA->Fields(7)->SetAsString(value);
        m.CONSTLUNA->Post();
        m.FilterDetail(m.CONSTVAL);
        // A constant may have a monthly record but no value row, as DirEFactura does below, so the
        // first value is appended; otherwise the existing row is edited and no second one appears.
        if (m.CONSTVAL->IsEmpty())
            m.CONSTVAL->Append();
        else
            m.CONSTVAL->Edit();
        m.CONSTVAL->Fields(0)->SetAsString(value);
        m.CONSTVAL->Post();
    }

    // Opens section 1 in its card, runs edit and saves; the texts of the messages shown (answered with OK,
    // or Yes when asked). True when the save went through.
    bool Save(const std::function<void()> &edit, std::vector<String> *shown = nullptr, int messages = 0,
              int64_t categ = 1)
    {
        bool saved = false;
        // Expectations are met in the order queued: the card comes first, and the boxes raised
        // while its callback runs take the ones queued below. The lambdas capture locals by
        // reference, which holds because EditOneRecord returns only after the card has closed.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // The edit runs outside the try, so an EAbort thrown while typing is not mistaken
                // for a refused save; a case expecting one has to catch it itself.
                edit();
                try
                {
                    ConstDB->ConstCategTable->NetPost();
                    saved = true;
                }
                catch (const EAbort &)
                {
                    // A refused save leaves the section in edit. It is cancelled without the usual
                    // question, for which no answer was queued, so the next case starts from the
                    // stored values.
                    ConstDB->ConstCategTable->SkipCancelMess = true;
                    ConstDB->ConstCategTable->NetCancel();
                }
                f.SetModalResult(saved ? mrOk : mrCancel);
            });
        // Exactly as many answers are queued as messages are expected; one left over means that a
        // rule stayed silent and fails the check after the card closes.
        for (int i = 0; i < messages; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &d = dynamic_cast<TMessageForm &>(f);
                    if (shown)
                        shown->push_back(d.MsgLAbel->Caption());
                    // Yes is pressed when the box offers it, so a question is always accepted
                    // here; a plain notice gets OK. The casts give both buttons one common type
                    // for the conditional.
                    h.Click(d.BtnDa->Visible() ? static_cast<TControl *>(d.BtnDa) : static_cast<TControl *>(d.BtnOk));
                });
        ConstDB->ViewMare->EditOneRecord(1, nullptr, 0, categ, true, false, nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages than expected";
        return saved;
    }

    TQlvSQLConnection *conn = nullptr;
    // The list of sections, opened in SetUp. A section inserted by SQL afterwards is seen only
    // once this view is closed and opened again.
    TDataSet *view = nullptr;
    Harness h;
};
} // namespace

TEST_F(ConstDBTest, ASavedValueReachesTheServer)
{
    Constant(700, "HOLDING", "0");
    Constant(701, "SplitJurnal", "0");
    // the session's reader has the value, and a constant the firm lacks, before the save
    EXPECT_EQ(KConst->AsInteger("SplitJurnal"), 0);
    // Reading the symbol before it exists makes the reader remember it as lacking with value 0.
    // The row is inserted only afterwards, so the 5 expected below proves that the save made the
    // reader ask again.
    EXPECT_EQ(KConst->AsInteger("Adaugata"), 0);
    Constant(702, "Adaugata", "5");
    EXPECT_TRUE(Save([&] { Type(701, "1"); }));
    // after the save it reads the section's constants again: the changed value, and the one added meanwhile
    EXPECT_EQ(KConst->AsInteger("SplitJurnal"), 1);
    EXPECT_EQ(KConst->AsInteger("Adaugata"), 5);
    EXPECT_EQ(Val("SELECT valoare FROM constval WHERE codconstluna = 701"), "1");
    EXPECT_EQ(Val("SELECT valafis FROM constluna WHERE codconstluna = 701"), "1");
    // A count of one shows that the existing value row was edited and not joined by a second.
    EXPECT_EQ(Val("SELECT count(*) FROM constval WHERE codconstluna = 701"), "1");
    // the other constants of the section are untouched
    EXPECT_EQ(Val("SELECT valoare FROM constval WHERE codconstluna = 700"), "0");
    // Row 3 is not written by this case; it belongs to the seeded constants and must keep its
    // value.
    EXPECT_EQ(Val("SELECT valoare FROM constval WHERE codconstluna = 3"), "2");
}

// The cases run in order over one database, each on what the accepted saves before it left behind,
// so moving or removing one can change the outcome of those after it.
TEST_F(ConstDBTest, SaveRules)
{
    Constant(700, "HOLDING", "0");
    Constant(701, "SplitJurnal", "0");
    Constant(702, "PROCDISCPELINIE", "0");
    Constant(703, "ListareDiscLangaTot", "0");
    Constant(704, "ArtPenPrimTer", "15");
    Constant(705, "ArtDiscAcVol", "0");
    Constant(706, "DocAgentCurent", "0");
    Constant(707, "DocUserCurent", "0");
    Constant(708, "MaiTarziu", "5", 2024, 5); // its only record starts after the working month
    Constant(3008, "PrefixEAN13", "594");
    Constant(3011, "PrefixEAN8", "20");
    Constant(709, "LansCmdAllSub", "0");
    Constant(710, "RezervaCmdCli", "1");

    struct Caz
    {
        const char *name;
        int64_t cod;
        const char *value;
        const char *refusal; // nullptr: accepted
    };
    // For example, 705 is refused at 15 because 704 already holds 15, yet 0 passes as no article.
    // Later 703 becomes 1, which lets 702 become 1, and from then on 703 can no longer go back to
    // 0.
    const Caz cazuri[] = {
        {"holding without split journal", 700, "1", "Pentru holding"},
        {"no holding, no split", 700, "0", nullptr},
        {"discount on its own line, 3, without the list beside", 702, "3", "Nu este permisa combinatia"},
        {"discount on its own line, 2", 702, "2", nullptr},
        {"the same article for two discounts", 705, "15", "trebuie sa fie distincte"},
        {"no article", 705, "0", nullptr},
        {"agent's documents without the user's", 706, "1", "documentele agentului curent"},
        {"EAN prefix with a dash", 3008, "59-4", "Prefixul pentru EAN13 trebuie sa fie numeric"},
        {"EAN prefix with a letter", 3008, "594a", "Prefixul pentru EAN13"},
        {"no monthly record in the working month", 708, "6", "Nu exista nici o descriere pe luna in lucru"},
        // each rule of a pair from both of its sides, the other constant set first
        {"discount on its own line, 1, without the list beside", 702, "1", "Nu este permisa combinatia"},
        {"the list beside", 703, "1", nullptr},
        {"discount on its own line, 1, with the list beside", 702, "1", nullptr},
        {"no list beside while the discount has its line", 703, "0", "Nu este permisa combinatia"},
        {"the user's documents", 707, "1", nullptr},
        {"agent's documents with the user's", 706, "1", nullptr},
        {"no user's documents while the agent's", 707, "0", "documentele agentului curent"},
        {"EAN8 prefix with a letter", 3011, "20a", "Prefixul pentru EAN8 trebuie sa fie numeric"},
        {"launches from all subunits while reserving", 709, "1", "Pentru lansari de comenzi din alte subunitati"},
        {"no reserving", 710, "0", nullptr},
        {"launches from all subunits", 709, "1", nullptr},
        {"reserving while launching from all subunits", 710, "1", "Pentru rezervare stoc la predare comanda"},
    };
    for (const Caz &c : cazuri)
    {
        std::vector<String> shown;
        // A refusal must show exactly one message and an accepted value none, so an accepted case
        // also fails if a rule speaks needlessly.
        const bool saved = Save([&] { Type(c.cod, c.value); }, &shown, c.refusal ? 1 : 0);
        EXPECT_EQ(saved, c.refusal == nullptr) << c.name;
        if (c.refusal)
        {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_TRUE(shown[0].contains(c.refusal)) << c.name << ": " << shown[0].toStdString();
            // Only the absence of the refused value is checked, since the value kept depends on
            // the earlier cases.
            EXPECT_NE(Val("SELECT valoare FROM constval WHERE codconstluna = " + IntToStr(c.cod)), c.value) << c.name;
        }
        else
            EXPECT_EQ(Val("SELECT valoare FROM constval WHERE codconstluna = " + IntToStr(c.cod)), c.value) << c.name;
        // the editor drops the reader's cached value of what it changed
        KConst->ResetValues();
    }
    // the other side of the rule: split journal off while holding is on
    Exec("UPDATE constval SET valoare = '1' WHERE codconstluna IN (700, 701)");
    KConst->ResetValues();
    std::vector<String> shown;
    EXPECT_FALSE(Save([&] { Type(701, "0"); }, &shown, 1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("Pentru holding"));
}

TEST_F(ConstDBTest, ANewMonthlyRecordTakesOverItsNeighbour)
{
    Constant(710, "Prag", "10", 2024, 1);
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
         "(711, 710, 2024, 6, 0, '20')");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('20', 711)");
    // April lies between the two records, from January with 10 and from June with 20, so the new
    // record has a neighbour on either side and the case can tell which one is copied.
    g_AnLuna->SetLucru({2024, 4});
    EXPECT_TRUE(Save(
        [&]
        {
            TConstDB &m = *ConstDB;
            ASSERT_TRUE(m.CONST1->Locate("CODCONST1", Variant(710)));
            m.CONSTLUNA->SetFilter("CodConst1 = 710");
            m.CONSTLUNA->SetFiltered(true);
            ASSERT_TRUE(m.ConstLuna_DetailObj()->AddNewRecord());
            m.FilterDetail(m.CONSTVAL);
            ASSERT_EQ(m.CONSTVAL->RecordCount(), 1);
            EXPECT_EQ(m.CONSTVAL->Fields(0)->AsString(), "10"); // from the record before, not the later one
            EXPECT_EQ(m.CONSTLUNA->Fields(7)->AsString(), "10");
            // The new record runs from the working month to the month before the next record
            // starts: April to May, as June is already taken.
            EXPECT_EQ(m.ConstLuna_DetailObj()->LunaStartCurenta, 4);
            EXPECT_EQ(m.ConstLuna_DetailObj()->LunaSfarsitCurenta, 5);
        }));
    EXPECT_EQ(Val("SELECT string_agg(lunastart || ':' || valafis, ',' ORDER BY lunastart) FROM constluna WHERE "
                  "codconst1 = 710"),
              "1:10,4:10,6:20");
    // The new record's code is given by the module, so its value row is found through the constant
    // and the starting month.
    EXPECT_EQ(Val("SELECT v.valoare FROM constval v JOIN constluna l ON l.codconstluna = v.codconstluna WHERE "
                  "l.codconst1 = 710 AND l.lunastart = 4"),
              "10");
}

TEST_F(ConstDBTest, TheEInvoiceFolderUpdateBindsWhatWasTyped)
{
    conn->VS.g_sUser = "ADMIN";
    conn->VS.g_DenFirmaPresc = "DEMO";
    Exec("INSERT INTO iesiri (codies) VALUES (1), (2), (3)");
    // Two rows carry the session user's name in different case and one belongs to somebody else:
    // the first two must move to the new folder, the third must stay.
    Exec("INSERT INTO statusdecl (codstatusdecl, codies, tipdoc, username, filename) VALUES "
         "(1, 1, 19, 'admin', 'C:\\Vechi\\DEMO\\f1.xml'), (2, 2, 19, 'ADMIN', 'C:\\Vechi\\DEMO\\f2.xml'), "
         "(3, 3, 19, 'ANA', 'C:\\Vechi\\DEMO\\f3.xml')");
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(5904, 1, 99, 'DirEFactura', 'Director e-factura', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
         "(5904, 5904, 2024, 1, 0, 'C:\\Vechi\\')");
    // The quote, the semicolon, the comment marks and the closing backslash would break or alter a
    // statement built by joining texts; bound as a parameter, the folder must arrive in the rows
    // character for character.
    const String folder = "D:\\Fact'uri; DROP TABLE x;--\\";
    std::vector<String> shown;
    EXPECT_TRUE(Save([&] { Type(5904, folder); }, &shown, 1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("Continui?")) << shown[0].toStdString();
    EXPECT_EQ(Val("SELECT string_agg(filename, '|' ORDER BY codstatusdecl) FROM statusdecl"),
              folder + "DEMO\\f1.xml|" + folder + "DEMO\\f2.xml|C:\\Vechi\\DEMO\\f3.xml");
    // already in the new folder: nobody is asked again
    EXPECT_TRUE(Save([&] { Type(5904, folder); }));
}

TEST_F(ConstDBTest, DeletingAMonthlyRecordTakesItsValuesAndACancelRestoresTheValue)
{
    Constant(720, "Lista", "a");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('b', 720)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
         "(721, 720, 2024, 2, 0, 'c')");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('c', 721)");
    EXPECT_TRUE(Save(
        [&]
        {
            TConstDB &m = *ConstDB;
            ASSERT_TRUE(m.CONST1->Locate("CODCONST1", Variant(720)));
            m.CONSTLUNA->SetFilter("CodConst1 = 720");
            m.CONSTLUNA->SetFiltered(true);
            // The older record is chosen by its code, although the one from February is the one in
            // force in March.
            ASSERT_TRUE(m.CONSTLUNA->Locate("CODCONSTLUNA", Variant(720)));
            m.FilterDetail(m.CONSTVAL);
            EXPECT_EQ(m.CONSTVAL->RecordCount(), 2);
            m.CONSTLUNA->Delete();
            // The filter is written by hand because FilterDetail follows the current monthly
            // record, and the deleted one can no longer be current.
            m.CONSTVAL->SetFilter("CodConstLuna = 720");
            EXPECT_EQ(m.CONSTVAL->RecordCount(), 0);

            // the editor changed the value, then the monthly record's edit is cancelled
            ASSERT_TRUE(m.CONSTLUNA->Locate("CODCONSTLUNA", Variant(721)));
            m.FilterDetail(m.CONSTVAL);
            // The old value has to be noted before the edit: the value row is posted on its own,
            // so cancelling the monthly record can restore "c" only from this copy.
            m.OldConstValValue = m.CONSTVAL->Fields(0)->AsString();
            m.CONSTLUNA->Edit();
            m.CONSTVAL->Edit();
            m.CONSTVAL->Fields(0)->SetAsString("schimbat");
            m.CONSTVAL->Post();
            m.CONSTLUNA->Cancel();
            EXPECT_EQ(m.CONSTVAL->Fields(0)->AsString(), "c");
            m.FilterDetail(m.CONSTVAL);
            EXPECT_EQ(m.ConstLuna_DetailObj()->LunaStartCurenta, 2);
        }));
    EXPECT_EQ(Val("SELECT count(*) FROM constluna WHERE codconst1 = 720"), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM constval WHERE codconstluna = 720"), "0");
    EXPECT_EQ(Val("SELECT valoare FROM constval WHERE codconstluna = 721"), "c");
}

TEST_F(ConstDBTest, DocumentFormsLookUpTheAllConstantsList)
{
    TForm *f = NewForm<TForm>(nullptr);
    f->SetBounds(0, 0, 700, 400);
    TQlvDBDataConnection dc(nullptr);
    DocConstConnect(f, &dc);
    ASSERT_NE(dc.GetDataSet(), nullptr);
    EXPECT_EQ(dc.Module(), ConstDB);
    EXPECT_EQ(ConstDB->ViewMicLaGram->Width, 650);
    EXPECT_EQ(Val("SELECT qlv_get_global('SEPARATOR')"), ";");
    // Connecting took a second use of the module besides the one from SetUp, so giving it back
    // must leave ConstDB alive.
    dc.ReleaseDataConnection(); // gives the module's use back
    ASSERT_NE(ConstDB, nullptr);
    delete f;
}

TEST_F(ConstDBTest, OrderPriceConstantsAreCheckedTogetherInTheirSection)
{
    Exec("INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (111, 111, 'Comenzi', 'G')");
    // The list was read before section 111 existed, so it is reopened for Save to find the
    // section.
    view->Close();
    view->Open();
    Constant(730, "IgnorPretComanda", "NU", 2024, 1, 111);
    Constant(731, "EditPretPrelCmd", "NU", 2024, 1, 111);
    Constant(732, "AltaConstanta", "0", 2024, 1, 111);
    std::vector<String> shown;
    EXPECT_FALSE(Save([&] { Type(730, "DA"); }, &shown, 1, 111));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("Combinatia de valori")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("\"Den IgnorPretComanda\" =DA")) << shown[0].toStdString();
    // The order is the point: once 731 is DA, 730 may become DA too, the very change refused above
    // while 731 was NU.
    EXPECT_TRUE(Save([&] { Type(731, "DA"); }, nullptr, 0, 111));
    EXPECT_TRUE(Save([&] { Type(730, "DA"); }, nullptr, 0, 111));
    // whichever of the two was changed
    shown.clear();
    EXPECT_FALSE(Save([&] { Type(731, "NU"); }, &shown, 1, 111));
    // another constant of the section is checked too when the section was opened from the list of sections
    shown.clear();
    // Only the shown text goes back to NU while the value row stays DA, and that is enough for a
    // save that changes just 732 to be refused.
    Exec("UPDATE constluna SET valafis = 'NU' WHERE codconstluna = 731");
    EXPECT_FALSE(Save([&] { Type(732, "1"); }, &shown, 1, 111));
}

TEST_F(ConstDBTest, ChangingAMonthlyRecordOfAnEarlierMonthOffersANewOneFromTheWorkingMonth)
{
    Constant(730, "Prag2", "10", 2024, 1);
    g_AnLuna->SetCurent({2024, 4}); // the record of January started before the firm's month
    std::vector<String> shown;
    EXPECT_TRUE(Save(
        [&]
        {
            // Type is not used here because it sets CanEditRecord, which would switch off the very
            // guard this case tests.
            TConstDB &m = *ConstDB;
            ASSERT_TRUE(m.CONST1->Locate("CODCONST1", Variant(730)));
            m.CONSTLUNA->SetFilter("CodConst1 = 730");
            m.CONSTLUNA->SetFiltered(true);
            m.CONSTLUNA->First();
            m.CONSTLUNA->Edit();
            // Setting the field raises the question, which Save's queued answer accepts; the
            // module then adds the new record and aborts the typing. The exception must be caught
            // here, as Save does not guard the edit.
            EXPECT_THROW(m.CONSTLUNA->Fields(7)->SetAsString("20"), EAbort);
            EXPECT_EQ(m.ConstLuna_DetailObj()->LunaStartCurenta, 3);
        },
        &shown, 1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Doresti sa introduci alte configurari incepand cu luna Martie 2024?");
    // the module copies the neighbour's values into the new record (it skips the typed value)
    EXPECT_EQ(Val("SELECT string_agg(lunastart || ':' || valafis, ',' ORDER BY lunastart) FROM constluna WHERE "
                  "codconst1 = 730"),
              "1:10,3:10");
}
