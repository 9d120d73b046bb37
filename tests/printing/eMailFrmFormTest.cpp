// The e-mail form's window over the sandbox through the headless driver: a document mail with the context's
// addresses (and its picture), a list mail opened from the print dialog with the list's texts and its automatic
// address, the personnel and contact pickers, the recipient kind cycle, the files stored with the document and
// the pictures of its articles written into the configured folder, opening a missing attachment, the message
// template, and a program mail that cannot be sent shown with its attachments.
#include "tests/framework/data/DataFixture.h"

#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "nomenclatures/NAgendaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// The least a list needs to be mailed: a form, a grid, a display name, and the identity 495 with
// version 3 under which its automatic address is stored.
class TListaMail : public TQlvLista
{
public:
    TListaMail()
    {
        FDisplayName = "Vanzari pe clienti";
        FForm = new TListaForm(nullptr);
        FForm->Lista = this;
        FGrid = new TQlvLGrid(FForm);
        FID = 495;
        FVer = 3;
    }
};

// Gives each test its own program folder, connection and mail account. A test first writes its
// rows and constants, then calls Constants(), then Form(), because the constants are read from the
// database when they are built. TearDown puts the changed globals back so that no context leaks
// into the next test.
class MailForm : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        unattended = MsgDlgUnattended;
        // Message boxes have to open for real here, since the tests answer them through the
        // harness.
        MsgDlgUnattended = false;
        // Ini files and written pictures then land in the temporary folder. The trailing slash is
        // needed because file names are appended to ProgramFolder() directly.
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        oldK = KConst;
        account.CodServer = 1;
        account.gFromAddress = "vanzari@demo.example";
        account.gServerMail = "smtp.demo.example";
        account.gDomain = "demo.example";
    }
    void TearDown() override
    {
        // The form goes before the constants it works with, and KConst gets its old value before k
        // is freed, so the global does not point at a destroyed object.
        f.reset();
        KConst = oldK;
        k.reset();
        // These describe the current document and partner; left set, they would give the next test
        // recipients and files it never asked for.
        Qlv_AGENDA = Qlv_Part = Qlv_Contact = Qlv_Pers = Qlv_Subunit = Qlv_Gest = Qlv_CodDoc = Qlv_TipDoc = 0;
        Qlv_ObiecteTbl.clear();
        Qlv_ObiecteFDoc.clear();
        Qlv_CodObiecteTbl.clear();
        Clear_g_ListaMailuri_SMS();
        CloseDrepturiUser();
        // Ends when the pointer is null, so it does nothing in tests that never opened the module.
        while (DBAgenda)
            TQlvDBModule::ReleaseModule(DBAgenda);
        MsgDlgUnattended = unattended;
        DataFixture::TearDown();
    }
    // the firm constants as the form reads them, after the test wrote its own
    void Constants()
    {
        // The flag is on just while the constants are built, then returns to its earlier value.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
    }
    TFrmMail* Form()
    {
        // Destroys the previous form before the next one is created, so two never exist together.
        // Pointers from an earlier call are dead afterwards.
        f.reset();
        f.reset(TFrmMail::MyCreate(nullptr, conn));
        f->CloneRecMail(account);
        return f.get();
    }
    static std::vector<String> Rows(TDataSet* t, const char* field, const char* field2 = nullptr)
    {
        std::vector<String> r;
        for (t->First(); !t->Eof(); t->Next())
            r.push_back(t->FieldByName(field)->AsString() +
                        (field2 ? "|" + t->FieldByName(field2)->AsString() : String()));
        return r;
    }
    // the next message box: its text kept, answered with OK
    void ExpectMessage(String& text)
    {
        // Has to be registered before the action that opens the box, because that action does not
        // return until the box closes. The text is written through the reference, so the caller's
        // variable must still exist then. Any other window makes the cast throw.
        h.ExpectModal([&](TCustomForm& m) {
            auto& mf = dynamic_cast<TMessageForm&>(m);
            text = mf.MsgLAbel->Caption();
            h.Click(mf.BtnOk);
        });
    }
    void Exec(const String& sql) { conn->ExecSQL(sql); }
    // For statements that need more rights than the form's connection, such as creating a table or
    // granting a function.
    void AsOwner(const std::string& sql) { testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql); }
    // the firm constant with that value, whatever the seed held
    void Constanta(int cod, const String& simbol, const String& valoare)
    {
        // Found by symbol in any letter case, as a seeded constant may carry a different code from
        // the one passed in.
        const String which = "(SELECT codconst1 FROM const1 WHERE upper(simbol) = upper('" + simbol + "'))";
        // Deleted from the values up to the constant itself, because the inner rows are found
        // through the outer ones.
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE codconst1 IN " +
             which + ")");
        Exec("DELETE FROM constluna WHERE codconst1 IN " + which);
        Exec("DELETE FROM const1 WHERE codconst1 IN " + which);
        ScrieConstanta(conn, cod, simbol, valoare);
    }

    QTemporaryDir dir;
    Harness h;
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TKConst> k;
    TKConst* oldK = nullptr;
    TRecMail account;
    std::unique_ptr<TFrmMail> f;
    bool unattended = false;
};

