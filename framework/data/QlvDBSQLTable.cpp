/*
 * Queries and stored procedures that adapt their SQL or name to the connected firm and server just
 * before running. A query's open passes through DoBeforeOpen, which settles connection, text and
 * optional transaction, and DoAfterOpen, which fetches the rows and commits; the transaction guard
 * is the state they share. A stored procedure settles its name when the name or connection is set,
 * and can execute on a worker thread while the caller waits. Closing either one also unprepares
 * its statement.
 */
#include "framework/data/QlvDBSQLTable.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDirectSQL.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Variant.h"

namespace
{
const String sOpenTiming = "TQlvDBSQLTable.Open";

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TQlvDBSQLTable

TQlvDBSQLTable::TQlvDBSQLTable(TComponent *AOwner) : TQuery(qlvdata::OwnerOrNone(AOwner))
{
    SetCachedUpdates(true);
    if (Quelvar_POSTGRES)
        KeepOracleSyntax = true;
}

TQlvDBSQLTable::~TQlvDBSQLTable()
{
    // The clone works on this query's rows, so it goes before the statement and connection are
    // released.
    delete FClone;
    FClone = nullptr;
    try
    {
        Unprepare();
        Disconnect();
    }
    catch (...)
    {
        // a destructor cannot report; the server frees the statement with the session
    }
}

TMemTable *TQlvDBSQLTable::Clone()
{
    // Made on first request and kept until the query closes. DoAfterClose deletes it, so a caller
    // must not hold the pointer past a close and should ask again after reopening.
    if (!FClone)
    {
        FClone = new TMemTable(this);
        FClone->SetCachedUpdates(true);
        FClone->CloneCursor(*this, false, true);
    }
    return FClone;
}

void TQlvDBSQLTable::DefineProperties(std::vector<TPropInfo> &list) const
{
    TQuery::DefineProperties(list);
    list.push_back({"Connection",
                    [](const TComponent *c) { return Variant(static_cast<TObject *>(static_cast<const TQlvDBSQLTable *>(c)->Connection())); },
                    [](TComponent *c, const Variant &v) {
                        static_cast<TQlvDBSQLTable *>(c)->SetConnection(dynamic_cast<TConnection *>(v.AsObject()));
                    }});
    list.push_back({"Tranzactional", [](const TComponent *c) { return Variant(static_cast<const TQlvDBSQLTable *>(c)->Tranzactional); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvDBSQLTable *>(c)->Tranzactional = v.AsBoolean(); }});
    list.push_back({"KeepOracleSyntax",
                    [](const TComponent *c) { return Variant(static_cast<const TQlvDBSQLTable *>(c)->KeepOracleSyntax); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvDBSQLTable *>(c)->KeepOracleSyntax = v.AsBoolean(); }});
}

// With Admin() returning "FIRMA1", "<owner>.DOC" becomes "FIRMA1.DOC"; on PostgreSQL it becomes
// "DOC". The result overwrites the query's own text, so later opens find no marker and return
// early. The right connection must therefore be set before the first open or execute.
void TQlvDBSQLTable::ReplaceOwnerMarker()
{
    const String text = SQLText();
    if (!text.contains("<owner>", Qt::CaseInsensitive))
        return;
    String replaced;
    if (Quelvar_POSTGRES)
    {
        KeepOracleSyntax = true;
        if (Connection())
            Connection()->SetCmdExecMode(amBlocking);
        // The session's search path finds the firm's objects, and then the administration schema's.
        replaced = ReplaceText(text, "<owner>.", "");
    }
    else
    {
        auto *c = dynamic_cast<TQlvSQLConnection *>(Connection());
        if (!c)
            throw EDatabaseError("Textul SQL foloseste <owner>, dar conexiunea nu este legata de o firma");
        replaced = ReplaceText(text, "<owner>", c->Admin());
    }
    if (replaced != text)
        SetSQLText(replaced);
}

void TQlvDBSQLTable::DoBeforeOpen()
{
    qlvdata::ProcStart(sOpenTiming);
    // opened without a connection inside a data module: the module's
    if (!Connection())
        if (auto *m = dynamic_cast<TQlvDBModule *>(Owner()))
            if (TConnection *c = m->SQLConnection())
                SetConnection(c);
    // Runs before the marker is replaced, so the handler may supply a text that still contains
    // "<owner>", and the trace below shows the final text.
    if (OnCustomizeSqlText)
        OnCustomizeSqlText(this);
    ReplaceOwnerMarker();
    if (MsgHolderSQL)
        qlvdata::TraceSQL(QlvMaskSecrets(SQLText()));
    // Ends a transaction left by an earlier open that never reached DoAfterOpen, before a new one
    // can begin. Starting it only here also means that a failure in the steps above leaves no
    // transaction behind.
    FOpenTransaction.reset();
    if (Quelvar_POSTGRES && Tranzactional && Connection())
        FOpenTransaction = std::make_unique<TTransactionGuard>(*Connection());
    try
    {
        TQuery::DoBeforeOpen();
    }
    catch (...)
    {
        FOpenTransaction.reset();   // rolled back
        throw;
    }
}

void TQlvDBSQLTable::DoAfterOpen()
{
    if (MsgHolderSQL)
        qlvdata::TraceElapsedSQL(String());
    for (int i = 0; i < FieldCount(); ++i)
    {
        Fields(i)->SetReadOnly(false);
        if (Quelvar_POSTGRES)
            Fields(i)->SetRequired(false);
    }
    TQuery::DoAfterOpen();
    // All rows are read while the transaction is still open; the commit comes after.
    FetchAll();
    if (FOpenTransaction)
    {
        // Moved to a local so that the Close below, which reaches InternalClose, finds the member
        // empty. On a failed commit the rollback then comes first, the close second, and the
        // caller gets the original exception.
        std::unique_ptr<TTransactionGuard> tx = std::move(FOpenTransaction);
        try
        {
            tx->Commit();
        }
        catch (Exception &)
        {
            // What the server function did is undone: rows that depend on it must not be used.
            tx.reset();
            Close();
            throw;
        }
    }
    qlvdata::ProcEnd(sOpenTiming);
}

void TQlvDBSQLTable::DoBeforeRefresh()
{
    if (OnCustomizeSqlText)
        OnCustomizeSqlText(this);
    TQuery::DoBeforeRefresh();
}

void TQlvDBSQLTable::InternalRefresh() { TQuery::InternalRefresh(); }

void TQlvDBSQLTable::InternalClose()
{
    // After a normal open the guard has already been moved out and this does nothing. It matters
    // when the query is closed before the commit: the uncommitted work is rolled back.
    FOpenTransaction.reset();
    TQuery::InternalClose();
}

void TQlvDBSQLTable::DoAfterClose()
{
    // The clone must not outlive the rows it was made from; the next call of Clone builds a new
    // one from the reopened query.
    delete FClone;
    FClone = nullptr;
    IndexDefs().Clear();
    TQuery::DoAfterClose();
    Unprepare();
}

void TQlvDBSQLTable::DoBeforeExecute()
{
    // Only the marker: ExecSQL raises no event, trace or timing.
    ReplaceOwnerMarker();
}

// ---------------------------------------------------------------------------------------------------------------
// TQlvDBStoredProc

TQlvDBStoredProc::TQlvDBStoredProc(TComponent *AOwner) : TStoredProc(qlvdata::OwnerOrNone(AOwner)) {}

TQlvDBStoredProc::~TQlvDBStoredProc()
{
    try
    {
        Unprepare();
        Disconnect();
    }
    catch (...)
    {
        // a destructor cannot report; the server frees the statement with the session
    }
}

void TQlvDBStoredProc::DefineProperties(std::vector<TPropInfo> &list) const
{
    TStoredProc::DefineProperties(list);
    list.push_back({"SqlConnection",
                    [](const TComponent *c) { return Variant(static_cast<TObject *>(static_cast<const TQlvDBStoredProc *>(c)->FSqlConnection)); },
                    [](TComponent *c, const Variant &v) {
                        static_cast<TQlvDBStoredProc *>(c)->SetSqlConnection(dynamic_cast<TConnection *>(v.AsObject()));
                    }});
    list.push_back({"ProcName", [](const TComponent *c) { return Variant(static_cast<const TQlvDBStoredProc *>(c)->FProcName); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvDBStoredProc *>(c)->SetProcName(v.AsString()); }});
    list.push_back({"RunOnThread", [](const TComponent *c) { return Variant(static_cast<const TQlvDBStoredProc *>(c)->FRunOnThread); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvDBStoredProc *>(c)->FRunOnThread = v.AsBoolean(); }});
}

void TQlvDBStoredProc::SetSqlConnection(TConnection *Value)
{
    FSqlConnection = Value;
    SetConnection(Value);
    if (!Value)
        return;
    FProcName = UpperCase(FProcName);
    auto *c = dynamic_cast<TQlvSQLConnection *>(Value);
    const String admin = c ? UpperCase(c->Admin()) : String();
    // With Admin() returning "firma1", "pk_doc.calc" becomes "FIRMA1.PK_DOC.CALC". A name that
    // already contains QLVADMIN or the firm's own name is left alone, so setting the same
    // connection again does not add a second prefix.
    if (!FProcName.isEmpty() && !admin.isEmpty() && !FProcName.contains("QLVADMIN") && !FProcName.contains(admin))
        FProcName = admin + "." + FProcName;
}

// Set the connection first: without one the name gets no upper case, prefix or early preparation.
// With Admin() returning "FIRMA1", " calc " becomes "FIRMA1.CALC", while "FIRMA1.CALC" and names
// containing QLVADMIN get no prefix.
void TQlvDBStoredProc::SetProcName(const String &Value)
{
    String name = Value;
    if (FSqlConnection)
    {
        name = UpperCase(Trim(name));
        auto *c = dynamic_cast<TQlvSQLConnection *>(FSqlConnection);
        const String prefix = c && !c->Admin().isEmpty() ? UpperCase(c->Admin()) + "." : String();
        if (!name.contains("QLVADMIN") && !prefix.isEmpty() && !name.startsWith(prefix))
            name = prefix + name;
    }
    // Converted last, so the function name is derived from the full name, prefix included.
    if (Quelvar_POSTGRES)
        name = PackageNameToFunctionName(name);
    FProcName = name;
    SetStoredProcName(name);
    // The parameter list is read at once, so parameters can be addressed right after the name is set.
    if (!Prepared() && Connection())
        Prepare();
}

void TQlvDBStoredProc::ExecProc()
{
    const String timing = "TQlvDBStoredProc.Execproc";
    qlvdata::ProcStart(timing);
    if (FRunOnThread)
        ExecProcOnThread();
    else
        TStoredProc::ExecProc();
    qlvdata::ProcEnd(timing);
}

// The caller still waits for the result; only the server call moves to the worker. An error comes
// back as text and is raised again here as a plain Exception, so handlers for a more specific type
// will not match it.
void TQlvDBStoredProc::ExecProcOnThread()
{
    String message;
    {
        TStoreProcThread thread;
        thread.aStoredProc = this;
        thread.FErrorMessage = String();
        thread.Start();
        // WaitFor serves the worker's calls to this thread meanwhile.
        thread.WaitFor();
        thread.Terminate();
        thread.aStoredProc = nullptr;
        // Copied out because the thread object ends with this block, before the error is raised.
        message = thread.FErrorMessage;
    }
    if (!message.isEmpty())
        throw Exception(message);
}

void TQlvDBStoredProc::DoBeforeOpen()
{
    qlvdata::ProcStart("TQlvDBStoredProc.Open");
    TStoredProc::DoBeforeOpen();
    if (MsgHolderSQL)
    {
        String s = FProcName + "(";
        for (int i = 0; i < Params().Count(); ++i)
        {
            const TParam &p = Params()[i];
            // Values of parameters with secret names are masked. Two ordinary parameters give a
            // line such as "F1.CALC(P1 = 12; P2 = 7; )".
            s += p.Name() + " = " + (QlvIsSecretName(p.Name()) ? String("***") : p.AsString()) + "; ";
        }
        qlvdata::TraceSQL(s + ")");
    }
}

void TQlvDBStoredProc::DoAfterOpen()
{
    String detail;
    // The trace shows a returned value only when RESULT, in any letter case, is the first
    // parameter.
    if (Params().Count() > 0 && SameText(Params()[0].Name(), "RESULT"))
        detail = Params()[0].Name() + " = " + Params()[0].AsString();
    if (MsgHolderSQL)
        qlvdata::TraceElapsedSQL(detail);
    TStoredProc::DoAfterOpen();
    FetchAll();
    qlvdata::ProcEnd("TQlvDBStoredProc.Open");
}

void TQlvDBStoredProc::DoAfterClose()
{
    TStoredProc::DoAfterClose();
    Unprepare();
}

// ---------------------------------------------------------------------------------------------------------------
// TStoreProcThread

void TStoreProcThread::Execute()
{
    if (!aStoredProc)
        return;
    try
    {
        // The base method is named explicitly: the class's own ExecProc would see FRunOnThread set
        // and start another thread, and so on without end.
        aStoredProc->TStoredProc::ExecProc();
    }
    catch (Exception &E)
    {
        FException = &E;
        // Synchronize returns only after the waiting thread has run the block, so the pointer to
        // the caught exception stays valid while its message is read.
        Synchronize([this] { FErrorMessage = FException->Message(); });
        FException = nullptr;
    }
    catch (std::exception &E)
    {
        const String msg = String::fromUtf8(E.what());
        Synchronize([this, msg] { FErrorMessage = msg; });
    }
}

// Returns the first column of the first row as a number. No row and a NULL both give 0, so a
// caller cannot tell them from a stored 0.
int64_t SQLNumar(TQlvSQLConnection *Conn, const String &Sql, const std::function<void(TQlvDBSQLTable &)> &Bind)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText(Sql);
    // Bind comes after the text is set, so it can fill the parameters that the text names, and
    // before the open that needs them.
    if (Bind)
        Bind(q);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}
