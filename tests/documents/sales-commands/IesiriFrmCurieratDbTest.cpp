// The sales window's couriers, vehicle, location check, certificates, exports, workstation receipts, weight and
// late-payment surcharges over the sandbox: the document handed to the couriers' and the marketplace's stand-ins,
// the vehicle only for the firm's own delegate, the location's credit check only where balances are per location,
// the certificates' questions and the flag written in both headers, the EDI folder kept between exports, the
// dialogs' settings and flags cleared on every path, and the surcharge lines written per picked invoice.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/CfgTableEdit.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvAccelControls.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "integrations/couriers/AWBEMag.h"
#include "integrations/couriers/AWBFanCourier.h"
#include "integrations/couriers/AWBInnoship.h"
#include "integrations/edi/IesiriEdi.h"
#include "integrations/edi/LivrToXML.h"
#include "integrations/nmvs/VerifNMVSFrm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "pricing/DiscUnit.h"
#include "printing/MPrintDialog.h"
#include "retail/takeover/CPrelBonuri.h"
#include "retail/takeover/FactBonRetail.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <stdexcept>
#include <vector>

namespace
{
using doctests::Shown;

// Fixture for the sales window's commands. The services, dialogs and printer those commands would
// open are replaced by hooks a test installs, so a test can read what was handed over without a
// real window or device. The derived fixtures for certificates and surcharges add their own rows
// on top.
class IesiriCurieratDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriCurieratDb() : IesiriFrmDbBase(97700) {}
    // The hooks are globals, and the lambdas put in them refer to locals of the test body, which
    // are gone by now. They are emptied before the base class closes down, so that nothing run
    // there or in the next test can call into a finished test. DrepturiAccess is cleared for the
    // same reason: it may point at a table that lived on the test's stack.
    void TearDown() override
    {
        FormaAWBFanCourier = nullptr;
        FormaAWBInnoship = nullptr;
        FormaAWBEmag = nullptr;
        FormaVerifNMVS = nullptr;
        TEdiIes::Export = nullptr;
        TELivrToXML::Arata = nullptr;
        factbonretail::Fereastra = nullptr;
        TMPrintDialog::OnPrint = nullptr;
        DrepturiAccess = nullptr;
        QLVDB_UserCode = 0;
        IesiriFrmDbBase::TearDown();
    }
    // The next message box: its text kept, answered with Result.
    void Raspunde(TModalResult Result)
    {
        // The answer is queued before the click that opens the box. The cast is to a reference, so
        // a form of another class throws instead of being answered by mistake.
        h.ExpectModal(
            [this, Result](TCustomForm &form)
            {
                intrebari.push_back(dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption());
                form.SetModalResult(Result);
            });
    }
    // Camp is the field's index, not its name. Edit is called only from browse state; a header
    // still being inserted takes the value directly. Nothing is posted here, so the value stays in
    // the window's pending record.
    static void Pune(int Camp, const Variant &V)
    {
        if (T()->State() == dsBrowse)
            T()->Edit();
        T()->Fields(Camp)->SetValue(V);
    }
    // Texts in the order the boxes opened. They add up over the whole test, so looped cases clear
    // the list before each click.
    std::vector<String> intrebari;
};

// ---- couriers, marketplace, vehicle and location ----

TEST_F(IesiriCurieratDb, CourierAndMarketplaceItemsHandTheDocumentAndTheMarketplaceOrderToTheirService)
{
    // The argument is the document kind: in the tables of these tests 19 is an invoice, 20 a
    // delivery note, 23 an output to subunits, 24 a consumption note and 26 an invoice for
    // delivery notes.
    Fereastra(19);
    Pune(fIESIRI_Codies, Variant(static_cast<long long>(977001)));
    Pune(fIESIRI_Nri, Variant(String("4455-1")));
    // All three hooks append to one string, so a single comparison checks the arguments, the order
    // and that no service was called twice. Only the marketplace hook also receives the order
    // number, 4455-1 from the Nri field.
    String apeluri;
    FormaAWBFanCourier = [&](int64_t c, int32_t t) { apeluri += "fan " + IntToStr(c) + "/" + IntToStr(t) + ";"; };
    FormaAWBInnoship = [&](int64_t c, int32_t t) { apeluri += "inno " + IntToStr(c) + "/" + IntToStr(t) + ";"; };
    FormaAWBEmag = [&](int64_t c, int32_t t, const String &n)
    { apeluri += "emag " + IntToStr(c) + "/" + IntToStr(t) + "/" + n + ";"; };
    for (const char *n : {"FanCurier1", "Innoship1", "eMAG1"})
    {
        // The assertion has to stop the test on a missing item, because the item is dereferenced
        // in the next steps.
        TMenuItem *i = f->Meniu(n);
        ASSERT_NE(i, nullptr) << n;
        EXPECT_EQ(i->Parent(), f->Meniu("Curierat1")) << n;
        i->OnClick(i);
    }
    EXPECT_EQ(apeluri.toStdString(), "fan 977001/19;inno 977001/19;emag 977001/19/4455-1;");
    // the marketplace item only on a document of an online platform
    for (int online : {0, 1})
    {
        Pune(T()->FieldByName("Platforma_Online")->Index(), Variant(static_cast<long long>(online)));
        // The popup's handler is called by hand, since no menu really opens here; it is what
        // brings the item's visibility up to date with the header.
        f->PopupToatePopup(f->PopupToate);
        EXPECT_EQ(f->eMAG1->Visible(), online == 1);
    }
}

