// The constants holder over the sandbox: lookup, the once-only messages, values of the working month,
// typed readers, resets, the keep-alive period, the trace of hidden values and the message window's double
// click; the working month and its server side; the monthly caches and the account nests.
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/vcl/Forms.h"
#include "session/NConstDB.h"
#include "tools/Preturi.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ConstsDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true; // messages are shown (and answered by the driver)
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.AnLucru = 0;
        conn->VS.LunaLucru = 0;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        oldTestViews = Qlv_TestViews;
        oldMsgUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
    }
    void TearDown() override
    {
        ConstanteEditClass = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv_TestViews = oldTestViews;
        MsgDlgUnattended = oldMsgUnattended;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The session's copies of the working month's configuration, made by the server's routine as the log-on makes
    // them: again after a case writes the monthly records they are made of.
    void CopiiLuna() { conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"); }

    // A general constant with one monthly record from 2024.1 (no value row when value is null).
    void Constant(int cod, const String &simbol, const char *value, int kind = 0)
    {
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', %3)")
                 .arg(cod)
                 .arg(simbol)
                 .arg(kind));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
                     "(%1, %1, 2024, 1, 0, NULL)")
                 .arg(cod));
        if (value)
            Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(value).arg(cod));
    }
    void SetValue(int cod, const String &value)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(value).arg(cod));
    }

    // Runs f, answering every message box with OK; the texts shown, in order.
    std::vector<String> Messages(int expected, const std::function<void()> &f)
    {
        std::vector<String> shown;
        for (int i = 0; i < expected; ++i)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    auto &m = dynamic_cast<TMessageForm &>(form);
                    shown.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        f();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages than expected";
        return shown;
    }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    bool oldTestViews = false, oldMsgUnattended = false;
};

// A holder that shows nothing (the pre-created constants are all quiet).
// The constants editor as far as these tests need it: a card over the section being edited.
class TFrmConstTest : public TQlvDBEditForm
{
public:
    explicit TFrmConstTest(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmConstTest");
        SetBounds(40, 30, 400, 200);
    }
};

std::unique_ptr<TKConst> QuietHolder(TQlvSQLConnection *c, TTimer *t = nullptr)
{
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(t, c);
    Qlv_TestViews = old;
    return k;
}
} // namespace

TEST_F(ConstsDb, OneObjectPerSymbolWhateverItsCase)
{
    auto k = QuietHolder(conn);
    Constant(500, "ProRata", "25");
    TConstObj *a = k->GetConstObj("ProRata");
    EXPECT_EQ(k->GetConstObj("PRORATA"), a);
    EXPECT_EQ(a->Simbol, "ProRata");
    const String lung = "Simbol_Foarte_Lung_De_Peste_Treizeci_X";
    EXPECT_EQ(k->GetConstObj(lung)->Simbol, lung.left(30));
    EXPECT_EQ(k->GetConstObj(lung.left(30)), k->GetConstObj(lung));
    EXPECT_EQ(k->AsInteger("prorata"), 25);
    EXPECT_EQ(k->GetConstObjByCode(500), a);
    EXPECT_EQ(k->GetConstObjByCode(501), nullptr);
}

TEST_F(ConstsDb, MissingConstantWarnsOnceUntilMessagesAreReset)
{
    TKConst k(nullptr, conn);
    std::vector<String> m = Messages(1, [&] { EXPECT_EQ(k.AsInteger("Lipsa"), 0); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Nu exista constanta \"Lipsa\"!")) << m[0].toStdString();
    Messages(0, [&] { EXPECT_EQ(k.AsInteger("Lipsa"), 0); });
    // each document warns again
    k.ResetMessages();
    m = Messages(1, [&] { EXPECT_EQ(k.AsString("Lipsa"), ""); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("\"Lipsa\" !")) << m[0].toStdString(); // the value read's own wording
    Messages(0, [&] { k.AsString("Lipsa"); });
}

// The demo firm defines the constants the statement import and the orders' views and save read, with the values a
// missing one reads, so reading them asks nothing; the OSS regularisations' right is its administrators'.
TEST_F(ConstsDb, TheDemoFirmDefinesTheConstantsItsImportsAndOrdersReadAndTheOssRight)
{
    TKConst k(nullptr, conn);
    const struct
    {
        const char *simbol, *valoare;
    } cazuri[] = {{"DirImpMT940", ""},        {"FormatMT940", "0"},       {"PrefixDecontareCard", ""},
                  {"DocGrupUserCurent", ""},  {"AprobariCmdGest", "0"},   {"ViewMareCmdExt", "0"},
                  {"CmdIntCmdSub", "0"},      {"BlocajComFurn", "0"},     {"ValidNeopWMS", "0"},
                  {"WarnIncoTerms", "0"},     {"CmdRezervareStoc", "0"},  {"BlocajPretMinimUtil", "0"}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.simbol);
        EXPECT_GT(GetCodConstanta(c.simbol, conn), 0);
        EXPECT_EQ(GetValConstanta(c.simbol, 2024, 3, conn), c.valoare);
        // an integer is read through the holder without a message
        if (String(c.valoare) == "0")
            Messages(0, [&] { EXPECT_EQ(k.AsInteger(c.simbol), 0); });
    }
    EXPECT_TRUE(AccesGranted("REGOSS"));
}

