#include "platform/os/Smtp.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>

#include <algorithm>

namespace platform
{

std::vector<String> TSmtpClient::ExtraCaCertificates;

namespace
{
const char* const CRLF = "\r\n";

bool IsAscii(const QByteArray& b)
{
    return std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A header text: as it stands when ASCII, else one encoded word per piece of at most 45 bytes
QByteArray HeaderText(const String& s)
{
    const QByteArray u = s.toUtf8();
    if (IsAscii(u))
        return u;
    QByteArray out;
    int i = 0;
    while (i < u.size())
    {
        int n = std::min<int>(45, u.size() - i);
        // never split a UTF-8 sequence
        while (i + n < u.size() && (static_cast<unsigned char>(u[i + n]) & 0xC0) == 0x80)
            --n;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + u.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return out;
}

QByteArray AddressList(const std::vector<String>& list)
{
    QByteArray out;
    for (const String& a : list)
    {
        if (!out.isEmpty())
            out += ",\r\n ";
        out += HeaderText(a);
    }
    return out;
}

// name="..." of a MIME parameter; outside ASCII as RFC 2231 (name*=utf-8''...)
QByteArray Parameter(const char* key, const String& value)
{
    const QByteArray u = value.toUtf8();
    if (IsAscii(u) && !u.contains('"') && !u.contains('\\'))
        return QByteArray(key) + "=\"" + u + "\"";
    return QByteArray(key) + "*=utf-8''" + u.toPercentEncoding();
}

QByteArray Wrapped(const QByteArray& b64)
{
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (int i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + CRLF;
    return out;
}

QByteArray QuotedPrintable(const QByteArray& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    int col = 0;
    auto put = [&](const QByteArray& piece) {
        if (col + piece.size() > 75)
        {
            out += "=\r\n";
            col = 0;
        }
        out += piece;
        col += piece.size();
    };
    for (int i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            out += CRLF;
            col = 0;
            ++i;
            continue;
        }
        const bool lineEnd = i + 1 >= text.size() || text[i + 1] == '\r';
        if ((c >= 33 && c <= 126 && c != '=') || (c == ' ' && !lineEnd))
            put(QByteArray(1, static_cast<char>(c)));
        else
            put(QByteArray("=") + hex[c >> 4] + hex[c & 15]);
    }
    return out;
}

String ToString(const QByteArray& b) { return String::fromUtf8(b); }
} // namespace

void TMailMessage::Clear()
{
    *this = TMailMessage();
}

void TMailMessage::SetDateNow()
{
    HasDate = true;
    DateMSecsSinceEpoch = QDateTime::currentMSecsSinceEpoch();
}

std::string TMailMessage::Text() const
{
    const QByteArray boundary =
        "=_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "_" +
        QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const QDateTime when = HasDate ? QDateTime::fromMSecsSinceEpoch(DateMSecsSinceEpoch) : QDateTime::currentDateTime();
    QByteArray m;
    m += "From: " + HeaderText(From) + CRLF;
    if (!To.empty())
        m += "To: " + AddressList(To) + CRLF;
    if (!CC.empty())
        m += "Cc: " + AddressList(CC) + CRLF;
    m += "Subject: " + HeaderText(Subject) + CRLF;
    m += "Date: " + when.toString(Qt::RFC2822Date).toLatin1() + CRLF;
    if (!XMailer.isEmpty())
        m += "X-Mailer: " + HeaderText(XMailer) + CRLF;
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: " + ContentType.toUtf8() + ";\r\n boundary=\"" + boundary + "\"" + CRLF;
    m += "Content-Transfer-Encoding: " + ContentTransferEncoding.toUtf8() + CRLF;
    m += CRLF;
    m += "This is a multi-part message in MIME format\r\n\r\n";

    QByteArray body;
    for (const String& line : Body)
        body += line.toUtf8() + CRLF;
    // SMTP lines stop at 998 octets: a long line (an inline image) goes quoted-printable
    bool longLine = false;
    for (const QByteArray& l : body.split('\n'))
        longLine = longLine || l.size() > 990;
    m += "--" + boundary + CRLF;
    m += "Content-Type: " + BodyContentType.toUtf8() + CRLF;
    m += longLine ? "Content-Transfer-Encoding: quoted-printable\r\n" : "Content-Transfer-Encoding: 8bit\r\n";
    m += CRLF;
    m += longLine ? QuotedPrintable(body) : body;

    for (const Attachment& a : Attachments)
    {
        QFile f(a.FileName);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot read the attachment \"%1\": %2").arg(a.FileName, f.errorString()));
        const QByteArray data = f.readAll();
        m += "--" + boundary + CRLF;
        m += "Content-Type: application/octet-stream;\r\n " + Parameter("name", a.Name) + CRLF;
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment;\r\n " + Parameter("filename", a.Name) + CRLF;
        m += CRLF;
        m += Wrapped(data.toBase64());
    }
    m += "--" + boundary + "--" + CRLF;
    return m.toStdString();
}

// ---------------------------------------------------------------------------------------------------------------

struct TSmtpClient::Impl
{
    std::unique_ptr<QSslSocket> Socket;
    bool Open = false;
    bool Authenticated = false;
    QStringList Capabilities;
    int ConnectMs = 10000;
    int ReadMs = 60000;
};

namespace
{
struct Reply
{
    int Code = 0;
    QStringList Lines;
    String Text() const { return QString::number(Code) + QLatin1Char(' ') + Lines.join(QStringLiteral(" ")); }
};
} // namespace

TSmtpClient::TSmtpClient() : d(std::make_unique<Impl>()) {}

TSmtpClient::~TSmtpClient()
{
    Disconnect();
}

bool TSmtpClient::Connected() const
{
    return d->Open;
}

namespace
{
String SocketError(QSslSocket& s, const char* what)
{
    return QStringLiteral("%1 %2:%3: %4").arg(QString::fromLatin1(what), s.peerName()).arg(s.peerPort()).arg(
        s.errorString());
}

Reply ReadReply(TSmtpClient& c, QSslSocket& s, int ms)
{
    Reply r;
    QByteArray block;
    for (;;)
    {
        while (!s.canReadLine())
        {
            if (!s.waitForReadyRead(ms))
                throw Exception(s.state() == QAbstractSocket::ConnectedState
                                    ? QStringLiteral("Read timed out")
                                    : QStringLiteral("Connection closed by the server"));
        }
        const QByteArray line = s.readLine();
        block += line;
        const QByteArray t = line.trimmed();
        if (t.size() < 3)
            throw Exception(QStringLiteral("Malformed server reply: ") + ToString(t));
        r.Code = t.left(3).toInt();
        r.Lines << ToString(t.mid(4));
        if (t.size() == 3 || t[3] != '-')
            break;
    }
    if (c.OnLog)
        c.OnLog(false, ToString(block));
    return r;
}

void Write(TSmtpClient& c, QSslSocket& s, const QByteArray& data, int ms, bool log = true)
{
    if (log && c.OnLog)
        c.OnLog(true, ToString(data));
    qint64 done = 0;
    while (done < data.size())
    {
        const qint64 n = s.write(data.constData() + done, data.size() - done);
        if (n < 0)
            throw Exception(s.errorString());
        done += n;
    }
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(ms))
            throw Exception(QStringLiteral("Write timed out: ") + s.errorString());
}

Reply Command(TSmtpClient& c, QSslSocket& s, const QByteArray& line, int ms, std::initializer_list<int> ok)
{
    Write(c, s, line + CRLF, ms);
    Reply r = ReadReply(c, s, ms);
    if (std::find(ok.begin(), ok.end(), r.Code) == ok.end())
        throw ESmtpReplyError(r.Code, r.Text());
    return r;
}

bool Handshake(QSslSocket& s, int ms)
{
    if (s.waitForEncrypted(ms))
        return true;
    return false;
}

String TlsError(QSslSocket& s)
{
    QStringList e;
    for (const QSslError& x : s.sslHandshakeErrors())
        e << x.errorString();
    if (e.isEmpty())
        e << s.errorString();
    return QStringLiteral("TLS: ") + e.join(QStringLiteral("; "));
}
} // namespace

