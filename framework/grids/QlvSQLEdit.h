#pragma once
// The SQL editor that knows the firm's tables: completion offers the tables after FROM, the columns of a table
// or alias after "name.", and otherwise the form's SQL words; while the user types it collects the aliases
// (table aliases, subquery aliases, the record of FOR ... IN (subquery) LOOP) whose columns it can offer.
// It is a plain object over an editor and a completion list that the form owns.

#include "platform/vcl/SqlEdit.h"

#include <memory>

class TDataSet;
class TDataSource;
class TField;
class TFieldDataLink;
class TStringList;

// Completion stays off for the editors created while it is set (the SQL editor forms' "Autocomplete enabled").
extern bool Quelvar_SkipSQLProposal;

// The SQL editor over one field of a dataset: it shows the current record's text and writes what is typed back
// into the field, putting the dataset in edit state.
class TQlvDBSqlEdit : public TSqlEdit
{
public:
    explicit TQlvDBSqlEdit(TComponent *AOwner);
    ~TQlvDBSqlEdit() override;
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *v);
    String DataField() const;
    void SetDataField(const String &v);
    TField *Field() const;

protected:
    void Change() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void DataChange();
    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FLoading = false;
};

class TSQLEditor : public TObject
{
public:
    // Reads the firm's table names on the main connection (errors propagate).
    TSQLEditor(TSqlEdit *aMemoS, TCompletionProposal *aSynCompletionProposal, TDataSet *aTable,
               const String &aTmpTableName);
    ~TSQLEditor() override;

    // Rebuilds Alias from the whole text.
    virtual void CheckAliases();
    // The texts run to read a subquery's columns pass through it.
    virtual String FillOwner(const String &S) { return S; }

    void SynCompletionProposalExecute(TCompletionKind Kind, TObject *Sender, String &CurrentInput, int &x, int &y,
                                      bool &CanExecute);
    void MemoSKeyPress(TObject *Sender, char16_t &Key);
    void MemoSKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void MemoSChange(TObject *Sender);

    TNotifyEvent OnCheckAliases() const { return FOnCheckAliases; }
    void SetOnCheckAliases(TNotifyEvent v) { FOnCheckAliases = std::move(v); }

    // The alias detection run when a blank or a comma follows TextBefore.
    void DetectAlias(const String &TextBefore);
    // The statement that lists the firm's tables.
    static String TablesSQL(bool Postgres, const String &Schema);

    int LastList = -1;
    bool AfterInsert = false;
    std::unique_ptr<TStringList> Alias;
    std::unique_ptr<TStringList> Tbls;
    const String &TmpTableName() const { return FTmpTableName; }
    const String &SQLField() const { return FSQLField; }
    TDataSet *Table() const { return FTable; }

protected:
    TNotifyEvent FOnCheckAliases;
    TSqlEdit *MemoS = nullptr;
    TCompletionProposal *SynCompletionProposal = nullptr;

private:
    void LoadFields(String Name);
    // The column names of a subquery, each followed by ","; false when it cannot be read.
    bool SubqueryColumns(const String &Sql, String &Cols);
    String TextBeforeCaret() const;
    bool HasAlias(const String &Name) const;
    String FTmpTableName;
    TDataSet *FTable = nullptr;
    String FSQLField;
};
