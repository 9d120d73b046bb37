#pragma once
// A local SMTP server for tests (tests/support/smtp_test_server.py on the system's Python with aiosmtpd): implicit
// TLS, STARTTLS or plain, a login, refused recipients and a dropped first connection; its certificate is signed
// by a test CA made here with openssl. Messages received are parsed with Python's email module.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace testsupport
{

inline QString SystemPython()
{
    // aiosmtpd comes with Debian's Python; a Python of the user's own may lack it
    return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3");
}

inline QString SmtpServerScript()
{
    return QString(TESTS_SUPPORT_DIR) + "/smtp_test_server.py";
}

// A CA and a server certificate for localhost and 127.0.0.1 signed by it, in a folder of their own
class TestCertificates
{
public:
    TestCertificates()
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", Path("ca.key"), "-out", CA(), "-days", "2",
             "-subj", "/CN=Test mail CA"});
        run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", Key(), "-out", Path("srv.csr"), "-subj",
             "/CN=localhost"});
        QFile ext(Path("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        ext.close();
        run({"x509", "-req", "-in", Path("srv.csr"), "-CA", CA(), "-CAkey", Path("ca.key"), "-CAcreateserial", "-out",
             Cert(), "-days", "2", "-extfile", Path("ext.cnf")});
    }
    QString CA() const { return Path("ca.pem"); }
    QString Cert() const { return Path("srv.pem"); }
    QString Key() const { return Path("srv.key"); }
    QString Path(const QString& n) const { return dir_.filePath(n); }

private:
    void run(const QStringList& args)
    {
        QProcess p;
        p.start("openssl", args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + p.readAllStandardError().toStdString());
    }
    QTemporaryDir dir_;
};

struct SmtpServerOptions
{
    QString Tls = "implicit"; // implicit, starttls, none
    QString User, Password;
    QStringList Refuse;
    bool DropFirst = false;
};

class SmtpTestServer
{
public:
    SmtpTestServer(const TestCertificates& certs, const SmtpServerOptions& o)
    {
        QStringList args{SmtpServerScript(), out_.path(), "--tls", o.Tls, "--cert", certs.Cert(), "--key",
                         certs.Key()};
        if (!o.User.isEmpty())
            args << "--user" << o.User << "--password" << o.Password;
        for (const QString& r : o.Refuse)
            args << "--refuse" << r;
        if (o.DropFirst)
            args << "--drop-first";
        proc_.start(SystemPython(), args);
        if (!proc_.waitForStarted(10000))
            throw std::runtime_error("the SMTP test server did not start");
        while (port_ == 0)
        {
            if (!proc_.canReadLine() && !proc_.waitForReadyRead(15000))
                throw std::runtime_error("the SMTP test server did not answer: " +
                                         proc_.readAllStandardError().toStdString());
            const QString line = QString::fromUtf8(proc_.readLine()).trimmed();
            if (line.startsWith("READY "))
                port_ = line.mid(6).toInt();
        }
    }
    ~SmtpTestServer()
    {
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(5000))
        {
            proc_.kill();
            proc_.waitForFinished(2000);
        }
    }
    int Port() const { return port_; }
    int Count() const { return QDir(out_.path()).entryList({"*.eml"}).size(); }
    QString AuthLog() const
    {
        QFile f(out_.filePath("auth.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // the envelope recipients of message n (from 1)
    QStringList Envelope(int n) const
    {
        QFile f(out_.filePath(QString::number(n) + ".rcpt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // message n as Python's email module reads it
    QJsonObject Parsed(int n) const
    {
        QProcess p;
        p.start(SystemPython(), {SmtpServerScript(), "parse", out_.filePath(QString::number(n) + ".eml")});
        p.waitForFinished(30000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

private:
    QTemporaryDir out_;
    QProcess proc_;
    int port_ = 0;
};

} // namespace testsupport
