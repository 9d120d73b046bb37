#pragma once
// Queries and stored procedures on a TConnection. Opening fetches every row.

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"

class TConnection;
class TTransactionGuard;

namespace platform
{
class DbResult;
}

class TCustomQuery : public TDataSet
{
public:
    explicit TCustomQuery(TComponent* AOwner = nullptr);
    ~TCustomQuery() override;

    TConnection* Connection() const { return connection_; }
    void SetConnection(TConnection* c);

    // Changing the text unprepares and re-reads the parameter names (values of kept names stay).
    TStringList& SQL() { return sql_; }
    const TStringList& SQL() const { return sql_; }
    String SQLText() const { return sql_.Text(); }
    void SetSQLText(const String& text) { sql_.SetText(text); }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(const String& name) { return params_.ParamByName(name); }
    TParam* FindParam(const String& name) { return params_.FindParam(name); }
    int ParamCount() const { return params_.Count(); }

    virtual void Prepare();
    virtual void Unprepare();
    bool Prepared() const { return prepared_; }
    void Disconnect() { Close(); Unprepare(); }   // the next use prepares again
    void FetchAll() {}                             // rows are always fetched whole

    using TDataSet::Open;
    void Open(const String& sql);
    void ExecSQL();
    int64_t ExecSQL(const String& sql);
    // Array execution: the statement once per parameter row [offset, times); one round trip per batch.
    // Rows the server refuses are isolated: the others are written and EDBArrayError lists the refused.
    // An INSERT of parameters only goes as COPY. Inside the caller's transaction its answer is read by the
    // next call on the connection (a following batch of the same statement joins the same COPY): refused
    // rows are then raised by that call, before it does anything, counted over the batches answered together.
    // RowsAffected counts the rows sent then.
    void Execute(int times = 0, int offset = 0);
    int64_t RowsAffected() const { return rowsAffected_; }
    void OpenOrExecute();

    TDataSetNotifyEvent BeforeExecute, AfterExecute;

protected:
    virtual void DoBeforeExecute();
    virtual void DoAfterExecute();
    // The statement sent for Open and ExecSQL (a stored procedure builds its call here).
    virtual String CommandText() const;
    // The statement and its parameter values for row `row` of the arrays.
    virtual void BuildStatement(QByteArray& sql, std::vector<const TParam*>& order) const;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    bool CanApplyToServer() const override { return connection_ != nullptr; }
    void ApplyChange(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old) override;
    void StartApplyUpdates() override;
    void EndApplyUpdates(bool commit) override;
    void MasterChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CheckConnection() const;
    std::unique_ptr<platform::DbResult> Run();
    void LoadResult(const platform::DbResult& r);
    void LoadRows(const platform::DbResult& r);
    virtual void ReadOutputs(const platform::DbResult&) {}

    void SetPrepared(bool v) { prepared_ = v; }
    TParams params_;
    int64_t rowsAffected_ = 0;

private:
    void SqlChanged();
    String UpdateTable(uint32_t& oid) const;

    TConnection* connection_ = nullptr;
    std::unique_ptr<TTransactionGuard> applyTx_;   // between StartApplyUpdates and EndApplyUpdates
    TStringList sql_;
    bool prepared_ = false;
    QByteArray stmtName_;
    uint64_t stmtSession_ = 0;
    String preparedText_;
};

class TQuery : public TCustomQuery
{
public:
    using TCustomQuery::TCustomQuery;
};

// A server routine called by name. Its parameter list comes from the server on Prepare (names, types,
// directions, positions from 0; a function's own result first, named "Result"); outputs are read back
// into the parameters by position after ExecProc.
class TStoredProc : public TCustomQuery
{
public:
    using TCustomQuery::TCustomQuery;

    const String& StoredProcName() const { return procName_; }
    // "name" or "schema.name"; unquoted parts are matched in lower case, as the server folds them.
    void SetStoredProcName(const String& name);
    const String& SchemaName() const { return schemaName_; }
    void SetSchemaName(const String& v);
    void Prepare() override;
    void Unprepare() override;
    void ExecProc();
    bool IsProcedure() const { return isProcedure_; }

protected:
    String CommandText() const override;
    void BuildStatement(QByteArray& sql, std::vector<const TParam*>& order) const override;
    void ReadOutputs(const platform::DbResult& r) override;

private:
    String procName_, schemaName_;
    String callName_;
    bool isProcedure_ = false;
    bool returnsSet_ = false;
};
