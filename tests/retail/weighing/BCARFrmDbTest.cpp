// The ticket window over its module in the sandbox: its pictures for a supplier's and a production ticket, the
// lookups each kind shows, the delegate asked by kind, the vehicle only with the firm's delegate, a blind user's
// prices, a ticket taken into a document frozen, the gross and tare weighed through the weighing form and saved
// (read back in a new session), printing by kind, the closing reminder of extension data and the pending invoices.
#include "tests/retail/weighing/CantarFormFixture.h"

#include "tests/retail/weighing/BCARFixture.h"
#include "tests/support/Drepturi.h"
#include "tests/support/SearchWindow.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/FrameworkHooks.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
using doctests::Shown;

class BCARFrmDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        InstallFrameworkHooks();
        oldSub = g_SubunitateDoc;
        oldUser = QLVDB_UserCode;
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9501, 'Agricola') ON CONFLICT DO NOTHING");
    }
    void TearDown() override
    {
        f.reset();
        CloseDrepturiUser();
        // the rights a case gave were user 1's; the session's user reads its own again
        QLVDB_UserCode = oldUser;
        g_SubunitateDoc = oldSub;
        BCARTicket::TearDown();
    }
    // A new ticket of the kind in the window
    void Nou(int32_t Tip, int64_t Part = 0)
    {
        if (!f)
            f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
        B()->NetAppend();
        B()->FieldByName("TipBCAR")->SetAsInteger(Tip);
        B()->FieldByName("CodPartener")->SetAsLargeInt(Part);
        B()->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
        B()->FieldByName("CodSubunitate")->SetAsInteger(1);
    }
    int64_t oldSub = 0;
    decltype(QLVDB_UserCode) oldUser{};
};

// A settings and program folder of the case's own. The forms keep their settings (the weighing form its colour) in
// files of the settings folder, by default the program's folder, and the weighing form reads its defaults
// ("Defaults.Ini": emulation on or off, the scales) from the program's folder, which every test program there shares
// and rewrites at once. Emulation is remembered on, so the form opens with it ticked and the focus on its first
// button, as the picture shows it; a click on the box would move the focus there.
struct TDateProprii
{
    TDateProprii() : vechi(Qlv_ApplicationDataPath)
    {
        std::filesystem::create_directories(dir);
        Qlv_ApplicationDataPath = String::fromStdString(dir.string() + "/");
        platform::SetProgramFolder(Qlv_ApplicationDataPath);
        WriteDefaultValue(g_sUser(), "CANTAR_EMULARE", "1", "Defaults.Ini");
    }
    ~TDateProprii()
    {
        Qlv_ApplicationDataPath = vechi;
        platform::SetProgramFolder(String());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    String vechi;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bcarfrm-" + std::to_string(getpid()));
};

TEST_F(BCARFrmDb, Pictures)
{
    struct Caz
    {
        int32_t Tip;
        const char *Fisier;
    };
    for (const Caz &c : {Caz{0, "/BCARFrmFurnizor.png"}, Caz{1, "/BCARFrmProductie.png"}})
    {
        SCOPED_TRACE(c.Tip);
        Nou(c.Tip, c.Tip == 0 ? 9501 : 0);
        B()->FieldByName("BrutKg")->SetAsFloat(15000);
        B()->FieldByName("Tara")->SetAsFloat(5000);
        B()->FieldByName("NetKg")->SetAsFloat(10000);
        f->Show();
        h.ProcessMessages();
        EXPECT_EQ(f->rgTip->ItemIndex(), c.Tip);
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + c.Fisier, &why)) << why.toStdString();
        f->Hide();
        B()->NetCancel();
    }
}

