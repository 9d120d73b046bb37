// Monthly descriptions of one master record over a detail table.
#include "tools/DetailAnLuna.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

namespace
{
// Turns start months into consecutive periods, using one integer per month (year * 12 + month) so
// that months compare and subtract as plain numbers. Records() reads the table into start order
// with derived ends; CompleteazaCampuriAdaugate() writes those ends back and remembers the period
// valid in the working month. The edit guard, the grid colours and the adding of rows rely on that
// remembered period. Writes made by the class itself raise FInternal, which keeps the guard quiet.
// A timer slides the details panel to show or cover the list of intervals.
struct Rec
{
    TBookmark b;
    int32_t start;
    int32_t end; // 0: open
};

// July 2023 gives 2023 * 12 + 7 = 24283, and the months run on without a gap over a year's end
// (24288 is December 2023, 24289 January 2024).
int32_t Code(TDataSet *t)
{
    return t->FieldByName("AnStart")->AsInteger() * 12 + t->FieldByName("LunaStart")->AsInteger();
}

// The 1 comes off first because months run from 1 to 12: December 2023 is 24288, and 24288 / 12
// would already give 2024, while 24287 / 12 gives 2023.
int32_t AnOf(int32_t code)
{
    return (code - 1) / 12;
}
int32_t LunaOf(int32_t code)
{
    return (code - 1) % 12 + 1;
}

// A month outside 1..12, such as the 0 of an unset period, must not index the table of names.
String NumeLuna(int32_t luna)
{
    return luna >= 1 && luna <= 12 ? ctTabLuni[luna] : String("??");
}

// The rows in start order with their derived ends; the table keeps its position.
std::vector<Rec> Records(TDataSet *t)
{
    std::vector<Rec> r;
    if (!t || !t->Active())
        return r;
    // An empty table has no row to mark; the empty bookmark then tells the code below not to move
    // back.
    const TBookmark here = t->IsEmpty() ? TBookmark() : t->GetBookmark();
    for (t->First(); !t->Eof(); t->Next())
        r.push_back({t->GetBookmark(), Code(t), 0});
    if (!here.isEmpty())
        t->GotoBookmark(here);
    // A row's end comes from its neighbour, so start order is needed whatever index the table
    // uses. The stable sort leaves rows with equal starts in table order.
    std::stable_sort(r.begin(), r.end(), [](const Rec &a, const Rec &b) { return a.start < b.start; });
    // Starts of July 2023 (24283) and March 2024 (24291) give the first row the end 24290,
    // February 2024. The last row is not reached and stays open. Writing i + 1 < size avoids size
    // - 1, which would wrap round on an empty vector.
    for (size_t i = 0; i + 1 < r.size(); ++i)
        r[i].end = r[i + 1].start - 1;
    return r;
}

int32_t Lucru()
{
    return fg_AnLuna_Lucru().Cod();
}

// Without the global month object the result is 0, lower than a real month code, so CheckAbortEdit
// and DeleteRecord then treat no real month as past.
int32_t Curent()
{
    return g_AnLuna ? g_AnLuna->Curent().Cod() : 0;
}

// A one-row copy of the table's row at b (none when b is empty).
void CopyRow(TDataSet *t, const TBookmark &b, TMemTable &into)
{
    // The structure is made before the empty check, so a caller without a row to copy still gets a
    // table with the columns.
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

void Eroare(const String &msg)
{
    MultiLangMsgDlg(msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

bool Intreaba(const String &msg)
{
    return MultiLangMsgDlg(msg, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
}

// Scope counter for the class's own writes. The destructor lowers it also when a Post or Delete
// throws, so the guard cannot stay switched off, and a counter lets scopes nest.
struct Internal
{
    explicit Internal(int &c) : c(c) { ++c; }
    ~Internal() { --c; }
    int &c;
};
} // namespace

TDetailAnLuna::TDetailAnLuna(TDataSet *aDetaliu) : FDetaliu(aDetaliu)
{
    FTimer = new TTimer(nullptr);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(30);
    FTimer->OnTimer = [this](TObject *s) { MoveDetalii(s); };
    // The handlers go on the field objects that exist now; fields created later would not be
    // guarded.
    if (FDetaliu)
        for (int i = 0; i < FDetaliu->FieldCount(); ++i)
            FDetaliu->Fields(i)->OnChange = [this](TField *f) { FOnDetaliuFieldChange(f); };
}

TDetailAnLuna::~TDetailAnLuna()
{
    // The handlers capture this, so they must be detached before the object goes. The table is not
    // owned, but it has to be still alive here.
    if (FDetaliu)
        for (int i = 0; i < FDetaliu->FieldCount(); ++i)
            FDetaliu->Fields(i)->OnChange = nullptr;
    DirtyColl.clear();
    delete FTimer;
}

// Looks for the remembered start among the rows. With no period remembered the code sought is 0,
// which no real start month has, and the cursor stays put.
bool TDetailAnLuna::GoToCurrentMonthlyRecord()
{
    if (!FDetaliu || !FDetaliu->Active() || FDetaliu->IsEmpty())
        return false;
    const int32_t cur = AnStartCurent * 12 + LunaStartCurenta;
    for (const Rec &r : Records(FDetaliu))
        if (r.start == cur)
        {
            try
            {
                FDetaliu->GotoBookmark(r.b);
            }
            catch (const std::exception &)
            {
                // a table that cannot move now stays where it is
            }
            // The result says that the row exists, even when the move to it failed.
            return true;
        }
    return false;
}

// The first row starting after the given month decides, and the end is the month before it. Both
// results stay 0 when there is no later row. The given month need not itself be the start of a
// row.
void TDetailAnLuna::GetAnLunaSfarsit(int32_t CurrentAn, int32_t CurrentLuna, int32_t &AnSfarsit, int32_t &LunaSfarsit)
{
    AnSfarsit = LunaSfarsit = 0;
    const int32_t start = CurrentAn * 12 + CurrentLuna;
    for (const Rec &r : Records(FDetaliu))
        if (r.start > start)
        {
            GetPriorAnLuna(AnOf(r.start), LunaOf(r.start), AnSfarsit, LunaSfarsit);
            return;
        }
}

void TDetailAnLuna::CompleteazaCampuriAdaugate()
{
    // Cleared before the checks, so that a closed table leaves no period from an earlier call.
    AnStartCurent = LunaStartCurenta = AnSfarsitCurent = LunaSfarsitCurenta = 0;
    if (!FDetaliu || !FDetaliu->Active())
        return;
    Internal in(FInternal);
    // A pending row is saved first, so that its start counts when the ends are worked out and the
    // cursor moves below do not meet a half-edited row.
    if (FDetaliu->State() == dsEdit || FDetaliu->State() == dsInsert)
        FDetaliu->Post();
    std::vector<Rec> recs = Records(FDetaliu);
    if (OnFilterTemporaryCursor)
    {
        // the owner narrows a copy of the rows; only those take part
        TMemTable copy;
        copy.CopyFieldDefs(*FDetaliu);
        copy.CreateDataSet();
        for (const Rec &r : recs)
        {
            FDetaliu->GotoBookmark(r.b);
            copy.Append();
            for (int i = 0; i < FDetaliu->FieldCount(); ++i)
                copy.Fields(i)->SetValue(FDetaliu->Fields(i)->Value());
            copy.Post();
        }
        OnFilterTemporaryCursor(&copy);
        std::vector<int32_t> kept;
        // The surviving rows are recognised by their start code, since bookmarks of the copy do
        // not belong to the real table.
        for (copy.First(); !copy.Eof(); copy.Next())
            kept.push_back(Code(&copy));
        std::vector<Rec> narrowed;
        for (const Rec &r : recs)
            if (std::find(kept.begin(), kept.end(), r.start) != kept.end())
                narrowed.push_back(r);
        recs = narrowed;
        // With starts in January, April and July and April filtered out, January now ends in June
        // instead of March. The last kept row becomes open.
        for (size_t i = 0; i < recs.size(); ++i)
            recs[i].end = i + 1 < recs.size() ? recs[i + 1].start - 1 : 0;
    }
    const TBookmark here = FDetaliu->IsEmpty() ? TBookmark() : FDetaliu->GetBookmark();
    // The ends are written only while the master record is being changed.
    auto *detail = dynamic_cast<TQlvDBDetailTable *>(FDetaliu);
    // With a master table its state decides; without one, the table's own CanModify does. When
    // this is false the loop still finds the current period and leaves the stored ends alone.
    const bool write = detail && detail->MasterTable() ? detail->MasterTable()->NetState() == dsNetEdit ||
                                                             detail->MasterTable()->NetState() == dsNetInsert
                                                       : FDetaliu->CanModify();
    const int32_t w = Lucru();
    for (const Rec &r : recs)
    {
        FDetaliu->GotoBookmark(r.b);
        TField *an = FDetaliu->FieldByName("AnSfarsit"), *luna = FDetaliu->FieldByName("LunaSfarsit");
        // A null end year counts as 0, the code of an open end, so a row already stored as open is
        // not edited again.
        const int32_t old = an->IsNull() ? 0 : an->AsInteger() * 12 + luna->AsInteger();
        if (write && old != r.end)
            try
            {
                FDetaliu->Edit();
                if (r.end == 0)
                {
                    an->Clear();
                    luna->Clear();
                }
                else
                {
                    an->SetAsInteger(AnOf(r.end));
                    luna->SetAsInteger(LunaOf(r.end));
                }
                FDetaliu->Post();
            }
            catch (const std::exception &)
            {
                // a table that may not be edited now keeps its stored ends
                if (FDetaliu->State() == dsEdit)
                    FDetaliu->Cancel();
            }
        // Starts ascend, so the last row that passes wins. With starts 24283 and 24291 and the
        // working month 24285 the first row is chosen; a working month before the first start
        // leaves the zeros.
        if (r.start <= w)
        {
            AnStartCurent = AnOf(r.start);
            LunaStartCurenta = LunaOf(r.start);
            AnSfarsitCurent = r.end ? AnOf(r.end) : 0;
            LunaSfarsitCurenta = r.end ? LunaOf(r.end) : 0;
        }
    }
    if (!here.isEmpty())
        FDetaliu->GotoBookmark(here);
    // This call is virtual: a descendant may stay where it is, and then the bookmark restored
    // above decides the row.
    GoToCurrentMonthlyRecord();
}

// Reads the stored end columns, not the derived ends, so the text is as current as the last write
// of those columns.
String TDetailAnLuna::LabelInterval()
{
    if (!FDetaliu || !FDetaliu->Active() || FDetaliu->IsEmpty())
        return "?";
    String s = NumeLuna(FDetaliu->FieldByName("LunaStart")->AsInteger()) + " " +
               FDetaliu->FieldByName("AnStart")->AsString() + "...";
    TField *an = FDetaliu->FieldByName("AnSfarsit");
    if (!an->IsNull() && an->AsInteger() != 0)
        return s + NumeLuna(FDetaliu->FieldByName("LunaSfarsit")->AsInteger()) + " " + an->AsString();
    return "Incepand cu " + s;
}

// FDetaliu must not be null; both callers test it first.
bool TDetailAnLuna::IsCurrentRow() const
{
    return FDetaliu->FieldByName("AnStart")->AsInteger() == AnStartCurent &&
           FDetaliu->FieldByName("LunaStart")->AsInteger() == LunaStartCurenta;
}

bool TDetailAnLuna::MasterIsNew() const
{
    auto *detail = dynamic_cast<TQlvDBDetailTable *>(FDetaliu);
    return detail && detail->MasterTable() && detail->MasterTable()->NetState() == dsNetInsert;
}

void TDetailAnLuna::GetGridSettings(TCanvas *Canvas, bool Selected)
{
    if (!Canvas || !FDetaliu || !FDetaliu->Active() || FDetaliu->IsEmpty())
        return;
    if (IsCurrentRow())
    {
        Canvas->Font()->SetStyle({fsBold});
        Canvas->Font()->SetColor(Selected ? clWhite : clRed);
    }
    else
    {
        Canvas->Font()->SetStyle({});
        Canvas->Font()->SetColor(clGray);
    }
}

// A row being inserted is not guarded, nor are changes made while FInternal is raised.
void TDetailAnLuna::FOnDetaliuFieldChange(TField *Sender)
{
    if (FInternal == 0 && FDetaliu && FDetaliu->State() == dsEdit)
        CheckAbortEdit(Sender);
}

// A plain return lets the change stand. A refusal and the offer of a new description both cancel
// the edit and end in Abort(), whose exception stops the change in progress, so it must be let
// through.
void TDetailAnLuna::CheckAbortEdit(TField *ChangedField)
{
    if (CanEditRecord || !FDetaliu)
        return;
    if (!IsCurrentRow())
    {
        if (FPInterval && FPInterval->Height() != FHInterval)
            ShowHideInterval();
        const int32_t luna = FDetaliu->FieldByName("LunaStart")->AsInteger();
        const String an = FDetaliu->FieldByName("AnStart")->AsString();
        Eroare(Format("Nu poti modifica aceasta descriere. ##Modificarea se poate face doar in luna   %s %s",
                      {NumeLuna(luna), an}));
        FDetaliu->Cancel();
        Abort();
    }
    // With the current month at 24291, a description starting at 24291 or later is edited in
    // place, while one starting at 24290 leads to the offer below, unless its master is still
    // being inserted.
    const int32_t start = AnStartCurent * 12 + LunaStartCurenta;
    if (start >= Curent() || MasterIsNew())
        return;
    // Cancel discards the typed value, so the field and its value are saved first for the new row.
    FChangedFieldName = ChangedField ? ChangedField->FieldName() : String();
    FChangedFieldValue = ChangedField ? ChangedField->Value() : Variant();
    const TAnLuna w = fg_AnLuna_Lucru();
    const bool da = Intreaba(
        Format("Doresti sa introduci alte configurari incepand cu luna %s %s?", {NumeLuna(w.Luna), IntToStr(w.An)}));
    FDetaliu->Cancel();
    // The order of the tests matters: a row is added after a yes, and the value is carried over
    // once that has succeeded.
    if (da && AddNewRecord() && !SkipPrelValEditata && !FChangedFieldName.isEmpty())
    {
        Internal in(FInternal);
        // The row is normally still in insert, but an OnAddNewMonthRecord handler may have posted
        // it.
        if (FDetaliu->State() != dsEdit && FDetaliu->State() != dsInsert)
            FDetaliu->Edit();
        FDetaliu->FieldByName(FChangedFieldName)->SetValue(FChangedFieldValue);
        FDetaliu->Post();
        TField *an = FDetaliu->FieldByName("AnSfarsit");
        if (!an->IsNull() && an->AsInteger() != 0 && FPInterval && FPInterval->Height() != FHInterval)
            ShowHideInterval();
    }
    // Reached on success too, because the interrupted change belonged to the old row.
    Abort();
}

bool TDetailAnLuna::PotAdaugaDescriere()
{
    const TAnLuna w = fg_AnLuna_Lucru();
    // Tests the remembered period, not the table; AddNewRecord looks through the rows as well.
    return !(AnStartCurent == w.An && LunaStartCurenta == w.Luna && w.IsSet());
}

bool TDetailAnLuna::AddNewRecord()
{
    if (!FDetaliu || !FDetaliu->Active())
        return false;
    Internal in(FInternal);
    const TAnLuna wl = fg_AnLuna_Lucru();
    const int32_t w = wl.Cod();
    TBookmark prior, next;
    bool there = false;
    for (const Rec &r : Records(FDetaliu))
    {
        if (r.start == w)
            there = true;
        // prior is overwritten until the nearest earlier row remains, while next keeps the first
        // later one. Starts 24283, 24291 and 24300 with the working month 24295 give 24291 and
        // 24300.
        if (r.start < w)
            prior = r.b;
        else if (r.start > w && next.isEmpty())
            next = r.b;
    }
    if (there || !PotAdaugaDescriere())
    {
        Eroare(
            Format("Ai deja o descriere pentru %s %s !## Nu poti adauga alta !", {NumeLuna(wl.Luna), IntToStr(wl.An)}));
        return false;
    }
    TMemTable p, n;
    // Copied before Append leaves the existing rows. The copies end with this call, so a handler
    // must not keep the pointers.
    CopyRow(FDetaliu, prior, p);
    CopyRow(FDetaliu, next, n);
    if (FDetaliu->State() == dsEdit || FDetaliu->State() == dsInsert)
        FDetaliu->Post();
    // The new row has no start yet, so no period is current until one is set, as IncepeRandLunar
    // does.
    AnStartCurent = LunaStartCurenta = AnSfarsitCurent = LunaSfarsitCurenta = 0;
    FDetaliu->Append();
    if (OnAddNewMonthRecord)
        OnAddNewMonthRecord(&p, &n);
    return true;
}

bool TDetailAnLuna::DeleteRecord()
{
    if (!FDetaliu || !FDetaliu->Active() || FDetaliu->IsEmpty())
        return false;
    const int32_t c = Curent(), start = Code(FDetaliu);
    // Rows before the current month are refused, one starting in it needs just the confirmation,
    // and a later one may also bring the accounting notice.
    if (start < c)
    {
        Eroare(Format("Nu poti sterge aceasta descriere ##Stergerea se poate face doar in luna  %s %s",
                      {NumeLuna(LunaOf(start)), IntToStr(AnOf(start))}));
        return false;
    }
    if (!Intreaba("Sigur doresti sa stergi aceasta descriere ?"))
        return false;
    if (start > c)
    {
        // Starts as true, so the notice appears when no handler says otherwise. It is shown before
        // the deletion because LabelInterval reads the row under the cursor.
        bool afectare = true;
        if (OnCheckAfectareContabilitate)
            OnCheckAfectareContabilitate(FDetaliu, afectare);
        if (afectare)
            MultiLangMsgDlg(Format("Atentie la contabilitatea documentelor# #deja introduse in intervalul:# # %s",
                                   {LabelInterval()}),
                            "", mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
    {
        Internal in(FInternal);
        FDetaliu->Delete();
    }
    // The row before the deleted one now reaches the next start or becomes open, so the ends and
    // the current period are worked out again.
    CompleteazaCampuriAdaugate();
    return true;
}

// ---- values tracked between load and save ----

void TDetailAnLuna::AddDirty(std::initializer_list<int32_t> Indexes, std::initializer_list<int32_t> JurnTypes)
{
    // The lists are paired by position and missing types become 0: {3, 5} with {1} gives (3, 1)
    // and (5, 0). Surplus types are ignored, and entries add to those already there.
    auto j = JurnTypes.begin();
    for (int32_t idx : Indexes)
    {
        DirtyColl.push_back({idx, j != JurnTypes.end() ? *j : 0, 0, 0});
        if (j != JurnTypes.end())
            ++j;
    }
}

void TDetailAnLuna::AddDirtyStr(int32_t Index1, int32_t Index2, int32_t Index3, int32_t Index4)
{
    // A position of 0 or less marks an unused slot, so the first column of a table cannot be
    // tracked as text.
    DirtyStr_Index[0] = Index1;
    DirtyStr_Index[1] = Index2;
    DirtyStr_Index[2] = Index3;
    DirtyStr_Index[3] = Index4;
    for (auto &slot : DirtyStr)
        for (String &s : slot)
            s.clear();
}

void TDetailAnLuna::DirtyGetInitial(TDataSet *aCursor)
{
    for (auto &slot : DirtyStr)
        for (String &s : slot)
            s.clear();
    for (TDirtyEntry &e : DirtyColl)
    {
        e.Initial = aCursor->Fields(e.Index)->AsFloat();
        e.Current = 0;
    }
    // [i][0] holds the initial text and [i][1] the current one. Both are cut to 50 characters, so
    // an unchanged long text still compares equal.
    for (int i = 0; i < 4; ++i)
        if (DirtyStr_Index[i] > 0)
            DirtyStr[i][0] = Copy(aCursor->Fields(DirtyStr_Index[i])->AsString(), 1, 50);
}

void TDetailAnLuna::DirtyGetCurrent(TDataSet *aCursor)
{
    for (TDirtyEntry &e : DirtyColl)
        e.Current = aCursor->Fields(e.Index)->AsFloat();
    for (int i = 0; i < 4; ++i)
        if (DirtyStr_Index[i] > 0)
            DirtyStr[i][1] = Copy(aCursor->Fields(DirtyStr_Index[i])->AsString(), 1, 50);
}

// ---- the interval panel ----

void TDetailAnLuna::InitPanels(TQlvPaintedPanel *aPTitlu, TQlvPaintedPanel *aPDetalii, TQlvPaintedPanel *aPInterval)
{
    FPTitlu = aPTitlu;
    FPDetalii = aPDetalii;
    FPInterval = aPInterval;
    for (TQlvPaintedPanel *p : {FPTitlu, FPDetalii, FPInterval})
        if (p)
            p->SetTag(255);
    if (!FPTitlu || !FPDetalii || !FPInterval)
        return;
    // Enabled doubles as the open state of the panel: PDetailtTo reads it to pick the direction,
    // and MoveDetalii sets it when the slide ends.
    FPInterval->SetEnabled(false);
    for (TQlvPaintedPanel *p : {FPTitlu, FPDetalii})
    {
        p->SetBevelInner(bvNone);
        p->SetBevelOuter(bvNone);
        p->SetBorderStyle(bsSingle);
        p->SetCtl3D(false);
    }
    for (int i = 0; i < FPTitlu->ControlCount(); ++i)
        if (auto *b = dynamic_cast<TQlvNiceButton *>(FPTitlu->Controls(i)))
        {
            b->SetShowHint(true);
            b->SetHint("Detalii#pe INTERVALE#<F3>");
            break;
        }
    FHInterval = FPInterval->Height();
    // The grid sits in the middle; the painted sub-panels follow it on its right.
    TControl *grid = nullptr;
    int used = 0;
    std::vector<TQlvPaintedPanel *> subs;
    for (int i = 0; i < FPInterval->ControlCount(); ++i)
    {
        TControl *c = FPInterval->Controls(i);
        // An alignment would override the positions set by hand below.
        c->SetAlign(alNone);
        if (auto *sp = dynamic_cast<TQlvPaintedPanel *>(c))
        {
            sp->SetBevelInner(bvNone);
            sp->SetBevelOuter(bvNone);
            subs.push_back(sp);
            used += c->Width();
        }
        else if (c->ClassName().contains("Grid"))
        {
            // the intervals are only looked at here: no row is added or deleted from the list
            if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(c))
                g->SetAllowedOps({});
            grid = grid ? grid : c;
            used += c->Width();
        }
    }
    if (grid)
    {
        // Centres the grid and its sub-panels as one block: in a width of 600, a grid of 300 and
        // one sub-panel of 100 put the grid at 100 and the sub-panel at 401.
        grid->SetLeft((FPInterval->Width() - used) / 2);
        for (TQlvPaintedPanel *sp : subs)
            sp->SetLeft(grid->Left() + grid->Width() + 1);
    }
    FPInterval->SetColor(TColor(MColors[idxCl3].Value));
    FPInterval->SetLeft(FPTitlu->Left());
    FPInterval->SetWidth(FPTitlu->Width());
    FPInterval->SetTop(FPTitlu->Top() + FPTitlu->Height());
    FPDetalii->SetLeft(FPTitlu->Left());
    FPDetalii->SetWidth(FPTitlu->Width());
    FPDetalii->SetTop(FPInterval->Top() + 4);
    // The limits end the stepping near the final place, which MoveDetalii then sets exactly. They
    // are computed from Salt here, so another step size must be set before InitPanels.
    LastUp = FPInterval->Top() + 2 * Salt;
    LastDown = FPInterval->Top() + FPInterval->Height() - Salt;
}

void TDetailAnLuna::ShowHideInterval()
{
    if (!FPDetalii || !FPInterval)
        return;
    // Fully open is recognised by the exact position. A call during a slide takes the other
    // branch, yet PDetailtTo goes by Enabled and keeps the direction.
    if (FPDetalii->Top() == FPInterval->Top() + FHInterval)
    {
        PDetailtTo(FPInterval->Top() + 4);
        GoToCurrentMonthlyRecord();
    }
    else
        PDetailtTo(FPInterval->Top() + FHInterval);
}

void TDetailAnLuna::HideInterval()
{
    GoToCurrentMonthlyRecord();
}

// The target passed in is not used; MoveDetalii works out both end positions itself.
void TDetailAnLuna::PDetailtTo(int)
{
    if (!FPInterval)
        return;
    MoveUp = FPInterval->Enabled();
    FTimer->SetEnabled(true);
}

void TDetailAnLuna::MoveDetalii(TObject *)
{
    if (!FPDetalii || !FPInterval)
    {
        FTimer->SetEnabled(false);
        return;
    }
    // With the interval panel at 50, 200 high, and a step of 10, the limits are 70 and 240.
    // Opening goes from 54 to 244 in 19 steps and the next tick sets 250; closing goes from 250
    // down to 70, then to 54.
    if (MoveUp ? FPDetalii->Top() > LastUp : FPDetalii->Top() < LastDown)
    {
        FPDetalii->SetTop(FPDetalii->Top() + (MoveUp ? -Salt : Salt));
        return;
    }
    FTimer->SetEnabled(false);
    FPInterval->SetEnabled(!MoveUp);
    FPDetalii->SetTop(FPInterval->Top() + (MoveUp ? 4 : FHInterval));
}

TAnLuna LunaRandNou(bool Primul)
{
    if (Primul && g_AnLuna && g_AnLuna->Initial().An > 0)
        return g_AnLuna->Initial();
    return fg_AnLuna_Lucru();
}

void IncepeRandLunar(TField *AnStart, TField *LunaStart, TDetailAnLuna *Detaliu, const TAnLuna &L)
{
    AnStart->SetAsInteger(L.An);
    LunaStart->SetAsInteger(L.Luna);
    if (!Detaliu)
        return;
    // From here IsCurrentRow accepts the new row, even before it is posted.
    Detaliu->AnStartCurent = L.An;
    Detaliu->LunaStartCurenta = L.Luna;
    Detaliu->AnSfarsitCurent = 0;
    Detaliu->LunaSfarsitCurenta = 0;
}

void IndexAnLuna(TDataSet *Tabel, TDataSet *Clona)
{
    for (TDataSet *x : {Tabel, Clona})
    {
        if (!x)
            continue;
        // An index already defined is not added again, so the call can be repeated on the same
        // table.
        if (x->IndexDefs().IndexOf("AnLuna") < 0)
            x->IndexDefs().Add("AnLuna", "AnStart;LunaStart");
        x->SetIndexName("AnLuna");
    }
}
