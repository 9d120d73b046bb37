// The weighing form over the sandbox, headless with emulation on: a reading taken for a document line with its
// packages and pallet saved (read back in a new session) and the next weighing started, a return weighing lowering
// the net, the caller of parity 0 answered without a window, a scanned label choosing its article, the cereal
// module's checks of party and number, and the confirmation of a cancellation.
#include "tests/retail/weighing/CantarFormFixture.h"

#include "tests/support/SearchWindow.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/rtl/Files.h"
#include "platform/testing/TcpServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

class CantarFrmDb : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        platform::SetProgramFolder(dosar.path() + "/");
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        // packaging slot 1: object 3 of 1.5 kg
        Seteaza(88220, "CantarArtAmb1", "3");
        Seteaza(88226, "CantarMasaAmb1", "1,5");
    }
    void TearDown() override
    {
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // The weighing form of an input's unsaved line of article 2, answered by Body; the quantity it gives
    double Linie(std::function<void(TCantarForm &)> Body, double Paritate = 1)
    {
        h.ExpectModal(
            [this, Body](TCustomForm &f)
            {
                auto &c = dynamic_cast<TCantarForm &>(f);
                if (!c.chkEmu->Checked())
                    h.Click(c.chkEmu);
                Body(c);
                if (c.ModalResult() == mrNone)
                    h.Click(c.BPreia);
            });
        return GetCantarFromDocument(nullptr, nullptr, 1, -1, 1, 2, "Articol 2", 0, 7, Paritate, 1, nullptr, nullptr);
    }
    static TDataSet *C() { return DBCantar->Cantar; }
    void Cantareste(TCantarForm &c, const String &Kg, int Cantar = 1)
    {
        h.SetText(Cantar == 1 ? c.eEmulare1 : c.eEmulare2, Kg);
        h.Click(Cantar == 1 ? c.bPrelC1 : c.bPrelC2);
    }
    String Alta(const String &Sql)
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        const String r = Scalar(b, Sql);
        b->Close();
        return r;
    }
    QTemporaryDir dosar;
    int64_t oldSub = 0;
};

TEST_F(CantarFrmDb, AReadingWithPackagesAndPalletIsSavedAndTheNextWeighingStarts)
{
    bool urmatoarea = false;
    double netDupaRetur = 0;
    const double q = Linie(
        [&](TCantarForm &c)
        {
            C()->Fields(fCANTAR_Amb_Cod(1) + 2)->SetAsInteger(2);
            C()->Fields(fCANTAR_Palet_Kg)->SetAsFloat(20);
            EXPECT_DOUBLE_EQ(C()->Fields(fCANTAR_Tara_Kg)->AsFloat(), 23) << "the tare follows the packages";
            Cantareste(c, "1234,5");
            urmatoarea = C()->State() == dsInsert && C()->Fields(fCANTAR_Total_Kg)->IsNull();
            EXPECT_DOUBLE_EQ(DBCantar->CantaritNet, 1211.5);
            EXPECT_EQ(c.LCantaritAzi->Caption(), "Cantarit azi 1.211,500") << "today's weighings of the article";
            // a return weighing lowers gross and net
            EXPECT_EQ(c.rgRetur->ItemIndex(), 0) << "the next weighing is outward";
            c.rgRetur->SetItemIndex(1);
            EXPECT_EQ(C()->Fields(fCANTAR_Retur)->AsLargeInt(), 1);
            Cantareste(c, "100");
            netDupaRetur = DBCantar->CantaritNet;
            EXPECT_EQ(c.LBruto->Caption(), "Bruto 1.134,500");
        });
    EXPECT_TRUE(urmatoarea);
    EXPECT_DOUBLE_EQ(netDupaRetur, 1111.5);
    EXPECT_DOUBLE_EQ(q, 1111.5);
    EXPECT_EQ(Alta("SELECT string_agg(concat_ws(':', total_kg::float8, tara_kg::float8, net_kg::float8, retur, "
                   "indexcantar, amb1_cant, palet_kg::float8, tipdoc, coddoc1), ',' ORDER BY codcantar) FROM cantar "
                   "WHERE codobiect = 2"),
              "1234.5:23:1211.5:0:1:2:20:1:-1,100:0:100:1:1:0:0:1:-1");
}

