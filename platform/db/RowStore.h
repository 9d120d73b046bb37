#pragma once
// The rows one or more cursors share: values, the values as loaded, and the change log.

#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;

namespace platform
{

struct DbRow
{
    uint64_t id = 0;
    std::vector<Variant> values;
    std::vector<Variant> original;   // as loaded or last committed; empty for rows never committed
    TUpdateStatus status = usUnmodified;
    uint64_t changeSeq = 0;          // position in the change log; 0 = no pending change
    String error;                    // the server's refusal of this change
};

struct RowStore
{
    std::vector<std::shared_ptr<DbRow>> rows;   // natural order; deleted rows stay until committed
    int columns = 0;
    uint64_t nextId = 1;
    uint64_t nextSeq = 1;
    uint64_t version = 1;                       // bumped on every change a cursor must see
    bool logChanges = true;
    std::vector<TDataSet*> cursors;

    std::shared_ptr<DbRow> NewRow()
    {
        auto r = std::make_shared<DbRow>();
        r->id = nextId++;
        r->values.resize(size_t(columns), Variant::Null());
        return r;
    }
    int IndexOf(const DbRow* r) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].get() == r)
                return int(i);
        return -1;
    }
    std::shared_ptr<DbRow> Find(uint64_t id) const
    {
        for (const auto& r : rows)
            if (r->id == id)
                return r;
        return nullptr;
    }
    // Rows with a pending change. Marking a row counts on; anything else that changes the log marks the
    // count stale and the next call counts again.
    mutable int pending = 0;
    mutable bool pendingStale = false;
    void Marked() { ++pending; }
    void Stale() { pendingStale = true; }
    int ChangeCount() const
    {
        if (pendingStale)
        {
            pending = 0;
            for (const auto& r : rows)
                pending += r->changeSeq != 0 ? 1 : 0;
            pendingStale = false;
        }
        return pending;
    }
};

} // namespace platform
