#pragma once
// An HTTP client that callers configure once (method, headers, content type, user agent, proxy with basic
// authentication, certificates to trust, a client certificate to present) and then use for blocking requests.
// Certificates are always checked; every request ends by its time-outs.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using HttpHeaders = std::vector<std::pair<String, String>>;

// The UTF-8 bytes with all but A-Z a-z 0-9 - . _ ~ as %XX: safe as one query value or one path segment
String PercentEncoded(const String& s);

class EHttpError : public Exception
{
public:
    enum class Kind { Connection, HostNotFound, Tls, Timeout, Proxy, Protocol, Other };
    EHttpError(Kind kind, const String& msg) : Exception(msg), ErrorKind(kind) {}
    Kind ErrorKind;
};

// A certificate of the client's store, as the choice of the one to present sees it
struct HttpClientCertificate
{
    String Name;         // the subject's common name
    String SerialNumber; // hexadecimal digits in upper case, without separators
    String Issuer;       // the issuer's common name
    String FileName;     // the file it was read from
};
using HttpClientCertificates = std::vector<HttpClientCertificate>;

// The client certificates of a store: a folder of PEM files (a certificate with its private key in one file,
// or "name.pem"/"name.crt" beside "name.key") and PKCS#12 files (".p12", ".pfx"), or one such file. A
// certificate without its key is left out. EHttpError (Tls) names the store or the file that cannot be read.
HttpClientCertificates ReadClientCertificateStore(const String& store, const String& password = String());

struct HttpResponse
{
    int StatusCode = 0;
    String Reason;
    HttpHeaders Headers;
    std::string Body;
    // the header's value (names compared without case), empty when absent
    String Header(const String& name) const;
    String ContentType() const { return Header(QStringLiteral("Content-Type")); }
    bool Ok() const { return StatusCode >= 200 && StatusCode < 300; }
};

class HttpClient final
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    String UserAgent;
    String ContentType;     // of request bodies
    String Accept;          // the Accept header; empty sends none
    String AcceptCharset;
    String ContentEncoding;
    HttpHeaders Headers;    // further request headers, sent as given
    void SetHeader(const String& name, const String& value); // replaces one of the same name

    // The whole request, connection to last byte. 0: no limit of the whole when a connect or a read time-out
    // is set, else 30 s.
    int TimeoutMs = 30000;
    // Until the request is on its way: the connection and the TLS handshake; 0: no limit of its own
    int ConnectTimeoutMs = 0;
    // The longest silence of the server once the request is on its way; 0: no limit of its own
    int ReadTimeoutMs = 0;
    // A proxy for every request; empty host = direct connection (the environment's proxy is never used)
    String ProxyHost;
    int ProxyPort = 0;
    String ProxyUser, ProxyPassword; // basic authentication when both are set
    // PEM file of certificate authorities trusted besides the system's
    String CaCertificatesFile;
    // The client certificate, presented when an https server asks for one: chosen from the store (see
    // ReadClientCertificateStore; the password opens PKCS#12 files and encrypted keys) by its name or its
    // serial number, without regard to case. No match presents none, and the server decides.
    String ClientCertificateStore;
    String ClientCertificatePassword;
    String ClientCertificateName;
    // Chooses instead of the name: the index of the certificate to present among those offered, -1 for none
    std::function<void(const HttpClientCertificates& offered, int& index)> OnClientCertificate;
    // only TLS 1.2 (services that accept nothing else); otherwise 1.2 or later
    bool TlsV12Only = false;
    // Credentials for a server that asks for basic authentication
    String User, Password;

    // Sends the request and waits for the answer. Any HTTP status is an answer; EHttpError names the URL
    // and what failed when there is none (no connection, unknown host, untrusted certificate, time-out).
    HttpResponse Request(const String& method, const String& url, const std::string& body = std::string());
    HttpResponse Get(const String& url) { return Request(QStringLiteral("GET"), url); }
    HttpResponse Post(const String& url, const std::string& body) { return Request(QStringLiteral("POST"), url, body); }

    // Whether the TLS backend can be loaded (https requests need it)
    static bool TlsAvailable();

private:
    void ChooseClientCertificate(const String& url);
    HttpResponse Send(const String& method, const String& url, const std::string& body);
    struct Impl;
    std::unique_ptr<Impl> d;
};

}
