#pragma once
// The search tables under the view datasets: the direct kind reads the description's SQL at every open with its
// placeholders resolved and keeps its rows in the client; the filtered kind adds the server filter and puts one
// saved record back by its key; the plain kind is kept for old descriptions. Also the search configuration of a
// description.

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"

class TQlvDBDataViewProps;
class TQlvDBPatternSQLProperty;

class TQlvDBDataViewCfg : public TComponent
{
public:
    explicit TQlvDBDataViewCfg(TComponent *AOwner);
    ~TQlvDBDataViewCfg() override;
    void Assign(const TPersistent *Source) override;

    TStringList SearchFields, SearchBookmarks, SearchIndexes, Fields;
    String SearchTableName, PrimaryKeyField, PrimaryKeyName;
    int32_t DefaultBookmarkIdx = -1;
};

// Refuses a server filter that could do more than filter the list (statements, comments, sub-queries).
void CheckSimpleSQLFilter(const String &Filter);

class TQlvDBSearchTable : public TQlvDBSQLTable
{
public:
    explicit TQlvDBSearchTable(TComponent *AOwner);
    ~TQlvDBSearchTable() override;

    TQlvDBSearchType SearchType() const { return FSearchType; }
    void SetSearchType(TQlvDBSearchType) {}
    TQlvDBSQLProperty *SQLProps() const { return FSQLProps; }
    void SetSQLProps(TQlvDBSQLProperty *Value);
    bool IsReloading() const { return false; }
    bool CanModify() const { return false; }
    virtual bool LocateByPK(int64_t Code);
    void RefreshCrtRecord() {}
    bool IsBOF() const { return false; }
    bool IsEOF() const { return false; }
    bool CheckSwitchToFieldIndex() const { return false; }

protected:
    void InitSearchType(TQlvDBSearchType t) { FSearchType = t; }

private:
    TQlvDBSearchType FSearchType = stNone;
    TQlvDBSQLProperty *FSQLProps = nullptr;
};

class TQlvDBDirectSearchTable : public TQlvDBSQLTable
{
public:
    explicit TQlvDBDirectSearchTable(TComponent *AOwner);
    ~TQlvDBDirectSearchTable() override;

    TQlvDBSQLProperty *SQLProps() const { return FSQLProps; }
    void SetSQLProps(TQlvDBSQLProperty *Value);
    virtual bool LocateByPK(int64_t Code);
    // Local filtering that keeps the current record.
    void SetFiltered(bool Value);
    void SetFilterText(const String &Value);
    // The text the last open sent to the server.
    const String &ResolvedSQL() const { return FResolvedSQL; }

protected:
    virtual TQlvDBSQLProperty *CreateSQLProperty();
    // The run-time object of a view dataset; null for a bare table.
    virtual TQlvDBDataViewProps *ViewProps() const { return nullptr; }
    virtual bool FilterOn() const { return false; }
    virtual String FilterText() const { return String(); }
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeRefresh() override;

    TQlvDBSQLProperty *FSQLProps = nullptr;

private:
    String FResolvedSQL;
    void KeepPosition(const std::function<void()> &Change);
};

class TQlvDBFilteredDirectSearchTable : public TQlvDBDirectSearchTable
{
public:
    explicit TQlvDBFilteredDirectSearchTable(TComponent *AOwner);
    ~TQlvDBFilteredDirectSearchTable() override;

    String SimpleSQLFilter() const;
    void SetSimpleSQLFilter(const String &Value);
    bool SQLFilteringEnabled() const { return FSQLFilteringEnabled; }
    void SetSQLFilteringEnabled(bool Value);
    void RefreshAtPK(TQlvDBPatternSQLProperty *SQLFilteredByPK, int64_t Code, TQlvDBNetState MasterState,
                     bool ForceAppend);

protected:
    bool FilterOn() const override { return FSQLFilteringEnabled; }
    String FilterText() const override { return SimpleSQLFilter(); }

private:
    void Reopen();
    bool FSQLFilteringEnabled = true;
    TQlvDBSQLTable *FPKDataset = nullptr;
};

// The field number that holds a view's record code.
extern int QLVDB_DEFAULTCODEFIELD;
// A list is opening: set before the server is asked, cleared when it answered.
extern bool Qlv_ErrOpen;
