// The sales window's command frame over the sandbox: blocking a printed document by kind and constant, editing a
// document not yet operated by working month, the lines grid's menu captions by line kind, the destination
// subunit check, the shared form information per kind, the caption among documents open side by side and the
// intermediate save outside edit mode.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/DialogM.h"
#include "integrations/DeclConst.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/vcl/Menus.h"

#include <memory>
#include <utility>
#include <vector>

// Runs the sales window's commands on documents opened in a sandbox database and checks the
// controls, messages, globals and rows they leave behind. The common fixture opens a document of a
// given kind and adds lines; two derived fixtures prepare an e-invoice with a temporary folder and
// an invoice stored for the fiscal receipt. Outside work such as building the XML, validating it
// or issuing a receipt is replaced by lambdas or a small script set on the form before the click.
// Expected messages and modal answers are registered before the step that raises them. Globals and
// constants are shared between cases, so they are set or restored around each use.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IesiriComenziDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriComenziDb() : IesiriFrmDbBase(94800) {}
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // TipLinie is what the menu test varies: "=" for an ordinary line and "S" for a service line.
    // The article stays the same, so differences in the captions come from the line kind.
    void Rand(const char *TipLinie, int64_t Gest)
    {
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Gestact)->SetAsLargeInt(Gest);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        L()->Post();
    }
    // Builds the one-row table that SubunitValid reads, holding just the subunit code. The caller
    // owns it and lends the raw pointer for the call.
    static std::unique_ptr<TMemTable> Subunitate(int64_t Cod)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodSubunit", ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        t->Fields(0)->SetAsFloat(double(Cod));
        t->Post();
        return t;
    }

};

TEST_F(IesiriComenziDb, PrintedDocumentIsBlockedByConstantAndKind)
{
    struct Caz
    {
        const char *constanta;
        int32_t tip;
        bool blocat;
    };
    // "1" blocks kinds 19, 20 and 26, "2" blocks none of them, "3" blocks 19 and 26, and "4"
    // blocks 20 alone. Kinds 14 and 21 stay free even under "1".
    const Caz cazuri[] = {
        {"1", 19, true}, {"1", 20, true},  {"1", 26, true},  {"2", 19, false}, {"2", 20, false}, {"2", 26, false},
        {"3", 19, true}, {"3", 20, false}, {"3", 26, true},  {"4", 19, false}, {"4", 20, true},  {"4", 26, false},
        {"1", 14, false}, {"1", 21, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.constanta) + " / " + std::to_string(c.tip));
        Seteaza("IesListatBlocat", c.constanta);
        Fereastra(c.tip);
        // Both controls start in the unblocked state, so a ticked box and a disabled edit button
        // can only come from CheckDocBlocat.
        f->Nav->BtnEdit()->SetEnabled(true);
        f->ChkBlocat->SetChecked(false);
        f->CheckDocBlocat();
        EXPECT_EQ(f->ChkBlocat->Checked(), c.blocat);
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), !c.blocat);
    }
}

TEST_F(IesiriComenziDb, NotOperatedDocumentIsEditableOnlyInTheCurrentMonth)
{
    ASSERT_NE(g_AnLuna, nullptr);
    // The working month and the two flags belong to the shared g_AnLuna, so they are remembered
    // here and put back at the end for the tests that follow.
    const TAnLuna lucru = g_AnLuna->Lucru();
    const bool skip = g_AnLuna->SkipPropagarePeServer, mute = g_AnLuna->Mute;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->Mute = true;
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int operat, anulat, luniInUrma;
        bool canEdit, editabil;
    };
    // Editing needs all the conditions together: kind 19 or 20, not operated, not cancelled,
    // working month equal to the current one, and CanEditNeOperate on. Each refused row breaks one
    // of them.
    const Caz cazuri[] = {
        {"current month", 19, 0, 0, 0, true, true},
        {"operated", 19, 1, 0, 0, true, false},
        {"cancelled", 19, 0, 1, 0, true, false},
        {"past working month", 19, 0, 0, 1, true, false},
        {"constant off", 19, 0, 0, 0, false, false},
        {"delivery note", 20, 0, 0, 0, true, true},
        {"receipt kind", 21, 0, 0, 0, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        TAnLuna l = g_AnLuna->Curent();
        // Going back can cross a year: in January, 1 - 1 gives 0, which becomes month 12 of the
        // year before.
        l.Luna -= c.luniInUrma;
        if (l.Luna < 1)
        {
            l.Luna += 12;
            --l.An;
        }
        g_AnLuna->SetLucru(l);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(c.operat);
        T()->Fields(fIESIRI_Anulat)->SetAsInteger(c.anulat);
        f->CanEditNeOperate = c.canEdit;
        // The button starts disabled, the opposite of the blocking test, because here the check
        // has to grant editing.
        f->Nav->BtnEdit()->SetEnabled(false);
        f->CheckCanEditNeoperate();
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), c.editabil);
        // The month is restored inside the loop, so the next case opens its document in the
        // original working month rather than in the shifted one.
        g_AnLuna->SetLucru(lucru);
    }
    g_AnLuna->SkipPropagarePeServer = skip;
    g_AnLuna->Mute = mute;
}

