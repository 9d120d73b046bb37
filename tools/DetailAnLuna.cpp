// Monthly records of one owner over a detail table.
#include "tools/DetailAnLuna.h"

#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"

#include <algorithm>
#include <vector>

namespace
{
struct Rec
{
    TBookmark b;
    int32_t start;
    int32_t end; // 0: open
};

int32_t Code(TDataSet *t)
{
    return t->FieldByName("AnStart")->AsInteger() * 12 + t->FieldByName("LunaStart")->AsInteger();
}

std::vector<Rec> Records(TDataSet *t)
{
    std::vector<Rec> r;
    const TBookmark here = t->IsEmpty() ? TBookmark() : t->GetBookmark();
    for (t->First(); !t->Eof(); t->Next())
        r.push_back({t->GetBookmark(), Code(t), 0});
    if (!here.isEmpty())
        t->GotoBookmark(here);
    std::stable_sort(r.begin(), r.end(), [](const Rec &a, const Rec &b) { return a.start < b.start; });
    for (size_t i = 0; i + 1 < r.size(); ++i)
        r[i].end = r[i + 1].start - 1;
    return r;
}

int32_t Lucru()
{
    return fg_AnLuna_Lucru().Cod();
}

// A one-row copy of the table's row at b (none when b is empty).
void CopyRow(TDataSet *t, const TBookmark &b, TMemTable &into)
{
    into.CopyFieldDefs(*t);
    into.CreateDataSet();
    if (b.isEmpty())
        return;
    const TBookmark here = t->GetBookmark();
    t->GotoBookmark(b);
    into.Append();
    for (int i = 0; i < t->FieldCount(); ++i)
        into.Fields(i)->SetValue(t->Fields(i)->Value());
    into.Post();
    t->GotoBookmark(here);
}
} // namespace

TDetailAnLuna::TDetailAnLuna(TDataSet *aTable) : FTable(aTable) {}

void TDetailAnLuna::CompleteazaCampuriAdaugate()
{
    AnStartCurent = LunaStartCurenta = AnSfarsitCurent = LunaSfarsitCurenta = 0;
    if (!FTable || !FTable->Active())
        return;
    const std::vector<Rec> recs = Records(FTable);
    const bool editable = FTable->CanModify();
    const TBookmark here = FTable->IsEmpty() ? TBookmark() : FTable->GetBookmark();
    const int32_t w = Lucru();
    for (const Rec &r : recs)
    {
        FTable->GotoBookmark(r.b);
        TField *an = FTable->FieldByName("AnSfarsit"), *luna = FTable->FieldByName("LunaSfarsit");
        const int32_t old = an->IsNull() ? 0 : an->AsInteger() * 12 + luna->AsInteger();
        if (editable && old != r.end)
            try
            {
                FTable->Edit();
                if (r.end == 0)
                {
                    an->Clear();
                    luna->Clear();
                }
                else
                {
                    an->SetAsInteger((r.end - 1) / 12);
                    luna->SetAsInteger((r.end - 1) % 12 + 1);
                }
                FTable->Post();
            }
            catch (const std::exception &)
            {
                // a table that may not be edited now keeps its stored ends
            }
        if (r.start <= w && (r.end == 0 || r.end >= w))
        {
            AnStartCurent = (r.start - 1) / 12;
            LunaStartCurenta = (r.start - 1) % 12 + 1;
            AnSfarsitCurent = r.end ? (r.end - 1) / 12 : 0;
            LunaSfarsitCurenta = r.end ? (r.end - 1) % 12 + 1 : 0;
        }
    }
    if (!here.isEmpty())
        FTable->GotoBookmark(here);
}

bool TDetailAnLuna::AddNewRecord()
{
    const int32_t w = Lucru();
    const std::vector<Rec> recs = Records(FTable);
    TBookmark prior, next;
    for (const Rec &r : recs)
    {
        if (r.start == w)
            return false;
        if (r.start < w)
            prior = r.b;
        else if (next.isEmpty())
            next = r.b;
    }
    TMemTable p, n;
    CopyRow(FTable, prior, p);
    CopyRow(FTable, next, n);
    FTable->Append();
    FTable->Post();
    if (OnAddNewMonthRecord)
        OnAddNewMonthRecord(&p, &n);
    CompleteazaCampuriAdaugate();
    return true;
}

void TDetailAnLuna::DeleteRecord()
{
    if (!FTable || FTable->IsEmpty())
        return;
    bool afectare = false;
    if (OnCheckAfectareContabilitate)
        OnCheckAfectareContabilitate(FTable, afectare);
    FTable->Delete();
    CompleteazaCampuriAdaugate();
}