TEST_F(MailForm, DocumentMailTakesTheCallersTextsAndTheFirstAddressOfItsPartner)
{
    Constants();
    Qlv_Part = 1;
    Qlv_CodDoc = 77;
    Qlv_TipDoc = 5;
    TFrmMail* m = Form();
    m->FromLista = false;
    m->Subject = "Factura 12";
    m->MailTxt = "Buna ziua,\r\nAtasat factura.";
    // The checks sit inside the callback, so without this flag a window that never opened would
    // pass them unnoticed.
    bool shown = false;
    h.ExpectModal([&](TCustomForm& w) {
        shown = true;
        EXPECT_EQ(&w, m);
        EXPECT_EQ(m->Caption(), "eMail nativ");
        EXPECT_EQ(m->edSubiect->Text(), "Factura 12");
        // The line break in MailTxt splits it into two memo lines.
        EXPECT_EQ(m->memo->Lines()->Count(), 2);
        EXPECT_EQ(m->memo->Lines()->Strings(1), "Atasat factura.");
        EXPECT_EQ(m->edServer->Text(), "smtp.demo.example");
        EXPECT_EQ(m->edExped->Caption(), "vanzari@demo.example");
        EXPECT_EQ(m->PDomain->Caption(), "DOMENIU: demo.example");
        // no recipient handed in: the partner's first address
        EXPECT_EQ(Rows(m->ManDest, "Dest", "CCBCC"), (std::vector<String>{"alfa@client.example|0"}));
        EXPECT_FALSE(m->AutoEMail->Visible()) << "no list, no automatic address";
        EXPECT_TRUE(m->BDocs->Visible());
        EXPECT_FALSE(m->BPoze->Visible()) << "the document names no lines table";
        String why;
        // A fixed size, and pending events handled, before the window is compared with the stored
        // picture.
        m->SetBounds(0, 0, 900, 480);
        h.ProcessMessages();
        EXPECT_TRUE(h.MatchGolden(h.Grab(m), String(TESTS_FIXTURES) + "/FrmMail.png", &why)) << why.toStdString();
        // Closes the window; until then ShowModal below does not return.
        h.Click(m->QlvTouchButton1);
    });
    EXPECT_EQ(m->ShowModal(), mrCancel);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(m->gSend);
}