TEST_F(IesiriComenziDb, LinesMenuDescribesServiceLinesOnly)
{
    // A store row left by an earlier run is accepted, so the insert can be repeated.
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (94801, 'Depozit central') ON CONFLICT DO NOTHING");
    Fereastra(19);
    // This line carries store 94801 too, yet the three captions must show "-": the line kind
    // decides, not the presence of a store.
    Rand("=", 94801);
    f->PopupGrila->OnPopup(f->PopupGrila);
    EXPECT_EQ(f->xGestiune->Caption(), "Gestiune: -");
    EXPECT_EQ(f->xCont->Caption(), "Cont: -");
    EXPECT_EQ(f->xArt->Caption(), "Articol asociat: -");
    Rand("S", 94801);
    f->PopupGrila->OnPopup(f->PopupGrila);
    EXPECT_EQ(f->xGestiune->Caption(), "Gestiune: Depozit central");
    // The prefix alone is compared, so the test does not depend on which account the line resolves
    // to.
    EXPECT_EQ(Copy(f->xCont->Caption(), 1, 5), "Cont:");
    EXPECT_EQ(f->xArt->Caption(), "Articol asociat: ..?..");
    EXPECT_EQ(f->LArtDoc->PopupMenu(), f->PopupGrila);
    EXPECT_EQ(f->LLivrTot->PopupMenu(), f->PopUpLivr);
}