TEST_F(IesiriCurieratDb, OnlyTheFirmsOwnDelegateGetsAVehicleFromTheRegisterAnOutputToSubunitsAlways)
{
    // What tells the two delegates apart is codpart: 97711 belongs to the client 7001, while 97712
    // has 0 and counts as the firm's own.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat) VALUES (97711, 7001, 'Delegat client'), "
         "(97712, 0, 'Sofer propriu')");
    // The trailer differs from the van by motorizat = 0 and must not be offered by the search.
    Exec("INSERT INTO nparcaut (codnparcaut, nrinreg, denumire, motorizat, inactiv) VALUES "
         "(97720, 'B-77-CUR', 'Duba', 1, 0), (97721, 'B-77-REM', 'Remorca', 0, 0)");
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        int64_t Delegat;
        // Whether the vehicle search is expected to open. It also decides the expected header:
        // 97720 with B-77-CUR when it opens, otherwise 0 and an empty number.
        bool Cautat;
    };
    const Caz cazuri[] = {
        {"delivery note without a delegate", 20, 0, false},
        {"delivery note with the partner's delegate", 20, 97711, false},
        {"delivery note with the firm's delegate", 20, 97712, true},
        {"output to subunits without a delegate", 23, 0, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Fereastra(c.Tip);
        Pune(fIESIRI_Delegat, Variant(static_cast<long long>(c.Delegat)));
        // Starts as true so that the check below passes only if the search really ran and failed
        // to find the trailer.
        bool cautat = false, remorcaListata = true;
        // Stands in for the search window: it gets the source the window would show and returns
        // the dataset standing on the chosen row, or null for no choice. The trailer is looked up
        // first and the van last, because the last Locate decides the row from which the window
        // fills in the vehicle.
        f->AlegeDinCautare = [&](TQlvDBDataConnection *s) -> TDataSet *
        {
            cautat = true;
            EXPECT_EQ(s, f->DCMasini);
            TDataSet *d = s->DataSet();
            if (!d->Active())
                d->Open();
            remorcaListata = d->Locate("CODNPARCAUT", Variant(static_cast<long long>(97721)), {});
            return d->Locate("CODNPARCAUT", Variant(static_cast<long long>(97720)), {}) ? d : nullptr;
        };
        f->BAutoExpedClick(f->BAutoExped);
        EXPECT_EQ(cautat, c.Cautat);
        EXPECT_EQ(T()->Fields(fIESIRI_Codauto)->AsLargeInt(), c.Cautat ? 97720 : 0);
        EXPECT_EQ(T()->Fields(fIESIRI_Nrtransp)->AsString().toStdString(), c.Cautat ? "B-77-CUR" : "");
        if (c.Cautat)
        {
            EXPECT_FALSE(remorcaListata) << "only motorised vehicles are offered";
        }
    }
}

TEST_F(IesiriCurieratDb, ALocationChosenRunsTheCreditCheckOnlyOnClientKindsWithBalancesPerLocation)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        bool SoldPeSediu, Verificat;
    };
    const Caz cazuri[] = {
        {"invoice, balances per location", 19, true, true},
        {"invoice for delivery notes, balances per location", 26, true, true},
        {"consumption note, balances per location", 24, true, false},
        {"invoice, balances per partner", 19, false, false},
    };
    // the data-entry panel knows the window's controls (as the program installs it at start)
    QlvInstallAccelHooks();
    std::vector<TComponent *> cerute;
    // The hook is global and its replacement refers to the local list, so the previous one is kept
    // here and put back at the end of the test.
    auto vechi = AccelHooks().AskSingle;
    AccelHooks().AskSingle = [&](TRecordObj *Pas, TNotifyEvent) { cerute.push_back(Pas->Ctrl); };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("SoldPeSediu", c.SoldPeSediu ? "1" : "0");
        // The constant is written before the window opens, and the callback gives the new document
        // a partner. The assertion after it confirms that the module took the constant over;
        // without that, the cases would not differ.
        Fereastra(c.Tip, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
        ASSERT_EQ(IesiriDB->SoldPeSediu, c.SoldPeSediu);
        // without a date the check asks for it first (cleared without the window's reactions to a date)
        f->SkipDataCh = true;
        T()->Fields(fIESIRI_Datadoc)->Clear();
        f->SkipDataCh = false;
        ASSERT_TRUE(T()->Fields(fIESIRI_Datadoc)->IsNull());
        // Opening the window and clearing the date may have asked for controls too; only what the
        // location's return asks for should count.
        cerute.clear();
        // Calls what runs when the user comes back from choosing a location. A request for the
        // missing date is the visible sign that the credit check started: kinds 19 and 26 with
        // balances per location give one request, kind 24 or balances per partner give none.
        f->BSediu->OnComeback(f->BSediu);
        ASSERT_EQ(cerute.size(), c.Verificat ? 1u : 0u);
        if (c.Verificat)
        {
            EXPECT_EQ(cerute[0], static_cast<TComponent *>(f->RData));
        }
    }
    AccelHooks().AskSingle = vechi;
}

