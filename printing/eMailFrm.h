#pragma once
// The e-mail form: one message being composed (account, recipients To/CC/BCC, attachments, the list, document
// or program it was opened for), staged on the server and sent by SMTP from here or by the database server;
// and the loader of the mail account.
//
// eMailFrm.cpp: the account, the composition state, staging and sending.
// eMailFrmForm.cpp: the window, its commands and EmailFile.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvServerTexts.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TMemTable;
class TPanel;
class TProgressBar;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvListDlg;
class TQlvNiceButton;
class TQlvSQLConnection;
class TSplitter;
class TStringList;
class TDBAgenda;

namespace platform
{
class TSmtpClient;
class TMailMessage;
} // namespace platform

// Loads the account of server CodServer (0: the user's default) for the session of Connection.
void InitRecMail(TQlvSQLConnection* Connection, int32_t CodServer, TRecMail& X);

// The session key that the administration package expects before it hands out credentials (Oracle).
String MailSessionKey(const String& UserName, int64_t UserID);

// The SMTP session written to a file, one time-stamped line per block; the login exchange is masked and
// blocks of 2048 characters or more (encoded attachments) are left out.
class TSendMailIdLogFile
{
public:
    explicit TSendMailIdLogFile(TComponent* Owner);
    ~TSendMailIdLogFile();

    // Program folder, "SendMail_", the moment with characters a file name cannot hold as "-", ".log"
    String FileName;
    bool Active() const { return FActive; }
    void SetActive(bool Value);

    void LogReceivedData(const String& AText, const String& AData);
    void LogSentData(const String& AText, const String& AData);

private:
    void LogWriteString(const String& AText);
    bool FActive = false;
    // set after "AUTH": the client's following lines are credentials until the server's final reply
    bool FInAuth = false;
};

class TFrmMail : public TQlvDBEditForm
{
public:
    TFrmMail(TComponent* AOwner, TQlvSQLConnection* aConnection);
    ~TFrmMail() override;
    String ClassName() const override { return "TFrmMail"; }
    // Stores the connection, then creates the form
    static TFrmMail* MyCreate(TComponent* Owner, TQlvSQLConnection* aConnection);

    // ---- window ----
    TPanel* PTop = nullptr;
    TPanel* PToolbar = nullptr;
    TQlvGlassButton* QlvTouchButton2 = nullptr;
    TLabel* LServer = nullptr;
    TEdit* edServer = nullptr;
    TQlvNiceButton* bServer = nullptr;
    TLabel* LExped = nullptr;
    TLabel* edExped = nullptr;
    TLabel* PDomain = nullptr;
    TProgressBar* Progress1 = nullptr;
    TQlvGlassButton* bMail = nullptr;
    TQlvGlassButton* QlvTouchButton1 = nullptr;
    TQlvDBGrid* GDest = nullptr;
    TDataSource* DSDest = nullptr;
    TQlvNiceButton* BDelDest = nullptr;
    TQlvNiceButton* bAddDest = nullptr;
    TQlvNiceButton* BContact = nullptr;
    TQlvNiceButton* BPers = nullptr;
    TQlvNiceButton* AutoEMail = nullptr;
    TSplitter* Splitter2 = nullptr;
    TPanel* PRight = nullptr;
    TQlvDBGrid* GAttach = nullptr;
    TDataSource* DSAttach = nullptr;
    TQlvNiceButton* bVizualizare = nullptr;
    TQlvNiceButton* BPoze = nullptr;
    TQlvNiceButton* BDocs = nullptr;
    TQlvNiceButton* bDelAttach = nullptr;
    TQlvNiceButton* BAddAttach = nullptr;
    TLabel* LSubiect = nullptr;
    TEdit* edSubiect = nullptr;
    TSplitter* Splitter1 = nullptr;
    TPanel* PMesaj = nullptr;
    TLabel* LMesaj = nullptr;
    TMemo* memo = nullptr;
    TQlvNiceButton* QlvNiceButton1 = nullptr;
    TQlvDBDataConnection* DCPers = nullptr;
    TQlvDBDataConnection* DCContact = nullptr;
    // the SMTP client (its TLS settings included) and the message it sends; owned
    std::unique_ptr<platform::TSmtpClient> Quelvar_SMTP;
    std::unique_ptr<platform::TMailMessage> MailMessage;