TEST_F(IesiriComenziDb, OutputToSubunitsRefusesTheIssuingSubunit)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t subunitate;
        const char *same;
        bool poate;
    };
    // The header's own subunit is 1793. The choice is refused when kind 23 points at 1793 with the
    // constant at "0"; another subunit, the constant at "1" or another kind lets it through.
    const Caz cazuri[] = {
        {"own subunit", 23, 1793, "0", false},
        {"another subunit", 23, 1794, "0", true},
        {"same subunit allowed", 23, 1793, "1", true},
        {"invoice", 19, 1793, "0", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("SameSubunit", c.same);
        Fereastra(c.tip, [](TIesiriDB *) { T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(1793); });
        auto s = Subunitate(c.subunitate);
        Mesaj m;
        if (!c.poate)
            ExpectMessage(m);
        // The flag starts as the opposite of the expected answer, so SubunitValid has to write it
        // for acceptance as well as for refusal.
        bool poate = !c.poate;
        f->SubunitValid(s.get(), poate);
        EXPECT_EQ(poate, c.poate);
        if (!c.poate)
        {
            EXPECT_EQ(Shown(m.text), Shown("``Nu poti selecta subunitatea pe care lucrezi"));
        }
        // Nothing may be left waiting: in the refused case this proves that the message was really
        // shown.
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriComenziDb, CommonInformationFollowsTheKind)
{
    // All the candidate codes are filled whatever the kind, with a different number in each, so a
    // code taken from the wrong field is noticed.
    auto antet = [](TIesiriDB *)
    {
        T()->Fields(fIESIRI_Partener)->SetAsLargeInt(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(7002);
        T()->Fields(fIESIRI_Codsubunit)->SetAsLargeInt(1794);
        T()->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(5);
        T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(1793);
    };
    struct Caz
    {
        int32_t tip;
        int64_t part, agenda, subunit, gest;
    };
    // A value of -1 means that the global is not checked for that kind. Kind 23, for example, is
    // checked for subunit 1794, while its partner, agenda and store comparisons are left out.
    const Caz cazuri[] = {{19, 7001, 7002, -1, -1}, {26, 7001, 7002, -1, -1}, {23, -1, -1, 1794, -1},
                          {24, -1, -1, -1, 5},       {14, -1, -1, -1, -1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(c.tip, antet);
        // The globals outlive the window, so they are reset before each call; otherwise a partner
        // set by kind 19 could pass for one set by kind 26.
        Qlv_Part = Qlv_AGENDA = Qlv_Subunit = Qlv_Gest = -1;
        f->SetCommonInfo();
        if (c.part >= 0)
        {
            EXPECT_EQ(Qlv_Part, c.part);
        }
        EXPECT_EQ(Qlv_AGENDA, c.agenda < 0 ? Qlv_AGENDA : c.agenda);
        EXPECT_EQ(Qlv_Subunit, c.subunit < 0 ? Qlv_Subunit : c.subunit);
        EXPECT_EQ(Qlv_Gest, c.gest < 0 ? Qlv_Gest : c.gest);
        EXPECT_EQ(Qlv_TipDoc, c.tip);
        EXPECT_EQ(Qlv_ObiecteTbl, "Iesiri1");
        EXPECT_EQ(Qlv_ObiecteFDoc, "CodObiect");
        EXPECT_EQ(Qlv_CodObiecteTbl, "CODIES");
        EXPECT_EQ(Qlv_SubunitateDoc, 1793);
    }
}

TEST_F(IesiriComenziDb, CaptionAmongOpenDocumentsAndIntermediateSave)
{
    Fereastra(19, [](TIesiriDB *) { T()->Fields(fIESIRI_Seriadoc)->SetAsString("FF"); });
    // not registered: nothing to caption, nothing fails
    f->MultiFormCaption();
    // The item lives on the stack and the form holds just a pointer to it, so it has to be
    // detached before the test ends.
    TMultiFormsItem item(nullptr);
    item.Caption = "vechi";
    f->SetMultiFormItem(&item);
    // a number typed by hand is asked about before the book takes it
    h.ExpectModalResult("TMessageForm", mrYes);
    T()->Fields(fIESIRI_Nrdoc)->SetAsInteger(12);
    f->MultiFormCaption();
    // The caption starts with series and number joined, "FF" and 12, followed by "#"; the rest is
    // left unchecked.
    EXPECT_EQ(Copy(item.Caption, 1, 5), "FF12#");
    f->SetMultiFormItem(nullptr);

    // browsing: the intermediate save leaves the document as it is
    T()->NetCancel();
    ASSERT_EQ(T()->State(), dsBrowse);
    // This global is switched off for the click alone and put back straight after, because later
    // cases share it.
    const bool test = Qlv_Testare;
    Qlv_Testare = false;
    f->Salvareintermediara1Click(nullptr);
    Qlv_Testare = test;
    EXPECT_EQ(T()->State(), dsBrowse);
}

TEST_F(IesiriComenziDb, KindsWithoutPayment)
{
    // Of the ten kinds, 14, 15, 20, 23 and 24 count as documents without payment; 16, 19, 21, 22
    // and 26 do not.
    for (int32_t t : {14, 15, 16, 19, 20, 21, 22, 23, 24, 26})
    {
        SCOPED_TRACE(t);
        Fereastra(t);
        EXPECT_EQ(f->DocumentFaraPlataIncasare(), t == 14 || t == 15 || t == 20 || t == 23 || t == 24);
    }
}

// ---- e-invoice ----

class IesiriEFacturaDb : public IesiriComenziDb
{
protected:
    // The base set-up comes first, since the constants and SQL below rely on it. The output root
    // lies in the temporary folder, and a status row left by an interrupted run is removed so that
    // the cases start without one.
    void SetUp() override
    {
        IesiriComenziDb::SetUp();
        ASSERT_TRUE(dir.isValid());
        Seteaza("EFactDirector", String(dir.path()) + "/ef");
        Seteaza("EFACT_TIPMEDIU", "2");
        Seteaza("EFACT_SERIALNUMBER", "/SER123");
        Seteaza("eFact_DUK", "1");
        Exec("DELETE FROM statusdecl WHERE coddoc = 9748001");
    }
    void TearDown() override
    {
        Exec("DELETE FROM statusdecl WHERE coddoc = 9748001");
        IesiriComenziDb::TearDown();
    }
    // An operated invoice FF 12 of March 2024 with code 9748001.
    TFrmIesiri *Factura(int Operat = 1)
    {
        // The fields are set in the opening callback, so the window is given a complete invoice
        // rather than one changed afterwards. The returned pointer is borrowed; the fixture's f
        // keeps the window.
        Fereastra(19, [Operat](TIesiriDB *) {
            T()->Fields(fIESIRI_Codies)->SetAsLargeInt(9748001);
            T()->Fields(fIESIRI_Operat)->SetAsInteger(Operat);
            T()->Fields(fIESIRI_Seriadoc)->SetAsString("FF");
            T()->Fields(fIESIRI_Nrdoc)->SetAsString("12");
            T()->FieldByName("An")->SetAsInteger(2024);
            T()->FieldByName("Luna")->SetAsInteger(3);
        });
        return f.get();
    }
    // Joins state and certificate series for the rows of this invoice. Several rows would be
    // separated by commas, so a match with "XML/SER123" also proves that there is exactly one; no
    // rows give an empty text.
    String Stare() { return Val("SELECT string_agg(coalesce(stare, '') || '/' || coalesce(serie_certif, ''), ',') "
                                "FROM statusdecl WHERE coddoc = 9748001 AND tipdoc = 19"); }

    QTemporaryDir dir;
};

TEST_F(IesiriEFacturaDb, GenerationRefusalsAndTheStatusRowWrittenFirst)
{
    struct Caz
    {
        const char *nume;
        int operat, mediu;
        const char *idIncarcare, *stare, *mesaj;
    };
    // A null message means that generation goes ahead. It is refused for an invoice not operated,
    // or when environment 2, an upload id and one of the states "ok", "downloaded" or "in
    // prelucrare" come together. An empty id, environment 1 or the state "nok" each lifts the
    // refusal.
    const Caz cazuri[] = {
        {"not operated", 0, 0, "", "", "Factura neoperata !"},
        {"production, accepted", 1, 2, "77", "ok",
         "Factura a fost incarcata si asteapta raspuns sau e deja validata OK!#Nu ai voie sa generezi XML nou!"},
        {"production, downloaded", 1, 2, "77", "downloaded",
         "Factura a fost incarcata si asteapta raspuns sau e deja validata OK!#Nu ai voie sa generezi XML nou!"},
        {"production, being processed", 1, 2, "77", "in prelucrare",
         "Factura a fost incarcata si asteapta raspuns sau e deja validata OK!#Nu ai voie sa generezi XML nou!"},
        {"production, not uploaded", 1, 2, "", "ok", nullptr},
        {"test environment, accepted", 1, 1, "77", "ok", nullptr},
        {"production, refused answer", 1, 2, "77", "nok", nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The earlier cases that got past the checks left a row behind, which would spoil the test
        // for an empty state after a refusal.
        Exec("DELETE FROM statusdecl WHERE coddoc = 9748001");
        Factura(c.operat);
        // The transmission state is overwritten after the window opens, because opening the
        // invoice comes first in each round and the click reads these fields.
        f->vEFact.TIPMEDIU = c.mediu;
        f->vEFact.IDINCARCARE = c.idIncarcare;
        f->vEFact.STATUS = c.stare;
        // Any text returned by the builder is an error to show; an empty string means success.
        // Failing here ends the command right after the status row is written.
        f->GenereazaXMLEFactura = [](const String &, const String &, double, double) { return String("fara XML"); };
        Mesaj m;
        ExpectMessage(m);
        f->BEFactClick(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
            EXPECT_EQ(Stare(), "");
        }
        else
        {
            // the builder failed, the row says "XML" all the same, and keeps no token
            EXPECT_EQ(Shown(m.text), Shown("Eroare la generare XML:#fara XML"));
            // The slash comes from the query in Stare, so the stored series is "SER123", without
            // the slash that leads the constant "/SER123".
            EXPECT_EQ(Stare(), "XML/SER123");
            EXPECT_EQ(f->vEFact.STATUS, "XML");
            // The case that started with environment 1 ends with 2 as well, the value the set-up
            // gave the constant.
            EXPECT_EQ(f->vEFact.TIPMEDIU, 2);
        }
    }
}

TEST_F(IesiriEFacturaDb, FolderArgumentsAndValidatorAnswer)
{
    Factura();
    const String dosar = f->DosarEFactura();
    // The folder is built from the root, the firm, the year and month, and the document number.
    // The month has two digits here, "2024_03", while the argument list below passes it as plain
    // "3".
    EXPECT_EQ(dosar, String(dir.path()) + "/ef/" + g_DenFirmaPresc() + "/2024_03/" + f->NumarEFactura());
    std::vector<String> args = f->ArgumenteEFactura();
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], String(dir.path()) + "/ef/");
    EXPECT_EQ(args[1], "3");
    EXPECT_EQ(args[2], "2024");
    EXPECT_EQ(args[3], "Quelvar_" + g_DenFirmaPresc());
    EXPECT_EQ(args[4], "EF");
    EXPECT_EQ(args[5], f->NumarEFactura());
    // an old file in the folder goes with the new generation; the validator's "ok..." is success
    QDir().mkpath(dosar);
    QFile vechi(dosar + "/vechi.txt");
    ASSERT_TRUE(vechi.open(QIODevice::WriteOnly));
    vechi.close();
    f->GenereazaXMLEFactura = [](const String &Dosar, const String &Cale, double, double)
    {
        QFile x(Dosar + "/" + Cale + ".XML");
        x.open(QIODevice::WriteOnly);
        x.write("<Invoice/>");
        return String();
    };
    // The verdict travels through a file named after the stem with ".xml.err.txt" added, not
    // through the returned value alone. Its text begins with "ok", which the form reports as a
    // successful validation.
    f->ValideazaXMLEFactura = [](const String &Stem, bool Online, String &)
    {
        EXPECT_TRUE(Online);
        QFile e(Stem + ".xml.err.txt");
        e.open(QIODevice::WriteOnly);
        e.write("ok - fara erori");
        return true;
    };
    Mesaj m;
    ExpectMessage(m);
    f->BEFactClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Validare OnLine:#Validat cu succes!"));
    EXPECT_FALSE(QFile::exists(dosar + "/vechi.txt"));
    EXPECT_TRUE(QFile::exists(dosar + "/" + f->NumarEFactura() + ".XML"));

    // a quote and a space stay inside the document number's argument
    T()->Fields(fIESIRI_Seriadoc)->SetAsString("F\" X");
    EXPECT_EQ(f->ArgumenteEFactura()[5], f->NumarEFactura());
    EXPECT_GT(Pos("F\" X12", f->ArgumenteEFactura()[5]), 0);
}

TEST_F(IesiriEFacturaDb, StatusCommandWaitsForTheProgramAndTakesItsStatusFileBack)
{
    Factura();
    f->GenereazaXMLEFactura = [](const String &, const String &, double, double) { return String("fara XML"); };
    Mesaj m;
    ExpectMessage(m);
    // This first generation fails on purpose, but it leaves what the status command needs: a
    // status row and the document folder. The script below writes into that folder without
    // creating it.
    f->BEFactClick(nullptr);
    const String dosar = f->DosarEFactura();
    // the declarations program's stand-in: writes the answer into the document folder's status file
    const String script = String(dir.path()) + "/qlvdecl.sh";
    {
        // The inner scope ends the file's life before the form starts it, and both %1 marks take
        // the same folder: the path of the XML and the target of the redirection.
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(QString("#!/bin/sh\nprintf 'CODSTATUSDECL=5\nTIPDOC=19\nCODDOC=9748001\nIDINCARCARE=4411\n"
                        "IDDESCARCARE=5522\nSTARE=ok\nTIPMEDIU=2\nFileName=%1/FF12.XML\n"
                        "SERIE_CERTIF=tokensecret/SER123\n' > '%1/STATUS.FDS'\n")
                    .arg(dosar)
                    .toUtf8());
        s.close();
        // The form starts the script as a program, so it needs the execute permission besides
        // reading and writing.
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    f->ProgramDeclaratii = script;
    bool anunt = false;
    // The handler stands in for a user waiting at the dialog. It runs queued main-thread calls and
    // messages until the form closes or gets a result, for at most 200 rounds of about 50 ms,
    // roughly ten seconds, so a program that never answers cannot hang the test.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            anunt = true;
            for (int i = 0; i < 200 && form.Visible() && form.ModalResult() == mrNone; ++i)
            {
                CheckSynchronize(50);
                h.ProcessMessages();
            }
        });
    f->BStatusEFClick(nullptr);
    EXPECT_TRUE(anunt);
    EXPECT_TRUE(QFile::exists(dosar + "/STATUS.FDS"));
    EXPECT_EQ(f->TaskStatusEF, 2);
    EXPECT_EQ(f->vEFact.STATUS, "ok");
    EXPECT_EQ(f->vEFact.IDINCARCARE, "4411");
    // The answer file carries text before the slash in SERIE_CERTIF, but the row keeps only
    // "SER123" after it. The state has moved from "XML" to "ok" on the same single row.
    EXPECT_EQ(Stare(), "ok/SER123");
}

TEST_F(IesiriEFacturaDb, StatusOfAnXmlMadeElsewhereIsRefused)
{
    Factura();
    // The recorded file lies in /alt/loc, not in the folder worked out for this invoice, and that
    // mismatch alone causes the refusal.
    Exec("INSERT INTO statusdecl (codstatusdecl, coddoc, tipdoc, stare, filename) VALUES "
         "(9748001, 9748001, 19, 'XML', '/alt/loc/FF12.XML')");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->SameDir(f->DosarEFactura()));
    EXPECT_EQ(Shown(m.text), Shown("XML generat in alta locatie:#/alt/loc/FF12.XML#Nu poti vizualiza transmisia..."));
    Exec("DELETE FROM statusdecl WHERE coddoc = 9748001");
    EXPECT_FALSE(f->SameDir(f->DosarEFactura())) << "no status row: nothing shown";
}

