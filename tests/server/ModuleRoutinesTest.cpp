// The server's side of every data module the program registers: each routine the framework calls by a name it
// composes at run time from a view's package (<package>_SP_GOTORECORD, _SP_INSERTRECORD, _SP_LOCKRECORD,
// _SP_POSTRECORDS, _SP_DELETERECORD, the master table's working-table routine) that one of its views lets the
// user reach exists on the server with the parameters the framework binds, and every view's row source is
// accepted by the server. A module that only reads declares it (TQlvDBModule::SavesNothing). The manifest test
// covers the names written out in the client; this one the names put together.
#include "Pg.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "session/SystemHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

using namespace testsupport;
using namespace servertest;

namespace
{

// When the framework calls a routine of a view's package: a view that shows records (any edit mode) reads them
// and, unless its module declares that it saves nothing, adds, locks and saves them; delete is offered view by view.
enum class When
{
    Opens,
    Saves,
    Deletes
};

// A routine the framework composes, with the parameters it binds ("IN numeric, ...") and what it answers.
struct Composed
{
    const char *Suffix;
    const char *Params;
    const char *Returns;
    When Needed;
};

const Composed TableRoutines[] = {
    {"_SP_GOTORECORD", "IN numeric", "void", When::Opens},
    {"_SP_INSERTRECORD", "", "void", When::Saves},
    {"_SP_LOCKRECORD", "IN numeric", "void", When::Saves},
    {"_SP_POSTRECORDS", "INOUT numeric, INOUT numeric", "record", When::Saves},
    {"_SP_DELETERECORD", "IN numeric", "void", When::Deletes},
};
// The master table's working-table routine, named by the table.
const Composed ClearRoutine = {"", "", "void", When::Opens};

bool Calls(const TQlvDBEditMode &Mode, When Needed, bool SavesNothing)
{
    if (Mode.Empty())
        return false;
    switch (Needed)
    {
    case When::Opens:
        return true;
    case When::Saves:
        return !SavesNothing;
    case When::Deletes:
        return !SavesNothing && Mode.Contains(eoDelete);
    }
    return false;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct Needed
{
    std::string Where; // module and view that make the framework call it
    std::string Params, Returns;
};

class ModuleRoutines : public ::testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        db_ = std::make_unique<ScratchDatabase>(GetParam());
        oldPg_ = Quelvar_POSTGRES;
        oldMain_ = Qlv32_MainSQLConnection;
        Quelvar_POSTGRES = true;
        const ServerInfo info = Sandbox(GetParam());
        conn_ = std::make_unique<TQlvSQLConnection>(nullptr);
        conn_->Params().SetValues("DriverID", "PG");
        conn_->Params().SetValues("Server", String::fromStdString(info.host));
        conn_->Params().SetValues("Port", QString::number(info.port));
        conn_->Params().SetValues("Database", String::fromStdString(db_->Name()));
        conn_->Params().SetValues("User_Name", "admin");
        conn_->Params().SetValues("Password", String::fromStdString(UserPassword("admin")));
        conn_->SetAdmin(String::fromStdString(FirmOf(GetParam())));
        conn_->Open();
        Qlv32_MainSQLConnection = conn_.get();
    }
    void TearDown() override
    {
        Qlv32_ConnectionList->Emptylist();
        Qlv32_MainSQLConnection = oldMain_;
        Quelvar_POSTGRES = oldPg_;
        conn_.reset();
        db_.reset();
    }

    // The server's refusal of a view's row source, or "" when it takes it (planned, never run).
    std::string RowSourceRefused(const String &Sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn_.get());
        // the text as a view opens it: markers replaced, no filter
        q.SetSQLText("EXPLAIN " + GetSqlWithOwner(Sql, false, String()));
        for (int i = 0; i < q.Params().Count(); ++i)
            q.Params()[i].Clear();
        try
        {
            q.Open();
            q.Close();
            return {};
        }
        catch (const Exception &e)
        {
            return e.Message().toStdString();
        }
    }

    std::unique_ptr<ScratchDatabase> db_;
    std::unique_ptr<TQlvSQLConnection> conn_;

private:
    bool oldPg_ = false;
    TQlvSQLConnection *oldMain_ = nullptr;
};

// The function a package routine "PKG_X" + suffix is on this firm: schema and name as the server keeps them.
std::pair<std::string, std::string> FunctionOf(const std::string &Firm, const std::string &Package,
                                               const std::string &Suffix)
{
    std::string schema = Firm, name = Package + Suffix;
    const auto dot = Package.find('.');
    if (dot != std::string::npos)
    {
        schema = Package.substr(0, dot);
        name = Package.substr(dot + 1) + Suffix;
    }
    return {Lower(schema), Lower(name)};
}

} // namespace