// The weighing form as a ticket's gross weighing opens it, with no settings saved: a reading typed, before the take
TEST_F(BCARFrmDb, PictureOfTheTicketsWeighing)
{
    TDateProprii date;
    Seteaza(95302, "CuCantar", "1");
    Nou(0, 9501);
    f->BaseDSRecordChanged();
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { EXPECT_TRUE(testsupport::Alege(h, sf, "CODOBIECT", 2)); });
    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &c = dynamic_cast<TCantarForm &>(m);
            vazut = true;
            if (!c.chkEmu->Checked())
                h.Click(c.chkEmu);
            h.SetText(c.eEmulare1, "15000");
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&c), String(TESTS_FIXTURES) + "/CantarFrmBCAR.png", &why))
                << why.toStdString();
            m.SetModalResult(mrCancel);
        });
    f->BPrelINClick(f->BPrelIN);
    EXPECT_TRUE(vazut);
    EXPECT_EQ(I("CodCantarIn"), 0) << "nothing taken";
}

// Each kind shows the lookup of its counterpart; a new kind clears the counterpart
TEST_F(BCARFrmDb, TheKindShowsItsCounterpartsLookupAndClearsTheCounterpart)
{
    struct Caz
    {
        int32_t Tip;
        bool Part, Gest, Subunit, PA;
    } const cazuri[] = {{0, true, false, false, true},  {1, false, true, false, false}, {2, true, false, false, false},
                        {3, false, false, true, false}, {4, false, false, true, false}, {5, false, true, false, false},
                        {6, false, true, false, false}, {9, false, false, false, false}};
    Nou(0, 9501);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        B()->FieldByName("CodPartener")->SetAsLargeInt(9501);
        B()->FieldByName("TipBCAR")->SetAsInteger(c.Tip);
        EXPECT_EQ(I("CodPartener"), 0);
        EXPECT_EQ(f->BPart->Visible(), c.Part);
        EXPECT_EQ(f->BSediu->Visible(), c.Part) << "the location only with a partner";
        EXPECT_EQ(f->BGestProd->Visible(), c.Gest);
        EXPECT_EQ(f->BSubunit->Visible(), c.Subunit);
        EXPECT_EQ(f->bPA->Visible(), c.PA);
    }
}

TEST_F(BCARFrmDb, TheLocationNeedsThePartnerAndANewLocationClearsTheDelegate)
{
    Nou(0);
    // the partner is asked for first; left without one
    bool cerut = false;
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            cerut = true;
            d.SetModalResult(mrCancel);
        });
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->BSediuClick());
    EXPECT_TRUE(cerut);
    EXPECT_EQ(Shown(m.text), "Selecteaza partenerul!");
    B()->FieldByName("CodPartener")->SetAsLargeInt(9501);
    EXPECT_TRUE(f->BSediuClick());
    B()->FieldByName("CodDelegat")->SetAsLargeInt(77);
    f->BSediuChange();
    EXPECT_EQ(I("CodDelegat"), 77) << "the same location";
    B()->FieldByName("CodSediu")->SetAsLargeInt(9511);
    f->BSediuChange();
    EXPECT_EQ(I("CodDelegat"), 0);
}

// A partner of one location gets it at once; the contract line goes with the old partner
TEST_F(BCARFrmDb, APartnerOfOneLocationGetsIt)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9502, 'Unu') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, sediusocial) VALUES (9521, 9502, 0, 1)");
    Nou(0);
    B()->FieldByName("CodContract1")->SetAsLargeInt(5);
    B()->FieldByName("CodPartener")->SetAsLargeInt(9502);
    EXPECT_EQ(I("CodSediu"), 9521);
    EXPECT_EQ(I("CodContract1"), 0);
}