TEST_F(ConstsDb, EmptyConstantOpensTheEditorThenSaysItIsNotInitialised)
{
    Constant(502, "Goala", nullptr);
    int edits = 0;
    int64_t editedCateg = 0;
    ConstanteEditClass = [](TComponent *o) -> TComponent * { return new TFrmConstTest(o); };
    TKConst k(nullptr, conn);
    std::vector<String> m;
    auto message = [&](TCustomForm &form)
    {
        auto &d = dynamic_cast<TMessageForm &>(form);
        m.push_back(d.MsgLAbel->Caption());
        h.Click(d.BtnOk);
    };
    h.ExpectModal(message);
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            ++edits;
            editedCateg = ConstDB->ConstCategTable->FieldByName("CODCATEG")->AsLargeInt();
            EXPECT_EQ(ConstDB->CodConst1Gramada, 502); // came from the all-constants list
            form.SetModalResult(mrCancel);             // the user leaves it empty
        });
    h.ExpectModal(message);
    EXPECT_EQ(k.AsString("Goala"), "");
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].contains("Lansez macheta editare")) << m[0].toStdString();
    EXPECT_TRUE(m[1].contains("Constanta nu a fost initializata")) << m[1].toStdString();
    EXPECT_FALSE(m[1].contains("Lansez"));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(editedCateg, 1);
    EXPECT_EQ(ConstDB, nullptr);                              // released again
    Messages(0, [&] { EXPECT_EQ(k.AsString("Goala"), ""); }); // kept until a reset
    EXPECT_EQ(k.AsCont("Goala"), 0);                          // the holder's shortcut never opens the editor
    EXPECT_EQ(edits, 1);
}

TEST_F(ConstsDb, ValuesFollowTheWorkingMonth)
{
    auto k = QuietHolder(conn);
    EXPECT_EQ(k->AsInteger("ZecimaleCalc"), 2); // seed: 2 from 2024.1, 3 from 2024.5
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 6});
    EXPECT_EQ(k->AsInteger("ZecimaleCalc"), 2); // kept until a reset
    k->ResetValues();
    EXPECT_EQ(k->AsInteger("ZecimaleCalc"), 3);
    EXPECT_EQ(Qlv_ZecimaleCalc, 3); // published by the reset
    // a connection's own working month wins over the session's
    conn->VS.AnLucru = 2024;
    conn->VS.LunaLucru = 2;
    k->ResetValues();
    EXPECT_EQ(k->AsInteger("ZecimaleCalc"), 2);
}

TEST_F(ConstsDb, TypedReadersAndProRata)
{
    auto k = QuietHolder(conn);
    Constant(503, "Numar", "12,5");
    Constant(504, "Text", "abc");
    Constant(505, "Unu", "01");
    Constant(506, "Doi", "2");
    Constant(507, "ProRata", "0");
    EXPECT_DOUBLE_EQ(k->AsFloat("Numar"), 12.5);
    EXPECT_DOUBLE_EQ(k->AsFloat("Text"), 0.0);
    EXPECT_EQ(k->AsInteger("Numar"), 0);
    EXPECT_TRUE(k->AsBoolean("Unu"));
    EXPECT_FALSE(k->AsBoolean("Doi"));
    Qlv_ForceIntegerConstToTrue = true;
    EXPECT_FALSE(k->AsIntegerLikeBool("Doi"));
    EXPECT_TRUE(k->GetConstObj("Doi")->AsIntegerLikeBool());
    Qlv_ForceIntegerConstToTrue = false;
    EXPECT_FALSE(k->GetConstObj("Doi")->AsIntegerLikeBool());

    struct Caz
    {
        const char *valoare;
        double coef;
    };
    for (const Caz &c : {Caz{"0", 0}, Caz{"25", 0.75}, Caz{"100", 0}, Caz{"150", 0}, Caz{"-5", 0}})
    {
        SetValue(507, c.valoare);
        k->ResetOne("ProRata");
        EXPECT_DOUBLE_EQ(k->CoefProRata(), c.coef) << c.valoare;
    }
}

TEST_F(ConstsDb, KeepAlivePeriodFromTheConstantOrTheMarkerFile)
{
    TTimer timer(nullptr);
    auto k = QuietHolder(conn, &timer);
    Constant(508, "KeepAlive", "0");
    struct Caz
    {
        const char *minute;
        bool marker;
        unsigned interval;
    };
    for (const Caz &c :
         {Caz{"0", false, 180000}, Caz{"7", false, 180000}, Caz{"2", false, 120000}, Caz{"2", true, 10000}})
    {
        SetValue(508, c.minute);
        const String marker = ProgramFolder() + "AutoShutDown.dat";
        if (c.marker)
        {
            TStringList l;
            l.SaveToFile(marker);
        }
        k->ResetValues();
        DeleteFile(marker);
        EXPECT_EQ(timer.Interval(), c.interval) << c.minute << c.marker;
        EXPECT_TRUE(timer.Enabled());
    }
}

TEST_F(ConstsDb, HiddenTextNeverReachesTheTrace)
{
    ShowMsgHolder();
    ASSERT_TRUE(MsgHolder);
    const bool oldTrace = MsgHolderTraceM;
    MsgHolderTraceM = true;
    auto k = QuietHolder(conn);
    Constant(509, "ParolaSMTP", "c2VjcmV0", 73);
    Constant(510, "Vizibil", "123");
    EXPECT_EQ(k->AsString("ParolaSMTP"), "c2VjcmV0");
    k->AsString("Vizibil");
    const String trace = MsgHolder->KMemo->Text();
    MsgHolderTraceM = oldTrace;
    EXPECT_TRUE(trace.contains("ParolaSMTP =")) << trace.toStdString();
    EXPECT_FALSE(trace.contains("c2VjcmV0")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("Vizibil =123")) << trace.toStdString();
}