// ---- certificates, medicine verification, extensions and exports ----

class IesiriCertificateDb : public IesiriCurieratDb
{
protected:
    // Adds what a certificate needs before it can be printed: its listing, an article that
    // requires one, and a print hook that counts. The base set-up goes first because the
    // statements need the sandbox it prepares.
    void SetUp() override
    {
        IesiriCurieratDb::SetUp();
        Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (171, 1, 1, 'Certificat') ON CONFLICT "
             "DO NOTHING");
        // bread is tracked by batch and needs a quality certificate
        Exec("UPDATE nart SET tipserie = 1, musaicalitate = 1 WHERE codarticol = 1");
        // Takes the printer's place. It returns true, so the commands go on as after a successful
        // print and write their flag.
        TMPrintDialog::OnPrint = [this](TMPrintDialog &, bool)
        {
            ++tiparite;
            return true;
        };
    }
    // A saved invoice under the window's header, with its certificate flag.
    void Document(int64_t ListatCertif)
    {
        // The same key and flag are placed in two spots, the saved row and the open window's
        // header. Tests can then check that a print updates both, and that a refusal leaves both
        // as they were.
        Fereastra(19);
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, listatcertif, operat) VALUES (97730, 19, "
             "'97', DATE '2024-01-15', 7001, " +
             IntToStr(ListatCertif) + ", 1)");
        Pune(fIESIRI_Codies, Variant(static_cast<long long>(97730)));
        Pune(fIESIRI_Listatcertif, Variant(static_cast<long long>(ListatCertif)));
    }
    // A delivered batch of bread in the session's working lines, with or without its certificate.
    void Lot(bool CuCertificat)
    {
        Exec("INSERT INTO tmp_iesiri1 (codies1, codies, codobiect, tiplinie) VALUES (97731, 97730, 1, '=')");
        Exec("INSERT INTO tmp_livr1 (codlivr1, codies1, codcertif) VALUES (97732, 97731, " +
             String(CuCertificat ? "97733" : "NULL") + ")");
    }
    // Queues a click on OK in the print dialog. Tests call it after queueing the answers to the
    // questions, since the dialog comes up only once those have been passed.
    void Confirma()
    {
        h.ExpectModal([this](TCustomForm &form) { h.Click(dynamic_cast<TMPrintDialog &>(form).OKButton); });
    }
    int tiparite = 0;
};

