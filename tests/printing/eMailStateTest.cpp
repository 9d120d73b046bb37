// The e-mail form's composition state without a database: address texts parsed into recipients and joined
// back, the checks before sending, the export marks, the signature's image as a data URI, the default
// recipients of a printed document, and the SMTP session log that keeps the login out of the file.
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using platform::testing::Harness;
using Rows = std::vector<std::pair<String, int>>;

// Every test gets a new form and a harness of its own. The two message flags are process-wide
// globals, so SetUp saves them and TearDown puts them back. Otherwise the values set here would
// leak into the tests that run later in the same program.
class MailState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unattended_ = MsgDlgUnattended;
        desk_ = Quelvar_DeskTopApp;
        MsgDlgUnattended = false;
        Quelvar_DeskTopApp = true; // messages are shown only in the desktop program
        f.reset(new TFrmMail(nullptr, nullptr));
    }
    // The form goes first, while the flags and the address list are still as the test left them.
    // The last check fails a test whose expected message never appeared, since its handler would
    // still be pending.
    void TearDown() override
    {
        f.reset();
        Clear_g_ListaMailuri_SMS();
        MsgDlgUnattended = unattended_;
        Quelvar_DeskTopApp = desk_;
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    // Reads the table back as (address, kind) pairs in table order. A row still being edited is
    // settled first, so the walk starts from a table in browse state. The cursor is left on the
    // last row, which later field checks rely on.
    Rows Recipients()
    {
        Rows r;
        f->ManDest->CheckBrowseMode();
        for (f->ManDest->First(); !f->ManDest->Eof(); f->ManDest->Next())
            r.emplace_back(f->ManDest->FieldByName("Dest")->AsString(), f->ManDest->FieldByName("CCBCC")->AsInteger());
        return r;
    }
    // Writes straight into the table and so bypasses BagaDest's parsing. That is how a test can
    // store an address with blanks around it, or an empty one.
    void AddRow(const String& dest, int kind)
    {
        f->ManDest->Append();
        f->ManDest->FieldByName("Dest")->SetAsString(dest);
        f->ManDest->FieldByName("CCBCC")->SetAsInteger(kind);
        f->ManDest->Post();
    }
    // the next message is answered with OK and its text kept
    void ExpectMessage(String& text)
    {
        // The handler has to be registered before the call that shows the message. It writes to
        // the caller's string by reference when the dialog opens, so that string must still exist
        // then. A form that is not a TMessageForm makes the cast throw.
        h.ExpectModal([&](TCustomForm& m) {
            auto& mf = dynamic_cast<TMessageForm&>(m);
            text = mf.MsgLAbel->Caption();
            h.Click(mf.BtnOk);
        });
    }

    Harness h;
    std::unique_ptr<TFrmMail> f;
    bool unattended_ = false, desk_ = false;
};