TEST_F(ConstsDb, DoubleClickOnAFlagLineTogglesOnlyAPlainFileOfTheProgramFolder)
{
    auto k = QuietHolder(conn);
    const String file = ProgramFolder() + "Proba.dat";
    Messages(1, [&] { k->EditconstFromMsgHolder("FLAG:Proba.dat=False"); });
    EXPECT_TRUE(FileExists(file));
    Messages(1, [&] { k->EditconstFromMsgHolder("FLAG:Proba.dat=True"); });
    EXPECT_FALSE(FileExists(file));
    // traced texts can carry "FLAG:" and "=": nothing outside the folder is touched, no message shown
    for (const char *line : {"FLAG:../Iesit.dat=False", "FLAG:sub/Proba.dat=False", "FLAG:..=False", "FLAG:Proba.dat"})
        Messages(0, [&] { k->EditconstFromMsgHolder(line); });
    EXPECT_FALSE(FileExists(ProgramFolder() + "../Iesit.dat"));
    EXPECT_FALSE(FileExists(file));
}

// ---- working month ----

TEST_F(ConstsDb, SettingTheWorkingMonth)
{
    std::vector<int> events;
    g_AnLuna->OnChangeLucru = [&](TAnLuna m) { events.push_back(m.Cod()); };
    auto serverMonth = [&] { return Val("SELECT qlv_get_global('LUNALUCRU')"); };

    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    g_AnLuna->SetLucru({2024, 3}); // the month already set: nothing at all
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(serverMonth(), "1");

    QLVDB_DEFAULT_YEAR = 0;
    QLVDB_DEFAULT_MONTH = 0;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 5});
    g_AnLuna->SkipPropagarePeServer = false;
    EXPECT_EQ(g_AnLuna->Lucru().Luna, 5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(serverMonth(), "1");
    EXPECT_EQ(QLVDB_DEFAULT_YEAR, 0);

    g_AnLuna->SetLucru({2024, 4});
    EXPECT_EQ(serverMonth(), "4");
    EXPECT_EQ(Val("SELECT qlv_get_global('ANLUCRU')"), "2024");
    EXPECT_EQ(QLVDB_DEFAULT_MONTH, 4);
    EXPECT_EQ(events, std::vector<int>{2024 * 12 + 4});
}

TEST_F(ConstsDb, ReadCurentTakesTheRememberedMonthUnlessForced)
{
    QLVDB_DEFAULT_YEAR = 2023;
    QLVDB_DEFAULT_MONTH = 7;
    g_ForceLuna = false;
    g_AnLuna->ReadCurent(true);
    EXPECT_EQ(g_AnLuna->Curent().Cod(), 2024 * 12 + 3);
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2023 * 12 + 7);
    g_ForceLuna = true;
    g_AnLuna->ReadCurent(true);
    g_ForceLuna = false;
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 3);
    EXPECT_TRUE(LunaInchisa() == false);
    QLVDB_DEFAULT_YEAR = 0;
    QLVDB_DEFAULT_MONTH = 0;
}

TEST_F(ConstsDb, TheAdministrationLockRefusesTheMonthEvenToAMaster)
{
    g_AnLuna->ReadCurent(false);
    g_AnLuna->ReadBlocaj();
    EXPECT_EQ(g_AnLuna->Blocaj.Cod(), 2024 * 12 + 2);
    const String firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'");
    conn->VS.g_FirmaCurenta = firma.toLongLong();
    g_IsMaster = true;
    Exec("UPDATE qlvadmin.firma SET lunablocata = " + IntToStr(2024 * 12 + 1) + " WHERE codfirma = " + firma);
    EXPECT_TRUE(AccesLaLunaBlocata(0, 0, 0));     // after the locked month, another month locked
    EXPECT_FALSE(AccesLaLunaBlocata(0, 2024, 1)); // before the current month: closed
    LockLunaFirma(conn, 2024 * 12 + 3);
    EXPECT_FALSE(AccesLaLunaBlocata(0, 0, 0));
    LockLunaFirma(conn, 0);
    EXPECT_TRUE(AccesLaLunaBlocata(0, 0, 0));
    g_IsMaster = false;
}

// ---- caches ----

TEST_F(ConstsDb, AMonthChangeRebuildsOnlyTheMonthlyArticleCaches)
{
    auto k = QuietHolder(conn);
    EXPECT_TRUE(k->SetRecordNart(0)); // the empty current row reads as code 0
    EXPECT_EQ(k->GetNArt()->RecordCount(), 0);
    EXPECT_FALSE(k->SetRecordNart(999));
    EXPECT_EQ(k->GetNArt()->RecordCount(), 0);
    EXPECT_TRUE(k->SetRecordNart(1));
    EXPECT_TRUE(k->SetRecordNartObj(2));
    EXPECT_TRUE(k->SetRecordNart1(1, 2024, 3));
    EXPECT_TRUE(k->SetRecordNartObj1(2, 2024, 3));
    EXPECT_TRUE(k->SetInfoObiectLuna(2));
    EXPECT_EQ(k->GetNArt()->FieldByName("DEN_ARTICOL")->AsString(), "Paine 500g");
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 4});
    EXPECT_EQ(k->GetNArt()->RecordCount(), 1);
    EXPECT_EQ(k->GetNArtObj()->RecordCount(), 1);
    EXPECT_EQ(k->GetNArt1()->RecordCount(), 0);
    EXPECT_EQ(k->GetNArtObj1()->RecordCount(), 0);
    EXPECT_EQ(k->GetNArtObjLuna()->RecordCount(), 0);
}