TEST_F(IesiriEFacturaDb, PanelShowsTheUploadState)
{
    struct Caz
    {
        const char *nume, *stare, *incarcare, *descarcare, *titlu;
    };
    // The state "nok" wins even with both ids present. Otherwise a download id gives "Ok!", an
    // upload id alone gives "Wait!", and neither gives "Send?".
    const Caz cazuri[] = {{"errors", "nok", "1", "2", "Error!"},
                          {"answer downloaded", "ok", "1", "2", "Ok!"},
                          {"uploaded", "XML", "1", "", "Wait!"},
                          {"not sent", "XML", "", "", "Send?"}};
    // One window serves all four cases, so each round rewrites all the fields the panel depends
    // on.
    Factura();
    f->PEFact->SetVisible(true);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        f->vEFact.STATUS = c.stare;
        f->vEFact.IDINCARCARE = c.incarcare;
        f->vEFact.IDDESCARCARE = c.descarcare;
        f->vEFact.TIPMEDIU = 2;
        f->SetDesignEFact();
        EXPECT_EQ(f->BStatusEF->Caption(), c.titlu);
        EXPECT_EQ(f->EF_TipMediu->ItemIndex(), 2);
        EXPECT_EQ(f->EF_TipMediu->Hint(), "<PRODUCTIE>#");
    }
}

