#pragma once
// An SMTP client with TLS (implicit, or through STARTTLS) and login, and the MIME message it sends: an HTML
// text part and file attachments. Blocking calls on the calling thread; certificates and host names are
// always checked, TLS 1.2 and later only.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

// The server refused a command: its reply code and text
class ESmtpReplyError : public Exception
{
public:
    ESmtpReplyError(int code, const String& text) : Exception(text), ReplyCode(code) {}
    int ReplyCode;
};

class TMailMessage
{
public:
    String From;
    std::vector<String> To, CC, BCC;
    String Subject;
    String ContentType = QStringLiteral("multipart/mixed; type=\"text/html\"");
    String ContentTransferEncoding = QStringLiteral("8bit");
    String XMailer;
    // the moment written as Date; not set: the moment the text is built
    bool HasDate = false;
    int64_t DateMSecsSinceEpoch = 0;
    // the text part
    String BodyContentType = QStringLiteral("text/html; charset=utf-8; format=flowed;");
    std::vector<String> Body;
    struct Attachment
    {
        String FileName; // the path read
        String Name;     // the name in the message
    };
    std::vector<Attachment> Attachments;

    void Clear();
    void SetDateNow();
    // The whole message as sent (CR LF line ends, dot-stuffing not applied); the attachments are read here
    std::string Text() const;
};

enum class TSmtpAuth
{
    None,
    Login,  // user name and password (AUTH PLAIN or LOGIN, whichever the server offers)
    Sasl    // the strongest offered of the mechanisms known here
};

enum class TSmtpTls
{
    None,
    Implicit,     // TLS from the first byte
    Explicit,     // STARTTLS when the server offers it
    Required      // STARTTLS, refused when not offered
};

class TSmtpClient
{
public:
    TSmtpClient();
    ~TSmtpClient();
    TSmtpClient(const TSmtpClient&) = delete;
    TSmtpClient& operator=(const TSmtpClient&) = delete;

    String Host;
    uint16_t Port = 465;
    String Username, Password;
    TSmtpAuth AuthType = TSmtpAuth::Login;
    TSmtpTls UseTLS = TSmtpTls::Implicit;
    String MailAgent;
    // The name sent with EHLO; empty: "localhost"
    String HeloName;
    int ConnectTimeout = 0; // ms; 0: 10 s
    int ReadTimeout = 0;    // ms; 0: 60 s
    // Certificates (PEM files) trusted besides the system's roots
    static std::vector<String> ExtraCaCertificates;

    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    // A recipient the server refused; Continue false stops the send with the server's reply
    std::function<void(const String& Address, const String& Code, const String& Text, bool& Continue)>
        OnFailedRecipient;
    // STARTTLS asked for but not offered; Continue false stops
    std::function<void(bool& Continue)> OnTLSNotAvailable;
    std::function<void(int64_t WorkCountMax)> OnWorkBegin;
    std::function<void(int64_t WorkCount)> OnWork;
    // Every block read or written (Sent true); the session log listens here
    std::function<void(bool Sent, const String& Data)> OnLog;

    // Connects, greets, secures and logs in; errors raise Exception (ESmtpReplyError for a refusal)
    void Connect();
    bool Connected() const;
    void Send(const TMailMessage& Message);
    // QUIT and close; never raises
    void Disconnect();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