TEST_F(CantarFrmDb, ParityZeroGivesTheQuantityBackWithoutAWindow)
{
    EXPECT_DOUBLE_EQ(GetCantarFromDocument(nullptr, nullptr, 1, -1, 1, 2, "Articol 2", 0, 7, 0, 1, nullptr, nullptr),
                     7);
    EXPECT_DOUBLE_EQ(GetCantarFromDocument(nullptr, nullptr, 1, -1, 1, 2, "Articol 2", 0, 7, 1, 0, nullptr, nullptr),
                     7);
}

TEST_F(CantarFrmDb, LeavingWithoutTakingGivesTheQuantityBack)
{
    cantartest::Cantareste(h, {});
    EXPECT_DOUBLE_EQ(GetCantarFromDocument(nullptr, nullptr, 1, -1, 1, 2, "Articol 2", 0, 7, 1, 1, nullptr, nullptr),
                     7);
}

TEST_F(CantarFrmDb, AScannedLabelChoosesItsArticleAndShowsItsQuantity)
{
    Exec("UPDATE nartobj SET codextern = '2123456000000' WHERE codobiect = 3");
    Mesaj m, gresit;
    Linie(
        [&](TCantarForm &c)
        {
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    h.SetText(h.Find<TEdit>(&f, "MsgEdit"), "2123456015000");
                    h.Click(h.Find<TButton>(&f, "BtnOK"));
                });
            ExpectMessage(m);
            h.Click(c.BCod);
            EXPECT_EQ(C()->Fields(fCANTAR_CodObiect)->AsLargeInt(), 3);
            EXPECT_EQ(c.LCant->Caption(), "Cant : 1,5 kg");
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    h.SetText(h.Find<TEdit>(&f, "MsgEdit"), "1123456015000");
                    h.Click(h.Find<TButton>(&f, "BtnOK"));
                });
            ExpectMessage(gresit);
            h.Click(c.BCod);
            h.Click(c.BIesire->Visible() ? c.BIesire : c.BPreia);
        });
    EXPECT_TRUE(Shown(m.text).contains("Cantitate 1,5 kg")) << Shown(m.text).toStdString();
    EXPECT_EQ(Shown(gresit.text), "Codul scanat nu este specific unui articol cantaribil");
}

TEST_F(CantarFrmDb, TheCerealModuleWantsThePartyAndFromScaleTwoTheNumber)
{
    Seteaza(36170, "ModulCereale", "1");
    Mesaj fara, numar;
    int salvate1 = -1, salvate2 = -1;
    Linie(
        [&](TCantarForm &c)
        {
            // no supplier: refused
            C()->Fields(fCANTAR_Furnizor)->SetAsInteger(0);
            ExpectMessage(fara);
            Cantareste(c, "10");
            C()->Fields(fCANTAR_Furnizor)->SetAsInteger(1);
            // scale 1 without a number book does not ask for the number
            Cantareste(c, "10");
            salvate1 = int(DBCantar->CantaritNet);
            // scale 2 does
            c.PCantare->SetActivePage(c.TabCantar2);
            ExpectMessage(numar);
            Cantareste(c, "5", 2);
            salvate2 = int(DBCantar->CantaritNet);
        });
    EXPECT_EQ(Shown(fara.text), "Selectati furnizorul!");
    EXPECT_EQ(salvate1, 10);
    EXPECT_EQ(Shown(numar.text), "Introdu numarul avizului!");
    EXPECT_EQ(salvate2, 10) << "the take from scale 2 stopped";
}