// A location whose delegate kind is 3 asks the kind; the client's delegate needs the partner
TEST_F(BCARFrmDb, TheDelegateKindIsAskedAndTheClientsNeedsThePartner)
{
    Seteaza(95301, "CereTipDelegat", "0");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, sediusocial, transpclient) VALUES (9511, 9501, 0, 1, 3)");
    Nou(2);
    B()->FieldByName("CodSediu")->SetAsLargeInt(9511);
    QStringList vazut;
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            auto *l = dynamic_cast<TQlvListDialogFrm *>(&d);
            ASSERT_NE(l, nullptr) << d.ClassName().toStdString();
            EXPECT_EQ(d.Caption(), "Alege tip delegat");
            for (int i = 0; i < l->Dlg->Count(); ++i)
                vazut.append(l->Dlg->GetItem(i)->Display);
            l->Grid->SetRow(1);
            l->GridDblClick(l->Grid);
        });
    Mesaj m;
    ExpectMessage(m);
    // no search follows: an unexpected search window would fail the test
    f->BDelegatAutoClick(f->BDelegatAuto);
    EXPECT_EQ(vazut, (QStringList{"Delegatul Firmei Curente", "Delegatul Clientului"}));
    EXPECT_EQ(Shown(m.text), "Selecteaza mai intai clientul !");
    EXPECT_EQ(I("CodDelegat"), 0);
}

// The vehicle comes only with the firm's own delegate, its registration number into the ticket
TEST_F(BCARFrmDb, TheVehicleOpensOnlyForTheFirmsDelegate)
{
    Exec("INSERT INTO nparttr (codparttr, codpart) VALUES (9531, 0), (9532, 9501)");
    Nou(0, 9501);
    struct Caz
    {
        int64_t Delegat;
        bool Deschide;
    };
    for (const Caz &c : {Caz{0, false}, Caz{9532, false}, Caz{9531, true}})
    {
        SCOPED_TRACE(c.Delegat);
        B()->FieldByName("CodDelegat")->SetAsLargeInt(c.Delegat);
        EXPECT_EQ(f->BAutoExpedClick(), c.Deschide);
    }
    TMemTable auto1;
    auto1.FieldDefs().Add("CODNPARCAUT", ftInteger, 0);
    auto1.FieldDefs().Add("NRINREG", ftString, 20);
    auto1.CreateDataSet();
    auto1.Append();
    auto1.Fields(0)->SetAsInteger(4);
    auto1.Fields(1)->SetAsString("B-12-ABC");
    auto1.Post();
    f->OnChooseAuto(&auto1);
    EXPECT_EQ(B()->FieldByName("NrTransp")->AsString(), "B-12-ABC");
}

// A blind user sees the price masked and its buttons do nothing; without the mark the price asks for the article
TEST_F(BCARFrmDb, ABlindUserSeesThePriceMaskedAndThePriceButtonsDoNothing)
{
    for (const bool blind : {true, false})
    {
        SCOPED_TRACE(blind);
        AcordaDrepturi(blind ? std::set<String>{} : std::set<String>{"BLIND"});
        f.reset();
        f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
        EXPECT_EQ(f->Blind, blind);
        Nou(0, 9501);
        f->Show();
        EXPECT_EQ(f->edPretAchiz->PasswordChar(), blind ? u'*' : char16_t(0));
        for (TQlvGlassButton *b : {f->bPretAchiz, f->BPretDest})
        {
            Mesaj m;
            if (!blind)
                ExpectMessage(m);
            f->bPretAchizClick(b);
            EXPECT_EQ(Shown(m.text), blind ? String() : String("Nu am informatii despre articolul cantarit!"));
        }
        f->Hide();
        B()->NetCancel();
    }
}

// A ticket already taken into a document keeps its header, weights, prices and kind; its extension button waits
TEST_F(BCARFrmDb, ATicketTakenIntoADocumentIsFrozen)
{
    Nou(0, 9501);
    DeSalvat();
    B()->NetPost();
    const int64_t bon = I("CodBCAR");
    f->BaseDSRecordChanged();
    EXPECT_FALSE(f->Preluat);
    EXPECT_TRUE(f->BExtBCAR->Enabled()) << "browse, not taken";
    // a document line took it
    Exec("UPDATE bcar SET tipdoc = 9, coddoc1 = 5 WHERE codbcar = " + IntToStr(bon));
    Mesaj m;
    ExpectMessage(m);
    B()->NetEdit();
    EXPECT_EQ(Shown(m.text), "Documentul a fost preluat si nu mai poate fi editat!") << "yet the edit begins";
    ASSERT_EQ(B()->NetState(), dsNetEdit);
    f->BaseDSRecordChanged();
    EXPECT_TRUE(f->Preluat);
    for (TControl *c : std::initializer_list<TControl *>{f->PStare, f->BPart, f->BSediu, f->PCenter, f->BPrel, f->PMid,
                                                          f->BDelContract, f->PUtil, f->rgTip, f->BExtBCAR})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    B()->NetCancel();
    f->BaseDSRecordChanged();
    EXPECT_FALSE(f->Preluat) << "read only while editing";
    EXPECT_TRUE(f->PMid->Enabled());
}