TEST_F(MailState, AddressTextsBecomeRowsOfTheirKind)
{
    struct Case
    {
        const char* name;
        String delimiter;
        String text;
        // The kind asked for by the caller. A CC: or BCC: marker in the text overrides it, as in
        // the lower-case case, where 1 is passed and 2 is stored.
        int tip;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"comma", ";", "a@x.ro,b@x.ro", 0, {{"a@x.ro", 0}, {"b@x.ro", 0}}},
        {"line break", ";", "a@x.ro\r\nb@x.ro", 0, {{"a@x.ro", 0}, {"b@x.ro", 0}}},
        {"blanks inside", ";", " ana @ x. ro ", 0, {{"ana@x.ro", 0}}},
        {"CC marker", ";", "CC:a@x.ro;b@x.ro", 0, {{"a@x.ro", 1}, {"b@x.ro", 1}}},
        {"BCC before the second", ";", "a@x.ro;BCC:b@x.ro", 0, {{"a@x.ro", 2}, {"b@x.ro", 2}}},
        {"lower-case bcc", ";", "bcc:a@x.ro", 1, {{"a@x.ro", 2}}},
        {"kind given", ";", "a@x.ro", 1, {{"a@x.ro", 1}}},
        {"empty parts", ";", ";;a@x.ro; ;", 0, {{"a@x.ro", 0}}},
        {"empty text", ";", "", 0, {}},
        {"comma separator keeps ;", ",", "a@x.ro;b@x.ro,c@x.ro", 0, {{"a@x.ro;b@x.ro", 0}, {"c@x.ro", 0}}},
        {"comma separator, line break", ",", "a@x.ro\r\nCC:b@x.ro", 0, {{"a@x.ro", 1}, {"b@x.ro", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one form, so the rows of the previous case are deleted before the next
        // text is parsed.
        f->ManDest->First();
        while (!f->ManDest->IsEmpty())
            f->ManDest->Delete();
        f->Delimitator = c.delimiter;
        f->BagaDest(c.text, c.tip);
        EXPECT_EQ(Recipients(), c.rows);
    }
}

TEST_F(MailState, EmptyCurrentRowsGoBeforeNewAddresses)
{
    AddRow("keep@x.ro", 0);
    // The row stays in insert state with no address. Parsing an empty text adds nothing, so the
    // result shows only the clean-up: the blank row is gone and the filled one stays.
    f->ManDest->Append(); // an empty row the grid left
    f->BagaDest("", 0);
    EXPECT_EQ(Recipients(), (Rows{{"keep@x.ro", 0}}));
    // Recipients() has left the cursor on the kept row. AddRow never fills Sel, so its text does
    // not come from the test.
    EXPECT_EQ(f->ManDest->FieldByName("Sel")->AsString(), "...");
}

TEST_F(MailState, RecipientsJoinByKindAndTheTestAddressStandsForOne)
{
    AddRow("a@x.ro", 0);
    AddRow("b@x.ro", 1);
    AddRow("c@x.ro", 2);
    // The blanks are trimmed in the joined text, but the entry in LRecipients keeps them. The
    // empty row that follows appears in neither.
    AddRow("  d@x.ro ", 0);
    AddRow("", 0);
    EXPECT_EQ(f->GetRECIPIENTS(0), "a@x.ro;d@x.ro");
    EXPECT_EQ(f->GetRECIPIENTS(1), "b@x.ro");
    EXPECT_EQ(f->GetRECIPIENTS(2), "c@x.ro");
    // LRecipients takes the filled rows of all kinds, whichever kind was asked for: five rows less
    // the empty one give 4. Three calls have been made by now, so the list does not grow from call
    // to call.
    EXPECT_EQ(f->LRecipients->Count(), 4);
    EXPECT_EQ(f->LRecipients->Strings(3), "  d@x.ro ");
    f->Delimitator = ",";
    EXPECT_EQ(f->GetRECIPIENTS(0), "a@x.ro,d@x.ro");

    f->ManDest->First();
    while (!f->ManDest->IsEmpty())
        f->ManDest->Delete();
    // "1" is replaced by the test address only while it is the sole To recipient. The CC row does
    // not count against that, but a second To row does, and then "1" is joined like any other
    // text.
    AddRow("1", 0);
    AddRow("copie@x.ro", 1);
    EXPECT_EQ(f->GetRECIPIENTS(0), MailTestAddress);
    AddRow("alt@x.ro", 0);
    EXPECT_EQ(f->GetRECIPIENTS(0), "1,alt@x.ro");
}

TEST_F(MailState, SendingNeedsASenderAndAToRecipient)
{
    String msg;
    ExpectMessage(msg);
    // A valid To recipient is present, so the refusal can only be about the sender.
    AddRow("a@x.ro", 0);
    EXPECT_FALSE(f->valideazaDate());
    EXPECT_EQ(msg, "Adresa expeditor incorecta");

    f->X.gFromAddress = "eu@firma.ro";
    // Turns the only To row into a CC row. With the BCC row added next, the table has recipients
    // but none of kind 0, which is what the second refusal is about.
    f->ManDest->First();
    f->ManDest->Edit();
    f->ManDest->FieldByName("CCBCC")->SetAsInteger(1);
    f->ManDest->Post();
    AddRow("b@x.ro", 2);
    ExpectMessage(msg);
    EXPECT_FALSE(f->valideazaDate());
    EXPECT_EQ(msg, "Introdu destinatarul");

    // No message is expected from here on, because the check passes without showing one.
    AddRow("c@x.ro", 0);
    EXPECT_TRUE(f->valideazaDate());
}

TEST_F(MailState, OnlyAStarMarksTheExportedList)
{
    EXPECT_TRUE(f->NotExported());
    for (const char* mark : {"", "D", "A"})
    {
        f->ManAttach->Append();
        f->ManAttach->FieldByName("Attach")->SetAsString(String("/tmp/f") + mark);
        f->ManAttach->FieldByName("nul")->SetAsString(mark);
        f->ManAttach->Post();
    }
    EXPECT_TRUE(f->NotExported());
    // This row is left unposted on purpose, so the star exists only in the edit buffer when
    // NotExported() is called.
    f->ManAttach->Append();
    f->ManAttach->FieldByName("Attach")->SetAsString("/tmp/lista.pdf");
    f->ManAttach->FieldByName("nul")->SetAsString("*");
    // still being edited: the check posts it first
    EXPECT_FALSE(f->NotExported());
    // Three posted rows plus the starred one, which the check has posted by itself.
    EXPECT_EQ(f->ManAttach->RecordCount(), 4);
    EXPECT_EQ(f->ManAttach->FieldByName("Sel")->AsString(), "...");
}

TEST(MailImage, OnlyLowerCasePngJpgAndBmpBecomeDataUris)
{
    QTemporaryDir dir;
    // Writes a file into the temporary folder and returns its path. The local QFile closes at the
    // end of the lambda, so the bytes are on disk before anything reads them.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    // The length is 8 signature bytes plus the 5 of "-img-". The same bytes go into every
    // non-empty file, so the image type in the result must come from the extension and not from
    // the content.
    const QByteArray img("\x89PNG\r\n\x1a\n-img-", 13);
    const String b64 = String::fromLatin1(img.toBase64());
    struct Case
    {
        String file;
        String expected;
    };
    const std::vector<Case> cases = {
        {file("a.png", img), "<img src=\"data:image/png;base64," + b64 + "\" />"},
        {file("b.jpg", img), "<img src=\"data:image/jpg;base64," + b64 + "\" />"},
        {file("c.bmp", img), "<img src=\"data:image/bmp;base64," + b64 + "\" />"},
        {file("d.JPG", img), ""},
        {file("e.jpeg", img), ""},
        {file("f.gif", img), ""},
        {file("g", img), ""},
        {file("gol.png", QByteArray()), ""},
        {dir.filePath("lipsa.png"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFrmMail::EncodeImage(c.file), c.expected) << c.file.toStdString();

    const String png = dir.filePath("a.png");
    // Taken from EncodeImage itself, so the signature cases test only where the tag is put.
    const String uri = TFrmMail::EncodeImage(png);
    struct Sig
    {
        const char* name;
        String in, out;
    };
    // An image tag is replaced as a whole by what EncodeImage returns. An existing file of an
    // unsupported type yields an empty text, so its tag disappears and "AB" remains. A missing
    // file and an http address leave the tag as it was, even when the address ends in the path of
    // a real png.
    const std::vector<Sig> sigs = {
        {"local png in place", "<p>Cu stima</p><img src=\"" + png + "\"><b>Ana</b>", "<p>Cu stima</p>" + uri + "<b>Ana</b>"},
        {"http kept", "<img src=\"http://x.ro/" + png + "\">X", "<img src=\"http://x.ro/" + png + "\">X"},
        {"missing file kept", "<img src=\"/nu/exista.png\">X", "<img src=\"/nu/exista.png\">X"},
        {"upper-case extension removed", "A<img src=\"" + dir.filePath("d.JPG") + "\">B", "AB"},
        {"no image", "<b>Ana</b>", "<b>Ana</b>"},
    };
    for (const Sig& s : sigs)
        EXPECT_EQ(TFrmMail::SemnaturaCuImagine(s.in), s.out) << s.name;
}

TEST_F(MailState, DefaultRecipientsOfAPrintedDocument)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, String>> agenda; // implicit, email
        bool show;
        Rows rows;
    };
    // Kind 1 is taken with or without show. Kind 2 is a fallback: two such records are both taken
    // silently, but none on show, and a kind 1 record beside them wins. On show, a single record
    // is taken whatever its kind, even 0.
    const std::vector<Case> cases = {
        {"implicit 1 only", {{1, "a@x.ro"}, {0, "b@x.ro"}}, true, {{"a@x.ro", 0}}},
        {"two addresses in one record", {{1, "a@x.ro;b@x.ro"}}, false, {{"a@x.ro", 0}, {"b@x.ro", 0}}},
        // MailFactAgent is not 1 without constants
        {"implicit 3 without the agent setting", {{3, "a@x.ro"}, {0, "b@x.ro"}}, true, {}},
        {"a single record on show", {{2, "a@x.ro"}}, true, {{"a@x.ro", 0}}},
        {"a single record of any kind on show", {{0, "a@x.ro"}}, true, {{"a@x.ro", 0}}},
        {"two of kind 2 on show", {{2, "a@x.ro"}, {2, "b@x.ro"}}, true, {}},
        {"two of kind 2 silently", {{2, "a@x.ro"}, {2, "b@x.ro"}}, false, {{"a@x.ro", 0}, {"b@x.ro", 0}}},
        {"kind 2 only when nothing else", {{1, "a@x.ro"}, {2, "b@x.ro"}}, false, {{"a@x.ro", 0}}},
        {"none", {}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Clear_g_ListaMailuri_SMS();
        for (const auto& [implicit, email] : c.agenda)
        {
            auto* d = new tInfoAgenda;
            d->implicit = implicit;
            d->email = email;
            d->Nume = email;
            g_ListaMailuri_SMS->AddObject(d->Nume, d);
        }
        f->ManDest->First();
        while (!f->ManDest->IsEmpty())
            f->ManDest->Delete();
        f->DestinatariImpliciti(c.show);
        EXPECT_EQ(Recipients(), c.rows);
    }
}

TEST_F(MailState, TheFirstProposedAddressOnlyIntoAnEmptyTable)
{
    TStringList propuse;
    propuse.Add("prima@x.ro");
    propuse.Add("a_doua@x.ro");
    // ListaMail is not set yet, and the call must cope with that by adding nothing.
    f->IncarcaPrimaAdresa();
    EXPECT_TRUE(Recipients().empty());
    f->ListaMail = &propuse;
    f->IncarcaPrimaAdresa();
    // The table now holds a row, so this second call must leave it alone. Without that rule the
    // address would appear twice.
    f->IncarcaPrimaAdresa();
    EXPECT_EQ(Recipients(), (Rows{{"prima@x.ro", 0}}));
}

TEST(MailSessionLog, TheLoginNeverReachesTheFile)
{
    QTemporaryDir dir;
    const String old = platform::ProgramFolder();
    platform::SetProgramFolder(dir.path());
    // The folder is switched only while the log is constructed. The path check further down
    // therefore also shows that the file name is fixed in the constructor.
    TSendMailIdLogFile log(nullptr);
    platform::SetProgramFolder(old);
    const String name = ExtractFileName(log.FileName);
    EXPECT_TRUE(name.startsWith("SendMail_")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(".log"));
    for (const char bad : {':', '/', '\\', '*', '?', '"', '<', '>', '|'})
        EXPECT_FALSE(name.contains(QChar(bad))) << name.toStdString();
    EXPECT_EQ(ExtractFilePath(log.FileName), IncludeTrailingPathDelimiter(dir.path()));

    log.LogSentData("Sent", "EHLO localhost\r\n");
    log.SetActive(true);
    log.LogReceivedData("Recv", "250-localhost\r\n250 AUTH LOGIN PLAIN\r\n");
    // Here the credentials stand on the command line itself, so the command is kept and its
    // argument becomes ****.
    log.LogSentData("Sent", "AUTH PLAIN AGFuYQBwYXJvbGE=\r\n");
    log.LogReceivedData("Recv", "235 2.7.0 Authentication successful\r\n");
    // This command carries no credentials. They follow as bare lines after each 334 prompt, so the
    // log has to remember that a login is under way until the server's final reply, here 535.
    log.LogSentData("Sent", "AUTH LOGIN\r\n");
    log.LogReceivedData("Recv", "334 VXNlcm5hbWU6\r\n");
    log.LogSentData("Sent", "YW0zHOCxin6mHyMe\r\n");
    log.LogReceivedData("Recv", "334 UGFzc3dvcmQ6\r\n");
    log.LogSentData("Sent", "cGFyb2xh\r\n");
    log.LogReceivedData("Recv", "535 5.7.8 Authentication credentials invalid\r\n");
    // The login is over, so this line must appear in full, with its line end written as <EOL>.
    log.LogSentData("Sent", "MAIL FROM:<ana@firma.ro>\r\n");
    // A long text is not copied to the log, and a run of four Q's in the file would give it away.
    log.LogSentData("Sent", String(3000, 'Q'));
    QFile f(log.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains("EHLO")); // written only while active
    EXPECT_TRUE(text.contains("AUTH PLAIN ****"));
    EXPECT_TRUE(text.contains("Sent AUTH LOGIN"));
    EXPECT_TRUE(text.contains("Recv 235 2.7.0 Authentication successful"));
    EXPECT_TRUE(text.contains("Recv 535 5.7.8"));
    EXPECT_TRUE(text.contains("Sent MAIL FROM:<ana@firma.ro><EOL>"));
    for (const char* secret : {"AGFuYQBwYXJvbGE=", "YW0zHOCxin6mHyMe", "cGFyb2xh", "VXNlcm5hbWU6"})
        EXPECT_FALSE(text.contains(secret)) << secret;
    EXPECT_FALSE(text.contains("QQQQ"));
}

TEST(MailSessionKey, UserNameWordIdAndUserNameAgain)
{
    // For "ana" and 17 the length is two names of 3, a word of 8 and 2 digits, 16 in all.
    const String k = MailSessionKey("ana", 17);
    EXPECT_EQ(k.size(), 2 * 3 + 8 + 2);
    EXPECT_TRUE(k.startsWith("ANA") && k.endsWith("17ANA")) << k.toStdString();
    // the word is a setting
    setenv("QLV_MAIL_KEY_WORD", "Cuvant08", 1);
    const String alt = MailSessionKey("ana", 17);
    // Removed before the checks, so a failure cannot leave the changed word to later tests in this
    // process.
    unsetenv("QLV_MAIL_KEY_WORD");
    // Reads as ANA + Cuvant08 + 17 + ANA: the name is put in upper case, the word is used as
    // given. The variable takes effect after an earlier call, so the word is not cached from the
    // first one.
    EXPECT_EQ(alt, "ANACuvant0817ANA");
    EXPECT_NE(alt, k);
}

} // namespace