TEST_F(MailForm, ListMailFromThePrintDialogTakesTheListsTextsAndItsAutomaticAddress)
{
    Constants();
    TListaMail l;
    // The line break disappears from the subject with nothing in its place, giving
    // "Vanzarimartie", while the message keeps its own.
    l.NamesParsed[hfListSubject]->SetText("Vanzari\r\nmartie");
    l.NamesParsed[hfListFName]->SetText("vanzari_martie");
    l.NamesParsed[hfListMessage]->SetText("Lista vanzarilor\r\npe martie");
    // Version times 65536 plus the number: 3 * 65536 + 495 = 197103, the key of the address in the
    // ini file.
    const int32_t id = 3 * 65536 + 495;
    {
        // The block ends this ini object before the mail window looks the address up.
        TIniFile ini(ProgramFolder() + "AutoEMail.Ini");
        ini.WriteString("ADDR", IntToStr(id), "sef@demo.example");
    }
    std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr, conn));
    d->SetLista(&l);
    d->CodDocSursa = 12;
    d->TipDocSursa = 5;
    bool shown = false;
    h.ExpectModal([&](TCustomForm& w) {
        auto* m = dynamic_cast<TFrmMail*>(&w);
        ASSERT_NE(m, nullptr) << w.ClassName().toStdString();
        shown = true;
        EXPECT_TRUE(m->FromLista);
        EXPECT_EQ(m->IdLista, id);
        EXPECT_EQ(m->CodDoc, 12);
        EXPECT_EQ(m->TipDoc, 5);
        // The global points at the dialog while the mail window is open and is null again once
        // bMailClick has returned.
        EXPECT_EQ(MPrintDialog, d.get());
        EXPECT_TRUE(m->AutoEMail->Visible());
        EXPECT_EQ(Rows(m->ManDest, "Dest"), (std::vector<String>{"sef@demo.example"}));
        EXPECT_EQ(m->edSubiect->Text(), "Vanzarimartie");
        EXPECT_EQ(m->SaveName, "vanzari_martie");
        EXPECT_EQ(m->memo->Lines()->Text(), "Lista vanzarilor\r\npe martie\r\n");

        // the button asks with the stored address and keeps what was typed
        h.ExpectModal([&](TCustomForm& q) {
            EXPECT_EQ(h.Find<TEdit>(&q, "MsgEdit")->Text(), "sef@demo.example");
            // The prefix sets the recipient kind: the address is added without "CC:" and with kind
            // 1, beside the one already there.
            h.SetText(h.Find<TEdit>(&q, "MsgEdit"), "CC:contabil@demo.example");
            h.Click(h.Find<TButton>(&q, "BtnOK"));
        });
        h.Click(m->AutoEMail);
        EXPECT_EQ(Rows(m->ManDest, "Dest", "CCBCC"),
                  (std::vector<String>{"sef@demo.example|0", "contabil@demo.example|1"}));
        h.Click(m->QlvTouchButton1);
    });
    d->bMailClick(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(MPrintDialog, nullptr);
    // Read through a new object after the window closed; the prefix is stored along with the
    // address.
    TIniFile ini(ProgramFolder() + "AutoEMail.Ini");
    EXPECT_EQ(ini.ReadString("ADDR", IntToStr(id), String()), "CC:contabil@demo.example");
}

