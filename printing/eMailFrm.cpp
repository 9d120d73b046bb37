// The mail account, the composition state of the e-mail form, staging and sending.
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/ExportPDF.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Smtp.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Composes an e-mail, usually around a list exported as PDF, and sends it either directly over
// SMTP or through a database procedure. InitRecMail fills the account record, while recipients and
// attachments are kept in the in-memory tables ManDest and ManAttach. SendMail drives the rest: it
// fills defaults for a blind send, validates, exports the list if needed, prepares rows for the
// TMP_MAILURI tables and picks the route by ModSMTP. On the SMTP route, SendFromQuelvar must
// return "ok" before those rows are applied. CreateState has to run before any of this, since it
// creates the tables, the SMTP client and the message.
String MailTestAddress = "test@quelvar.ro";

namespace
{
void Info(const String& Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void Error(const String& Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

TKConst* Constante()
{
    return KConst;
}

// Gives 0 when the constants object does not exist, so callers compare with a specific value and
// treat 0 as their default. For instance, a 0 for TipEMail leads ModSMTP to choose SMTP.
int64_t ConstInt(const String& Simbol)
{
    TKConst* k = Constante();
    return k ? k->AsInteger(Simbol) : 0;
}

// Gives an empty text when the constants object does not exist, which DoExportAsPDF uses to move
// on to its next candidate folder.
String ConstText(const String& Simbol)
{
    TKConst* k = Constante();
    return k ? k->AsString(Simbol) : String();
}

// Joins the lines without putting a space between them, so "a", CR, LF, "b" becomes "ab". It is
// used for subjects and file names, which must stay on one line.
String FaraRanduri(String s)
{
    s = StringReplace(s, "\r", "", {rfReplaceAll});
    return StringReplace(s, "\n", "", {rfReplaceAll});
}

String Dublat(const String& Cale)
{
    return StringReplace(Cale, "\\", "\\\\", {rfReplaceAll});
}

// The parsed header/footer text of the list bound to the print dialog
String TextLista(int Index)
{
    // A missing dialog, list or parsed entry gives an empty text, so callers need no checks of
    // their own. Index itself is not checked and must be a valid position in NamesParsed.
    TQlvLista* l = MPrintDialog ? MPrintDialog->Lista() : nullptr;
    if (!l || !l->NamesParsed[Index])
        return String();
    return l->NamesParsed[Index]->Text();
}

// A list counts as a document when either it or the form it belongs to carries the flag.
bool ListaDocument()
{
    TQlvLista* l = MPrintDialog ? MPrintDialog->Lista() : nullptr;
    return l && (l->IsDocument || (l->FForm && l->FForm->IsDocument));
}

// The credentials arrive base64-encoded from the PostgreSQL server
String DinBase64(const String& s)
{
    // An empty value is returned before decoding, and a text the decoder rejects with an exception
    // comes back unchanged in the handler below, so a value stored in plain form can still be
    // used.
    if (s.isEmpty())
        return s;
    try
    {
        return platform::Base64Decode(s);
    }
    catch (const std::exception&)
    {
        return s;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The account

String MailSessionKey(const String& UserName, int64_t UserID)
{
    const String u = UpperCase(UserName);
    // the eight characters between the two user names: a setting that must match the server package's
    String w = GetEnvironmentVariable("QLV_MAIL_KEY_WORD");
    if (w.isEmpty())
        w = "QlvM41lK";
    return u + w + IntToStr(UserID) + u;
}

void InitRecMail(TQlvSQLConnection* Connection, int32_t CodServer, TRecMail& X)
{
    TQlvSQLConnection* c = Connection ? Connection : Qlv32_MainSQLConnection;
    // The key procedure is skipped on PostgreSQL, and also in the desktop application when the
    // main connection is used. In the other cases it has to run before GetMailData, on the same
    // connection.
    if (!Quelvar_POSTGRES && (!Quelvar_DeskTopApp || c != Qlv32_MainSQLConnection))
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("QLVADMIN.PKG_USERFIRME.SETKEY");
        sp.Params()[0].SetAsString(MailSessionKey(c ? c->VS.g_sUser : String(), c ? c->VS.g_UserID : 0));
        sp.ExecProc();
    }
    // Server, user and company are set before GetMailData is given X. Without a connection, the
    // user and company codes are 0.
    X.CodServer = CodServer;
    X.UserID = c ? c->VS.g_UserID : 0;
    X.CodFirma = c ? c->VS.g_FirmaCurenta : 0;
    GetMailData(c, X);
    // Only the user name, password and sender address are decoded; host, port and the other
    // settings are used as GetMailData left them.
    if (Quelvar_POSTGRES)
    {
        X.gUserName = DinBase64(X.gUserName);
        X.gPassword = DinBase64(X.gPassword);
        X.gFromAddress = DinBase64(X.gFromAddress);
    }
    // The trace shows the account settings that help to diagnose a failed login. The password is
    // not among them.
    MsgHolderTrace("Credentiale email", String());
    MsgHolderTrace("   CodServer:", IntToStr(X.CodServer));
    MsgHolderTrace("   UserID   :", IntToStr(X.UserID));
    MsgHolderTrace("   CodFirma :", IntToStr(X.CodFirma));
    MsgHolderTrace("-", X.gServerMail);
    MsgHolderTrace("-", IntToStr(X.gPort));
    MsgHolderTrace("-", X.gFromAddress);
    MsgHolderTrace("-", X.gUserName);
    MsgHolderTrace("Auth-", IntToStr(X.gAuthType));
    MsgHolderTrace("TLS-", IntToStr(X.gUseTLS));
}

// ---------------------------------------------------------------------------------------------------------------
// The session log

TSendMailIdLogFile::TSendMailIdLogFile(TComponent*)
{
    String moment = DateTimeToStr(Now());
    // The date text normally contains separators such as ":" or "/", which Windows does not accept
    // in a file name, so each is turned into "-".
    for (const QChar bad : {u'\\', u'/', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        moment.replace(bad, u'-');
    FileName = platform::ProgramFolder() + "SendMail_" + moment + ".log";
}

TSendMailIdLogFile::~TSendMailIdLogFile() = default;

void TSendMailIdLogFile::SetActive(bool Value)
{
    FActive = Value;
    // The login state is reset on each switch, so masking from an earlier session does not carry
    // over into the next one.
    FInAuth = false;
}

void TSendMailIdLogFile::LogWriteString(const String& AText)
{
    if (!FActive)
        return;
    // The file is opened anew for each entry and not held between entries. If it cannot be opened,
    // the entry is dropped and the mail session goes on.
    platform::FileWriter w;
    if (w.Open(FileName, true))
        w.Write((AText + "\r\n").toUtf8());
}

void TSendMailIdLogFile::LogReceivedData(const String& AText, const String& AData)
{
    // Blocks of 2048 or more are left out whole, which keeps message bodies and attachments out of
    // the log. They do not touch the login state either.
    if (AData.size() >= 2048)
        return;
    // 334 asks for the next credential; any other reply ends the login exchange
    if (FInAuth && !AData.startsWith("334"))
        FInAuth = false;
    // Line ends become a visible mark so that each exchange takes a single line in the log.
    String d = StringReplace(AData, "\r\n", "<EOL>", {rfReplaceAll});
    // The state was updated just above, so a "235" reply is written in full, while a "334"
    // challenge keeps its first four characters, the code and the space, followed by asterisks.
    if (FInAuth)
        d = Copy(d, 1, 4) + "****";
    LogWriteString(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) + " " + AText + " " + d);
}

void TSendMailIdLogFile::LogSentData(const String& AText, const String& AData)
{
    if (AData.size() >= 2048)
        return;
    String d = StringReplace(AData, "\r\n", "<EOL>", {rfReplaceAll});
    // The test ignores case and starts the login state that LogReceivedData ends. Until then,
    // whatever is sent is logged as asterisks, because the user name and password follow as
    // separate lines.
    if (UpperCase(AData).startsWith("AUTH"))
    {
        FInAuth = true;
        // the mechanism's name stays readable; what follows it is a credential
        const auto words = AData.trimmed().split(u' ', Qt::SkipEmptyParts);
        // "AUTH LOGIN" has two words and is logged as it is; with a third word, as in "AUTH PLAIN"
        // plus data, the first two stay and the rest becomes asterisks.
        d = words.size() > 2 ? words[0] + " " + words[1] + " ****" : words.join(u' ');
    }
    else if (FInAuth)
        d = "****";
    LogWriteString(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) + " " + AText + " " + d);
}

// ---------------------------------------------------------------------------------------------------------------
// The form's life

TFrmMail::TFrmMail(TComponent* AOwner, TQlvSQLConnection* aConnection) : TQlvDBEditForm(AOwner)
{
    // The connection is stored first so that it is already in place while the controls are
    // created. Control creation is enclosed by BeginLoading and EndLoading, and the title form
    // setup comes after both.
    Connection = aConnection;
    BeginLoading();
    CreateControls();
    EndLoading();
    QlvTitleFormCreate(this);
}

TFrmMail::~TFrmMail()
{
    QlvTitleFormDestroy(this);
    if (Quelvar_SMTP)
    {
        // The log callback reads FMailLogger through the form, so it is removed before Disconnect
        // and before the logger is deleted. The client is still alive here, and OnDisconnected may
        // still reach the form.
        Quelvar_SMTP->OnLog = nullptr;
        Quelvar_SMTP->Disconnect();
    }
    if (FMailLogger)
    {
        FMailLogger->SetActive(false);
        delete FMailLogger;
        FMailLogger = nullptr;
    }
    delete LAttachments;
    LAttachments = nullptr;
    delete LRecipients;
    LRecipients = nullptr;
}

TFrmMail* TFrmMail::MyCreate(TComponent* Owner, TQlvSQLConnection* aConnection)
{
    return new TFrmMail(Owner, aConnection);
}

void TFrmMail::CreateState()
{
    // Value 2 of the constant selects the comma; any other value, including a missing one, selects
    // the semicolon. BagaDest splits by this text and GetRECIPIENTS joins by it, so it should not
    // change while ManDest holds rows.
    Delimitator = ConstInt("SeparatorMail") == 2 ? "," : ";";
    IdLista = 0;
    X = TRecMail();
    // The string lists are created only when absent. The destructor deletes them, unlike the
    // tables, which get the form as their owner.
    if (!LAttachments)
        LAttachments = new TStringList();
    if (!LRecipients)
        LRecipients = new TStringList();
    FromLista = true;

    ManDest = new TMemTable(this);
    ManDest->SetName("ManDest");
    ManDest->FieldDefs().Add("Dest", ftString, 200);
    ManDest->FieldDefs().Add("Sel", ftString, 10);
    // CCBCC holds the recipient kind: 0 for To, 1 for CC and 2 for BCC, matching the loop in
    // InitConfigurations.
    ManDest->FieldDefs().Add("CCBCC", ftInteger);
    ManDest->FieldDefs().Add("nul", ftString, 10);
    ManDest->AfterInsert = [this](TDataSet* d) { ManAfterInsert(d); };
    ManDest->CreateDataSet();
    ManDest->Open();

    ManAttach = new TMemTable(this);
    ManAttach->SetName("ManAttach");
    ManAttach->FieldDefs().Add("Attach", ftString, 200);
    ManAttach->FieldDefs().Add("Sel", ftString, 10);
    // The "nul" field marks rows made by an export with "*". NotExported counts these marks, so
    // attachments added in any other way must leave the field without one.
    ManAttach->FieldDefs().Add("nul", ftString, 10);
    ManAttach->AfterInsert = [this](TDataSet* d) { ManAfterInsert(d); };
    ManAttach->CreateDataSet();
    ManAttach->Open();
    ManAttachClone = new TMemTable(this);
    ManAttachClone->SetName("ManAttachClone");
    // The clone is a second cursor over the rows of ManAttach, which lets NotExported filter
    // without moving or filtering the attachment table itself. ManAttach has to be created and
    // open before this.
    ManAttachClone->CloneCursor(*ManAttach);

    Quelvar_SMTP = std::make_unique<platform::TSmtpClient>();
    // Port, TLS mode and login type are starting values. InitConfigurations replaces them from the
    // account before each send, but an authentication or TLS code it does not know leaves the
    // current one in force.
    Quelvar_SMTP->Port = 465;
    Quelvar_SMTP->UseTLS = platform::TSmtpTls::Implicit;
    Quelvar_SMTP->AuthType = platform::TSmtpAuth::Login;
    // The handlers capture the form, so the client must not outlive it. The connected and
    // disconnected events maintain ConexiuneFacuta, on which SendFromQuelvar relies.
    Quelvar_SMTP->OnConnected = [this] { Quelvar_SMTPConnected(this); };
    Quelvar_SMTP->OnDisconnected = [this] { Quelvar_SMTPDisconnected(this); };
    Quelvar_SMTP->OnFailedRecipient = [this](const String& a, const String& c, const String& t, bool& go) {
        Quelvar_SMTPFailedRecipient(this, a, c, t, go);
    };
    Quelvar_SMTP->OnTLSNotAvailable = [this](bool& go) { Quelvar_SMTPTLSNotAvailable(this, go); };
    Quelvar_SMTP->OnWorkBegin = [this](int64_t n) { Quelvar_SMTPWorkBegin(this, n); };
    Quelvar_SMTP->OnWork = [this](int64_t n) { Quelvar_SMTPWork(this, n); };
    MailMessage = std::make_unique<platform::TMailMessage>();
}

void TFrmMail::CloneRecMail(const TRecMail& aX)
{
    X = aX;
}

void TFrmMail::ManAfterInsert(TDataSet* DataSet)
{
    // Gives each new row its "..." text in Sel. Both ManDest and ManAttach use this handler, so
    // both need a field of that name.
    DataSet->FieldByName("Sel")->SetAsString("...");
}

// ---------------------------------------------------------------------------------------------------------------
// Recipients and attachments

void TFrmMail::BagaDest(String Dest, int Tip)
{
    // Splits a text with one or more addresses into separate ManDest rows of kind Tip. A pending
    // edit is completed first, then blank rows at the cursor are removed so that they do not stay
    // among the real ones.
    ManDest->CheckBrowseMode();
    while (!ManDest->IsEmpty() && ManDest->FieldByName("Dest")->AsString().isEmpty())
        ManDest->Delete();
    // Commas and line ends are turned into the current delimiter, so a list typed on several lines
    // splits just like one typed on a single line.
    Dest = StringReplace(Dest, ",", Delimitator, {rfReplaceAll});
    Dest = StringReplace(Dest, "\r\n", Delimitator, {rfReplaceAll});
    const String upper = UpperCase(Dest);
    // "BCC:" is looked for before "CC:" because the shorter mark is contained in the longer one. A
    // mark overrides Tip for the whole text: "BCC:a;b" adds both a and b as kind 2.
    if (const int p = Pos("BCC:", upper); p > 0)
    {
        Tip = 2;
        Delete(Dest, p, 4);
    }
    else if (const int q = Pos("CC:", upper); q > 0)
    {
        Tip = 1;
        Delete(Dest, q, 3);
    }
    while (!Dest.isEmpty())
    {
        const int p = Pos(Delimitator, Dest);
        String part = p > 0 ? Copy(Dest, 1, p - 1) : Dest;
        // Each pass removes the part just read and its delimiter. With "a;b", p is 2, so two
        // characters go and "b" remains; then p is 0 and the whole rest is removed, which ends the
        // loop.
        Delete(Dest, 1, p > 0 ? p - 1 + Delimitator.size() : Dest.size());
        // Spaces are removed inside the part as well as around it, and a part left empty, as
        // between two delimiters in a row, adds no row.
        part = StringReplace(part, " ", "", {rfReplaceAll});
        if (!part.isEmpty())
        {
            ManDest->Append();
            ManDest->FieldByName("Dest")->SetAsString(part);
            ManDest->FieldByName("CCBCC")->SetAsInteger(Tip);
            ManDest->Post();
        }
    }
}

// Returns the addresses of kind tip, joined by the delimiter. As a side effect it refills
// LRecipients with the addresses of all kinds and leaves ManDest at its end, so callers cannot
// count on the current row afterwards.
String TFrmMail::GetRECIPIENTS(int tip)
{
    String result;
    LRecipients->Clear();
    ManDest->CheckBrowseMode();
    ManDest->First();
    while (!ManDest->Eof())
    {
        const String d = ManDest->FieldByName("Dest")->AsString();
        if (!d.isEmpty())
        {
            if (ManDest->FieldByName("CCBCC")->AsInteger() == tip)
            {
                if (!result.isEmpty())
                    result += Delimitator;
                result += Trim(d);
            }
            LRecipients->Add(d);
        }
        ManDest->Next();
    }
    // A result of exactly "1" stands for the test address. It is compared after joining, so "1"
    // beside another address of the same kind is left as it is.
    if (result == "1")
        result = MailTestAddress;
    return result;
}

bool TFrmMail::valideazaDate()
{
    if (X.gFromAddress.isEmpty())
    {
        Info("Adresa expeditor incorecta");
        return false;
    }
    // At least one To address is required; CC or BCC recipients alone do not pass.
    if (GetRECIPIENTS(0).isEmpty())
    {
        Info("Introdu destinatarul");
        return false;
    }
    return true;
}

bool TFrmMail::NotExported()
{
    // Completes a pending edit first, so that a mark just set is seen through the clone. The
    // result is true when no attachment carries the export mark.
    ManAttach->CheckBrowseMode();
    // a lone "*" would otherwise match every mark as a partial compare
    ManAttachClone->SetFilterOptions({foNoPartialCompare});
    ManAttachClone->SetFilter("NUL='*'");
    ManAttachClone->SetFiltered(true);
    const int n = ManAttachClone->RecordCount();
    ManAttachClone->SetFiltered(false);
    return n == 0;
}

void TFrmMail::DoExportAsPDF()
{
    if (!MPrintDialog || !MPrintDialog->Lista())
        return;
    TQlvLista* l = MPrintDialog->Lista();
    // The list is run without printing first, because the file name, the document printer and its
    // PDF pages are read from the dialog afterwards.
    MPrintDialog->ExecuteWithoutPrinting();
    SaveName = FaraRanduri(TextLista(hfListFName));
    const String nume = CleanFileName(SaveName.isEmpty() ? l->FDisplayName : SaveName);
    String folder = ConstText("CaleListeLocale");
    // The shared folder is tried only when the local one is empty. A folder still empty or given
    // as "?" is replaced by the program folder, so a local "?" goes straight there.
    if (folder.isEmpty())
        folder = ConstText("CaleListeComune");
    if (folder.isEmpty() || folder == "?")
        folder = platform::ProgramFolder();
    // The trailing separator is removed before one is added, so a folder gives the same path with
    // or without it. The name is the list's own file name or, if that is empty, its display name,
    // cleaned for use as a file name.
    const String cale = ExcludeTrailingPathDelimiter(folder) + PathDelim + nume + ".pdf";
    TPDFPagePrinter* pagini = MPrintDialog->DocPrint() ? MPrintDialog->DocPrint()->PDFPages() : nullptr;
    if (!pagini)
        throw Exception("Exportul in formatul .PDF nu este disponibil");
    TQlvSQLConnection* c = Connection ? Connection : Qlv32_MainSQLConnection;
    TPDFExport().PrintDocPDF(pagini, c ? c->VS.g_sUser : String(), c ? c->VS.SysNumeFirma : String(),
                             c ? c->VS.SysCodFiscal : String(), c ? c->VS.SysNrRegCom : String(), cale);
    ManAttach->CheckBrowseMode();
    ManAttach->Append();
    ManAttach->FieldByName("Attach")->SetAsString(cale);
    // Marks the row as an export, so NotExported returns false and an interactive send does not
    // export again.
    ManAttach->FieldByName("nul")->SetAsString("*");
    ManAttach->Post();
}

void TFrmMail::DoExport()
{
    if (!MPrintDialog || !MPrintDialog->Lista())
        return;
    MPrintDialog->ExecuteWithoutPrinting();
    FileName = MPrintDialog->Lista()->SaveLista("?", "?");
    ManAttach->CheckBrowseMode();
    // Unlike DoExportAsPDF, which appends a row, this overwrites the path in the current row when
    // the table has one.
    if (ManAttach->IsEmpty())
        ManAttach->Append();
    else
        ManAttach->Edit();
    ManAttach->FieldByName("Attach")->SetAsString(FileName);
    ManAttach->FieldByName("nul")->SetAsString("*");
    ManAttach->Post();
}

void TFrmMail::IncarcaPrimaAdresa()
{
    // Applies only when no recipient exists yet, so addresses entered or found earlier take
    // precedence over the first entry of ListaMail.
    if (ListaMail && ListaMail->Count() > 0 && ManDest->IsEmpty())
    {
        ManDest->Append();
        ManDest->FieldByName("Dest")->SetAsString(ListaMail->Strings(0));
        ManDest->Post();
    }
}

// Adds default recipients from the contact list in order of preference. Contacts with implicit 1
// come first, along with those of 3 when MailFactAgent is 1. The later choices are tried only if
// ManDest is still empty, so recipients already present also stop them.
void TFrmMail::DestinatariImpliciti(bool LaAfisare)
{
    if (!g_ListaMailuri_SMS)
        return;
    const bool factAgent = ConstInt("MailFactAgent") == 1;
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
    {
        InfoAgenda = dynamic_cast<tInfoAgenda*>(g_ListaMailuri_SMS->Objects(i));
        if (InfoAgenda && (InfoAgenda->implicit == 1 || (InfoAgenda->implicit == 3 && factAgent)))
            BagaDest(InfoAgenda->email, 0);
    }
    ManDest->CheckBrowseMode();
    if (!ManDest->IsEmpty())
        return;
    if (LaAfisare)
    {
        // For display, a contact without a default mark is taken only when it is the sole one;
        // with several, the choice is left to the user.
        if (g_ListaMailuri_SMS->Count() == 1)
        {
            InfoAgenda = dynamic_cast<tInfoAgenda*>(g_ListaMailuri_SMS->Objects(0));
            if (InfoAgenda)
                BagaDest(InfoAgenda->email, 0);
        }
        return;
    }
    // Contacts marked 2 are the fallback when the form is not being shown and nothing else has
    // supplied a recipient.
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
    {
        InfoAgenda = dynamic_cast<tInfoAgenda*>(g_ListaMailuri_SMS->Objects(i));
        if (InfoAgenda && InfoAgenda->implicit == 2)
            BagaDest(InfoAgenda->email, 0);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sending

bool TFrmMail::ModSMTP()
{
    // True means the mail is sent from here and the database only records it. PostgreSQL
    // connections take this route whatever the constant says; elsewhere only TipEMail 1 hands the
    // sending to the database procedure.
    return Quelvar_POSTGRES || ConstInt("TipEMail") != 1;
}

void TFrmMail::bMailClick(TObject*)
{
    // The result is cleared first, so a failed or declined send leaves the form open for
    // correction.
    SetModalResult(mrNone);
    if (SendMail(false, String()))
        SetModalResult(mrOk);
}

void TFrmMail::SendFromOracle(int Tip)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Connection ? Connection : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_MAIL_UTILS.prepare_mail");
    // The parameters are set by position: the server, a fixed 0 and Tip. Tip is 99 for a mail
    // already sent over SMTP and 1 on the other route. The procedure runs after the staged rows
    // are applied, inside the same transaction.
    sp.Params()[0].SetAsLargeInt(Server);
    sp.Params()[1].SetAsLargeInt(0);
    sp.Params()[2].SetAsLargeInt(Tip);
    sp.ExecProc();
}

bool TFrmMail::SendMail(bool Blind, const String& CCBCC)
{
    // A blind send has no user to fill the form, so recipients, subject, message and file name are
    // taken from the list. This has to come before validation, which needs a recipient.
    if (Blind && FromLista)
    {
        if (ListaDocument())
            DestinatariImpliciti(false);
        // the list's own subject and message; a list that has none leaves the caller's
        const String subiect = FaraRanduri(TextLista(hfListSubject)), mesaj = TextLista(hfListMessage);
        if (edSubiect && !Trim(subiect).isEmpty())
            edSubiect->SetText(subiect);
        SaveName = FaraRanduri(TextLista(hfListFName));
        if (memo && !Trim(mesaj).isEmpty())
            memo->Lines()->SetText(mesaj);
        // Runs after the document defaults, so it adds an address only if they gave none.
        IncarcaPrimaAdresa();
    }
    if (!valideazaDate())
        return false;
    // After a successful send, another one from this form needs an explicit yes; "No" is the
    // preselected answer.
    if (gSend && MultiLangMsgDlg("Tocmai ai mai trimis acest email, Doresti retrimitere ?", String(),
                                 mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return false;
    if (FromLista)
    {
        // A blind send exports the list each time, while an interactive one exports only if no
        // attachment bears the export mark. DoExportAsPDF can return without adding a row, hence
        // the check for an empty table.
        if (Blind)
            DoExportAsPDF();
        else if (NotExported())
        {
            DoExportAsPDF();
            ManAttach->CheckBrowseMode();
            if (ManAttach->IsEmpty())
            {
                Error("Ataseaza lista exportata");
                return false;
            }
        }
    }
    TQlvSQLConnection* c = Connection ? Connection : Qlv32_MainSQLConnection;
    // The staging tables are emptied before they are opened, so rows from an earlier mail are not
    // sent along with this one.
    CurataTabla("TMP_MAILURI", c);
    CurataTabla("TMP_MAILURI1", c);
    CurataTabla("TMP_MAILURIDOCS", c);

    const bool smtp = ModSMTP();
    TQlvDBSQLTable mail(nullptr), atasamente(nullptr), documente(nullptr);
    mail.SetConnection(c);
    // The rows stay in the cache until aplica writes them, so a return caused by a missing
    // attachment or a failed send leaves the staging tables empty.
    mail.SetCachedUpdates(true);
    mail.SetSQLText("SELECT * FROM TMP_MAILURI");
    mail.Open();
    mail.Append();
    mail.FieldByName("SENDER")->SetAsString(X.gFromAddress);
    mail.FieldByName("RECIPIENTS")->SetAsString(GetRECIPIENTS(0));
    // Without an edit control, the Subject and MailTxt members supply the content.
    // InitConfigurations makes the same choice, so the record and the sent mail agree.
    mail.FieldByName("SUBJECT")->SetAsString(edSubiect ? edSubiect->Text() : Subject);
    mail.FieldByName("HOST")->SetAsString(X.gServerMail);
    mail.FieldByName("PORT")->SetAsInteger(static_cast<int32_t>(X.gPort));
    mail.FieldByName("DOMAIN")->SetAsString(X.gDomain);
    mail.FieldByName("CODDOC1")->SetAsInteger(static_cast<int32_t>(CodDoc1));
    mail.FieldByName("CODDOC")->SetAsInteger(static_cast<int32_t>(CodDoc));
    mail.FieldByName("TIPDOC")->SetAsInteger(TipDoc);
    mail.FieldByName("WEBSERVER")->SetAsInteger(smtp ? 1 : 0);
    const String text = (memo ? memo->Lines()->Text() : MailTxt) + "\r\n" + X.gSemnatura;
    // The text is stored as HTML, so each CR LF pair becomes a line break tag, including the one
    // placed before the signature.
    mail.FieldByName("MSG")->SetAsString(StringReplace(text, "\r\n", "<br />", {rfReplaceAll}));
    mail.Post();
    MsgHolderTrace("Recipient: ", mail.FieldByName("RECIPIENTS")->AsString());

    atasamente.SetConnection(c);
    atasamente.SetCachedUpdates(true);
    atasamente.SetSQLText("SELECT * FROM TMP_MAILURI1");
    atasamente.Open();
    LAttachments->Clear();
    ManAttach->CheckBrowseMode();
    ManAttach->First();
    for (; !ManAttach->Eof(); ManAttach->Next())
    {
        const String cale = ManAttach->FieldByName("Attach")->AsString();
        if (cale.isEmpty())
            continue;
        atasamente.Append();
        if (!FileExists(cale))
        {
            Error(Format("Nu gasesc fisierul#%s#", {Dublat(cale)}));
            return false;
        }
        LAttachments->Add(cale);
        atasamente.FieldByName("FILENAME")->SetAsString(ExtractFileName(cale));
        const QByteArray bytes = ReadFileBytes(cale);
        // An empty read stops the send, so a file of zero length is refused with the same message
        // as one that cannot be read.
        if (bytes.isEmpty())
        {
            Error("Nu pot deschide fisierul selectat !!##" + cale);
            return false;
        }
        atasamente.FieldByName("ATTACHFILE")->SetAsBytes(bytes);
        atasamente.Post();
    }

    // The document table is optional. The same flag decides later whether documente is applied,
    // because that table is opened only here.
    const bool cuDocumente = MailuriDocs && MailuriDocs->Active() && !MailuriDocs->IsEmpty();
    if (cuDocumente)
    {
        documente.SetConnection(c);
        documente.SetCachedUpdates(true);
        documente.SetSQLText("SELECT * FROM TMP_MAILURIDOCS");
        documente.Open();
        for (MailuriDocs->First(); !MailuriDocs->Eof(); MailuriDocs->Next())
        {
            documente.Append();
            for (const char* f : {"CodDoc", "TipDoc", "CodDoc1", "CodAgenda"})
                documente.FieldByName(f)->SetAsLargeInt(MailuriDocs->FieldByName(f)->AsLargeInt());
            documente.Post();
        }
    }

    auto aplica = [&](TQlvDBSQLTable& t) {
        // A positive result means rows were refused. The exception leaves inregistreaza before
        // SendFromOracle and Commit are reached.
        if (t.ApplyUpdates(0) > 0)
            throw EDatabaseError(t.RowError());
        t.CommitUpdates();
    };
    // Applies the mail, its attachments and its documents, then calls the procedure that works on
    // them, all under one transaction. The commit comes last, so a failure in any step skips it.
    auto inregistreaza = [&](int Tip) {
        TTransactionGuard g(*c);
        aplica(mail);
        aplica(atasamente);
        if (cuDocumente)
            aplica(documente);
        SendFromOracle(Tip);
        g.Commit();
    };
    if (smtp)
    {
        mail.Edit();
        // The mail goes out first, and the staged rows are applied only when the answer is "ok",
        // which is also the text then stored in EROARE. Any other answer has already been shown to
        // the user by SendFromQuelvar.
        const String rezultat = SendFromQuelvar(CCBCC);
        mail.FieldByName("EROARE")->SetAsString(rezultat);
        mail.Post();
        if (rezultat != "ok")
            return false;
        inregistreaza(99);
    }
    else
        inregistreaza(1);
    // Set only after the rows are committed, so a failed attempt can be repeated without the
    // resend question.
    gSend = true;
    return true;
}

String TFrmMail::EncodeImage(const String& Fisier)
{
    try
    {
        if (!FileExists(Fisier))
            return String();
        // Copying from the second character drops the dot. The comparison is case-sensitive, so
        // "png" is accepted and "PNG" gives an empty text, as do a missing file and one without
        // content.
        const String ext = Copy(ExtractFileExt(Fisier), 2, INT32_MAX);
        if (ext != "jpg" && ext != "png" && ext != "bmp")
            return String();
        const QByteArray data = ReadFileBytes(Fisier).toBase64();
        if (data.isEmpty())
            return String();
        return "<img src=\"data:image/" + ext + ";base64," + String::fromLatin1(data) + "\" />";
    }
    catch (const std::exception&)
    {
        return String();
    }
}

// Replaces the first image tag that names a local file with one holding the image data, so that
// the recipient does not need the file. Further tags stay as they are, as does a signature whose
// tag has another form.
String TFrmMail::SemnaturaCuImagine(const String& Semnatura)
{
    const String marker = "<img src=\"";
    const int p = Pos(marker, Semnatura);
    if (p == 0)
        return Semnatura;
    const int start = p + marker.size();
    // Positions count from 1. With X, the ten-character marker, a.png, the closing quote and
    // bracket, then Y: p is 2, start is 12 and rel is 6. The path is therefore 5 characters long,
    // end is 18, and the copy resumes with Y at 19.
    const int rel = Pos("\">", Copy(Semnatura, start, INT32_MAX));
    if (rel == 0)
        return Semnatura;
    const String cale = Copy(Semnatura, start, rel - 1);
    const int end = start + rel; // the ">" of the tag
    // Web images and paths that do not exist leave the signature untouched. For an existing file
    // that EncodeImage does not accept, the tag is replaced by an empty text.
    if (cale.contains("http") || !FileExists(cale))
        return Semnatura;
    return Copy(Semnatura, 1, p - 1) + EncodeImage(cale) + Copy(Semnatura, end + 1, INT32_MAX);
}

void TFrmMail::InitConfigurations(const String& CCBCC)
{
    platform::TMailMessage& m = *MailMessage;
    // The message object is reused between sends, so it is cleared before recipients, body and
    // attachments are added again.
    m.Clear();
    m.From = X.gFromAddress;
    // The extra addresses become To recipients unless the text carries a "CC:" or "BCC:" mark.
    // They are added to ManDest, so they have to go in before the loop reads it.
    if (!CCBCC.isEmpty())
        BagaDest(CCBCC, 0);
    for (int kind = 0; kind <= 2; ++kind)
    {
        std::vector<String>& lista = kind == 0 ? m.To : kind == 1 ? m.CC : m.BCC;
        for (const String& a : GetRECIPIENTS(kind).split(Delimitator))
            if (!Trim(a).isEmpty())
                lista.push_back(Trim(a));
    }
    m.Subject = edSubiect ? edSubiect->Text() : Subject;
    m.ContentTransferEncoding = "8bit";
    m.ContentType = "multipart/mixed; type=\"text/html\"";
    m.BodyContentType = "text/html; charset=utf-8; format=flowed;";
    if (memo)
        for (int i = 0; i < memo->Lines()->Count(); ++i)
            m.Body.push_back(memo->Lines()->Strings(i) + "<br>");
    else
        for (const String& l : MailTxt.split("\r\n"))
            m.Body.push_back(l + "<br>");
    m.Body.push_back(SemnaturaCuImagine(X.gSemnatura));

    platform::TSmtpClient& s = *Quelvar_SMTP;
    s.Host = X.gServerMail;
    // Only the low 16 bits are kept: 465 stays 465, while 65561 would become 25.
    s.Port = static_cast<uint16_t>(X.gPort & 0xFFFF);
    s.Username = X.gUserName;
    s.Password = X.gPassword;
    switch (X.gAuthType)
    {
    case 0: s.AuthType = platform::TSmtpAuth::None; break;
    case 1: s.AuthType = platform::TSmtpAuth::Login; break;
    case 2: s.AuthType = platform::TSmtpAuth::Sasl; break;
    default: break;
    }
    switch (X.gUseTLS)
    {
    case 0: s.UseTLS = platform::TSmtpTls::None; break;
    case 1: s.UseTLS = platform::TSmtpTls::Implicit; break;
    case 2: s.UseTLS = platform::TSmtpTls::Explicit; break;
    case 3: s.UseTLS = platform::TSmtpTls::Required; break;
    default: break;
    }
    s.MailAgent = ExtractFileName(ParamStr(0)).toLower();
    m.XMailer = s.MailAgent;
    // The callback is attached only when a logger exists and is cleared otherwise, so an earlier
    // one does not remain on the reused client.
    if (FMailLogger)
        s.OnLog = [this](bool sent, const String& data) {
            if (sent)
                FMailLogger->LogSentData("Sent", data);
            else
                FMailLogger->LogReceivedData("Recv", data);
        };
    else
        s.OnLog = nullptr;
    try
    {
        m.SetDateNow();
    }
    catch (...)
    {
        // A failure to set the date is only traced, and the send continues.
        qlvdata::TraceIgnoredError("SetDateNow");
    }
}

// Returns "ok" or an error text that has already been shown. Failures other than a missing file, a
// failed connection or an SMTP reply error are rethrown to the caller once the cursor, progress
// bar and button are restored.
String TFrmMail::SendFromQuelvar(const String& CCBCC)
{
    String result;
    // Shared ending for the normal and missing-file paths. An empty result means success and
    // becomes "ok", which SendMail compares against.
    auto inchide = [&] {
        if (!result.isEmpty())
            Error(result);
        else
            result = "ok";
        Screen->SetCursor(crDefault);
        if (Progress1)
            Progress1->SetPosition(0);
        if (bMail)
            bMail->SetEnabled(true);
    };
    try
    {
        Screen->SetCursor(crHourGlass);
        if (bMail)
            bMail->SetEnabled(false);
        InitConfigurations(CCBCC);
        ManAttach->CheckBrowseMode();
        for (ManAttach->First(); !ManAttach->Eof(); ManAttach->Next())
        {
            const String cale = ManAttach->FieldByName("Attach")->AsString();
            if (cale.isEmpty())
                continue;
            if (!FileExists(cale))
            {
                result = Format("Nu gasesc fisierul#%s#", {Dublat(cale)});
                inchide();
                return result;
            }
            // a list export names its file with the other system's separator, which the file checks accept
            MailMessage->Attachments.push_back({platform::ToNativePath(cale), ExtractFileName(cale)});
        }
        platform::TSmtpClient& s = *Quelvar_SMTP;
        auto conecteaza = [&] {
            ConexiuneFacuta = false;
            // The error text is set before the attempt, so a Connect that returns without raising
            // OnConnected still counts as a failure. Success is judged by ConexiuneFacuta, not by
            // the absence of an exception.
            result = "Eroare la conectare";
            try
            {
                s.Connect();
            }
            catch (const std::exception& e)
            {
                result = "Eroare la conectare: " + String::fromUtf8(e.what());
            }
        };
        conecteaza();
        // One retry follows a failed first attempt, with both timeouts set to 30000. They stay set
        // on the client for later sends.
        if (!ConexiuneFacuta)
        {
            s.ConnectTimeout = 30000;
            s.ReadTimeout = 30000;
            conecteaza();
        }
        if (ConexiuneFacuta)
        {
            result = String();
            try
            {
                // With the marker file present, nothing is sent, but the result stays empty and
                // the mail is recorded as sent. This lets the rest of the flow be tried out.
                if (platform::MarkerFileExists("FakeEmail.txt"))
                    MsgHolderTrace("Fake email: ", MailMessage->Subject);
                else
                {
                    s.Send(*MailMessage);
                    // EDelay is in seconds and Sleep takes milliseconds: 2 gives 2001, and zero or
                    // a negative value gives 1. The pause comes before the disconnect.
                    Sleep(static_cast<uint32_t>(std::max<int64_t>(0, ConstInt("EDelay")) * 1000 + 1));
                }
            }
            catch (const platform::ESmtpReplyError& e)
            {
                // A refusal by the server becomes the result text and continues to the normal
                // disconnect and ending. Other exceptions disconnect here and go on to the outer
                // handler.
                result = String::fromUtf8(e.what());
            }
            catch (...)
            {
                if (s.Connected())
                    s.Disconnect();
                throw;
            }
            if (s.Connected())
                s.Disconnect();
        }
    }
    catch (...)
    {
        // The same restoring steps as inchide, but without a message or an "ok", since the
        // exception itself reports the failure.
        Screen->SetCursor(crDefault);
        if (Progress1)
            Progress1->SetPosition(0);
        if (bMail)
            bMail->SetEnabled(true);
        throw;
    }
    inchide();
    return result;
}

void TFrmMail::Quelvar_SMTPConnected(TObject*)
{
    ConexiuneFacuta = true;
}

void TFrmMail::Quelvar_SMTPDisconnected(TObject*)
{
    ConexiuneFacuta = false;
}

void TFrmMail::Quelvar_SMTPFailedRecipient(TObject*, const String&, const String&, const String&, bool& VContinue)
{
    Error("Eroare transmisie mesaj");
    // Refusing to continue means one rejected recipient stops the mail, so it does not go to only
    // some of the addresses.
    VContinue = false;
}

void TFrmMail::Quelvar_SMTPTLSNotAvailable(TObject*, bool& VContinue)
{
    Error("Eroare de conectare");
    // The connection is not continued without TLS when the account asked for it and the server
    // does not offer it.
    VContinue = false;
}

void TFrmMail::Quelvar_SMTPWorkBegin(TObject*, int64_t AWorkCountMax)
{
    try
    {
        // Sets the scale that Quelvar_SMTPWork moves along. Both handlers swallow exceptions, so a
        // display problem cannot interrupt the transfer.
        if (Progress1)
            Progress1->SetMax(AWorkCountMax);
    }
    catch (...)
    {
        // the progress bar is only a hint
    }
}

void TFrmMail::Quelvar_SMTPWork(TObject*, int64_t AWorkCount)
{
    try
    {
        if (Progress1)
            Progress1->SetPosition(AWorkCount);
    }
    catch (...)
    {
        // the progress bar is only a hint
    }
}