// In scale mode the gross and the tare come from the weighing form: the tare back negative is stored positive,
// with "FixareCantBruta" the gross is then locked; the saved ticket is read back in a new session
TEST_F(BCARFrmDb, TheGrossAndTheTareWeighedAreSavedWithTheTarePositive)
{
    Seteaza(95302, "CuCantar", "1");
    Seteaza(95303, "FixareCantBruta", "1");
    Nou(0, 9501);
    f->BaseDSRecordChanged();
    ASSERT_TRUE(f->ModCantarOn());
    EXPECT_TRUE(f->BPrelIN->Enabled());
    EXPECT_TRUE(f->BPrelOUT->Enabled());
    // the article as the chooser gives it
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { EXPECT_TRUE(testsupport::Alege(h, sf, "CODOBIECT", 2)); });
    cantartest::Cantareste(h, {{"15000", ""}});
    f->BPrelINClick(f->BPrelIN);
    EXPECT_EQ(B()->FieldByName("BrutKg")->AsFloat(), 15000);
    EXPECT_EQ(I("ModCantar"), 1);
    const int64_t intrare = I("CodCantarIn");
    EXPECT_GT(intrare, 0);
    EXPECT_EQ(I("CodObiect"), 2);
    EXPECT_TRUE(f->BPrelIN->Enabled()) << "the gross may be weighed again while there is no tare";

    cantartest::Cantareste(h, {{"5000", ""}});
    f->BPrelOUTClick(f->BPrelOUT);
    EXPECT_EQ(B()->FieldByName("Tara")->AsFloat(), 5000);
    EXPECT_EQ(B()->FieldByName("NetKg")->AsFloat(), 10000);
    EXPECT_GT(I("CodCantarOut"), 0);
    EXPECT_EQ(I("CodCantarIn"), intrare);
    EXPECT_FALSE(f->BPrelIN->Enabled()) << "a tare recorded locks the gross";
    EXPECT_TRUE(f->BPrelOUT->Enabled());
    EXPECT_FALSE(f->PArticol->Text().isEmpty()) << "the weighing's article shown";

    DeSalvat();
    B()->NetPost();
    f->QlvDBDefNavigatorToolbar1AfterOperation(nullptr, nopPost);
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    EXPECT_EQ(Scalar(c, "SELECT concat_ws(':', brutkg::numeric(15,3), tara::numeric(15,3), netkg::numeric(15,3), "
                        "modcantar, codcantarin > 0, codcantarout > 0) FROM bcar WHERE codbcar = " +
                            B()->FieldByName("CodBCAR")->AsString())
                  .toStdString(),
              "15000.000:5000.000:10000.000:1:t:t");
    c->Close();
}

// The first weighing names the article: its standard comes in and both excess rows are counted again
TEST_F(BCARFrmDb, TheWeighingsArticleBringsItsStandardAndTheExcesses)
{
    Seteaza(95302, "CuCantar", "1");
    Exec("DELETE FROM nartobj1 WHERE codobiect = 2");
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, umiditate) VALUES (990401, 2, 2023, 1, 14)");
    Nou(0, 9501);
    B()->FieldByName("IAUmiditate")->SetAsFloat(16);
    B()->FieldByName("ICUmiditate")->SetAsFloat(16);
    f->BaseDSRecordChanged();
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { EXPECT_TRUE(testsupport::Alege(h, sf, "CODOBIECT", 2)); });
    cantartest::Cantareste(h, {{"15000", ""}});
    f->BPrelINClick(f->BPrelIN);
    EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndici.get(), 0, "IUmiditate"), 14);
    EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndiciClient.get(), 0, "IUmiditate"), 14);
    EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndici.get(), 2, "IUmiditate"), -2);
    EXPECT_DOUBLE_EQ(TFrmBCAR::Valoare(f->setIndiciClient.get(), 2, "IUmiditate"), -2);
}