TEST_F(ConstsDb, FlagsKeepExactlyTheTablesTheServerSaysAreCurrent)
{
    auto k = QuietHolder(conn);
    const String user = IntToStr(g_UserID(conn));
    Exec("DELETE FROM luna_records_flags");
    Exec("INSERT INTO luna_records_flags (userid, ntva_flg_conta, ntaxe_flg_conta) VALUES (" + user + ", 1, 0)");
    k->GetNTVALuna();
    k->GetNTaxeLuna();
    // a VAT record written since and the month's copy made again
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, codcontcole, anstart, lunastart) VALUES (1, 1, 19, 4427, "
         "2024, 1)");
    CopiiLuna();
    // a tax saved since: the month's taxes are rebuilt from the tables when the flags are read
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (97901, 'Taxa noua')");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, codcont, anstart, lunastart) VALUES (97901, 97901, 446, 2020, 1)");
    EXPECT_TRUE(k->FlaguriSchimbate());
    EXPECT_TRUE(k->NTVA_FLG);
    EXPECT_FALSE(k->NTAXE_FLG);
    EXPECT_EQ(k->GetNTVALuna()->RecordCount(), 0);  // kept: the row added since is not seen
    EXPECT_EQ(k->GetNTaxeLuna()->RecordCount(), 1); // dropped and read again

    Exec("INSERT INTO luna_records_flags (userid, ioart_flg, ioart_flg_conta) VALUES (77, 1, 1)");
    Exec("UPDATE luna_records_flags SET ioart_flg = 1, ioart_flg_conta = 1");
    k->UpdateGlobalNestColl(3);
    EXPECT_EQ(Val("SELECT count(*) FROM luna_records_flags WHERE ioart_flg <> 0 OR ioart_flg_conta <> 0"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM luna_records_flags WHERE ntva_flg_conta = 1"), "1");
}

TEST_F(ConstsDb, RateOfADateBeforeTheFirstRateIsTheEarliest)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR')");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 1, 45352, 4.97), (2, 1, 45360, 4.98)");
    Constant(511, "SitValuta", "1");
    Constant(512, "MonedaSitV", "2");
    Constant(513, "BancaSitV", "1");
    auto k = QuietHolder(conn);
    k->ResetValues();
    EXPECT_DOUBLE_EQ(k->GetCurs(45300), 4.97);
    EXPECT_DOUBLE_EQ(k->GetCurs(45355), 4.97);
    EXPECT_DOUBLE_EQ(k->GetCurs(45400), 4.98);
    EXPECT_EQ(Qlv_Moneda, "EUR");
    SetValue(511, "0");
    k->ResetValues();
    EXPECT_DOUBLE_EQ(k->GetCurs(45400), 1.0);
}

// ---- nests and classification ----

TEST_F(ConstsDb, OneResolutionPerNestAndMonth)
{
    auto k = QuietHolder(conn);
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, codcontcole, anstart, lunastart) VALUES (1, 1, 19, 4427, "
         "2024, 1)");
    CopiiLuna();
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjTVA), 1, 4, ""), 4427);
    EXPECT_EQ(k->ContForJurnal(NestVal(-2), 1, 4, ""), 4427);
    // the record edited, the month's copy brought up to date by the server
    Exec("UPDATE ntva1 SET codcontcole = 4428 WHERE codntva1 = 1");
    CopiiLuna();
    k->ResetNTVALuna();
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjTVA), 1, 4, ""), 4427); // same month: the cached answer
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjTVA), 9, 4, ""), 0);    // absent row
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 4});
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjTVA), 1, 4, ""), 4428); // another month: resolved again
}

TEST_F(ConstsDb, AnalyticSuffixAndRoleConstants)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (4111, '4111', 0), (411101, '4111.01', 0), "
         "(213, '213', 0), (2131, '2131', 0), (21, '21', 0), (601, '601', 0), (701, '701', 1)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2024, 1 FROM ncont");
    auto k = QuietHolder(conn);
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjCont), 4111, 0, ".01"), 411101);
    EXPECT_EQ(k->ContForJurnal(NestVal(tcjCont), 4111, 0, ".02"), 0);

    Constant(514, "CMIFIX", "213");
    EXPECT_TRUE(k->EMifix(213));
    EXPECT_TRUE(k->EMifix(2131));
    EXPECT_FALSE(k->EMifix(21));
    EXPECT_EQ(k->SimbolCont(2131), "2131");
    EXPECT_EQ(k->TipCont(701), 1);

    Constant(515, "ClasaChelt", "6");
    Constant(516, "ClasaVenit", "7");
    k->ResetValues();
    EXPECT_TRUE(k->EChelt("", 601));
    EXPECT_FALSE(k->EVenit("", 601));
    EXPECT_TRUE(k->EVenit("", 701));

    TContNestObj n("test", k.get());
    n.SetNest(tbjCont, 0, 0, tcjCont, 401, 0, "");
    EXPECT_EQ(n.Cont(), 401);
    EXPECT_FALSE(n.Virgin);
    n.SetCod(402);
    EXPECT_EQ(n.Cont(), 402);
}