// With the cereal module the missing supplier is asked for in its search first; chosen, the take goes on
TEST_F(CantarFrmDb, TheCerealModuleOpensTheSuppliersSearchFirst)
{
    InstallFrameworkHooks();
    Seteaza(36170, "ModulCereale", "1");
    bool cautat = false;
    Linie(
        [&](TCantarForm &c)
        {
            C()->Fields(fCANTAR_Furnizor)->SetAsInteger(0);
            testsupport::LaCautare(h,
                                   [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                                   {
                                       cautat = true;
                                       EXPECT_TRUE(testsupport::Alege(h, sf, "CODPART", 1));
                                   });
            Cantareste(c, "10");
            EXPECT_DOUBLE_EQ(DBCantar->CantaritNet, 10) << "taken without a message";
        });
    EXPECT_TRUE(cautat);
    EXPECT_EQ(Alta("SELECT string_agg(furnizor::text, ',') FROM cantar WHERE codobiect = 2"), "1");
}

TEST_F(CantarFrmDb, CancellingAWeighingAsksFirst)
{
    Mesaj intrebare;
    Linie(
        [&](TCantarForm &c)
        {
            Cantareste(c, "50");
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &d = dynamic_cast<TMessageForm &>(f);
                    intrebare.text = d.MsgLAbel->Caption();
                    h.Click(d.BtnDa);
                });
            h.Click(c.BAnulare);
            EXPECT_DOUBLE_EQ(DBCantar->CantaritNet, 0);
        });
    EXPECT_TRUE(Shown(intrebare.text).startsWith("Anulezi cantarirea ")) << Shown(intrebare.text).toStdString();
    EXPECT_TRUE(Shown(intrebare.text).endsWith(" de 50 kg ?")) << Shown(intrebare.text).toStdString();
    EXPECT_EQ(Alta("SELECT string_agg(anulat::text, ',') FROM cantar WHERE codobiect = 2"), "1");
}
// The form's pictures: for a document line (emulation on, a reading typed) and stand-alone
TEST_F(CantarFrmDb, Pictures)
{
    String why;
    Linie(
        [&](TCantarForm &c)
        {
            // two packages and a reading typed, before the take (a taken weighing shows today's date)
            C()->Fields(fCANTAR_Amb_Cod(1) + 2)->SetAsInteger(2);
            h.SetText(c.eEmulare1, "1234,5");
            h.ProcessMessages();
            EXPECT_TRUE(h.MatchGolden(h.Grab(&c), String(TESTS_FIXTURES) + "/CantarFrmLinie.png", &why))
                << why.toStdString();
        });
    TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, a);
    DBCantar->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TCantarForm(o); });
    // the article's chooser, left without a choice
    InstallFrameworkHooks();
    testsupport::LaCautare(h, [](TQlvDBSearchBaseForm &, TDataSet *) {});
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TCantarForm &>(f);
            h.ProcessMessages();
            EXPECT_FALSE(c.BPreia->Visible());
            EXPECT_TRUE(c.BIesire->Visible());
            EXPECT_TRUE(h.MatchGolden(h.Grab(&c), String(TESTS_FIXTURES) + "/CantarFrmSinestatator.png", &why))
                << why.toStdString();
            h.Click(c.BIesire);
        });
    DBCantar->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    if (DBCantar->Cantar->Active())
        DBCantar->Cantar->Close();
    TQlvDBModule::ReleaseModule(DBCantar);
}
// Scale 1 read from the remote weighing server: started by its button, a read takes the server's reading and
// state, and taking it saves the weighing and stops the reading.
TEST_F(CantarFrmDb, ScaleOneFromTheRemoteWeighingServer)
{
    using S = platform::testing::TcpStep;
    platform::testing::ScriptedTcpServer server({{S::AwaitLine(), S::Send("123,5\r\nSTABIL\r\n")}});
    Seteaza(88211, "CantarRemote", "1");
    Seteaza(88212, "IPServerCantar", "127.0.0.1");
    Seteaza(88213, "PortServerCantar", IntToStr(server.Port()));
    WriteDefaultValue(g_sUser(), "CANTAR_EMULARE", "0", "Defaults.Ini");
    String dupaPornire, dupaPreluare;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TCantarForm &>(f);
            ASSERT_TRUE(c.Remote);
            EXPECT_FALSE(c.chkEmu->Checked());
            EXPECT_EQ(c.BStartStop->Caption(), "Start citire");
            h.Click(c.BStartStop);
            dupaPornire = c.BStartStop->Caption();
            EXPECT_TRUE(c.Remote->TimerCantarRemote->Enabled());
            c.Remote->TimerCantarRemoteTimer(nullptr);
            EXPECT_EQ(c.Cantar1.Stare, cVerde);
            EXPECT_TRUE(c.bPrelC1->Enabled());
            h.Click(c.bPrelC1);
            dupaPreluare = c.BStartStop->Caption();
            EXPECT_FALSE(c.Remote->TimerCantarRemote->Enabled());
            h.Click(c.BPreia);
        });
    const double q = GetCantarFromDocument(nullptr, nullptr, 1, -1, 1, 2, "Articol 2", 0, 7, 1, 1, nullptr, nullptr);
    EXPECT_EQ(dupaPornire, "Stop citire");
    EXPECT_EQ(dupaPreluare, "Start citire");
    EXPECT_DOUBLE_EQ(q, 123.5);
    EXPECT_EQ(server.Received(), "GETCANT\r\n");
}
// Stand-alone, the user chooses the weighed article among the weighable ones, and the weighing is stored with the
// firm's default destination and the remembered supplier.
TEST_F(CantarFrmDb, AStandAloneWeighingOfAChosenArticle)
{
    testsupport::SearchWindowsAsFound cautari;
    InstallFrameworkHooks();
    Seteaza(88214, "TipCantar", "1");
    // article 2 is weighed in kilograms
    Exec("INSERT INTO num (codum, den_um, tipum, coef) VALUES (9301, 'kg', 1, 1)");
    Exec("UPDATE nart SET codum = 9301 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 2)");
    TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, a);
    DBCantar->OldPart = 1;
    DBCantar->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TCantarForm(o); });
    // stand-alone the article is asked for as the window opens
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { EXPECT_TRUE(testsupport::Alege(h, sf, "CODOBIECT", 2)); });
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TCantarForm &>(f);
            if (!c.chkEmu->Checked())
                h.Click(c.chkEmu);
            EXPECT_TRUE(c.BArticol->Visible());
            EXPECT_EQ(C()->Fields(fCANTAR_CodObiect)->AsLargeInt(), 2);
            Cantareste(c, "42");
            h.Click(c.BIesire);
        });
    DBCantar->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    if (DBCantar->Cantar->Active())
        DBCantar->Cantar->Close();
    TQlvDBModule::ReleaseModule(DBCantar);
    EXPECT_EQ(Alta("SELECT string_agg(concat_ws(':', total_kg::float8, destinatie, furnizor, COALESCE(tipdoc, 0)), "
                   "',') FROM cantar WHERE codobiect = 2"),
              "42:1:1:0");
}
// The party lookup of the weighing's destination only; a party seen is remembered for the next weighing
TEST_F(CantarFrmDb, TheDestinationShowsItsPartyLookupOnly)
{
    Linie(
        [&](TCantarForm &c)
        {
            struct Caz
            {
                int Destinatie;
                bool Furnizor, Client, Gestiune, Subunitate;
            } const cazuri[] = {{1, true, false, false, false}, {2, false, true, false, false},
                                {3, false, false, true, false}, {4, false, false, false, true},
                                {5, false, false, true, false}, {6, false, false, false, true},
                                {7, false, false, true, false}};
            for (const Caz &k : cazuri)
            {
                SCOPED_TRACE(k.Destinatie);
                C()->Fields(fCANTAR_Destinatie)->SetAsInteger(k.Destinatie);
                EXPECT_EQ(c.BFurnizor->Visible(), k.Furnizor);
                EXPECT_EQ(c.BClient->Visible(), k.Client);
                EXPECT_EQ(c.BGestiune->Visible(), k.Gestiune);
                EXPECT_EQ(c.BSubunitate->Visible(), k.Subunitate);
                EXPECT_EQ(c.PLot->Enabled(), k.Destinatie == 1 || k.Destinatie == 3 || k.Destinatie == 4)
                    << "goods going out keep no batch";
            }
            EXPECT_FALSE(c.BCarnetDoc->Visible());
            // no book of weighings is defined: the book says so
            Mesaj m;
            ExpectMessage(m);
            C()->Fields(fCANTAR_AreCarnetDoc)->SetAsInteger(1);
            EXPECT_FALSE(m.text.isEmpty());
            EXPECT_TRUE(c.BCarnetDoc->Visible()) << "the number book's lookup with a book";
            C()->Fields(fCANTAR_AreCarnetDoc)->SetAsInteger(0);
            EXPECT_FALSE(c.BCarnetDoc->Visible());
            EXPECT_EQ(C()->Fields(fCANTAR_CarnetDoc)->AsLargeInt(), 0);
        });
}