    // ---- composition state ----
    TRecMail X;
    String FileName;
    String Delimitator = ";";
    String aDefaultMessage;
    TQlvListDlg* DlgAdrese = nullptr;
    bool ConexiuneFacuta = false;
    TStringList* LAttachments = nullptr;
    TStringList* LRecipients = nullptr;
    int64_t Server = 0;
    int64_t port = 0;
    TSendMailIdLogFile* FMailLogger = nullptr;
    TQlvSQLConnection* Connection = nullptr;
    bool gSend = false;
    String SaveName;
    bool FromLista = true;
    int64_t ListVer = 0, ListID = 0;
    int64_t CodDoc1 = 0;
    int64_t CodDoc = 0;
    String Subject;
    String MailTxt;
    int32_t TipDoc = 0;
    int64_t IdLista = 0;
    TMemTable* MailuriDocs = nullptr;
    TMemTable* ManAttach = nullptr;
    TMemTable* ManAttachClone = nullptr;
    TMemTable* ManDest = nullptr;
    TStringList* ListaMail = nullptr;
    TDBAgenda* FDBAgenda = nullptr;

    // ---- account ----
    void CloneRecMail(const TRecMail& aX);

    // ---- recipients and attachments ----
    // Adds the addresses of an address text as rows of kind Tip (0 To, 1 CC, 2 BCC), unless the text carries
    // its own "CC:" or "BCC:"
    void BagaDest(String Dest, int Tip);
    // The addresses of kind tip joined by Delimitator; refills LRecipients with every address
    String GetRECIPIENTS(int tip);
    bool valideazaDate();
    bool NotExported();
    void DoExportAsPDF();
    void DoExport();
    void IncarcaPrimaAdresa();
    // The default recipients of a printed document; LaAfisare: on show (else silent sending)
    void DestinatariImpliciti(bool LaAfisare);
    void ManAfterInsert(TDataSet* DataSet);

    // ---- sending ----
    bool SendMail(bool Blind, const String& CCBCC);
    void bMailClick(TObject* Sender);
    // SMTP send of the composed message; "ok" or the error text
    String SendFromQuelvar(const String& CCBCC);
    void InitConfigurations(const String& CCBCC);
    // <img src="data:image/EXT;base64,..." /> of a ".jpg", ".png" or ".bmp" file; empty otherwise
    static String EncodeImage(const String& Fisier);
    // The signature with its local image made a data URI
    static String SemnaturaCuImagine(const String& Semnatura);
    void SendFromOracle(int Tip);
    // true in SMTP mode (PostgreSQL, or TipEMail not 1)
    static bool ModSMTP();

    void Quelvar_SMTPConnected(TObject* Sender);
    void Quelvar_SMTPDisconnected(TObject* Sender);
    void Quelvar_SMTPFailedRecipient(TObject* Sender, const String& AAddress, const String& ACode,
                                     const String& AText, bool& VContinue);
    void Quelvar_SMTPTLSNotAvailable(TObject* Sender, bool& VContinue);
    void Quelvar_SMTPWorkBegin(TObject* Sender, int64_t AWorkCountMax);
    void Quelvar_SMTPWork(TObject* Sender, int64_t AWorkCount);

    // ---- window events and commands ----
    void QlvTitleFormCreate(TObject* Sender);
    void QlvTitleFormShow(TObject* Sender);
    void QlvTitleFormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void PRightResize(TObject* Sender);
    void bAddDestClick(TObject* Sender);
    void BDelDestClick(TObject* Sender);
    void GDestEditButtonClick(TObject* Sender);
    void BPersClick(TObject* Sender);
    void BContactClick(TObject* Sender);
    void DCPersConnect(TObject* Sender);
    void DCContactConnect(TObject* Sender);
    void OnChooseAgenda(TDataSet* DataSet, bool& CanChoose);
    // Sender nullptr: from show, the stored address is taken without asking
    void AutoEMailClick(TObject* Sender);
    void BAddAttachClick(TObject* Sender);
    void GAttachEditButtonClick(TObject* Sender);
    void bDelAttachClick(TObject* Sender);
    void bVizualizareClick(TObject* Sender);
    void BDocsClick(TObject* Sender);
    void AduDocumente();
    void BPozeClick(TObject* Sender);
    void AduPozeObiecte();
    void bServerClick(TObject* Sender);
    void GetServereDlg();
    void QlvTouchButton2Click(TObject* Sender);
    void QlvNiceButton1Click(TObject* Sender);
    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;
    void Resize() override;

private:
    // The window's controls in resource order
    void CreateControls();
    // The tables, lists and SMTP objects of the state (create steps 1 to 3, without the grids)
    void CreateState();
};

// A mail from a program: sent without a window unless WithShow, or when sending fails.
// FName: the attachments' paths, one a line.
void EmailFile(TQlvSQLConnection* aConnection, const TRecMail& XRecMail, const String& Adr, const String& Subj,
               const String& Mes, const String& FName, bool WithShow);

// The recipient text "1" stands for this address (tests of mail configuration)
extern String MailTestAddress;