TEST_P(ModuleRoutines, EveryRegisteredModulesComposedRoutinesExistAsTheFrameworkCallsThem)
{
    // what the program registers at start-up
    InstallSystemHooks();
    const std::vector<String> classes = RegisteredModuleClasses();
    ASSERT_FALSE(classes.empty());

    const std::string firm = FirmOf(GetParam());
    std::map<std::pair<std::string, std::string>, Needed> needed;
    std::vector<std::string> problems;
    auto need = [&](const std::string &where, const std::string &package, const Composed &r, const std::string &name)
    {
        const auto fn = FunctionOf(firm, package, name.empty() ? std::string(r.Suffix) : "_" + name);
        needed.emplace(fn, Needed{where, r.Params, r.Returns});
    };

    for (const String &cls : classes)
    {
        TQlvDBModule *m = nullptr;
        try
        {
            m = AllocModuleByName(cls, conn_.get());
        }
        catch (const Exception &e)
        {
            problems.push_back(cls.toStdString() + ": cannot be made: " + e.Message().toStdString());
            continue;
        }
        if (!m)
        {
            problems.push_back(cls.toStdString() + ": registered but made nothing");
            continue;
        }
        std::set<TQlvDBMasterTable *> cleared;
        for (int i = 0; i < m->ComponentCount(); ++i)
        {
            auto *v = dynamic_cast<TQlvDBDataViewInfo *>(m->Components(i));
            if (!v)
                continue;
            const std::string where = cls.toStdString() + "." + v->Name().toStdString();
            // the text as the view opens it: its owner rewrites it first
            if (v->OnCustomizeSqlText)
                try
                {
                    v->OnCustomizeSqlText(v);
                }
                catch (const Exception &e)
                {
                    problems.push_back(where + ": cannot make its rows: " + e.Message().toStdString());
                    continue;
                }
            String sql = v->SQL() ? v->SQL()->Text() : String();
            // a view on a table names only the table
            if ((v->ViewMode == vmTable || v->ViewMode == vmSQLTable) && !sql.toUpper().contains("SELECT"))
                sql = "SELECT * FROM " + sql;
            if (v->ViewMode != vmUnknown && !sql.trimmed().isEmpty())
                if (const std::string refused = RowSourceRefused(sql); !refused.empty())
                    problems.push_back(where + ": the server refuses its rows: " + refused);
            auto *t = dynamic_cast<TQlvDBMasterTable *>(v->Table());
            if (!t)
                continue;
            const std::string package = v->Package.toStdString();
            if (package.empty() && !v->EditMode().Empty())
            {
                problems.push_back(where + ": edits " + t->Name().toStdString() + " but names no package");
                continue;
            }
            // what the view lets the user do decides what the framework calls
            for (const Composed &r : TableRoutines)
                if (Calls(v->EditMode(), r.Needed, m->SavesNothing()))
                    need(where, package, r, std::string());
            if (!v->EditMode().Empty() && !t->ClearTempsName().isEmpty() && cleared.insert(t).second)
                need(where, package, ClearRoutine, t->ClearTempsName().toStdString());
        }
        TQlvDBModule::ReleaseModule(m);
    }
    ASSERT_FALSE(needed.empty());

    Session s(db_->ConnInfo());
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    for (const auto &[fn, n] : needed)
    {
        const std::string where = n.Where + ": " + fn.first + "." + fn.second + ": ";
        const Result r = s.Must(
            "SELECT COALESCE((SELECT string_agg(CASE a.m WHEN 'i' THEN 'IN' WHEN 'b' THEN 'INOUT' "
            "WHEN 'o' THEN 'OUT' ELSE a.m::text END || ' ' || format_type(a.t, NULL), ', ' ORDER BY a.n) "
            "FROM unnest(COALESCE(p.proallargtypes, p.proargtypes::oid[]), "
            "COALESCE(p.proargmodes, array_fill('i'::\"char\", ARRAY[p.pronargs::int]))) WITH ORDINALITY "
            "AS a(t, m, n)), ''), format_type(p.prorettype, NULL) "
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = $1 AND p.proname = $2",
            {fn.first, fn.second});
        if (r.rows.size() != 1)
        {
            problems.push_back(where + (r.rows.empty() ? "missing" : "overloaded"));
            continue;
        }
        if (*r.rows[0][0] != n.Params)
            problems.push_back(where + "parameters (" + *r.rows[0][0] + "), the framework passes (" + n.Params + ")");
        if (*r.rows[0][1] != n.Returns)
            problems.push_back(where + "returns " + *r.rows[0][1] + ", the framework reads " + n.Returns);
    }
    for (const auto &p : problems)
        ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(Both, ModuleRoutines, ::testing::Values(Server::Central, Server::Retail),
                         [](const auto &i) { return i.param == Server::Central ? "central" : "retail"; });

// The article list's delete: an article whose object is on a document line stays, with the server's message; a
// free one goes with its objects and their prices.
TEST(ArticleDelete, AnArticleOnADocumentLineStaysAndAFreeOneGoesWithItsObjects)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo());
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO", false);
    const std::string onLine = s.Must("SELECT o.codarticol FROM docgen1 d JOIN nartobj o ON o.codobiect = d.codobiect "
                                      "ORDER BY 1 LIMIT 1")
                                   .Value();
    const Result refused = s.Run("SELECT pkg_nom_articol_sp_deleterecord($1)", {onLine});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.sqlstate, "P0001");
    EXPECT_EQ(refused.message, "Articolul este folosit in documente si nu poate fi sters");
    EXPECT_EQ(s.Must("SELECT count(*) FROM nart WHERE codarticol = $1", {onLine}).Value(), "1");

    s.Must("INSERT INTO nart (codarticol, den_articol) VALUES (990001, 'De sters')");
    s.Must("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (990002, 990001, 'De sters')");
    s.Must("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret) VALUES (990003, 990002, 1, 5)");
    s.Must("SELECT pkg_nom_articol_sp_deleterecord(990001)");
    EXPECT_EQ(s.Must("SELECT (SELECT count(*) FROM nart WHERE codarticol = 990001) + (SELECT count(*) FROM nartobj "
                     "WHERE codobiect = 990002) + (SELECT count(*) FROM pretm WHERE codobiect = 990002)")
                  .Value(),
              "0");
}