// The client's take-over by kind and its information mark; the contract button of the other kinds by the two
// price constants; the client's weights read-only on a new ticket
TEST_F(BCARFrmDb, TheClientsTakeOverAndTheContractButtonByKind)
{
    struct Caz
    {
        int32_t Tip, InfoClient;
        const char *Intrari, *Iesiri;
        bool PrelBCA, Contract;
    } const cazuri[] = {{4, 1, "0", "0", true, false}, {4, 0, "0", "0", false, false}, {0, 1, "0", "0", false, true},
                        {1, 0, "2", "2", false, true},  {1, 0, "2", "0", false, false}, {1, 0, "0", "2", false, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Tip) + " " + std::to_string(c.InfoClient) + " " + c.Intrari + " " + c.Iesiri);
        Seteaza(95311, "BCARPUContrIntr", c.Intrari);
        Seteaza(95312, "BCARPUContrIes", c.Iesiri);
        Nou(c.Tip, c.Tip == 0 ? 9501 : 0);
        B()->FieldByName("InfoClient")->SetAsInteger(c.InfoClient);
        f->BaseDSRecordChanged();
        EXPECT_EQ(f->BPrelBCA->Enabled(), c.PrelBCA);
        EXPECT_EQ(f->bContract->Enabled(), c.Contract);
        EXPECT_TRUE(f->edUtilKgClient->ReadOnly());
        EXPECT_TRUE(f->edNetKgClient->ReadOnly());
        for (int i = 0; i < f->GridIndiciClient->Columns()->Count(); ++i)
            EXPECT_EQ(f->GridIndiciClient->Columns()->Items(i)->ReadOnly(),
                      UpperCase(f->GridIndiciClient->Columns()->Items(i)->FieldName()) == "TIPI")
                << "only the index's name is fixed";
        B()->NetCancel();
    }
}

// The tare weighed first: the gross then gives the net, the gross stays open without "FixareCantBruta", and a
// number already on the ticket stays
TEST_F(BCARFrmDb, TheTareWeighedFirstAndThenTheGross)
{
    Seteaza(95302, "CuCantar", "1");
    Seteaza(95303, "FixareCantBruta", "0");
    Nou(0, 9501);
    f->BaseDSRecordChanged();
    B()->FieldByName("NrAvizIn")->SetAsInteger(1);
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { EXPECT_TRUE(testsupport::Alege(h, sf, "CODOBIECT", 2)); });
    cantartest::Cantareste(h, {{"5000", ""}});
    f->BPrelOUTClick(f->BPrelOUT);
    EXPECT_EQ(B()->FieldByName("Tara")->AsFloat(), 5000);
    EXPECT_TRUE(f->BPrelIN->Enabled()) << "the gross is not locked by the tare";
    cantartest::Cantareste(h, {{"15000", ""}});
    f->BPrelINClick(f->BPrelIN);
    EXPECT_EQ(B()->FieldByName("BrutKg")->AsFloat(), 15000);
    EXPECT_EQ(B()->FieldByName("NetKg")->AsFloat(), 10000);
    EXPECT_GT(I("CodCantarIn"), 0);
    EXPECT_EQ(I("NrAvizIn"), 1) << "the ticket's number kept";
}

// Out of scale mode the weighing buttons weigh nothing
TEST_F(BCARFrmDb, OutOfScaleModeNothingIsWeighed)
{
    Seteaza(95302, "CuCantar", "0");
    Nou(0, 9501);
    f->BaseDSRecordChanged();
    ASSERT_FALSE(f->ModCantarOn());
    f->BPrelINClick(f->BPrelIN);
    f->BPrelOUTClick(f->BPrelOUT);
    EXPECT_EQ(I("CodCantarIn"), 0);
    EXPECT_EQ(I("CodCantarOut"), 0);
    EXPECT_EQ(DBCantar, nullptr) << "no weighing was started";
}