TEST_F(IesiriCertificateDb, CertificatesAskBeforeAReprintAndBeforeBatchesWithoutCertificateAndMarkBothHeaders)
{
    const String reprint = Shown("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?");
    const String faraCertificat = Shown("Exista articole cu serii dar fara certificat asociat # Continuam listarea ?");
    struct Caz
    {
        const char *Caz;
        int64_t ListatCertif;
        const char *ArtFaraCertif;
        int Lot; // -1 none, 0 without certificate, 1 with one
        // The answers to queue, and by their number also how many questions are expected. An empty
        // list means that the command must go straight to the print dialog.
        std::vector<TModalResult> Raspunsuri;
        bool Tiparit;
    };
    // The two questions are tested apart: the reprint cases have no batch and the rule off, the
    // batch cases have never been printed. In the last two cases nothing may be asked, once
    // because ArtFaraCertif is 0 although the batch lacks a certificate, once because the batch
    // has one.
    const Caz cazuri[] = {
        {"printed before, the user says No", 1, "0", -1, {mrNo}, false},
        {"printed before, the user says Yes", 1, "0", -1, {mrYes}, true},
        {"batch without certificate, the user says No", 0, "1", 0, {mrNo}, false},
        {"batch without certificate, the user says Yes", 0, "1", 0, {mrYes}, true},
        {"batch without certificate, rule off", 0, "0", 0, {}, true},
        {"every batch certified", 0, "1", 1, {}, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("ArtFaraCertif", c.ArtFaraCertif);
        Document(c.ListatCertif);
        if (c.Lot >= 0)
            Lot(c.Lot == 1);
        intrebari.clear();
        tiparite = 0;
        for (TModalResult r : c.Raspunsuri)
            Raspunde(r);
        // A dialog is expected only where printing should go ahead; after a No, none is queued and
        // the counter must stay at 0.
        if (c.Tiparit)
            Confirma();
        f->bPrintCertifClick(f->bPrintCertif);
        ASSERT_EQ(intrebari.size(), c.Raspunsuri.size());
        if (!intrebari.empty())
        {
            EXPECT_EQ(intrebari[0].toStdString(), (c.ListatCertif == 1 ? reprint : faraCertificat).toStdString());
        }
        EXPECT_EQ(tiparite, c.Tiparit ? 1 : 0);
        // A print sets the flag to 1, and a refusal keeps the starting value: a reprint answered
        // No stays at 1, a missing certificate answered No stays at 0.
        const int64_t flag = c.Tiparit ? 1 : c.ListatCertif;
        EXPECT_EQ(Val("SELECT listatcertif FROM iesiri WHERE codies = 97730").toStdString(),
                  IntToStr(flag).toStdString());
        EXPECT_EQ(T()->Fields(fIESIRI_Listatcertif)->AsLargeInt(), flag);
        // The next case inserts the same keys again, so the rows must go first, from the batch up
        // to the document.
        for (const char *t :
             {"DELETE FROM tmp_livr1", "DELETE FROM tmp_iesiri1", "DELETE FROM iesiri WHERE codies = 97730"})
            Exec(t);
    }
    // printed in this window, the next print asks first
    Seteaza("ArtFaraCertif", "0");
    // Here the flag starts at 0 and the window is not reopened between the two prints. The
    // question on the second one therefore depends on the first print having updated the open
    // header, not just the saved row.
    Document(0);
    Confirma();
    f->bPrintCertifClick(f->bPrintCertif);
    intrebari.clear();
    Raspunde(mrNo);
    f->bPrintCertifClick(f->bPrintCertif);
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(intrebari[0].toStdString(), reprint.toStdString());
}

// Two listings are involved, the invoice's and the certificate's, and each opens its own print
// dialog. Two confirmations are queued for one click, and the counter must end at 2 with the
// certificate flag saved as 1.
TEST_F(IesiriCertificateDb, AnInvoicePrintedWhereTheFirmPrintsCertificatesPrintsThemAfterIt)
{
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (101, 1, 1, 'Factura') ON CONFLICT DO "
         "NOTHING");
    Seteaza("ListCertif", "1");
    Document(0);
    Pune(fIESIRI_Operat, Variant(static_cast<long long>(1)));
    Confirma();
    Confirma();
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(tiparite, 2);
    EXPECT_EQ(Val("SELECT listatcertif FROM iesiri WHERE codies = 97730").toStdString(), "1");
}

TEST_F(IesiriCurieratDb, MedicinePacksAreVerifiedOnlyWithTheRight)
{
    // A rights table held in memory with a single row. It starts with ACCES 0, which must lead to
    // a refusal, and is raised later in the same test.
    TMemTable drepturi(nullptr);
    drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    drepturi.FieldDefs().Add("ACCES", ftInteger);
    drepturi.CreateDataSet();
    drepturi.AppendRecord({String("VERIFNMVS"), 0});
    drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
    Fereastra(20);
    DrepturiAccess = &drepturi;
    QLVDB_UserCode = 1;
    Pune(fIESIRI_Codies, Variant(static_cast<long long>(977002)));
    String verificat;
    FormaVerifNMVS = [&](int64_t c, int32_t t) { verificat = IntToStr(c) + "/" + IntToStr(t); };
    // One message is expected, for the first click alone. The second click must go through without
    // a word.
    Mesaj refuz;
    ExpectMessage(refuz);
    f->bNMVSClick(f->bNMVS);
    EXPECT_TRUE(verificat.isEmpty());
    EXPECT_FALSE(refuz.text.isEmpty());
    // The row changes while the window stays open, so the second click succeeds only if the right
    // is looked up at each click and not remembered from the opening.
    drepturi.Edit();
    drepturi.FieldByName("ACCES")->SetAsInteger(63);
    drepturi.Post();
    f->bNMVSClick(f->bNMVS);
    EXPECT_EQ(verificat.toStdString(), "977002/20");
}

TEST_F(IesiriCurieratDb, ExtensionDataOpensNothingInForeignCurrencyAndTellsWhenNoStructureIsDefined)
{
    // a modal form here would fail the test: kind 22 opens nothing and says nothing
    Fereastra(22);
    f->BExtIesClick(f->BExtIes);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    // Each kind needs its own expectation, because one queued message answers one click.
    for (int32_t t : {19, 24})
    {
        SCOPED_TRACE(t);
        Fereastra(t);
        Mesaj m;
        ExpectMessage(m);
        f->BExtIesClick(f->BExtIes);
        EXPECT_EQ(m.text.toStdString(),
                  Shown("Nu ai definit structura tabelelor configurabile pentru acest tip de document").toStdString());
    }
}

