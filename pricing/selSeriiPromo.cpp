/*
 * Lets the user edit the serials of one promotion line in a grid placed directly over the caller's
 * dataset, so each change lands in that dataset at once. Both the grid's ellipsis button and the
 * add button open the same search; flgSelMulti tells OnSelectSerie whether the pick replaces the
 * current row or is appended. OldSerie mirrors the serial of the current row through the dataset's
 * AfterScroll and lets a row keep its own value. The search is built on first use, after the
 * constructor has passed the article code to the database. Closing posts the pending row and drops
 * the rows left empty.
 */
#include "pricing/selSeriiPromo.h"

#include "nomenclatures/NMascaSeriiDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

TESelSeriiPromo::TESelSeriiPromo(TDataSet *SerTable, int64_t CodObiect) : TQlvTitleForm(Application)
{
    SetName("ESelSeriiPromo");
    SetCaption("Serii promotii");
    SetBounds(200, 150, 360, 360);
    DsSer = new TDataSource(this);
    DsSer->SetDataSet(SerTable);
    LSer = new TQlvDBGrid(this);
    LSer->SetName("LSer");
    LSer->SetParent(this);
    LSer->SetBounds(8, 40, 290, 300);
    LSer->SetDataSource(DsSer);
    LSer->Columns()->Add();
    LSer->Columns()->Items(0)->SetFieldName("AutoNumbering");
    LSer->Columns()->Items(0)->Title()->SetCaption("Nr");
    LSer->Columns()->Items(0)->SetWidth(30);
    LSer->Columns()->Items(0)->SetReadOnly(true);
    LSer->Columns()->Add();
    LSer->Columns()->Items(1)->SetFieldName("SERIE");
    LSer->Columns()->Items(1)->Title()->SetCaption("Serie");
    LSer->Columns()->Items(1)->SetWidth(220);
    LSer->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Key goes on by reference, so a zero written by GridKeyDown reaches the grid and cancels the
    // move.
    LSer->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState) { GridKeyDown(Key); };
    LSer->OnEditButtonClick = [this](TObject *)
    {
        // The ellipsis works on the current row, so the choice must replace its serial instead of
        // adding a row.
        flgSelMulti = false;
        TField *f = LSer->SelectedField();
        if (!f || f->FieldName().toUpper() != "SERIE")
            return;
        DeschideCautare(LSer);
    };
    auto buton = [this](const char *Name, const char *Caption, int Top)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(304, Top, 48, 28);
        return b;
    };
    bAdd = buton("bAdd", "+", 40);
    bDel = buton("bDel", "-", 72);
    BClose = buton("BClose", "I&esire", 312);
    BClose->SetHint("Iesire#<Esc>");
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    BClose->OnClick = [this](TObject *) { BCloseClick(); };
    // IsEmpty and FieldByName need an open dataset, so a closed one gets no handler and OldSerie
    // stays empty.
    if (SerTable->Active())
    {
        TDataSet *t = SerTable;
        OldSerie = t->IsEmpty() ? String() : t->FieldByName("SERIE")->AsString();
        t->AfterScroll = [this](TDataSet *d) { OldSerie = d->IsEmpty() ? String() : d->FieldByName("SERIE")->AsString(); };
    }
    SetObiectCurent(CodObiect);
}

TESelSeriiPromo::~TESelSeriiPromo()
{
    // The handler captures this form, and the dataset belongs to the caller and may outlive it;
    // left in place, the next scroll would call into a destroyed object.
    if (TDataSet *t = DsSer ? DsSer->DataSet() : nullptr)
        t->AfterScroll = nullptr;
    // dcSerii is null unless a search was opened.
    if (dcSerii)
        dcSerii->ReleaseDataConnection();
}

TDataSet *TESelSeriiPromo::Ser() const { return DsSer->DataSet(); }

void TESelSeriiPromo::SetObiectCurent(int64_t CodObiect)
{
    // The code travels as a parameter in a double, which holds whole numbers exactly up to 2^53,
    // and is cast to numeric on the server.
    TParams p;
    p.CreateParam(ftFloat, "cod", ptInput).SetAsFloat(double(CodObiect));
    NVLConnection(nullptr)->ExecSQL("select pkg_serii_setobiectcurent(CAST(:cod AS numeric))", p);
}

