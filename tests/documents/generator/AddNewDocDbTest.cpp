// A new document by type over the sandbox: a type nobody registered cannot be created, the family's module
// variable points to the object's own module while it lives and gets its old value back, the master table's
// after-append handler runs the caller's handler instead of the module's own, and the working-month check.
#include "documents/generator/AddNewDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "accounting/notes/NCDB.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataModule.h"
#include "session/ConstGlobals.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "platform/rtl/Exceptions.h"
#include "sales/orders/NComandDB.h"

#include <functional>
#include <memory>

namespace
{
using doctests::DocTests;

class AddNewDocDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        master = std::make_unique<TQlvDBMasterTable>(nullptr);
        TTipDocNou t;
        t.Setter = TTipDocNou::tsMiscareInterna;
        t.CitesteModul = [] { return static_cast<TQlvDBModule *>(TransfDB); };
        t.ScrieModul = [](TQlvDBModule *m) { TransfDB = static_cast<TTransfDB *>(m); };
        t.ClasaModul = &TTransfDB::Make;
        // the least transfer module's view gets the test's master table
        t.View = [this](TQlvDBModule *m, int32_t) {
            TQlvDBDataViewInfo *v = static_cast<TTransfDB *>(m)->V_TRANSF_EDIT_ONE_RECORD;
            v->SetTable(master.get());
            return v;
        };
        t.TabelaMaster = [this](TQlvDBModule *) { return static_cast<TQlvDBTable *>(master.get()); };
        t.Caption = "Miscari interne : Transferuri intre gestiuni";
        RegisterTipDocNou(12, t);
    }
    void TearDown() override
    {
        // the built families' own transfer type comes back
        UnregisterTipDocNou(12);
        InregistreazaTipuriDocNou();
        master.reset();
        DocTests::TearDown();
    }
    std::unique_ptr<TQlvDBMasterTable> master;
};

TEST_F(AddNewDocDb, ATypeNobodyRegisteredRaisesAndLeavesNothingBehind)
{
    TTransfDB *inainte = TransfDB;
    EXPECT_THROW(TAddNewDoc(4242, 0, false), Exception);
    EXPECT_EQ(TransfDB, inainte);
}

TEST_F(AddNewDocDb, TheModuleVariableIsTheObjectsOwnWhileItLivesAndItsOldValueAfterwards)
{
    for (bool cuModulVechi : {false, true})
    {
        std::unique_ptr<TTransfDB> vechi;
        if (cuModulVechi)
            vechi = std::make_unique<TTransfDB>(nullptr, a);
        TransfDB = vechi.get();
        {
            TAddNewDoc d(12, 0, false);
            EXPECT_NE(TransfDB, nullptr);
            EXPECT_NE(TransfDB, vechi.get());
            EXPECT_EQ(static_cast<TQlvDBModule *>(TransfDB), d.XDB);
            EXPECT_EQ(static_cast<TTransfDB *>(d.XDB)->V_TRANSF_EDIT_ONE_RECORD->Caption(),
                      String("Miscari interne : Transferuri intre gestiuni"));
        }
        EXPECT_EQ(TransfDB, vechi.get()) << cuModulVechi;
        TransfDB = nullptr;
    }
}

TEST_F(AddNewDocDb, AppendingRunsTheCallersHandlerInsteadOfTheModulesOwnUntilTheObjectGoes)
{
    int propriu = 0, alApelantului = 0;
    master->AfterNetAppend = [&](TObject *) { ++propriu; };
    {
        TAddNewDoc d(12, 0, false);
        // left unassigned: nothing fills the record and the module's own handler does not run
        master->AfterNetAppend(master.get());
        EXPECT_EQ(propriu, 0);
        d.OnGenerareDocument = [&](TObject *Sender) {
            EXPECT_EQ(Sender, &d);
            ++alApelantului;
        };
        master->AfterNetAppend(master.get());
        EXPECT_EQ(alApelantului, 1);
    }
    master->AfterNetAppend(master.get());
    EXPECT_EQ(propriu, 1);
    EXPECT_EQ(alApelantului, 1);
}

TEST_F(AddNewDocDb, AWorkingMonthBehindTheFirmsCurrentMonthAddsNothing)
{
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 2});
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    TAddNewDoc d(12, 0, false);
    int apelat = 0;
    d.OnGenerareDocument = [&](TObject *) { ++apelat; };
    EXPECT_EQ(d.DoAdaugaDoc(), -1);
    EXPECT_EQ(apelat, 0);
}
} // namespace

// ---- the types of the built families ----

