// A document of 10,000 lines: new lines posted, then every line changed and posted again. Prints the time of each
// post and the client's count of its round trips: traced statements, transaction steps (BEGIN, SAVEPOINT, COMMIT,
// RELEASE) and the batches of the writer, each one array execution.
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/MemTable.h"

#include "Sandbox.h"

#include <chrono>
#include <cstdio>

namespace
{
// The least view the master table can be given: there is no dataset behind it, only a package name
// and a record code, which ViewRefreshRecord replaces with the code it is handed.
class ListView : public TComponent, public IQlvDBTableView
{
public:
    explicit ListView(int64_t cod) : TComponent(nullptr), cod_(cod) {}
    TDataSet *ViewDataSet() const override { return nullptr; }
    String ViewPackageName() const override { return "PKG_DOCGEN"; }
    int64_t ViewRecordCode() const override { return cod_; }
    void ViewRefreshRecord(int64_t id) override { cod_ = id; }
    void SetViewMustResetCache(bool) override {}
    bool ViewBof() const override { return false; }
    bool ViewEof() const override { return false; }

private:
    int64_t cod_;
};
} // namespace

int main()
{
    using clock = std::chrono::steady_clock;
    constexpr int lines = 10000;
    // Declared before the connection and the tables: locals are destroyed in reverse order, so
    // these are gone before the scratch database object is.
    testsupport::ScratchDatabase db(testsupport::Server::Central);
    const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Central);
    Quelvar_POSTGRES = true;
    QLVDB_UserCode = 1;
    TQlvSQLConnection conn(nullptr);
    conn.Params().SetValues("DriverID", "PG");
    conn.Params().SetValues("Server", String::fromStdString(info.host));
    conn.Params().SetValues("Port", QString::number(info.port));
    conn.Params().SetValues("Database", String::fromStdString(db.Name()));
    conn.Params().SetValues("User_Name", "admin");
    conn.Params().SetValues("Password", "admin");
    conn.SetAdmin("DEMO");
    conn.Open();

    // The hooks below count into these locals by reference. The trace hook is global and would
    // outlive them, which is why it is cleared before main returns.
    int statements = 0, transactionSteps = 0;
    MsgHolderSQL = true;
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &) { ++statements; };
    conn.AfterStartTransaction = [&](TObject *) { ++transactionSteps; };
    conn.AfterCommit = [&](TObject *) { ++transactionSteps; };

    // Record 2 is the document posted: the same code goes into CODDOC of each line and into the
    // count query after the post.
    ListView view(2);
    TQlvDBMasterTable head(nullptr);
    head.SetTableName("TMP_DOCGEN");
    head.UpdateOptions().KeyFields = "CODDOC";
    head.SetConnection(&conn);
    head.SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
    head.SetCurrentView(&view);
    TQlvDBDetailTable det(nullptr);
    det.SetTableName("TMP_DOCGEN1");
    det.UpdateOptions().KeyFields = "CODDOC1";
    det.SetAutoNumberingFieldName("NRCRT");
    det.SetMasterTable(&head);
    head.Open();

    // Resets the counters, then times NetPost alone. The elapsed time is fixed before the line
    // count is queried, so that query adds nothing to it. NetPost is called on the master, and the
    // count shows how many lines reached the server.
    auto post = [&](const char *what) {
        statements = transactionSteps = 0;
        const auto t0 = clock::now();
        head.NetPost();
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        // The batches are worked out, not counted, by a division rounded up: with 3000 records a
        // batch, (10000 + 2999) / 3000 gives 4, the last one partly filled.
        std::printf("%s: %.0f ms, %d traced statements, %d transaction steps, %d batches per pass (%d lines on the "
                    "server)\n",
                    what, ms, statements, transactionSteps, (lines + _ApplyRecordCount() - 1) / _ApplyRecordCount(),
                    conn.ExecSQLScalar("SELECT count(*) FROM docgen1 WHERE coddoc = 2").AsInteger());
    };

    head.NetEdit();
    for (int i = 0; i < lines; ++i)
    {
        det.Append();
        det.FieldByName("CODDOC")->SetAsInteger(2);
        det.FieldByName("CODOBIECT")->SetAsInteger(i % 50);
        det.FieldByName("CANTITATE")->SetAsFloat(1 + i % 7);
        det.FieldByName("PRET")->SetAsFloat(10.5);
        det.Post();
    }
    post("post of 10000 new lines");

    head.NetEdit();
    // The new price differs from the 10.5 of the first post, so no line is edited without a real
    // change.
    for (det.First(); !det.Eof(); det.Next())
    {
        det.Edit();
        det.FieldByName("PRET")->SetAsFloat(11.25);
        det.Post();
    }
    post("post of 10000 changed lines");
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = nullptr;
    return 0;
}