TEST_F(IesiriCurieratDb, AnInvoiceEditsItsLineExtensionOnlyWhereTheFirmKeepsOne)
{
    // both extension tables of invoices are defined; the module says whether the firm keeps the lines' one
    auto defineste = [this](int Cod, const char *Tabela, const char *Cheie)
    {
        Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (" + IntToStr(int64_t(Cod)) + ", '" + Tabela +
             "')");
        Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
             "obligatoriu, hastotal, indexlocal) VALUES (" +
             IntToStr(int64_t(Cod) * 100 + 1) + ", " + IntToStr(int64_t(Cod)) +
             ", 'TERMEN', 'Termen', 'A', 20, 2, 0, 0, 1)");
        checkStructExtensie(Tabela, Cheie, a);
    };
    defineste(97760, "IESIRIEXT", "CODIES");
    defineste(97761, "IESIRI1EXT", "CODIES1");
    for (bool liniiFacturi : {false, true})
    {
        SCOPED_TRACE(liniiFacturi);
        Fereastra(19);
        // Set on the module after the window has opened, so that the case decides it whatever the
        // opening put there.
        IesiriDB->NeedExtensieIesiri1EXT = liniiFacturi;
        Pune(fIESIRI_Codies, Variant(static_cast<long long>(977004)));
        // Prefix F, series FF and number 1 run together in the editor's title as FFF1, followed by
        // the document's date.
        Pune(fIESIRI_Prefixdoc, Variant(String("F")));
        Pune(fIESIRI_Seriadoc, Variant(String("FF")));
        // the number is the book's first
        String obiecte, titlu;
        // The editor's contents can be read only while it is open, so title and objects are copied
        // out here and compared after the click. The header's extension must come first in the
        // list, the lines' one second and only when the module keeps it.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &e = dynamic_cast<TECfgEditor &>(form);
                titlu = e.PDoc->Caption();
                for (TCFGObj *o : e.ListaObiecte)
                    obiecte += o->NumeModul + ";";
                form.SetModalResult(mrCancel);
            });
        f->BExtIesClick(f->BExtIes);
        EXPECT_EQ(obiecte.toStdString(), liniiFacturi ? "IESIRIEXT;IESIRI1EXT;" : "IESIRIEXT;");
        EXPECT_EQ(titlu.toStdString(), "Document: FFF1 din 15.01.2024");
    }
}

TEST_F(IesiriCurieratDb, ASecondEdiExportStartsInTheFirstOnesFolderAlsoAfterAFailedOne)
{
    Fereastra(19);
    Pune(fIESIRI_Codies, Variant(static_cast<long long>(977003)));
    Pune(fIESIRI_Codlocatie, Variant(static_cast<long long>(7002)));
    std::vector<String> porniri;
    // Takes the place of the export. It records the folder it was started with before changing it,
    // the way a user picks another one. Since the start is recorded first, the size is already 1
    // in the first run, which gives /tmp/edi-1.
    TEdiIes::Export = [&](TEdiIes &e)
    {
        porniri.push_back(e.ExpPath + "|" + IntToStr(e.CodIes) + "/" + IntToStr(e.TipDoc) + "/" +
                          IntToStr(e.CodLocatie));
        e.ExpPath = "/tmp/edi-" + IntToStr(int64_t(porniri.size()));
        // The second run fails after its folder was changed. The third must still start in
        // /tmp/edi-2, which requires the window to take the folder back even when the export
        // throws.
        if (porniri.size() == 2)
            throw Exception("exportul a esuat");
        return true;
    };
    // Three starts are expected: an empty folder, then /tmp/edi-1 left by the success, then
    // /tmp/edi-2 left by the failure. The document, kind and location stay the same throughout.
    f->ExportEDIClick(nullptr);
    EXPECT_THROW(f->ExportEDIClick(nullptr), Exception);
    f->ExportEDIClick(nullptr);
    ASSERT_EQ(porniri.size(), 3u);
    EXPECT_EQ(porniri[0].toStdString(), "|977003/19/7002");
    EXPECT_EQ(porniri[1].toStdString(), "/tmp/edi-1|977003/19/7002");
    EXPECT_EQ(porniri[2].toStdString(), "/tmp/edi-2|977003/19/7002");
}

TEST_F(IesiriCurieratDb, TheDeliveryXmlWindowOpensForTheCurrentDeliveryOnly)
{
    Fereastra(20);
    std::vector<int64_t> livrari;
    TELivrToXML::Arata = [&](TELivrToXML &w)
    {
        livrari.push_back(w.FCodLivr);
        return int(mrOk);
    };
    // With no delivery under the cursor the click must not open anything.
    f->BToXMLClick(f->BToXML);
    EXPECT_TRUE(livrari.empty());
    Linie(IesiriDB, "=", 1, 10);
    TDataSet *l = IesiriDB->Livr;
    if (!l->Active())
        l->Open();
    // Field 0 is the delivery's key; the window must be opened with this value, 97790.
    l->Append();
    l->Fields(0)->SetAsLargeInt(97790);
    l->Post();
    f->BToXMLClick(f->BToXML);
    ASSERT_EQ(livrari.size(), 1u);
    EXPECT_EQ(livrari[0], 97790);
}