void TSmtpClient::Connect()
{
    Disconnect();
    d->ConnectMs = ConnectTimeout > 0 ? ConnectTimeout : 10000;
    d->ReadMs = ReadTimeout > 0 ? ReadTimeout : 60000;
    d->Socket = std::make_unique<QSslSocket>();
    QSslSocket& s = *d->Socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    for (const String& path : ExtraCaCertificates)
        tls.addCaCertificates(QSslCertificate::fromPath(path, QSsl::Pem));
    s.setSslConfiguration(tls);
    s.setPeerVerifyName(Host);

    if (UseTLS == TSmtpTls::Implicit)
    {
        s.connectToHostEncrypted(Host, Port);
        if (!s.waitForConnected(d->ConnectMs))
            throw Exception(SocketError(s, "Cannot connect to"));
        if (!Handshake(s, d->ConnectMs))
        {
            const String e = TlsError(s);
            s.abort();
            throw Exception(e);
        }
    }
    else
    {
        s.connectToHost(Host, Port);
        if (!s.waitForConnected(d->ConnectMs))
            throw Exception(SocketError(s, "Cannot connect to"));
    }
    d->Open = true;
    if (OnConnected)
        OnConnected();
    try
    {
        Reply hello = ReadReply(*this, s, d->ReadMs);
        if (hello.Code != 220)
            throw ESmtpReplyError(hello.Code, hello.Text());
        const QByteArray helo = (HeloName.isEmpty() ? String("localhost") : HeloName).toUtf8();
        auto ehlo = [&] {
            Reply r = Command(*this, s, "EHLO " + helo, d->ReadMs, {250});
            d->Capabilities.clear();
            for (int i = 1; i < r.Lines.size(); ++i)
                d->Capabilities << r.Lines[i].toUpper();
        };
        ehlo();
        if (UseTLS == TSmtpTls::Explicit || UseTLS == TSmtpTls::Required)
        {
            if (d->Capabilities.contains(QStringLiteral("STARTTLS")))
            {
                Command(*this, s, "STARTTLS", d->ReadMs, {220});
                s.startClientEncryption();
                if (!Handshake(s, d->ConnectMs))
                    throw Exception(TlsError(s));
                ehlo();
            }
            else if (UseTLS == TSmtpTls::Required)
            {
                bool go = false;
                if (OnTLSNotAvailable)
                    OnTLSNotAvailable(go);
                if (!go)
                    throw Exception(QStringLiteral("The server does not offer STARTTLS"));
            }
        }
    }
    catch (...)
    {
        Disconnect();
        throw;
    }
}