// ---- fiscal receipt ----

class IesiriCasaMarcatDb : public IesiriComenziDb
{
protected:
    // Leftover rows go first, so the fixed codes can be inserted again. The stored invoice
    // balances: lines of 60 and 40 with VAT 11.4 and 7.6 make 100 plus 19, the 119 of the header.
    void SetUp() override
    {
        IesiriComenziDb::SetUp();
        Sterge();
        Exec("INSERT INTO iesiri (codies, tipdoc, valdoc, tvadoc) VALUES (9748101, 19, 119, 19)");
        Exec("INSERT INTO iesiri1 (codies1, codies, valoare, tva) VALUES (9748102, 9748101, 60, 11.4), "
             "(9748103, 9748101, 40, 7.6)");
        Seteaza("RezDifBonFactura", "1");
    }
    void TearDown() override
    {
        // The window is closed before its rows are deleted, and the base tear-down runs last.
        Inchide();
        Sterge();
        IesiriComenziDb::TearDown();
    }
    // The receipt and line rows point to the invoice through codies, so they are deleted before
    // the header.
    void Sterge()
    {
        Exec("DELETE FROM emulare WHERE codies = 9748101");
        Exec("DELETE FROM iesiri1 WHERE codies = 9748101");
        Exec("DELETE FROM iesiri WHERE codies = 9748101");
    }
    // The window uses the code of the stored invoice, so the command's updates reach the rows the
    // test reads back. The VAT stays 19 whatever total is passed.
    TFrmIesiri *Factura(double ValDoc)
    {
        Fereastra(19, [ValDoc](TIesiriDB *) {
            T()->Fields(fIESIRI_Codies)->SetAsLargeInt(9748101);
            T()->FieldByName("ValDoc")->SetAsFloat(ValDoc);
            T()->FieldByName("TVADoc")->SetAsFloat(19);
        });
        return f.get();
    }
};