// ---- workstation receipts, returns and weight ----

TEST_F(IesiriCurieratDb, TheReceiptsTakeoverIsToldItsSourceAndRestaurantModeAndTheImportFlagAlwaysDrops)
{
    struct Caz
    {
        const char *Caz;
        bool Posturi;
        const char *BonDinRestaurant;
        // Restaurant is the mode expected in the dialog: it is on for the constant 1 and off for
        // both 0 and an empty value. FaraLista adds an attempt to confirm with no receipts listed.
        bool Restaurant, FaraLista;
    };
    const Caz cazuri[] = {
        {"workstations, restaurant orders", true, "1", true, false},
        {"workstations, constant 0", true, "0", false, false},
        {"workstations, constant empty", true, "", false, false},
        {"counter, restaurant orders", false, "1", true, false},
        {"workstations, confirmed without a listing, then left", true, "1", true, true},
    };
    Fereastra(16);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("BonDinRestaurant", c.BonDinRestaurant);
        bool arata = false;
        // These checks run while the dialog is open, because the import flag and the global
        // EPrelBonuri hold only for that time. After the click the flag must be down and the
        // pointer null again.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto *d = dynamic_cast<TEPrelBonuri *>(&form);
                ASSERT_NE(d, nullptr) << form.ClassName().toStdString();
                arata = true;
                EXPECT_EQ(d->FromQlvRetail, c.Posturi);
                EXPECT_EQ(d->DinComenzirestaurant, c.Restaurant);
                EXPECT_TRUE(bool(d->FAfterArtSelected));
                EXPECT_EQ(EPrelBonuri, d);
                EXPECT_TRUE(f->flgFromImport);
                EXPECT_EQ(d->PPostRetail->Visible(), c.Posturi);
                if (c.FaraLista)
                {
                    // no listing: the confirmation is refused and the window stays
                    Raspunde(mrOk);
                    // The message queued just above opens inside this dialog, when CloseQuery
                    // refuses the confirmation. The result is then changed to Cancel below, which
                    // is the way out without receipts.
                    d->SetModalResult(mrOk);
                    EXPECT_FALSE(d->CloseQuery());
                }
                d->SetModalResult(mrCancel);
            });
        // The two menu items lead to the same dialog class; the difference to check is whether
        // FromQlvRetail is set and the workstation panel shown.
        TMenuItem *i = f->Meniu(c.Posturi ? "importvanzariprinemularetastaturadelaposturidelucruQlvRetail1"
                                          : "Importvanzariprinemularetastatura1");
        intrebari.clear();
        i->OnClick(i);
        EXPECT_TRUE(arata);
        EXPECT_FALSE(f->flgFromImport);
        EXPECT_EQ(EPrelBonuri, nullptr);
        if (c.FaraLista)
        {
            ASSERT_EQ(intrebari.size(), 1u);
            EXPECT_EQ(intrebari[0], "Nu ai selectat nici un bon pentru preluare");
        }
    }
}

TEST_F(IesiriCurieratDb, WorkstationReceiptsInvoiceOnlyAnEmptyInvoiceWithGlobalDiscountsWhileOpenReturnsAlways)
{
    Fereastra(19);
    ASSERT_NE(f->DiscObj, nullptr);
    std::vector<String> deschise;
    bool esueaza = false;
    // Notes which dialog was opened and whether global discount processing was on at that moment,
    // before it may throw. Looking at it after the click would be too late, as the command
    // switches it off again.
    factbonretail::Fereastra = [&](bool Retururi)
    {
        deschise.push_back(String(Retururi ? "retur " : "bonuri ") +
                           (f->DiscObj->PrelucrareGlobala() ? "global" : "-"));
        if (esueaza)
            throw Exception("facturarea a esuat");
    };
    f->FacturarebonuriemiselaposturidelucruQlvRetail1Click(nullptr);
    esueaza = true;
    // The switch must go off on the failure path as well, otherwise later line edits in this
    // window would still run under global processing.
    EXPECT_THROW(f->FacturarebonuriemiselaposturidelucruQlvRetail1Click(nullptr), Exception);
    EXPECT_FALSE(f->DiscObj->PrelucrareGlobala()) << "cleared after a failed dialog";
    esueaza = false;
    Linie(IesiriDB, "=", 1, 10);
    Mesaj m;
    ExpectMessage(m);
    f->FacturarebonuriemiselaposturidelucruQlvRetail1Click(nullptr);
    EXPECT_EQ(m.text.toStdString(), Shown("Exista deja linii pe factura").toStdString());
    // The document has a line by now, which has just blocked the receipts but must not block the
    // returns. The list therefore holds three openings from four clicks, the last one without
    // global discounts.
    f->FacturareretururilaarticolevandutepeposuriQlvRetail1Click(nullptr);
    ASSERT_EQ(deschise.size(), 3u);
    EXPECT_EQ(deschise[0].toStdString(), "bonuri global");
    EXPECT_EQ(deschise[1].toStdString(), "bonuri global");
    EXPECT_EQ(deschise[2].toStdString(), "retur -");
    EXPECT_FALSE(f->DiscObj->PrelucrareGlobala());
}