TEST_F(ConstsDb, RoundingToTheDecimalsOfAUnit)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara) VALUES (10, 3, 'l2', 2, 1)");
    auto k = QuietHolder(conn);
    k->ResetValues();
    EXPECT_DOUBLE_EQ(QlvRoundZecimale(2.3456, 10, false, k.get()), 2.35);
    EXPECT_DOUBLE_EQ(QlvRoundZecimale(2.3456, 2, true, k.get()), 2.346); // main unit of kg: 3 decimals
    EXPECT_DOUBLE_EQ(QlvRoundZecimale(2.12345678, 0, false, k.get()), 2.123457);
    EXPECT_DOUBLE_EQ(QlvRoundZecimale(1e-11, 10, false, k.get()), 0.0);
}

TEST_F(ConstsDb, ShortJournalKindsAreMatchedBetweenCommas)
{
    auto k = QuietHolder(conn);
    EXPECT_TRUE(k->JurnalShortIsNull());
    EXPECT_FALSE(k->IsJurnalShort(5));
    Exec("INSERT INTO jurnalshort (valoare) VALUES ('5,12,')");
    EXPECT_TRUE(k->JurnalShortIsNull()); // read once per reset
    k->ResetJurnalShort();
    EXPECT_FALSE(k->IsJurnalShort(5)); // begins with 5 without a comma before it
    EXPECT_TRUE(k->IsJurnalShort(12));
    Exec("UPDATE jurnalshort SET valoare = ',5,12,'");
    k->ResetJurnalShort();
    EXPECT_TRUE(k->IsJurnalShort(5));
    EXPECT_FALSE(k->IsJurnalShort(1));
}

TEST_F(ConstsDb, PartnerTableFollowsThePartnerList)
{
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart) VALUES (1, 1, 2024, 1, 7), "
         "(2, 2, 2024, 1, 8), (3, 3, 2024, 1, 9)");
    auto k = QuietHolder(conn);
    struct Caz
    {
        const char *lista;
        int rows;
    };
    for (const Caz &c : {Caz{"", 0}, Caz{"*", 3}, Caz{"1,x,3", 2}, Caz{"2", 1}})
    {
        k->SetNPartArray(c.lista);
        EXPECT_EQ(k->GetNPartCaractLuna()->RecordCount(), c.rows) << c.lista;
    }
}

TEST_F(ConstsDb, DefaultCostCentreRulesInTheirOrder)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (602, '602', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, codcentru) VALUES (602, 602, 2024, 1, 90)");
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 602), (2, 2, NULL)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(1, 1, NULL, 4, 1, 10), (2, 1, 3, NULL, 1, 20), (3, 2, NULL, 4, 1, 30), (4, 2, 3, NULL, 1, 40)");
    FirmaVersion = 800;
    auto k = QuietHolder(conn);
    k->ResetValues();
    struct Caz
    {
        int64_t cont, gest, formatie;
        int64_t centru;
    };
    for (const Caz &c : {Caz{602, 3, 4, 10}, Caz{602, 3, 0, 20}, Caz{601, 3, 4, 30}, Caz{601, 3, 0, 40},
                         Caz{602, 9, 0, 90}, Caz{601, 9, 0, 0}})
        EXPECT_EQ(k->GetCodCentru(c.cont, c.gest, c.formatie, 1), c.centru)
            << c.cont << "/" << c.gest << "/" << c.formatie;
    FirmaVersion = 0;
}

TEST_F(ConstsDb, DestinationValuesOfAnArticleAccountingType)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (371, '371', 0), (345, '345', 0), (707, '707', 1)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2024, 1 FROM ncont");
    Exec("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (5, 'Marfuri', 1), (6, 'Produse', 2)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, contstoc, contvenit, cudescarcare, cuadaos, tvaneex, mg, anstart, "
         "lunastart) VALUES (9005, 5, 371, 707, 1, 1, '.01', 3, 2024, 1), (9006, 6, 345, 707, 0, 0, NULL, 0, 2024, 1)");
    CopiiLuna();
    Constant(517, "CPRODUSEANIMALE", "345");
    auto k = QuietHolder(conn);
    TValoriDest d{};
    d.TipIOArt = 5;
    k->GetValDest(d);
    EXPECT_EQ(d.CIOArt, 371);
    EXPECT_EQ(d.ContVenit, 707);
    EXPECT_TRUE(d.CuDescarcare);
    EXPECT_TRUE(d.CuAdaos);
    EXPECT_EQ(d.MG, 3);
    EXPECT_EQ(d.SufixTVANeex.Get(), ".01");
    EXPECT_EQ(d.SimbolIO.Get(), "371");
    EXPECT_FALSE(d.ContProduse);
    EXPECT_TRUE(k->IsOnlyCeva(8, 6));
    EXPECT_FALSE(k->IsOnlyCeva(8, 5));
    EXPECT_FALSE(k->IOCuDescarcare(6));
    // a type missing from the month's configuration: false, and a cleared record is cached
    EXPECT_FALSE(k->IOCuDescarcare(99));
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (99, 'Nou')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, contstoc, cudescarcare, anstart, lunastart) VALUES (9099, 99, 371, "
         "1, 2024, 1)");
    CopiiLuna();
    EXPECT_FALSE(k->IOCuDescarcare(99));
}