// The packaging band: the slot's name and unit mass, a count only where the mass is set, the slot's total
TEST_F(CantarFrmDb, ThePackagingBandShowsTheSlotsAndTheirTotals)
{
    Linie(
        [&](TCantarForm &c)
        {
            EXPECT_TRUE(c.edAmbCant[0]->Enabled()) << "slot 1 weighs 1.5 kg";
            EXPECT_FALSE(c.edAmbCant[1]->Enabled()) << "slot 2 has no mass";
            EXPECT_EQ(c.LAmbKg[0]->Caption(), "1,5");
            C()->Fields(fCANTAR_Amb_Cod(1) + 2)->SetAsInteger(3);
            EXPECT_EQ(c.LAmbTotal[0]->Caption(), "4,5");
            EXPECT_DOUBLE_EQ(C()->Fields(fCANTAR_Tara_Kg)->AsFloat(), 4.5);
            C()->Fields(fCANTAR_Amb_Cod(1) + 2)->SetAsInteger(0);
            EXPECT_EQ(c.LAmbTotal[0]->Caption(), "0");
        });
}

// The batch panel waits for an article that keeps batches; the keyboard switch is the program's
TEST_F(CantarFrmDb, TheBatchPanelFollowsTheArticleAndTheKeyboardSwitchIsTheProgramsOwn)
{
    const bool oldTouch = TouchScreenMode;
    Linie(
        [&](TCantarForm &c)
        {
            EXPECT_FALSE(c.PLot->Enabled()) << "article 2 keeps no batches";
            EXPECT_EQ(c.chkTastatura->Checked(), oldTouch);
            h.Click(c.chkTastatura);
            EXPECT_EQ(TouchScreenMode, !oldTouch);
        });
    TouchScreenMode = oldTouch;
    Exec("UPDATE nartobj SET tipserie = 2 WHERE codobiect = 2");
    Linie([&](TCantarForm &c) { EXPECT_TRUE(c.PLot->Enabled()) << "an article that keeps batches"; });
}

