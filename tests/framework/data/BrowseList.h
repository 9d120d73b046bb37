#pragma once
// The browse list an edit form stands on, reduced to what the data module's tables ask of it: the rows of a
// query, the first column being the record's code.
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

class BrowseList : public TComponent, public IQlvDBTableView
{
public:
    BrowseList(TQlvSQLConnection *c, const String &sql, const String &package)
        : TComponent(nullptr), conn_(c), sql_(sql), package_(package)
    {
        Reload();
    }
    void Reload()
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn_);
        q.SetSQLText(sql_);
        q.Open();
        list_.Close();
        list_.SetData(q);
        list_.Open();
    }
    bool Go(int64_t cod) { return list_.Locate(list_.Fields(0)->FieldName(), Variant(static_cast<long long>(cod))); }
    TDataSet *ViewDataSet() const override { return const_cast<TMemTable *>(&list_); }
    String ViewPackageName() const override { return package_; }
    int64_t ViewRecordCode() const override { return list_.IsEmpty() ? 0 : list_.Fields(0)->AsLargeInt(); }
    void ViewRefreshRecord(int64_t RecId) override
    {
        Reload();
        Go(RecId);
    }
    void SetViewMustResetCache(bool) override {}
    bool ViewBof() const override { return list_.Bof(); }
    bool ViewEof() const override { return list_.Eof(); }

private:
    TQlvSQLConnection *conn_;
    String sql_, package_;
    TMemTable list_;
};