TEST_F(BCARFrmDb, TheScaleButtonChangesNothingOnceTheArticleIsKnown)
{
    Seteaza(95302, "CuCantar", "0");
    Nou(0, 9501);
    f->BaseDSRecordChanged();
    EXPECT_FALSE(f->ModCantarOn());
    EXPECT_EQ(f->LCantar->Caption(), "  ");
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvRaised);
    // the offline take-over after an append or an edit out of scale mode, never after another operation
    f->QlvDBDefNavigatorToolbar1AfterOperation(nullptr, nopAppend);
    EXPECT_TRUE(f->BPrel->Enabled());
    EXPECT_FALSE(f->BPrelIN->Enabled());
    f->QlvDBDefNavigatorToolbar1AfterOperation(nullptr, nopNext);
    EXPECT_FALSE(f->BPrel->Enabled());
    EXPECT_EQ(g_SubunitateDoc, 1) << "the ticket's subunit";
    f->QlvDBDefNavigatorToolbar1AfterOperation(nullptr, nopAppend);
    ASSERT_TRUE(f->BPrel->Enabled());
    f->BCuCantarClick();
    EXPECT_TRUE(f->ModCantarOn());
    EXPECT_EQ(f->LCantar->Caption(), "~l");
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvLowered);
    EXPECT_EQ(I("ModCantar"), 1);
    EXPECT_FALSE(f->BPrel->Enabled()) << "no offline take-over in scale mode";
    B()->FieldByName("CodObiect")->SetAsInteger(2);
    f->BCuCantarClick();
    EXPECT_TRUE(f->ModCantarOn()) << "set back from the ticket's way of weighing";
    EXPECT_EQ(I("ModCantar"), 1);
}

// Kinds 0, 2, 3 and 4 print list 247, the others list 276, each row of indices with the ticket's values
TEST_F(BCARFrmDb, PrintingByKind)
{
    for (int32_t t = 0; t <= 6; ++t)
        EXPECT_EQ(TFrmBCAR::ListaBCAR(t), t == 1 || t == 5 || t == 6 ? 276 : 247) << t;
    for (const int32_t tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        Nou(tip, tip == 0 ? 9501 : 0);
        B()->FieldByName("ISUmiditate")->SetAsFloat(14);
        B()->FieldByName("IAUmiditate")->SetAsFloat(16);
        B()->FieldByName("ICUmiditate")->SetAsFloat(15.5);
        DeSalvat();
        B()->NetPost();
        int64_t id = 0;
        String randuri;
        h.ExpectModal(
            [&](TCustomForm &d)
            {
                auto *p = dynamic_cast<TMPrintDialog *>(&d);
                ASSERT_NE(p, nullptr) << d.ClassName().toStdString();
                id = p->Lista()->FID;
                randuri = Val("SELECT string_agg(tip || '=' || trim_scale(umiditate) || '/' || tipbon, ',' ORDER BY "
                              "umiditate) FROM pg_temp." +
                              p->Lista()->Internal_FTmpTable);
                d.SetModalResult(mrCancel);
            });
        f->BPrintClick();
        EXPECT_EQ(id, TFrmBCAR::ListaBCAR(tip));
        const String bon = tip == 0 ? "intrare de la furnizor" : "intrare din productie";
        EXPECT_EQ(randuri, "STAS=14/" + bon + ",DESTINATAR=15.5/" + bon + ",ANALIZA=16/" + bon);
    }
}