// The last batch weighed is kept in the form's layout: a new form, in a new module, starts its weighing with it
TEST_F(CantarFrmDb, TheLastBatchComesBackInANewForm)
{
    Exec("UPDATE nartobj SET tipserie = 2 WHERE codobiect = 2");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (93371, 'L-07', 2)");
    Linie(
        [&](TCantarForm &c)
        {
            C()->Fields(fCANTAR_Lot)->SetAsString("L-07");
            Cantareste(c, "100");
            EXPECT_EQ(DBCantar->LotBuffer, "L-07");
        });
    ASSERT_EQ(DBCantar, nullptr) << "the module is released with its form";
    String lot, serie;
    Linie(
        [&](TCantarForm &)
        {
            lot = C()->Fields(fCANTAR_Lot)->AsString();
            serie = C()->Fields(fCANTAR_Serie)->AsString();
        });
    EXPECT_EQ(lot, "L-07");
    EXPECT_EQ(serie, "93371");
}

// Previous drops the pending weighing and shows the saved one; add starts a new one again
TEST_F(CantarFrmDb, TheNavigationButtonsDropThePendingWeighingFirst)
{
    Linie(
        [&](TCantarForm &c)
        {
            Cantareste(c, "500");
            ASSERT_EQ(C()->State(), dsInsert);
            h.Click(c.BPrior);
            EXPECT_EQ(C()->State(), dsBrowse);
            EXPECT_DOUBLE_EQ(C()->Fields(fCANTAR_Total_Kg)->AsFloat(), 500) << "the weighing taken";
            h.Click(c.BAdd);
            EXPECT_EQ(DBCantar->Cantar->NetState(), dsNetInsert);
            EXPECT_DOUBLE_EQ(C()->Fields(fCANTAR_Total_Kg)->AsFloat(), 0);
        });
    EXPECT_EQ(Alta("SELECT string_agg(total_kg::float8::text, ',') FROM cantar WHERE codobiect = 2"), "500")
        << "nothing saved by the moves";
}

// The module's tables open in the framework's viewer
TEST_F(CantarFrmDb, TheTablesButtonShowsTheModulesTables)
{
    String vazut;
    Linie(
        [&](TCantarForm &c)
        {
            h.ExpectModal(
                [&](TCustomForm &v)
                {
                    vazut = v.ClassName();
                    v.SetModalResult(mrCancel);
                });
            h.Click(c.BTabele);
        });
    EXPECT_EQ(vazut.toStdString(), "TFormViewTables");
}

// The traffic light of a scale without a port is red, from the image list
TEST_F(CantarFrmDb, TheTrafficLightIsTheImageOfTheScalesState)
{
    WriteDefaultValue(g_sUser(), "CANTAR_EMULARE", "0", "Defaults.Ini");
    Linie(
        [&](TCantarForm &c)
        {
            if (c.chkEmu->Checked())
                h.Click(c.chkEmu);
            EXPECT_TRUE(c.ISemafor1->Visible());
            const QImage img = h.Grab(c.ISemafor1);
            ASSERT_FALSE(img.isNull());
            const QColor centru = img.pixelColor(15, 15);
            EXPECT_GT(centru.red(), 200);
            EXPECT_LT(centru.green(), 60);
            h.Click(c.chkEmu);
            EXPECT_FALSE(c.ISemafor1->Visible()) << "no light while emulating";
        });
}
} // namespace
