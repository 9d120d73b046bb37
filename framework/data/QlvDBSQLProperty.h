#pragma once
// SQL texts kept at design time by views and search tables, their placeholders, and the framework's event
// and enumeration types for views, tables and grids.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Sets.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TBitmap;
class TColumn;
struct TRect;

// Asked before a table posts a record; clearing CanPost refuses the post.
using TQlvDBValidatePostEvent = std::function<void(TObject *Sender, bool &CanPost)>;
// A grid or control hands over the edited text before it is stored.
using TQlvDBUpdateDataEvent = std::function<void(TObject *Sender, String &aText)>;

enum TQlvDBEditOperations
{
    eoAdd,
    eoAddChild,
    eoView,
    eoEdit,
    eoDelete
};
using TQlvDBEditMode = TSet<TQlvDBEditOperations>;

enum TQlvDBViewMode
{
    vmTable,
    vmSQLTable,
    vmSQL,
    vmQuery,
    vmUnknown
};

enum TQlvDBSearchType
{
    stSQL,
    stTable,
    stNone
};

// Grid events; State carries the grid's draw-state flags as bits (bit n = flag n of the grid's set).
using TQlvDBDrawTreeIconEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *DrawColumn, int ACol, int ARow,
                       bool IsLeaf, int Level, bool &Painted)>;
using TQlvDBCheckNodeTypeEvent =
    std::function<void(TObject *Sender, TColumn *DrawColumn, int ACol, int ARow, bool &IsLeaf, int &Level)>;
using TQlvDBDrawACellEvent = std::function<void(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol,
                                                TColumn *Column, uint32_t State, bool &Painted)>;
using TQlvDBPaintInplaceEvent = std::function<void(TObject *Sender, TCanvas *Canvas, const TRect &Rect)>;
using TQlvDBOnSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelectCell)>;

// An SQL text: one line of the list per line of SQL.
class TQlvDBSQLProperty : public TStringList
{
public:
    TQlvDBSQLProperty();

    String DBOwnerPrefix() const { return FDBOwnerPrefix; }
    void SetDBOwnerPrefix(const String &v) { FDBOwnerPrefix = v; }
    String SQLWithOwner() { return GetSQLWithOwner(); }
    String SimpleFilter() const { return FSimpleFilter; }
    void SetSimpleFilter(const String &Value);
    bool FilteringEnabled() const { return FFilteringEnabled; }
    void SetFilteringEnabled(bool Value);
    bool IsSQL() const { return FIsSQL; }

    virtual String GetSQLWithOwner();
    virtual String FromClauseWithOwner();
    virtual void RefreshSQL();

protected:
    void Changed() override;
    // The lines joined by line breaks, without a trailing one.
    String JoinedText() const;

    String FSimpleFilter;
    String FDBOwnerPrefix;
    bool FIsSQL = false;
    bool FFilteringEnabled = false;
};

// Marks its text as SQL on every change; replaces "<owner>" and "<admin>".
class TQlvDBMarkedSQLProperty : public TQlvDBSQLProperty
{
public:
    String GetSQLWithOwner() override;
    void RefreshSQL() override;
};

// The text that re-reads one record: the owner replacements and the filter placeholders.
class TQlvDBPatternSQLProperty : public TQlvDBMarkedSQLProperty
{
public:
    TQlvDBPatternSQLProperty();
    ~TQlvDBPatternSQLProperty() override;

    TStringList *Patterns() const { return FPatterns; }
    String GetSQLWithOwner() override;

private:
    TStringList *FPatterns = nullptr;
};

// The view text with "<owner>." removed, "<admin>" as QLVADMIN and the filter placeholders filled.
String GetSqlWithOwner(const String &Text, bool FilteringEnabled, const String &SimpleFilter);
// Fills "<where_filter>", "<and_filter>" and "<pk_code>" (every occurrence, any letter case).
String ReplaceFilterPlaceholders(const String &Text, bool FilteringEnabled, const String &SimpleFilter);