// With the reminder on and extension columns defined, No keeps the window open and the session's subunit
TEST_F(BCARFrmDb, ClosingAnswersNoToTheExtensionReminderAndStays)
{
    Superuser("ALTER TABLE demo.bcarext ADD COLUMN IF NOT EXISTS camp1 varchar(20), ADD COLUMN IF NOT EXISTS camp2 "
              "numeric");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
    Nou(0, 9501);
    DeSalvat();
    B()->NetPost();
    g_SubunitateDoc = 1792;
    f->QlvDBEditFormShow();
    // a saved ticket is of subunit 2 at least; its state strip works in its subunit
    ASSERT_EQ(I("CodSubunitate"), 2);
    EXPECT_EQ(g_SubunitateDoc, 2) << "the ticket's subunit while the window is shown";
    DBBCAR->AtentieExtBCAR = true;
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            auto &m = dynamic_cast<TMessageForm &>(d);
            intrebare = m.MsgLAbel->Caption();
            d.SetModalResult(mrNo);
        });
    EXPECT_FALSE(f->QlvDBEditFormClose());
    EXPECT_EQ(Shown(intrebare), "Ai completat datele pe ''Informatii suplimentare BCAR''?");
    EXPECT_EQ(g_SubunitateDoc, 2);
    DBBCAR->AtentieExtBCAR = false;
    EXPECT_TRUE(f->QlvDBEditFormClose());
    EXPECT_EQ(g_SubunitateDoc, 1792) << "given back";
}

// The extension row edited with the ticket is saved with it, under the ticket's code, and read back with it
TEST_F(BCARFrmDb, TheExtensionRowIsSavedWithTheTicket)
{
    Nou(0, 9501);
    f->QlvDBEditFormShow();
    TDataSet *ext = DBBCAR->BCAREXT;
    ASSERT_TRUE(ext->Active());
    ext->Append();
    ext->FieldByName("CodBCAR")->SetAsInteger(-1);
    ext->Post();
    DeSalvat();
    B()->NetPost();
    const String bon = B()->FieldByName("CodBCAR")->AsString();
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    EXPECT_EQ(Scalar(c, "SELECT count(*) FROM bcarext WHERE codbcar = " + bon).toStdString(), "1");
    c->Close();
    B()->NetEdit();
    EXPECT_EQ(ext->RecordCount(), 1) << "read back with the ticket";
    B()->NetCancel();
}

TEST_F(BCARFrmDb, ExtensionDataWithoutAStructureIsRefused)
{
    Nou(0, 9501);
    DeSalvat();
    B()->NetPost();
    Mesaj m;
    ExpectMessage(m);
    f->BExtBCARClick();
    EXPECT_EQ(Shown(m.text), "Nu ai definit structura tabelelor configurabile pentru acest tip de document");
}

// The partner's input invoices still waiting for the article: one of them, then none for another partner
TEST_F(BCARFrmDb, ThePendingInvoicesOfThePartnersArticle)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, tipfactura, partener, operat, anulat, an, luna, nrdoc, datadoc) "
         "VALUES (9541, 9, 9, 9501, 1, 0, 2024, 1, 41, DATE '2024-01-10'), "
         "(9542, 9, 9, 9501, 1, 1, 2024, 1, 42, DATE '2024-01-11')");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, tiplinie, cant, pu, restasteptare) VALUES "
         "(95411, 9541, 2, '=', 1000, 1.1, 400), (95421, 9542, 2, '=', 500, 1.2, 500)");
    Nou(0, 9501);
    B()->FieldByName("CodObiect")->SetAsInteger(2);
    ASSERT_TRUE(f->GetFacturiInAsteptare());
    EXPECT_EQ(f->FacturiInAsteptare->RecordCount(), 1) << "the cancelled one is not waiting";
    EXPECT_EQ(f->FacturiInAsteptare->FieldByName("CODLINIESTINSA")->AsLargeInt(), 95411);
    EXPECT_EQ(f->FacturiInAsteptare->FieldByName("REST")->AsFloat(), 400);
    B()->FieldByName("CodPartener")->SetAsLargeInt(1);
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->GetFacturiInAsteptare());
    EXPECT_EQ(Shown(m.text), "Nu exista facturi in asteptare de stins pentru acest partener");
}
} // namespace
