/*
 * Gives each test a scratch database of its own on the retail sandbox server, with a connection
 * set up for it. SetUp creates the database before it calls SetParams, which reads the database's
 * name. A test that needs a second session on the same database passes another TConnection to
 * SetParams.
 */
#pragma once
// A scratch copy of the retail sandbox database and a connection to it.
#include "Sandbox.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>
#include <memory>

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::ScratchDatabase>(testsupport::Server::Retail);
        conn_ = std::make_unique<TConnection>(nullptr);
        SetParams(*conn_);
    }
    void TearDown() override
    {
        // The connection is let go before the database it points at, the reverse of SetUp.
        conn_.reset();
        db_.reset();
    }
    void SetParams(TConnection& c) const
    {
        const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Retail);
        c.Params().Clear();
        c.Params().Add(QStringLiteral("DriverID=PG"));
        c.Params().Add(QStringLiteral("Server=") + QString::fromStdString(info.host));
        c.Params().Add(QStringLiteral("Port=") + QString::number(info.port));
        c.Params().Add(QStringLiteral("Database=") + QString::fromStdString(db_->Name()));
        c.Params().Add(QStringLiteral("User_Name=") + QString::fromStdString(info.superuser));
        c.Params().Add(QStringLiteral("Password=") + QString::fromStdString(info.password));
    }
    void Sql(const char* sql) { conn_->ExecSQL(QString::fromUtf8(sql)); }

    std::unique_ptr<testsupport::ScratchDatabase> db_;
    std::unique_ptr<TConnection> conn_;
};