TEST_F(IesiriCasaMarcatDb, ReceiptDifferencesUpToTenAreSpreadIntoTheInvoicesVat)
{
    struct Caz
    {
        const char *nume;
        double bon;
        bool salvat;
        const char *valdoc, *tvadoc;
    };
    // The whole difference goes into the VAT: a receipt of 129 against 119 raises it from 19 to
    // 29, and 118.98 lowers it to 18.98. A difference of 10.01 is too large and one of 0.001 too
    // small to be applied, and a receipt that was not saved changes nothing.
    const Caz cazuri[] = {
        {"exactly 10", 129, true, "129.00", "29.00"},
        {"10.01", 129.01, true, "119.00", "19.00"},
        {"0.001", 119.001, true, "119.00", "19.00"},
        {"0.02 below", 118.98, true, "118.98", "18.98"},
        {"not saved", 120, false, "119.00", "19.00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The previous case may have changed the header and the line VAT, so both are put back to
        // 119, 19, 11.4 and 7.6 before the window opens.
        Exec("UPDATE iesiri SET valdoc = 119, tvadoc = 19 WHERE codies = 9748101");
        Exec("UPDATE iesiri1 SET tva = CASE codies1 WHEN 9748102 THEN 11.4 ELSE 7.6 END WHERE codies = 9748101");
        Factura(119);
        // The receipt's value goes back through the reference, while the returned flag tells
        // whether the receipt was saved.
        f->EmiteBonFactura = [&c](double &Valoare)
        {
            Valoare = c.bon;
            return c.salvat;
        };
        // A message is expected just when the stored total is to change; the untouched cases must
        // stay silent.
        const bool schimbat = String(c.valdoc) != "119.00";
        Mesaj m;
        if (schimbat)
            ExpectMessage(m);
        f->BCasaDeMarcatClick(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(Val("SELECT valdoc::text FROM iesiri WHERE codies = 9748101"), c.valdoc);
        EXPECT_EQ(Val("SELECT tvadoc::text FROM iesiri WHERE codies = 9748101"), c.tvadoc);
        // The line VAT must add up to the header VAT exactly, with or without a change, so no
        // rounding remainder may be lost when the difference is spread.
        EXPECT_EQ(Val("SELECT ((SELECT sum(tva) FROM iesiri1 WHERE codies = 9748101) = tvadoc)::text FROM iesiri "
                      "WHERE codies = 9748101"),
                  "true");
    }
}

TEST_F(IesiriCasaMarcatDb, NegativeOrAlreadyCollectedInvoicesAreRefused)
{
    Factura(-5);
    bool emis = false;
    // The assignment is also the returned value, so a call would both mark the receipt as issued
    // and report it saved. The flag staying false shows that the refusal came first.
    f->EmiteBonFactura = [&emis](double &) { return emis = true; };
    Mesaj m;
    ExpectMessage(m);
    f->BCasaDeMarcatClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("``Nu poti incasa prin casa de marcat o factura cu valoare negativa !"));
    EXPECT_FALSE(emis);

    // With a receipt row tied to the invoice by codies, a positive total is refused too, and the
    // message names receipt 77.
    Exec("INSERT INTO emulare (codemulare, codies, nrbon, databon) VALUES (9748104, 9748101, 77, '2024-01-15')");
    Factura(119);
    f->EmiteBonFactura = [&emis](double &) { return emis = true; };
    ExpectMessage(m);
    f->BCasaDeMarcatClick(nullptr);
    // The fixed opening of the message is compared on its own, since the receipt's details follow
    // it.
    EXPECT_EQ(Copy(Shown(m.text), 1, 48), Copy(Shown("``Exista deja un bon emis pentru aceasta factura ! "), 1, 48));
    EXPECT_GT(Pos("Vezi bon 77/", m.text), 0);
    EXPECT_EQ(m.title, "Atentie");
    EXPECT_FALSE(emis);
}
} // namespace

