#pragma once
// Two databases of the same name, one on each sandbox server (the central connection reaches its database by
// the retail one's name), a program folder with "Tarvolin.ini", and the message window's lines.
#include "Sandbox.h"

#include "framework/data/QlvDataEnv.h"
#include "platform/rtl/Strings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace agenttest
{

class DatabasePair
{
public:
    DatabasePair();
    ~DatabasePair();
    const std::string &Name() const { return name_; }
    // First column of the first row as text ("" for none or null), as the superuser.
    std::string Scalar(testsupport::Server s, const std::string &sql) const;
    void Exec(testsupport::Server s, const std::string &sql) const;
    int Port(testsupport::Server s) const;

private:
    std::string name_;
};

class AgentEnv
{
public:
    // With a message window (the form's own traces need one), or with the traces caught before any window.
    explicit AgentEnv(bool withWindow = true);
    ~AgentEnv();
    DatabasePair Db;
    QTemporaryDir Home;
    QStringList Lines;

    // Writes "Tarvolin.ini": the working settings, then `changes` (key -> value; "" removes the key).
    void WriteIni(const std::map<std::string, std::string> &changes = {});
    bool HasLine(const QString &part) const;
    QString Dump() const { return Lines.join('\n'); }
    // Points the session at the retail database the way start-up does (for the routines tested alone).
    void ConnectMain();
    // Points the session at the central firm DEMO, as the central client is (workstation code 0).
    void ConnectCentral();
    // More keys of section "POSTGRESQL" (connection name -> "host:port"), written by WriteIni.
    std::map<std::string, std::string> PostgresKeys;
    // The messages shown (kind, text) since the environment was made.
    std::vector<std::pair<int, QString>> Messages;

private:
    std::function<void(const String &, const String &)> previousTrace_;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> previousMessage_;
};

} // namespace agenttest