TEST_F(MailForm, PersonnelAndContactChoicesAddEachAddressOnceAndSetTheContext)
{
    Constants();
    // A "?" stands in the address column of one person, to check that it is not taken as a
    // recipient.
    Exec("UPDATE npers SET email = '?' WHERE codpers = 1");
    Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, email) VALUES (9521, 1, 'Pop', 'Ana', "
         "'ana@client.example')");
    // the addresses are personal data: shown with the right only
    AsOwner("INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
            "VALUES (1, 5500, 'PERSGDPR', 63)");
    // Called after the grant is inserted, so that the rights it loads include it.
    GetDrepturiUser(1);
    TFrmMail* m = Form();
    m->FromLista = false;
    // the personnel lookup opens with its select-all option on
    QlvSearchFormsInstall();
    bool opened = false;
    // Cancelled at once: the click is wanted for what it prepares, the DBAgenda module and the
    // Props of the personnel connection.
    h.ExpectModal([&](TCustomForm& s) {
        opened = true;
        EXPECT_NE(dynamic_cast<TQlvDBSearchBaseForm*>(&s), nullptr) << s.ClassName().toStdString();
        s.SetModalResult(mrCancel);
    });
    h.Click(m->BPers);
    EXPECT_TRUE(opened);
    ASSERT_NE(DBAgenda, nullptr);
    EXPECT_TRUE(DBAgenda->ViewMicPersonal->UseSelectAll);
    EXPECT_TRUE(DBAgenda->Activi) << "active personnel only";
    ASSERT_NE(m->DCPers->Props(), nullptr);
    // Called directly to give the contact connection its Props without opening a second search
    // window.
    m->DCContactConnect(m->DCContact);
    ASSERT_NE(m->DCContact->Props(), nullptr);

    // Stands in for a choice in the search window: it opens the view's own SQL on the wanted row
    // and hands it to OnChoose with the Enter key.
    auto choose = [&](TQlvDBDataConnection* dc, TQlvDBDataViewInfo* view, const String& where) {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // Wrapped as a subquery, so the condition can use the column names the view gives its
        // results.
        q.SetSQLText("SELECT * FROM (" + GetSqlWithOwner(Trim(view->SQL()->Text()), true, String()) + ") v WHERE " + where);
        q.Open();
        ASSERT_FALSE(q.IsEmpty()) << where.toStdString();
        QChar key(13);
        // Starts as true, so the false checked below must come from the handler.
        bool take = true;
        dc->Props()->OnChoose(key, &q, take);
        EXPECT_FALSE(take) << "the search stays open";
    };
    choose(m->DCPers, DBAgenda->ViewMicPersonal, "email = '?'");
    EXPECT_TRUE(m->ManDest->IsEmpty()) << "\"?\" is no address";
    EXPECT_EQ(Qlv_Pers, 0);

    // the same contact seen at two locations of its partner
    choose(m->DCContact, DBAgenda->ViewMicPersContact, "id = 9521 AND codagenda = 3");
    EXPECT_EQ(Qlv_AGENDA, 3);
    choose(m->DCContact, DBAgenda->ViewMicPersContact, "id = 9521 AND codagenda = 10");
    EXPECT_EQ(Rows(m->ManDest, "Dest"), (std::vector<String>{"ana@client.example"})) << "chosen twice, added once";
    EXPECT_EQ(Qlv_AGENDA, 3) << "a known address changes nothing";
    EXPECT_EQ(Qlv_Part, 1);
    ASSERT_NE(g_ListaMailuri_SMS, nullptr);
    EXPECT_GT(g_ListaMailuri_SMS->Count(), 0) << "the partner's addresses reloaded";
}

TEST_F(MailForm, KnownAddressesArePickedOneAfterAnotherUntilCancelled)
{
    Constants();
    TFrmMail* m = Form();
    // No dialog is expected here, so the click has to return without opening one.
    h.Click(m->bAddDest);
    EXPECT_TRUE(m->ManDest->IsEmpty()) << "no address list, no pick list";

    // One contact with two addresses in a single field, which count as two entries once loaded.
    Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, email) VALUES (9521, 1, 'Pop', 'Ana', "
         "'ana@client.example; ana2@client.example')");
    IncarcaAdreseEmailSMS(0, 1, 0, 0, 0, 0);
    ASSERT_EQ(g_ListaMailuri_SMS->Count(), 2);
    std::vector<QStringList> shown;
    auto pick = [&](int row) {
        // The row is captured by value because the callback runs after pick has returned; the list
        // of shown items is captured by reference so that it outlives the dialogs.
        h.ExpectModal([&, row](TCustomForm& d) {
            auto* l = dynamic_cast<TQlvListDialogFrm*>(&d);
            ASSERT_NE(l, nullptr) << d.ClassName().toStdString();
            QStringList items;
            // Copied before the choice is made, since a chosen address is taken off the list.
            for (int i = 0; i < l->Dlg->Count(); ++i)
                items << l->Dlg->GetItem(i)->Display;
            shown.push_back(items);
            if (row < 0)
                d.SetModalResult(mrCancel);
            else
            {
                l->Grid->SetRow(row);
                l->GridDblClick(l->Grid);
            }
        });
    };
    // Both answers are queued before the one click, which reopens the list after a choice and
    // returns when the second dialog is cancelled.
    pick(0);
    pick(-1);
    h.Click(m->bAddDest);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].size(), 2);
    EXPECT_EQ(shown[1].size(), 1) << "a chosen address leaves the list";
    ASSERT_TRUE(shown[0][0].contains('=')) << shown[0][0].toStdString();
    // the address part of the chosen item, split at its separators
    const QStringList chosen = shown[0][0].left(shown[0][0].indexOf('=')).split(';');
    std::vector<String> expected;
    for (const QString& a : chosen)
        expected.push_back(a.trimmed());
    EXPECT_EQ(Rows(m->ManDest, "Dest"), expected);
    EXPECT_EQ(m->DlgAdrese, nullptr);
}