namespace tabel
{
class TipuriDocNouDb : public DocTests
{
protected:
    void TearDown() override
    {
        g_TemporaryPermission = String();
        DocTests::TearDown();
    }
};

// Each type's module variable points to the object's module while it lives and is nil again after; its view has
// the type's caption and the object's own form class.
TEST_F(TipuriDocNouDb, EachTypeOpensInItsFamilysModuleAndViewAndPutsTheVariableBack)
{
    struct Caz
    {
        int32_t tip;
        std::function<TQlvDBModule *()> variabila;
        const char *caption; // nullptr: the view's own caption
    } cazuri[] = {
        {1, [] { return static_cast<TQlvDBModule *>(IntrariDB); }, "Intrari : Facturi fiscale"},
        {4, [] { return static_cast<TQlvDBModule *>(IntrariDB); }, "Intrari : Persoane fizice"},
        {5, [] { return static_cast<TQlvDBModule *>(DVIDB); }, "Intrari din import"},
        {12, [] { return static_cast<TQlvDBModule *>(TransfDB); }, "Miscari interne : Transferuri intre gestiuni"},
        {13, [] { return static_cast<TQlvDBModule *>(TransfDB); }, "Modificari de pret"},
        {14, [] { return static_cast<TQlvDBModule *>(IesiriDB); }, "Diminuari de stoc"},
        {19, [] { return static_cast<TQlvDBModule *>(IesiriDB); }, "Iesiri : Facturi fiscale"},
        {20, [] { return static_cast<TQlvDBModule *>(IesiriDB); }, "Iesiri : Avize expeditie"},
        {26, [] { return static_cast<TQlvDBModule *>(IesiriDB); }, "Iesiri : Facturi la avize clienti"},
        {29, [] { return static_cast<TQlvDBModule *>(TrezorDB); }, nullptr},
        {35, [] { return static_cast<TQlvDBModule *>(DBNc); }, nullptr},
        {57, [] { return static_cast<TQlvDBModule *>(ComandDB); }, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        ASSERT_EQ(c.variabila(), nullptr) << c.tip;
        {
            TAddNewDoc d(c.tip, -1, false);
            EXPECT_EQ(c.variabila(), d.XDB) << c.tip;
            ASSERT_NE(d.FView, nullptr) << c.tip;
            if (c.caption)
            {
                EXPECT_EQ(d.ViewInfo()->Caption(), String(c.caption)) << c.tip;
            }
        }
        EXPECT_EQ(c.variabila(), nullptr) << c.tip;
    }
}

TEST_F(TipuriDocNouDb, AProductionHandOverMarksRepairAndScrapByTheBitsOfItsVariant)
{
    struct Caz
    {
        int32_t varianta;
        bool reparatii, rebut;
    } cazuri[] = {{3, true, true}, {2, false, true}, {1, true, false}, {0, false, false}};
    for (const Caz &c : cazuri)
    {
        TAddNewDoc d(7, c.varianta, false);
        auto *m = static_cast<TIntrariDB *>(d.XDB);
        EXPECT_EQ(m->isNotaReparatii, c.reparatii) << c.varianta;
        EXPECT_EQ(m->isNotaDeRebut, c.rebut) << c.varianta;
    }
}

TEST_F(TipuriDocNouDb, AWaitingDeliveryNoteIsAddedThroughItsOwnView)
{
    {
        TAddNewDoc d(2, 1, false);
        auto *m = static_cast<TIntrariDB *>(d.XDB);
        EXPECT_TRUE(m->isFactInAsteptare);
        EXPECT_EQ(d.FView, m->V_INTRARI_AE_ASTEPTARE->GetView(2));
    }
    TAddNewDoc d(2, 0, false);
    auto *m = static_cast<TIntrariDB *>(d.XDB);
    EXPECT_FALSE(m->isFactInAsteptare);
    EXPECT_EQ(d.FView, m->V_INTRARI_AE->GetView(2));
}

// A consumption note is checked against the permission its caller set, not the view's own.
// The generator adds an invoice through the outputs' own generator view, a detailed view of the kind's codes.
TEST_F(TipuriDocNouDb, AnInvoiceIsAddedThroughTheOutputsGeneratorView)
{
    TAddNewDoc d(19, 0, false);
    auto *m = static_cast<TIesiriDB *>(d.XDB);
    EXPECT_EQ(d.FView, m->V_IESIRI_GENERATOR->GetView(19));
    EXPECT_TRUE(m->V_IESIRI_GENERATOR->Detailed);
}

TEST_F(TipuriDocNouDb, AConsumptionNoteTakesTheTemporaryPermission)
{
    g_TemporaryPermission = "NPDINRRP";
    TAddNewDoc d(24, 0, false);
    EXPECT_EQ(static_cast<TIesiriDB *>(d.XDB)->ViewIesiriConsum->PermissionName, String("NPDINRRP"));
}

// An output while the working month is behind the firm's: -1 and no form.
TEST_F(TipuriDocNouDb, ADeliveryNoteInAWorkingMonthBehindTheFirmsAddsNothing)
{
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 2});
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    TAddNewDoc d(20, 0, false);
    EXPECT_EQ(d.DoAdaugaDoc(), -1);
    EXPECT_TRUE(h.ModalHistory().empty());
}

// The transfer window opens on the record the caller's handler filled; cancelled, nothing is added.
TEST_F(TipuriDocNouDb, ATransferOpensInItsWindowOnTheRecordTheHandlerFilled)
{
    TAddNewDoc d(12, 0, false);
    d.OnGenerareDocument = [&](TObject *Sender)
    {
        EXPECT_EQ(Sender, &d);
        TransfDB->TransfTable->Fields(fTRANSF_Obs)->SetAsString("din program");
    };
    String fereastra, obs;
    // the session has no document subunit and this firm no number book of transfers: the window says both first
    Mesaj subunitate, carnet;
    ExpectMessage(subunitate);
    ExpectMessage(carnet);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            fereastra = f.ClassName();
            obs = TransfDB->TransfTable->Fields(fTRANSF_Obs)->AsString();
            f.SetModalResult(mrCancel);
        });
    EXPECT_EQ(d.DoAdaugaDoc(), -1);
    EXPECT_TRUE(subunitate.text.contains("subunitatea")) << subunitate.text.toStdString();
    EXPECT_TRUE(carnet.text.contains("carnet de documente")) << carnet.text.toStdString();
    EXPECT_EQ(fereastra, String("TFrmTransf"));
    EXPECT_EQ(obs, String("din program"));
}

TEST_F(TipuriDocNouDb, ARetailInvoiceHasNoViewYetAndLeavesTheOutputsModuleAsItWas)
{
    EXPECT_THROW(TAddNewDoc(19, 1, false), Exception);
    EXPECT_EQ(IesiriDB, nullptr);
}
} // namespace tabel
