#pragma once
// A scratch copy of the central database and connections to it as the suite's user "admin".

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <memory>

class DataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::ScratchDatabase>(testsupport::Server::Central);
        oldPg_ = Quelvar_POSTGRES;
        oldDesk_ = Quelvar_DeskTopApp;
        oldMain_ = Qlv32_MainSQLConnection;
        Quelvar_POSTGRES = true;
        Quelvar_DeskTopApp = false;
    }
    void TearDown() override
    {
        Qlv32_ConnectionList->Emptylist();
        Qlv32_MainSQLConnection = oldMain_;
        Quelvar_POSTGRES = oldPg_;
        Quelvar_DeskTopApp = oldDesk_;
        owned_.clear();
        db_.reset();
    }

    // A closed connection with the sandbox's parameters; the fixture frees it.
    TQlvSQLConnection *NewConnection(const String &admin = "DEMO", const std::string &user = "admin")
    {
        const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Central);
        auto *c = new TQlvSQLConnection(nullptr);
        c->Params().SetValues("DriverID", "PG");
        c->Params().SetValues("Server", String::fromStdString(info.host));
        c->Params().SetValues("Port", QString::number(info.port));
        c->Params().SetValues("Database", String::fromStdString(db_->Name()));
        c->Params().SetValues("User_Name", String::fromStdString(user));
        c->Params().SetValues("Password", String::fromStdString(user));
        c->SetAdmin(admin);
        owned_.emplace_back(c);
        return c;
    }

    static String Scalar(TQlvSQLConnection *c, const String &sql) { return c->ExecSQLScalar(sql).AsString(); }

    // A firm constant of category 1 valid from January 2020 for every user, with code cod in its three tables.
    // The demo firm's row of a constant, with its monthly records and values, taken out for the test's own.
    static void StergeConstantaDemo(TQlvSQLConnection *c, const String &simbol)
    {
        const QString acelasi = QString("SELECT codconst1 FROM const1 WHERE upper(simbol) = upper('%1')").arg(simbol);
        c->ExecSQL(QString("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                           "codconst1 IN (%1))").arg(acelasi));
        c->ExecSQL(QString("DELETE FROM constluna WHERE codconst1 IN (%1)").arg(acelasi));
        c->ExecSQL(QString("DELETE FROM const1 WHERE codconst1 IN (%1)").arg(acelasi));
    }

    static void ScrieConstanta(TQlvSQLConnection *c, int cod, const String &simbol, const String &valoare)
    {
        // the test's own row replaces the one the demo firm defines
        StergeConstantaDemo(c, simbol);
        c->ExecSQL(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) "
                           "VALUES (%1, 1, %1, '%2', 'Den %2', 0)")
                       .arg(cod)
                       .arg(simbol));
        c->ExecSQL(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                           "(%1, %1, 2020, 1, 0)")
                       .arg(cod));
        c->ExecSQL(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(valoare).arg(cod));
    }

    std::unique_ptr<testsupport::ScratchDatabase> db_;
    std::vector<std::unique_ptr<TQlvSQLConnection>> owned_;

private:
    bool oldPg_ = false, oldDesk_ = false;
    TQlvSQLConnection *oldMain_ = nullptr;
};