TEST_F(MailForm, RecipientKindCyclesAndDeleteAndMessageTemplate)
{
    Constants();
    TFrmMail* m = Form();
    m->BagaDest("a@x.ro", 0);
    std::vector<int> kinds;
    // Four clicks, so the kind passes 1 and 2, wraps to 0 and starts over at 1.
    for (int i = 0; i < 4; ++i)
    {
        m->GDestEditButtonClick(m->GDest);
        kinds.push_back(m->ManDest->FieldByName("CCBCC")->AsInteger());
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 0, 1}));
    h.Click(m->BDelDest);
    EXPECT_TRUE(m->ManDest->IsEmpty());
    // On the empty table a second delete must neither fail nor open a message.
    h.Click(m->BDelDest);

    // the default line, then a saved template for the next form
    EXPECT_EQ(m->memo->Lines()->Text(), "Lista trimisa automat de serverul Quelvar\r\n");
    m->memo->Lines()->SetText("Sablon\r\nnou");
    m->QlvNiceButton1Click(m->QlvNiceButton1);
    // Form() has replaced the window, so m is no longer valid and the subject is read through f.
    // With no subject given, it is the firm's name.
    EXPECT_EQ(Form()->memo->Lines()->Text(), "Sablon\r\nnou\r\n");
    EXPECT_EQ(f->edSubiect->Text(), SysNumeFirma(conn));
}

TEST_F(MailForm, StoredFilesGoIntoTheConfiguredFolderUnderTheirOwnNameOnly)
{
    // Without a trailing slash, so the separator must be added when the file name is joined;
    // otherwise the files would be named "listeoferta.pdf" beside the folder.
    const String folder = dir.path() + "/liste";
    ASSERT_TRUE(ForceDirectories(folder));
    // Must come before Constants(), which reads the stored values.
    Constanta(9201, "CaleListeLocale", folder);
    Constants();
    // Two Windows paths that must be cut to their file names, a name of ".." that must be refused
    // with a message, a row without content, and a file of another document.
    Exec("INSERT INTO documente (coddoc, tipdoc, filename, doc) VALUES "
         "(77, 5, 'C:\\Arhiva\\oferta.pdf', 'PDF1'::bytea), "
         "(77, 5, 'D:/scan/contract.txt', 'contract'::bytea), "
         "(77, 5, '..', 'urcat'::bytea), "
         "(77, 5, 'lipsa.pdf', NULL), "
         "(78, 5, 'altul.pdf', 'x'::bytea)");
    Qlv_CodDoc = 77;
    Qlv_TipDoc = 5;
    TFrmMail* m = Form();
    String text;
    ExpectMessage(text);
    h.Click(m->BDocs);
    EXPECT_TRUE(text.contains("..")) << text.toStdString();
    // The ".." row, the empty one and the file of document 78 add nothing; the attached files
    // carry the mark D.
    EXPECT_EQ(Rows(m->ManAttach, "Attach", "nul"),
              (std::vector<String>{folder + "/oferta.pdf|D", folder + "/contract.txt|D"}));
    EXPECT_EQ(ReadFileBytes(folder + "/oferta.pdf"), QByteArray("PDF1"));
    EXPECT_FALSE(FileExists(dir.path() + "/liste..")) << "nothing beside the folder";
    EXPECT_FALSE(FileExists(dir.path() + "/listeoferta.pdf"));

    // no document: nothing asked
    Qlv_CodDoc = 0;
    h.Click(m->BDocs);
    EXPECT_EQ(m->ManAttach->RecordCount(), 2);
}