// A transfer note's receipt line leaving a fixed-asset account: the delivered stock position's purchase price, less
// the month's depreciation when the goods land on a stock account, whole when they land on another fixed asset.
TEST_F(ConstsDb, ATransferOutOfAFixedAssetTakesTheDeliveredPriceLessDepreciation)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (213, '213', 0), (2131, '2131', 0), "
         "(2132, '2132', 0), (371, '371', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2024, 1 FROM ncont");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (5, 'Mijloace'), (6, 'Marfuri'), (7, 'Alte mijloace')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, contstoc, cont, anstart, lunastart) VALUES (9005, 5, 2131, 2131, "
         "2024, 1), (9006, 6, 371, 371, 2024, 1), (9007, 7, 2132, 2132, 2024, 1)");
    CopiiLuna();
    Constant(530, "CMIFIX", "213");
    Exec("INSERT INTO mifix (codmifix, nrinventar) VALUES (7401, 'MF7401')");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir) VALUES (7401, 1, 1)");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, codnirser, amo, anstart, lunastart) VALUES "
         "(7401, 7401, 7401, NULL, 120, 2024, 3)");

    // the working tables are read by position: receipt lines to column 52, delivery lines to 43
    auto coloane = [](TMemTable &t, int n, std::map<int, const char *> nume)
    {
        for (int i = 0; i < n; ++i)
            t.FieldDefs().Add(nume.count(i) ? String(nume[i]) : "C" + IntToStr(i), ftFloat);
    };
    TMemTable nir(nullptr), livr(nullptr);
    coloane(nir, 53, {{9, "CodIOArt"}, {14, "CodLivr1"}, {19, "Rotunjire"}, {46, "CuAdaos"}, {48, "TipTVANeex"},
                      {52, "ProcTVA"}});
    for (const char *c : {"PretAchiz", "Pret", "Adaos", "TVA", "Paritate", "PUMAximal"})
        nir.FieldDefs().Add(c, ftFloat);
    coloane(livr, 44, {{1, "CodLivr1"}, {5, "CodNirStoc"}, {7, "CodNirSer"}, {27, "CodIOArt"}, {31, "PretInreg"},
                       {32, "PretAchizL"}, {43, "PUMaxim"}});
    nir.CreateDataSet();
    livr.CreateDataSet();
    livr.Append();
    livr.FieldByName("CodLivr1")->SetAsFloat(11);
    livr.FieldByName("CodNirStoc")->SetAsFloat(7401);
    livr.FieldByName("CodIOArt")->SetAsFloat(5);
    livr.FieldByName("PretInreg")->SetAsFloat(600);
    livr.FieldByName("PretAchizL")->SetAsFloat(500);
    livr.Post();
    nir.Append();
    nir.FieldByName("CodLivr1")->SetAsFloat(11);
    nir.FieldByName("Rotunjire")->SetAsFloat(5);
    nir.FieldByName("Paritate")->SetAsFloat(1);
    nir.Post();

    auto k = QuietHolder(conn);
    TKConst *vechi = KConst;
    KConst = k.get();
    struct Caz
    {
        const char *mf1stoc1;
        int destinatie;
        double achizitie;
        const char *ce;
    } cazuri[] = {
        {"0", 6, 0, "the constant unset: nothing is computed"},
        {"1", 6, 380, "into goods: 500 less the month's 120 of depreciation"},
        {"1", 7, 500, "into another fixed asset: no depreciation"},
    };
    Constant(531, "MF1Stoc1", "0");
    for (const Caz &c : cazuri)
    {
        SetValue(531, c.mf1stoc1);
        k->ResetValues();
        nir.Edit();
        nir.FieldByName("CodIOArt")->SetAsFloat(c.destinatie);
        nir.FieldByName("PretAchiz")->SetAsFloat(0);
        nir.FieldByName("Pret")->SetAsFloat(0);
        nir.Post();
        livr.First();
        CalcPUDestLaTransfer(&nir, &livr);
        EXPECT_DOUBLE_EQ(nir.FieldByName("PretAchiz")->AsFloat(), c.achizitie) << c.ce;
        EXPECT_DOUBLE_EQ(nir.FieldByName("Pret")->AsFloat(), c.achizitie) << c.ce << " (without markup)";
    }
    // the delivered position on a stock account: not a transfer out of a fixed asset
    livr.Edit();
    livr.FieldByName("CodIOArt")->SetAsFloat(6);
    livr.Post();
    nir.Edit();
    nir.FieldByName("PretAchiz")->SetAsFloat(0);
    nir.Post();
    CalcPUDestLaTransfer(&nir, &livr);
    EXPECT_DOUBLE_EQ(nir.FieldByName("PretAchiz")->AsFloat(), 0);
    KConst = vechi;
}

