// The grid's multi-selection: rows marked by their key value (read as a 64-bit integer, the width of the suite's
// codes), the deletion of the marked rows and their copy through the file "Clona.dat".
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"

#include <algorithm>

namespace
{
// dsSetKey counts as editing too. A null dataset gives false.
bool EditState(TDataSet *ds)
{
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey);
}

// Null covers a missing dataset, an unset index (-1) and one beyond the last field, so callers
// need a single test.
TField *KeyField(TDataSet *ds, int Index)
{
    return ds && Index >= 0 && Index < ds->Fields().Count() ? ds->Fields()[Index] : nullptr;
}

// One fixed name for all grids: each save replaces the previous copy, and another grid can load
// it.
String CloneFile()
{
    return Qlv_ApplicationDataPath + "Clona.dat";
}
} // namespace

int TQlvDBCustomGrid::GetMultiselectField()
{
    // Without a configured key, the first field is tried once the link is active, and it is
    // accepted only if its type is ftFMTBcd. The test is made a single time; after a refusal the
    // result stays negative, which means no marking.
    if (FMultiSelectField < 0 && !FMultiSelectFieldTested && DataLink() && DataLink()->Active())
    {
        FMultiSelectFieldTested = true;
        TDataSet *ds = DataLink()->DataSet();
        if (ds && ds->Fields().Count() > 0 && ds->Fields()[0]->DataType() == ftFMTBcd)
        {
            SetMultiSelectField(0);
            return 0;
        }
    }
    return FMultiSelectField;
}

// Works on the grid's own source, not on the argument. A key already marked is not added twice, so
// DelRowSelected can remove a mark by erasing one entry.
void TQlvDBCustomGrid::AddRowSelected(TDataSource *)
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    TField *f = KeyField(ds, GetMultiselectField());
    if (!f)
        return;
    const int64_t k = f->AsLargeInt();
    if (std::find(MultiSelectColl.begin(), MultiSelectColl.end(), k) == MultiSelectColl.end())
        MultiSelectColl.push_back(k);
}

void TQlvDBCustomGrid::DelRowSelected(TDataSource *)
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    TField *f = KeyField(ds, GetMultiselectField());
    if (!f || MultiSelectColl.empty())
        return;
    auto it = std::find(MultiSelectColl.begin(), MultiSelectColl.end(), f->AsLargeInt());
    if (it != MultiSelectColl.end())
        MultiSelectColl.erase(it);
}

// Unlike the two methods above, this one reads the key from the source it is given.
void TQlvDBCustomGrid::InvertRowSelected(TDataSource *aDatasource)
{
    TDataSet *ds = aDatasource ? aDatasource->DataSet() : nullptr;
    TField *f = KeyField(ds, GetMultiselectField());
    if (!f)
        return;
    const int64_t k = f->AsLargeInt();
    auto it = std::find(MultiSelectColl.begin(), MultiSelectColl.end(), k);
    if (it == MultiSelectColl.end())
        MultiSelectColl.push_back(k);
    else
        MultiSelectColl.erase(it);
}

// Without a key field or without marks each row counts as selected. Otherwise the current row has
// to be among the marked ones.
bool TQlvDBCustomGrid::SelectieValida()
{
    if (GetMultiselectField() < 0 || MultiSelectColl.empty())
        return true;
    return DataLink()->Active() && FindRowSelected();
}

void TQlvDBCustomGrid::TryDeleteSelected(TDataSource *aDatasource)
{
    // A handler replaces the deletion entirely. It receives the source passed in, which
    // DeleteSelectedRecords sets to the master's; the default deletes the current record of the
    // grid's own dataset.
    if (OnDeleteSelected)
        OnDeleteSelected(aDatasource);
    else
        DataSource()->DataSet()->Delete();
}

void TQlvDBCustomGrid::DeleteSelectedRecords()
{
    TDataSource *st = StateDataSource();
    // When there is a state dataset, it must be in an edit state. Otherwise nothing is deleted and
    // the marks remain.
    if (st && st->DataSet() && !EditState(st->DataSet()))
        return;
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds)
        return;
    // A pending change is posted before Locate or Delete moves away from the record.
    if (EditState(ds))
        ds->Post();
    TDataSource *master = ds->MasterSource();
    const int key = GetMultiselectField();
    TField *f = KeyField(ds, key);
    // With no usable marks the current record alone is deleted.
    if (key < 0 || MultiSelectColl.empty() || !f)
        TryDeleteSelected(master);
    else
    {
        const String name = f->FieldName();
        // The loop runs over a copy, because a deletion handler may change the marks. Keys that
        // are no longer found are skipped.
        const std::vector<int64_t> marks = MultiSelectColl;
        for (int64_t k : marks)
            if (ds->Locate(name, Variant(static_cast<long long>(k))))
                TryDeleteSelected(master);
    }
    ClearSelection();
}

void TQlvDBCustomGrid::SaveSelectedToDataset()
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds || GetMultiselectField() < 0 || MultiSelectColl.empty())
        return;
    TMemTable m;
    m.CopyFieldDefs(*ds);
    m.CreateDataSet();
    // The whole dataset is walked, so the controls are held still meanwhile and released on the
    // error path too.
    ds->DisableControls();
    try
    {
        ds->First();
        while (!ds->Eof())
        {
            if (SelectieValida())
            {
                m.Append();
                // Pairing by position works because the table's field definitions were copied from
                // this dataset.
                for (int i = 0; i < ds->Fields().Count() && i < m.Fields().Count(); ++i)
                    m.Fields()[i]->SetValue(ds->Fields()[i]->Value());
                m.Post();
            }
            ds->Next();
        }
    }
    catch (...)
    {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    m.SaveToFile(CloneFile());
}

void TQlvDBCustomGrid::LoadSelectedFromDataset()
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds || !FileExists(CloneFile()))
        return;
    // An unposted change in the target is dropped before the rows are appended.
    ds->Cancel();
    TMemTable m;
    m.LoadFromFile(CloneFile());
    if (!m.Active())
        m.Open();
    std::vector<std::pair<TField *, TField *>> common;
    // Fields are paired by name, so the copy may come from a dataset with other columns. Fields
    // without a partner are ignored, and with no pair at all nothing is appended.
    for (int i = 0; i < m.Fields().Count(); ++i)
        if (TField *to = ds->FindField(m.Fields()[i]->FieldName()))
            common.emplace_back(m.Fields()[i], to);
    if (common.empty())
        return;
    m.First();
    while (!m.Eof())
    {
        ds->Append();
        for (auto &[from, to] : common)
        {
            // Setting a field can trigger code that posts the record, so edit mode is entered
            // again before the next value.
            if (!EditState(ds))
                ds->Edit();
            to->SetValue(from->Value());
        }
        if (EditState(ds))
            ds->Post();
        m.Next();
    }
}