namespace
{
using Articole = std::vector<std::pair<String, int>>;
// Lists the direct children in order, as caption and tag. A submenu appears as one entry, so its
// own items need a separate call.
Articole Continut(const TMenuItem *m)
{
    Articole r;
    for (int i = 0; i < m->Count(); ++i)
        r.emplace_back(m->Items(i)->Caption(), m->Items(i)->Tag());
    return r;
}

TEST_F(IesiriComenziDb, MenusHoldTheirItemsInResourceOrderWithTags)
{
    Fereastra(19);
    // the deliveries menu whole, the items the add menu kept for it moved over
    EXPECT_EQ(Continut(f->PopUpLivr->Items()),
              (Articole{{"Livrari global valorice : PU inreg. = PU vanzare", 101},
                        {"Livrari global valorice : PU inreg = PU cate.pret gestiune livrare", 0},
                        {"Setare proiect implicit sau reteta implicita", 102},
                        {"Rezolvare  livrari cu gestiune nedefinita", 103},
                        {"Rezolvare livrari cu tip contabil nedefinit", 104},
                        {"Stergere articole de pe livrare", 105},
                        {"Stergere articole nerezolvate de pe livrare", 106},
                        {"Total valoare livrari", 107},
                        {"Generare marire de stoc pentru articolele nerezolvate", 108},
                        {"Setare gestiune la articolele nerezolvate", 109},
                        {"Setare tip contabil la articolele nerezolvate", 110},
                        {"Setare tip contabil intermediar la articolele nevalorice", 111},
                        {"Setare tip contabil onorare valoric la articolele nerezolvate", 112},
                        {"Gestionare rezervari stocuri", 113},
                        {"Inlocuieste materialul curent cu unul echivalent", 114},
                        {"Inlocuieste materialele nerezolvate cu echivalentul unic", 115},
                        {"Inlocuieste materialele nerezolvate cu echivalentul de stoc maxim", 116},
                        {"Generare si actualizare cantitati pt. liniile nerezolvate", 117},
                        {"Stergere articole provenite de pe comenzi fara stoc", 118},
                        {"Generare transfer pentru articolele nerezolvate", 119},
                        {"Generare aviz intrare pentru articolele nerezolvate", 120}}));
    // the add menu starts as the resource does and keeps the tags the kinds' rules read
    const Articole adaug = Continut(f->PopUpAdd->Items());
    // The three reads below index the list directly, so a shorter menu has to stop the test here.
    ASSERT_GE(adaug.size(), 3u);
    EXPECT_EQ(adaug[0], (std::pair<String, int>{"Facturare avans", 35}));
    EXPECT_EQ(adaug[1], (std::pair<String, int>{"Istoric preturi la articolul din linia curenta", -36}));
    EXPECT_EQ(adaug[2], (std::pair<String, int>{"% adaos in valuta", -37}));
    for (const auto &[nume, tag] : std::initializer_list<std::pair<const char *, int>>{
             {"ImportOferte", 8}, {"ImportContracte", 9}, {"Preluarepreturidincontracte1", 10},
             {"Preluarepreturidiscounturidincontractecadru1", 46}, {"Generarepozitiiinrosu2", 56},
             {"FortareTVAz1", 63}, {"AduGenerice", 70}, {"CautsiImportBCS", 77}})
    {
        TMenuItem *i = f->Meniu(nume);
        // A name that is not found stops the test before the pointer is used.
        ASSERT_NE(i, nullptr) << nume;
        EXPECT_EQ(i->Tag(), tag) << nume;
        EXPECT_EQ(i->Parent(), f->PopUpAdd->Items()) << nume;
    }
    EXPECT_EQ(Continut(f->Meniu("Preluarearticoledepeintrari1")),
              (Articole{{"Facturi de la furnizori", 40},
                        {"Avize de la furnizori", 41},
                        {"Bonuri fiscale", 1000},
                        {"Facturi din import", 42},
                        {"... din productie", 43},
                        {"Intrari de la subunitati", 59}}));
    // the documents menu, couriers as its submenu
    EXPECT_EQ(f->Meniu("eMAG1")->Parent(), f->Meniu("Curierat1"));
    EXPECT_EQ(f->Meniu("Curierat1")->Parent(), f->PopupToate->Items());
    EXPECT_EQ(f->PopupToate->Items()->Items(0)->Caption(), "Pastrare articole facturate in custodie");
    EXPECT_EQ(f->Meniu("GenAEAmbalaje")->Caption(), "Generare aviz expeditie ambalaje");
    // The checked access throws if the menu has fewer than six items, instead of reading past its
    // end.
    EXPECT_EQ(Continut(f->PopupLink->Items()).at(5), (std::pair<String, int>{"Mesaje off line", 0}));
    // an item of a command not built yet answers with nothing; a built one keeps its command
    EXPECT_TRUE(bool(f->Meniu("Distribuiredupasablon1")->OnClick));
    EXPECT_TRUE(bool(f->Meniu("ImportOferte")->OnClick));
}
} // namespace