TEST_F(ConstsDb, TaxOfficeTokenIsAskedForOncePerHolder)
{
    auto k = QuietHolder(conn);
    Constant(518, "EFACT_SERIALNUMBER", "SER1");
    EXPECT_EQ(k->getSPV_Token(), "");
    // a token stored later is not seen by this holder: nothing is asked again
    const QByteArray coded = QByteArray("tok-123").toBase64();
    Exec("INSERT INTO qlvadmin.efcr (field1, field2, field4) VALUES ('SER1', '" + String::fromLatin1(coded) +
         "', current_date + 30)");
    EXPECT_EQ(k->getSPV_Token(), "");
    auto k2 = QuietHolder(conn);
    EXPECT_EQ(k2->getSPV_Token(), "tok-123/");
    // a token about to expire is still returned, after the warning
    Exec("UPDATE qlvadmin.efcr SET field4 = current_date + 3");
    std::vector<String> m = Messages(1, [&] { EXPECT_EQ(getTokenCredentials(conn, " SER1 "), "tok-123"); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Mai sunt doar 3 zile")) << m[0].toStdString();
}

TEST_F(ConstsDb, FirmFactsAreCountedOnce)
{
    auto k = QuietHolder(conn);
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (1, 94)");
    EXPECT_EQ(k->GetIsRAC(), 1);
    EXPECT_EQ(k->GetIsServiceAuto(), 0);
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (2, 92)");
    k->ResetValues();
    EXPECT_EQ(k->GetIsServiceAuto(), 0); // survives the reset
    EXPECT_EQ(QuietHolder(conn)->GetIsServiceAuto(), 1);
}

TEST_F(ConstsDb, MonthTestsAndMessages)
{
    g_AnLuna->ReadInitial();
    g_AnLuna->ReadCurent(false);
    EXPECT_EQ(g_AnLuna->Initial().Cod(), 2024 * 12 + 1);
    // closings counted from the initial month when it lies in the working year, else from January
    Exec("INSERT INTO inchideri_subunit (codsubunit, anluna) VALUES (2, " + IntToStr(2024 * 12 + 1) + ")");
    EXPECT_FALSE(LunaFaraInchideriSubunit());
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2025, 2});
    Exec("UPDATE inchideri_subunit SET anluna = " + IntToStr(2024 * 12 + 12));
    EXPECT_TRUE(LunaFaraInchideriSubunit());
    Exec("UPDATE inchideri_subunit SET anluna = " + IntToStr(2025 * 12 + 1));
    EXPECT_FALSE(LunaFaraInchideriSubunit());
    EXPECT_FALSE(LunaInchisa());
    g_AnLuna->SetLucru({2024, 2});
    EXPECT_TRUE(LunaInchisa());
    EXPECT_EQ(SQL_AnLunaLucru(), IntToStr(2024 * 12 + 2));

    // a zero current month is reported even to a muted month object, without asking the server
    g_AnLuna->Mute = true;
    std::vector<String> m = Messages(1,
                                     [&]
                                     {
                                         g_AnLuna->SetCurent({0, 0});
                                         g_AnLuna->SetCurentOnServer();
                                     });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Nu pot seta luna de lucru")) << m[0].toStdString();
    // a refused month is silent while muted
    Messages(0, [&] { g_AnLuna->SetCurent({2030, 1}); });
    g_AnLuna->Mute = false;
    EXPECT_EQ(Val("SELECT an || '.' || luna FROM setluni WHERE tip = 'CURENTA'"), "2024.3");

    g_AnLuna->SetLunaStartAnContabil(0);
    EXPECT_EQ(g_AnLuna->LunaStartAnContabil(), 1);
    EXPECT_EQ(Val("SELECT qlv_get_global('LUNASTARTANCONTABIL')"), "1");
}

TEST_F(ConstsDb, TodayFromTheFirmsFileReadOnce)
{
    conn->VS.g_DenFirmaPresc = "DEMO";
    const String file = ProgramFolder() + "AziDEMO.Dat";
    TStringList l;
    l.Add("  15.03.2024 ");
    l.SaveToFile(file);
    ZiuaDeAZI = 0;
    TDateTime d;
    ASSERT_TRUE(TryStrToDate("15.03.2024", d));
    EXPECT_DOUBLE_EQ(DataDeAzi(), double(d));
    l.Clear();
    l.Add("16.03.2024");
    l.SaveToFile(file);
    EXPECT_DOUBLE_EQ(DataDeAzi(), double(d));
    DeleteFile(file);
    ZiuaDeAZI = 0;
    EXPECT_DOUBLE_EQ(DataDeAzi(), double(Date()));
    ZiuaDeAZI = 0;
    EXPECT_EQ(VerificData(nullptr, "1.2.2024"), "01.02.2024");
    std::vector<String> m = Messages(1, [&] { EXPECT_EQ(VerificData(nullptr, "31.02.2024"), ""); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Data este gresita")) << m[0].toStdString();
}

TEST_F(ConstsDb, BankDataOfTheSessionAndTaskSchema)
{
    // the demo seed carries the retail invoicing's bank constant: set it on the seeded row
    Exec("UPDATE constval SET valoare = '1' WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l "
         "JOIN const1 c ON c.codconst1 = l.codconst1 WHERE lower(c.simbol) = 'bancaimplicita')");
    Constant(520, "BancaB2G", "1");
    auto k = QuietHolder(conn);
    k->GetSysBanca();
    EXPECT_EQ(conn->VS.SysContBanca, "RO49AAAA1B31007593840000");
    EXPECT_EQ(conn->VS.SysBanca, "BEX");
    EXPECT_EQ(conn->VS.SysDenBanca, "Banca Exemplu");
    EXPECT_EQ(conn->VS.SysContBanca2, ""); // no constant: the set stays empty
    EXPECT_EQ(conn->VS.SysContBanca4, "RO49AAAA1B31007593840000");
    k->GetSysBancaTrez();
    EXPECT_EQ(conn->VS.SysContBancaTrez, "RO49AAAA1B31007593840000");
    SetValue(520, "99");
    k->ResetOne("BancaB2G");
    k->GetSysBancaTrez();
    EXPECT_EQ(conn->VS.SysContBancaTrez, "?");

    EXPECT_EQ(k->SkemaTaskuri(true), "");
    EXPECT_EQ(k->SkemaTaskuri(false), conn->Admin() + ".");
}

TEST_F(ConstsDb, SmallAnswersOfTheMonthlyTables)
{
    Exec("UPDATE ngest SET gmaster = CASE WHEN codgest = 3 THEN 1 ELSE 0 END");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codtva, isfirma, tvalaincasare) "
         "VALUES (1, 2, 2024, 1, 3, 1, 1), (2, 2, 2024, 6, 4, 0, 0)");
    auto k = QuietHolder(conn);
    k->ResetValues();
    EXPECT_EQ(k->GetCodTVAFilial(2), 3); // the record of March, not the later one
    EXPECT_TRUE(k->Filiala_ISFirma(2));
    EXPECT_EQ(k->Filiala_ISTVAIncasare(2), 1);
    EXPECT_EQ(k->GetCodTVAFilial(3), 0);
    EXPECT_FALSE(k->Filiala_ISFirma(3));

    EXPECT_EQ(k->GestMasterSubunit(2), 3);
    // a subunit without a master warehouse: the first of its warehouses, unless only masters count
    Exec("UPDATE ngest SET gmaster = 0");
    k->ResetValues();
    EXPECT_EQ(k->GestMasterSubunit(2), 1);
    Constant(521, "ExclusivGMaster", "1");
    k->ResetValues();
    EXPECT_EQ(k->GestMasterSubunit(2), 0);

    EXPECT_FALSE(k->getExistaConstrangeriTaxe());
    Exec("UPDATE ntaxe SET tippart = 1 WHERE codtaxa = 2");
    EXPECT_FALSE(k->getExistaConstrangeriTaxe()); // answered once per holder
    EXPECT_TRUE(QuietHolder(conn)->getExistaConstrangeriTaxe());

    // a record of another month joins the working month's cache and is found for any month after
    EXPECT_TRUE(k->SetRecordNart1(2, 2024, 1));
    EXPECT_EQ(k->GetNArt1()->RecordCount(), 1);
    EXPECT_TRUE(k->SetRecordNart1(2, 2024, 3));
    EXPECT_EQ(k->GetNArt1()->RecordCount(), 1);
}