void TSmtpClient::Send(const TMailMessage& Message)
{
    if (!d->Open)
        throw Exception(QStringLiteral("Not connected"));
    QSslSocket& s = *d->Socket;
    const int ms = d->ReadMs;
    if (!d->Authenticated && AuthType != TSmtpAuth::None && !Username.isEmpty())
    {
        QStringList mechanisms;
        for (const String& cap : d->Capabilities)
            if (cap.startsWith(QStringLiteral("AUTH ")) || cap.startsWith(QStringLiteral("AUTH=")))
                mechanisms << cap.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QByteArray user = Username.toUtf8(), pass = Password.toUtf8();
        if (mechanisms.contains(QStringLiteral("PLAIN")))
        {
            Write(*this, s, "AUTH PLAIN " + (QByteArray(1, '\0') + user + '\0' + pass).toBase64() + CRLF, ms);
            Reply r = ReadReply(*this, s, ms);
            if (r.Code != 235)
                throw ESmtpReplyError(r.Code, r.Text());
        }
        else if (mechanisms.contains(QStringLiteral("LOGIN")))
        {
            Command(*this, s, "AUTH LOGIN", ms, {334});
            Command(*this, s, user.toBase64(), ms, {334});
            Command(*this, s, pass.toBase64(), ms, {235});
        }
        else if (!mechanisms.isEmpty())
            throw Exception(QStringLiteral("No known authentication mechanism among: ") + mechanisms.join(' '));
        d->Authenticated = true;
    }
    const std::string text = Message.Text();
    Command(*this, s, "MAIL FROM:<" + Message.From.toUtf8() + ">", ms, {250});
    int accepted = 0;
    auto rcpt = [&](const std::vector<String>& list) {
        for (const String& a : list)
        {
            Write(*this, s, "RCPT TO:<" + a.toUtf8() + ">" + CRLF, ms);
            Reply r = ReadReply(*this, s, ms);
            if (r.Code == 250 || r.Code == 251)
            {
                ++accepted;
                continue;
            }
            bool go = false;
            if (OnFailedRecipient)
                OnFailedRecipient(a, QString::number(r.Code), r.Lines.join(QStringLiteral(" ")), go);
            if (!go)
                throw ESmtpReplyError(r.Code, r.Text());
        }
    };
    rcpt(Message.To);
    rcpt(Message.CC);
    rcpt(Message.BCC);
    if (accepted == 0)
        throw Exception(QStringLiteral("No recipient accepted"));
    Command(*this, s, "DATA", ms, {354});

    // dot-stuffing: a line that starts with "." gets one more
    QByteArray data;
    data.reserve(static_cast<int>(text.size() + text.size() / 50 + 8));
    bool lineStart = true;
    for (char c : text)
    {
        if (lineStart && c == '.')
            data += '.';
        data += c;
        lineStart = c == '\n';
    }
    if (!data.endsWith(CRLF))
        data += CRLF;
    data += ".\r\n";
    if (OnWorkBegin)
        OnWorkBegin(data.size());
    constexpr int Block = 8192;
    for (int i = 0; i < data.size(); i += Block)
    {
        Write(*this, s, data.mid(i, Block), ms);
        if (OnWork)
            OnWork(std::min<int64_t>(data.size(), i + Block));
    }
    Reply r = ReadReply(*this, s, ms);
    if (r.Code != 250)
        throw ESmtpReplyError(r.Code, r.Text());
}

void TSmtpClient::Disconnect()
{
    if (!d->Socket)
        return;
    if (d->Open && d->Socket->state() == QAbstractSocket::ConnectedState)
    {
        try
        {
            Write(*this, *d->Socket, "QUIT\r\n", 2000);
            ReadReply(*this, *d->Socket, 2000);
        }
        catch (...)
        {
        }
    }
    d->Socket->abort();
    d->Socket.reset();
    d->Authenticated = false;
    d->Capabilities.clear();
    if (d->Open)
    {
        d->Open = false;
        if (OnDisconnected)
            OnDisconnected();
    }
}

} // namespace platform
