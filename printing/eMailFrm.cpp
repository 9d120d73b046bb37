// The mail account, the composition state of the e-mail form, staging and sending.
#include "printing/eMailFrm.h"

#include "platform/db/MemTable.h"
#include "platform/os/Smtp.h"
#include "platform/rtl/Classes.h"

String MailTestAddress = "test@quelvar.ro";

void InitRecMail(TQlvSQLConnection* Connection, int32_t CodServer, TRecMail& X)
{
    (void)Connection;
    X.CodServer = CodServer;
}

String MailSessionKey(const String& UserName, int64_t UserID)
{
    (void)UserName, (void)UserID;
    return String();
}

TSendMailIdLogFile::TSendMailIdLogFile(TComponent*) {}
TSendMailIdLogFile::~TSendMailIdLogFile() = default;
void TSendMailIdLogFile::SetActive(bool Value) { FActive = Value; }
void TSendMailIdLogFile::LogReceivedData(const String&, const String&) {}
void TSendMailIdLogFile::LogSentData(const String&, const String&) {}
void TSendMailIdLogFile::LogWriteString(const String&) {}

TFrmMail::TFrmMail(TComponent* AOwner, TQlvSQLConnection* aConnection) : TQlvDBEditForm(AOwner)
{
    Connection = aConnection;
    BeginLoading();
    CreateControls();
    EndLoading();
    QlvTitleFormCreate(this);
}

TFrmMail::~TFrmMail()
{
    QlvTitleFormDestroy(this);
}

TFrmMail* TFrmMail::MyCreate(TComponent* Owner, TQlvSQLConnection* aConnection)
{
    return new TFrmMail(Owner, aConnection);
}

void TFrmMail::CreateState() {}
void TFrmMail::CloneRecMail(const TRecMail& aX) { X = aX; }
void TFrmMail::BagaDest(String, int) {}
String TFrmMail::GetRECIPIENTS(int) { return String(); }
bool TFrmMail::valideazaDate() { return false; }
bool TFrmMail::NotExported() { return true; }
void TFrmMail::DoExportAsPDF() {}
void TFrmMail::DoExport() {}
void TFrmMail::IncarcaPrimaAdresa() {}
void TFrmMail::DestinatariImpliciti(bool) {}
void TFrmMail::ManAfterInsert(TDataSet*) {}
bool TFrmMail::SendMail(bool, const String&) { return false; }
void TFrmMail::bMailClick(TObject*) {}
String TFrmMail::SendFromQuelvar(const String&) { return String(); }
void TFrmMail::InitConfigurations(const String&) {}
String TFrmMail::EncodeImage(const String&) { return String(); }
String TFrmMail::SemnaturaCuImagine(const String& Semnatura) { return Semnatura; }
void TFrmMail::SendFromOracle(int) {}
bool TFrmMail::ModSMTP() { return true; }
void TFrmMail::Quelvar_SMTPConnected(TObject*) { ConexiuneFacuta = true; }
void TFrmMail::Quelvar_SMTPDisconnected(TObject*) { ConexiuneFacuta = false; }
void TFrmMail::Quelvar_SMTPFailedRecipient(TObject*, const String&, const String&, const String&, bool& VContinue)
{
    VContinue = false;
}
void TFrmMail::Quelvar_SMTPTLSNotAvailable(TObject*, bool& VContinue) { VContinue = false; }
void TFrmMail::Quelvar_SMTPWorkBegin(TObject*, int64_t) {}
void TFrmMail::Quelvar_SMTPWork(TObject*, int64_t) {}