TEST_F(MailForm, ArticlePicturesOfTheDocumentsLinesGoToTheArchiveFolderOrTheProgramFolder)
{
    Constants();
    // The same article on a line of document 77 and on one of 78; one picture attached shows that
    // the lines are filtered by document.
    AsOwner("CREATE TABLE demo.linii_mail (codlinie numeric, coddoc numeric, codobiect numeric); "
            "INSERT INTO demo.linii_mail VALUES (1, 77, 6), (2, 78, 6); GRANT ALL ON demo.linii_mail TO PUBLIC");
    Exec("INSERT INTO documente (coddoc, tipdoc, filename, doc) VALUES (4, 501, 'poze\\cafea.jpg', 'JPG'::bytea)");
    Qlv_CodDoc = 77;
    Qlv_TipDoc = 5;
    // The context names the lines table, its article column and its document column, from which
    // the form finds the articles.
    Qlv_ObiecteTbl = "linii_mail";
    Qlv_ObiecteFDoc = "codobiect";
    Qlv_CodObiecteTbl = "coddoc";
    TFrmMail* m = Form();
    m->AduPozeObiecte();
    // The "poze\" part of the stored name is dropped. Nothing in the test creates the Documente
    // folder, so writing the picture has to.
    const String inProgram = ProgramFolder() + "Documente/cafea.jpg";
    EXPECT_EQ(Rows(m->ManAttach, "Attach", "nul"), (std::vector<String>{inProgram + "|A"}));
    EXPECT_EQ(ReadFileBytes(inProgram), QByteArray("JPG"));

    const String arhiva = dir.path() + "/arhiva";
    ASSERT_TRUE(ForceDirectories(arhiva));
    // The setting belongs to the current firm, whose number is part of the section name.
    WriteDefaultValue("ExportLst1_Firma_" + IntToStr(g_FirmaCurenta(conn)), "CaleArhiva", arhiva, "Defaults.Ini");
    m->AduPozeObiecte();
    ASSERT_EQ(m->ManAttach->RecordCount(), 2);
    // The second run appends to the attachments of the first, so the new path is in the last
    // record.
    m->ManAttach->Last();
    EXPECT_EQ(m->ManAttach->FieldByName("Attach")->AsString(), arhiva + "/cafea.jpg");
}

TEST_F(MailForm, OpeningAMissingAttachmentSaysSo)
{
    Constants();
    TFrmMail* m = Form();
    m->ManAttach->Append();
    // The name has a letter outside Latin-1, which must reach the message unchanged.
    m->ManAttach->FieldByName("Attach")->SetAsString(dir.path() + "/dispărut.pdf");
    m->ManAttach->Post();
    String text;
    ExpectMessage(text);
    h.Click(m->bVizualizare);
    EXPECT_TRUE(text.startsWith("Nu pot deschide fisierul selectat !!")) << text.toStdString();
    EXPECT_TRUE(text.contains("dispărut.pdf"));
}

TEST_F(MailForm, ProgramMailWithoutSenderShowsTheWindowWithBothFiles)
{
    Constants();
    const String a = dir.path() + "/a.pdf", b = dir.path() + "/b.pdf";
    WriteFileBytes(a, "a");
    WriteFileBytes(b, "b");
    TRecMail fara = account;
    // Cleared on a copy, so the fixture's account keeps its sender.
    fara.gFromAddress.clear();
    String text;
    // The two modal windows are queued in the order they appear: first the error about the sender,
    // then the mail window.
    ExpectMessage(text);
    bool shown = false;
    h.ExpectModal([&](TCustomForm& w) {
        auto* m = dynamic_cast<TFrmMail*>(&w);
        ASSERT_NE(m, nullptr) << w.ClassName().toStdString();
        shown = true;
        EXPECT_FALSE(m->FromLista);
        EXPECT_EQ(m->edSubiect->Text(), "Extras");
        EXPECT_EQ(Rows(m->ManAttach, "Attach", "nul"), (std::vector<String>{a + "|*", b + "|*"}));
        // the failed silent send keeps the address it was given
        EXPECT_EQ(Rows(m->ManDest, "Dest", "CCBCC"), (std::vector<String>{"client@x.ro|0"}));
        h.Click(m->QlvTouchButton1);
    });
    // The attachments travel as one text with a line per file and appear as two rows marked "*".
    EmailFile(conn, fara, "client@x.ro", "Extras", "Mesaj", a + "\r\n" + b, false);
    EXPECT_EQ(text, "Adresa expeditor incorecta");
    EXPECT_TRUE(shown);
}

} // namespace