// A constant the firm lacks is read once and kept as lacking, as a held one is kept with its value; a reset reads
// it again, code and value, so that one added meanwhile is seen (ResetOne once kept its code 0, and a reader that
// asks the code, as the sales window does, went on taking its default).
TEST_F(ConstsDb, AMissingConstantIsReadAgainAtEveryUseButOnceWithinASave)
{
    auto k = QuietHolder(conn);
    TConstObj *o = k->GetConstObj("LipsaMereu", true);
    EXPECT_EQ(o->AsInteger(), 0);
    Constant(500, "LipsaMereu", "3");
    EXPECT_EQ(o->AsInteger(), 3) << "a constant added meanwhile is seen at its next use";
    // within a save (and a nested one) it is read once and kept lacking until the outer save ends
    TConstObj *s = k->GetConstObj("LipsaInSalvare", true);
    TKConst::HoldMissing(true);
    EXPECT_EQ(s->AsInteger(), 0);
    Constant(504, "LipsaInSalvare", "6");
    TKConst::HoldMissing(true);
    EXPECT_EQ(s->AsInteger(), 0) << "kept lacking within the save";
    TKConst::HoldMissing(false);
    EXPECT_EQ(s->AsInteger(), 0) << "the outer save still runs";
    TKConst::HoldMissing(false);
    EXPECT_EQ(s->AsInteger(), 6) << "read again once the save ended";
    // so is a rebuild's freeze, and the next save reads it again
    TConstObj *r = k->GetConstObj("LipsaInRefacere", true);
    k->SetFreezeConta(true);
    EXPECT_EQ(r->AsInteger(), 0);
    Constant(505, "LipsaInRefacere", "7");
    EXPECT_EQ(r->AsInteger(), 0) << "kept lacking within the rebuild";
    k->SetFreezeConta(false);
    EXPECT_EQ(r->AsInteger(), 7);

    // a reset looks the code of a constant that was lacking up again
    struct Caz
    {
        const char *ce;
        int cod;
        const char *simbol;
        std::function<void(TKConst &)> reset;
    };
    const Caz cazuri[] = {
        {"ResetOne", 501, "LipsaUnu", [](TKConst &x) { x.ResetOne("LipsaUnu"); }},
        {"ResetValues", 502, "LipsaToate", [](TKConst &x) { x.ResetValues(); }},
        {"ForgetOne", 503, "LipsaUitata", [](TKConst &x) { x.ForgetOne("LipsaUitata"); }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TConstObj *l = k->GetConstObj(c.simbol, true);
        EXPECT_EQ(l->AsInteger(), 0);
        EXPECT_EQ(l->Cod, 0);
        Constant(c.cod, c.simbol, "4");
        c.reset(*k);
        EXPECT_EQ(l->AsInteger(), 4) << "the value added is seen";
        EXPECT_EQ(l->Cod, c.cod) << "and its code";
    }
    // a held constant is kept, and ForgetOne reads it again
    SetValue(503, "9");
    EXPECT_EQ(k->AsInteger("LipsaUitata"), 4);
    k->ForgetOne("LipsaUitata");
    EXPECT_EQ(k->AsInteger("LipsaUitata"), 9);
    k->ForgetOne("NiciodataCerut"); // a symbol never asked for: nothing made
    EXPECT_EQ(k->Constante.count("NICIODATACERUT"), 0u);
}