void TESelSeriiPromo::LegaCautare()
{
    // Built once per form; later searches reuse the same connection and its OnChoose handler.
    if (dcSerii)
        return;
    TQlvDBModule::AllocModule(SeriiDB, &TSeriiDB::Make, Qlv32_MainSQLConnection);
    dcSerii = new TQlvDBDataConnection(this);
    dcSerii->SetDataSet(SeriiDB->ViewMic->GetView(0));
    if (TQlvDBDataViewProps *p = dcSerii->Props())
        p->OnChoose = [this](QChar &, TDataSet *d, bool &ok)
        {
            // Starts false, so a choice that comes without a dataset, or that OnSelectSerie
            // refuses, reports false to the search.
            bool inchide = false;
            if (d)
                OnSelectSerie(d->FieldByName("SERIE")->AsString(), inchide);
            ok = inchide;
        };
}

void TESelSeriiPromo::DeschideCautare(TControl *Langa)
{
    // A row still being edited is posted first, so that OnSelectSerie later starts its own Append
    // or Edit from a settled dataset.
    TDataSet *t = Ser();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    LegaCautare();
    if (TQlvDBDataViewProps *p = dcSerii->Props())
    {
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, Langa, -1, 0, 0);
    }
}

bool TESelSeriiPromo::OnSelectSerie(const String &Serie, bool &MayClose)
{
    // With rows A1 and B2 and the cursor on B2, a single choice of B2 passes because it equals
    // OldSerie, A1 is refused as a duplicate, and C3 overwrites B2 and lets the search close. In
    // multiple mode C3 is appended and MayClose stays false, so that more serials can be picked.
    MayClose = false;
    if (Serie.isEmpty())
        return false;
    TDataSet *t = Ser();
    bool valid = !flgSelMulti && Serie == OldSerie;
    if (!valid)
    {
        // the value is compared as it is: no filter text is built from it
        TMemTable c(nullptr);
        // The clone has its own cursor, so looking for a duplicate does not move the row the grid
        // stands on, which is the row about to be edited.
        c.CloneCursor(*t, false);
        valid = true;
        for (c.First(); !c.Eof() && valid; c.Next())
            valid = c.FieldByName("SERIE")->AsString() != Serie;
    }
    if (!valid)
        return false;
    // With no rows there is nothing to edit, so a single choice also appends.
    if (flgSelMulti || t->IsEmpty())
        t->Append();
    else
        t->Edit();
    t->FieldByName("SERIE")->SetAsString(Serie);
    t->Post();
    // Editing in place does not scroll, so AfterScroll cannot be relied on to refresh OldSerie
    // here.
    OldSerie = Serie;
    MayClose = !flgSelMulti;
    return true;
}

void TESelSeriiPromo::bAddClick()
{
    // The flag is up just for the length of the search and is lowered on the exception path too,
    // before the exception goes on.
    flgSelMulti = true;
    try
    {
        DeschideCautare(bAdd);
    }
    catch (...)
    {
        flgSelMulti = false;
        throw;
    }
    flgSelMulti = false;
}

void TESelSeriiPromo::bDelClick()
{
    if (!Ser()->IsEmpty())
        Ser()->Delete();
}

void TESelSeriiPromo::GridKeyDown(std::uint16_t &Key)
{
    if (Key != VK_UP && Key != VK_DOWN)
        return;
    TDataSet *t = Ser();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    // A row that has a serial, or an empty table, lets the key through to the grid.
    if (t->IsEmpty() || !t->FieldByName("SERIE")->AsString().isEmpty())
        return;
    // no empty row is left behind by moving
    if (Key == VK_UP && t->RecordCount() > 1)
        t->Delete();
    // The key is swallowed: on Up the deletion has already changed the current row, and on Down
    // the cursor stays on the empty row until a serial is chosen.
    Key = 0;
}

void TESelSeriiPromo::BCloseClick()
{
    TDataSet *t = Ser();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    t->DisableControls();
    // Delete brings the following row under the cursor, so Next is called just for rows that are
    // kept. With A, empty, B the loop steps over A, deletes the empty row, finds itself on B and
    // steps to the end.
    for (t->First(); !t->Eof();)
        if (t->FieldByName("SERIE")->AsString().isEmpty())
            t->Delete();
        else
            t->Next();
    t->EnableControls();
    SetModalResult(mrOk);
}