TEST_F(IesiriCurieratDb, ReturnOfEmulationSalesTakesNegativeLinesFromTheEmulationViewAndReleasesItsModule)
{
    Fereastra(19);
    // The module may not exist yet, which counts as 0 users. The same expression after the click
    // shows whether the command gave back the use it took.
    const int32_t utilizari = IesRosuDB ? IesRosuDB->UseCount() : 0;
    bool rulat = false;
    // Runs in place of the import and checks the state prepared for it: negative lines, the return
    // view and the import flag. It ends by throwing, so the checks after the click cover the
    // clean-up on the failure path.
    f->RuleazaImportLinii = [&](TImportLiniiDoc &imp)
    {
        rulat = true;
        EXPECT_TRUE(imp.DocRosu);
        EXPECT_TRUE(bool(imp.FAfterArtSelected));
        EXPECT_EQ(imp.DataModule, IesiriDB);
        ASSERT_NE(IesRosuDB, nullptr);
        EXPECT_TRUE(IesRosuDB->Retur);
        EXPECT_EQ(g_TipDocImportat, -16);
        EXPECT_TRUE(f->flgFromImport);
        throw Exception("preluarea a esuat");
    };
    EXPECT_THROW(f->Stornarearticolevanduteprinemularetastatura1Click(nullptr), Exception);
    EXPECT_TRUE(rulat);
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_EQ(IesRosuDB ? IesRosuDB->UseCount() : 0, utilizari);
}

TEST_F(IesiriCurieratDb, TheWeightWindowShowsOnlyForADocumentWithLines)
{
    Fereastra(20);
    // without lines: no window (an unexpected one fails the test)
    f->BMasaClick(f->BMasa);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    Linie(IesiriDB, "=", 2, 10);
    // Queued only now, after the click without lines, so that a window opened too early has no
    // answer waiting for it.
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrOk); });
    f->BMasaClick(f->BMasa);
    ASSERT_EQ(h.ModalHistory().size(), 1u);
    EXPECT_EQ(h.ModalHistory()[0].toStdString(), "TEMasaDoc");
}

// ---- late-payment surcharges ----

class IesiriMajorariDb : public IesiriCurieratDb
{
protected:
    // Builds the data from which surcharges are worked out. Each invoice is tied to its obligation
    // through a row in general: 97750, 97753 and 97756 for number 101. The terms of 1 and 5
    // December give 45 and 41 days of delay on 15 January 2024, with no days of grace; the third
    // term, in February, has not been reached.
    void SetUp() override
    {
        IesiriCurieratDb::SetUp();
        // the client's invoices 101 and 102 overdue since December at 0.1 % a day, and one not yet due
        Exec(
            "INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tipfactura, subunitatea, partener, "
            "an, luna) VALUES (97750, 19, 'FCT', '101', '2023-11-01', 1000, 0, 1793, 7001, 2023, 11), "
            "(97751, 19, 'FCT', '102', '2023-11-05', 500, 0, 1793, 7001, 2023, 11), "
            "(97752, 19, 'FCT', '103', '2024-01-10', 300, 0, 1793, 7001, 2024, 1)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(97753, 19, 97750, 0, 1, 200), (97754, 19, 97751, 0, 1, 200), (97755, 19, 97752, 0, 1, 200)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, termen, "
             "majorari, gratie) VALUES (97756, 97753, 7001, 200, 1, 1000, 1000, '2023-12-01', 0.1, 0), "
             "(97757, 97754, 7001, 200, 1, 500, 500, '2023-12-05', 0.1, 0), "
             "(97758, 97755, 7001, 200, 1, 300, 300, '2024-02-10', 0.1, 0)");
        // The account for the service case; its symbol 7588 is expected in brackets on service
        // lines.
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97740, '7588', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97740, 97740, 2020, 1)");
        // Article 3 is the generic one that surcharge lines are written on.
        Seteaza("ArtFactMajorari", "3");
    }
    // The dialog takes these amounts over, in the list's order, and answers.
    void Preia(std::vector<double> Sume, TModalResult Rezultat = mrOk)
    {
        // The amounts are captured by value, because the hook stays in the window after this call
        // has returned.
        f->RuleazaMajorari = [Sume, Rezultat](TDataSet *Lista)
        {
            size_t i = 0;
            // Stops at the shorter of the two, so rows beyond the given amounts are left
            // untouched. Each row is posted before moving on, as the command reads the amounts
            // back from this list.
            for (Lista->First(); !Lista->Eof() && i < Sume.size(); Lista->Next(), ++i)
            {
                Lista->Edit();
                Lista->FieldByName("PRELUAT")->SetAsFloat(Sume[i]);
                Lista->Post();
            }
            return int(Rezultat);
        };
    }
    // The lines as "kind obj cant pu link oblig tipplata cont|obs;".
    static String Linii()
    {
        String r;
        TDataSet *l = IesiriDB->Iesiri1;
        // Empty fields keep their separating space, so a line without an account shows two spaces
        // before the bar. The cursor is left at the end of the lines.
        for (l->First(); !l->Eof(); l->Next())
            r += l->Fields(fIESIRI1_Tiplinie)->AsString() + " " + l->Fields(fIESIRI1_Codobiect)->AsString() + " " +
                 FloatToStr(l->Fields(fIESIRI1_Cant)->AsFloat()) + " " + FloatToStr(l->Fields(fIESIRI1_Pu)->AsFloat()) +
                 " " + l->Fields(fIESIRI1_Nrdoclink)->AsString() + " " +
                 l->Fields(fIESIRI1_Codobligmajorat)->AsString() + " " + l->FieldByName("TipPlata")->AsString() + " " +
                 l->Fields(fIESIRI1_Contserviciu)->AsString() + " " + l->Fields(fIESIRI1_Simbolcontserv)->AsString() +
                 "|" + l->Fields(fIESIRI1_Obs)->AsString() + ";";
        return r;
    }
};

