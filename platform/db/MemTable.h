#pragma once
// The in-memory dataset: fields defined in code, rows appended, structure and data copied from another
// dataset, and clone cursors that share another dataset's rows.

#include "platform/db/DataSet.h"

class TMemTable : public TDataSet
{
public:
    explicit TMemTable(TComponent* AOwner = nullptr);

    // Opens with the fields of FieldDefs (or the persistent fields) and no rows.
    void CreateDataSet();
    void EmptyDataSet();                    // all rows gone, the change log too
    // Shares the rows and the change log of `source` (which must be open). Without reset the filter,
    // index and change filter of the source are taken over.
    void CloneCursor(TDataSet& source, bool reset = false, bool keepSettings = false);
    // Field definitions of `source` (its data fields).
    void CopyFieldDefs(const TDataSet& source);
    // A copy of the structure and of every row (with its change state); `source` is opened when closed.
    void SetData(TDataSet& source);
    // Appends the visible rows of `source`, field by field by name; with structure, the fields first.
    void CopyDataSet(TDataSet& source, bool structure = true);
    // Appends up to count of the source's rows from position from (fields matched by name) and keeps the
    // current record; returns how many came. For a dataset filled in packets.
    int AppendRowsFrom(TDataSet& source, int from, int count);
    // Own binary format (structure, rows, change state), or an XML data packet (structure and current rows,
    // readable text); EFCreateError / EFOpenError / EReadError. Loading tells the two apart by their content.
    enum class TFormat { Binary, XML };
    void SaveToFile(const String& fileName, TFormat format = TFormat::Binary) const;
    void LoadFromFile(const String& fileName);

protected:
    void InternalOpen() override;

private:
    void SaveToXml(const String& fileName) const;
    void LoadFromXml(class QIODevice& dev, const String& fileName);
};