TEST_F(IesiriMajorariDb, EachPickedInvoiceBecomesOneLineOnTheGenericArticleTiedToItsObligation)
{
    struct Caz
    {
        const char *Caz;
        const char *TipArticol;
        const char *Asteptat;
    };
    // The amount taken over becomes the unit price with quantity 1, so 12.5 is shown as 12,5 with
    // the decimal comma. The kind is = for a stock article and S for a service.
    const Caz cazuri[] = {
        {"stock article", "0",
         "= 3 1 12,5 FCT/101 97756 7  | Zile intarziere : 45; Rest de plata 1000;"
         "= 3 1 7 FCT/102 97757 7  | Zile intarziere : 41; Rest de plata 500;"},
        {"service article", "1",
         "S 3 1 12,5 FCT/101 97756 7 97740 (7588)| Zile intarziere : 45; Rest de plata 1000;"
         "S 3 1 7 FCT/102 97757 7 97740 (7588)| Zile intarziere : 41; Rest de plata 500;"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Both cases give the article an account, yet only the service line may carry it; this
        // shows that the article's type decides.
        Exec("UPDATE nart SET tiparticol = " + String(c.TipArticol) + ", contserviciu = 97740 WHERE codarticol = 3");
        // the firm's article cache read anew
        Holder();
        Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
        // the third row gets nothing: it makes no line
        Preia({12.5, 7, 0});
        f->FacturareIntarzieri1Click(nullptr);
        EXPECT_EQ(Linii().toStdString(), String(c.Asteptat).toStdString());
        EXPECT_FALSE(f->flgFromImport);
    }
}

TEST_F(IesiriMajorariDb, TheCommandStopsWithItsMessageWhenItCannotInvoiceSurcharges)
{
    struct Caz
    {
        const char *Caz;
        const char *Sql;
        const char *ArtFactMajorari;
        const char *Mesaj;
    };
    const Caz cazuri[] = {
        {"partner excluded", "UPDATE npart SET farapenalizari = 1 WHERE codpart = 7001", "3",
         "Partener exclus de la penalitati !``"},
        {"no generic article", "", "0", "Nu ai precizat in constante articolul generic pentru facturare majorari"},
        {"no surcharge percentage", "UPDATE obligpif SET majorari = 0", "3",
         "Clientul selectat nu are de platit majorari"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // The case without a generic article needs no change in the tables, only the constant set
        // to 0.
        if (*c.Sql)
            Exec(c.Sql);
        Seteaza("ArtFactMajorari", c.ArtFactMajorari);
        Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
        bool deschis = false;
        // Notes that the dialog was opened and returns OK. It must not be reached, as each of
        // these conditions has to stop the command earlier.
        f->RuleazaMajorari = [&](TDataSet *) { return deschis = true, int(mrOk); };
        Mesaj m;
        ExpectMessage(m);
        f->FacturareIntarzieri1Click(nullptr);
        EXPECT_EQ(m.text.toStdString(), Shown(c.Mesaj).toStdString());
        EXPECT_FALSE(deschis);
        EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());
        // Both tables are put back after each case, so that the next one stops for its own reason
        // and not for the previous one's.
        Exec("UPDATE npart SET farapenalizari = 0");
        Exec("UPDATE obligpif SET majorari = 0.1");
    }
    // in browse state nothing happens and nothing is said (a message would fail the test)
    Seteaza("ArtFactMajorari", "3");
    Fereastra(19);
    // Cancelling the new document leaves the header in browse state. The partner and the constant
    // no longer matter then, and the number of windows shown must not change.
    T()->NetCancel();
    const size_t inainte = h.ModalHistory().size();
    f->FacturareIntarzieri1Click(nullptr);
    EXPECT_EQ(h.ModalHistory().size(), inainte);
}
} // namespace
