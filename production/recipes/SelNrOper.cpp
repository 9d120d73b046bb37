// The number-of-operations dialog.
#include "production/recipes/SelNrOper.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Asks for a number of operations per hour, shift or day and turns it into the time of one
// operation. SetTimpOper runs the whole exchange: it creates the dialog, places it by the editor,
// loads the section's shifts, and on OK writes the result into the field. The typed rate lives in
// a one-row memory table shown in a grid, and TimpOperatie converts it with the shift figures that
// CitesteSectia stored, so the section must be read before the dialog is shown.
TLabel *Eticheta(TESelNrOper *f, const char *Nume, int L, int T)
{
    auto *l = new TLabel(f);
    l->SetName(Nume);
    l->SetParent(f);
    l->SetBounds(L, T, 260, 18);
    return l;
}
} // namespace

TESelNrOper::TESelNrOper(TComponent *AOwner) : TQlvTitleForm(AOwner), Man(std::make_unique<TMemTable>(nullptr))
{
    SetName("ESelNrOper");
    CreateTitleBar();
    SetCaption("Numar operatii");
    SetBorderStyle(bsDialog);
    SetBounds(200, 150, 300, 230);
    Man->FieldDefs().Add("Tip", ftInteger, 0);
    Man->FieldDefs().Add("Val", ftInteger, 0);
    Man->CreateDataSet();
    Man->Open();
    // The single row exists from the start, set to the hourly rate, so the user has just the count
    // to enter.
    Man->Append();
    Man->FieldByName("Tip")->SetAsInteger(1);
    Man->Post();
    DSMan = new TDataSource(this);
    DSMan->SetName("DSMan");
    DSMan->SetDataSet(Man.get());
    gMan = new TQlvDBGrid(this);
    gMan->SetName("gMan");
    gMan->SetParent(this);
    gMan->SetBounds(10, 36, 280, 60);
    gMan->SetDataSource(DSMan);
    LSectie = Eticheta(this, "LSectie", 10, 104);
    LSchimburi = Eticheta(this, "LSchimburi", 10, 124);
    LOre = Eticheta(this, "LOre", 10, 144);
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetCaption("O&K");
    BOk->SetBounds(100, 180, 90, 28);
    BOk->SetModalResult(mrOk);
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetCaption("&Renunt");
    BClose->SetBounds(196, 180, 90, 28);
    BClose->SetModalResult(mrCancel);
}

TESelNrOper::~TESelNrOper() = default;

void TESelNrOper::CitesteSectia(int64_t CodGest)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT den_gest, nrschimburi, oreschimb FROM <owner>.NGest WHERE codgest = " + IntToStr(CodGest));
    q.Open();
    Sectie = q.Eof() ? String() : q.Fields(0)->AsString();
    const int32_t schimburi = q.Eof() ? 0 : q.Fields(1)->AsInteger();
    const int32_t ore = q.Eof() ? 0 : q.Fields(2)->AsInteger();
    // A missing section or a stored 0 falls back to 1 shift and 8 hours, which also keeps a zero
    // out of TimpOperatie's divisions.
    NrSchimburi = schimburi == 0 ? 1 : schimburi;
    OreSchimb = ore == 0 ? 8 : ore;
}

void TESelNrOper::DoShow()
{
    TQlvTitleForm::DoShow();
    BClose->SetHeight(24);
    if (gMan->CanFocus())
        gMan->SetFocus();
    LSectie->SetCaption("Sectie : " + Sectie);
    LSchimburi->SetCaption("Nr.schimburi : " + IntToStr(NrSchimburi));
    LOre->SetCaption("Ore schimb : " + IntToStr(OreSchimb));
}

double TESelNrOper::TimpOperatie(bool InMinute) const
{
    // The count may still be in an open edit when OK is pressed; posting brings it into the row
    // before it is read.
    if (Man->State() == dsEdit || Man->State() == dsInsert)
        Man->Post();
    double d = Man->FieldByName("Val")->AsFloat();
    if (d == 0)
        return 0;
    const int32_t tip = Man->FieldByName("Tip")->AsInteger();
    // The steps add up: a shift rate is divided by the hours, a day rate by the hours and then the
    // shifts. With 2 shifts of 8 hours, 480 a day becomes 60, then 30 an hour, so one operation
    // takes 0.033333 hours or 2 minutes.
    if (tip > 1)
        d /= OreSchimb;
    if (tip > 2)
        d /= NrSchimburi;
    d = 1 / d;
    if (InMinute)
        d *= 60;
    return QlvRound(d, 6);
}

namespace
{
// the one dialog of a call
TESelNrOper *FESelNrOper = nullptr;
} // namespace

void SetTimpOper(TCustomMaskEdit *InplaceEditor, TField *Field, int64_t CodGest, const String &Capt)
{
    // A modal dialog keeps handling events, so a second call could arrive while the first is open;
    // it is turned away here.
    if (!Field || FESelNrOper)
        return;
    std::unique_ptr<TESelNrOper> f(new TESelNrOper(Application));
    FESelNrOper = f.get();
    struct TElibereaza
    {
        ~TElibereaza() { FESelNrOper = nullptr; }
    } elibereaza;
    f->SetCaption(Capt);
    if (InplaceEditor)
    {
        const TPoint p = InplaceEditor->ClientToScreen(TPoint{0, 0});
        f->SetLeft(p.X - 4);
        // Centres the dialog on the editor's height: an editor at 300 that is 20 high, with a
        // dialog 230 high, gives 300 + 10 - 115 = 195.
        f->SetTop(p.Y + InplaceEditor->Height() / 2 - f->Height() / 2);
    }
    f->CitesteSectia(CodGest);
    if (f->ShowModal() == mrOk)
    {
        const double d = f->TimpOperatie(UpperCase(Field->FieldName()) == "TU");
        TDataSet *t = Field->DataSet();
        if (t && t->State() != dsEdit && t->State() != dsInsert)
            t->Edit();
        Field->SetAsFloat(d);
        // The editor holds its own text, so it is given the field's new text to match.
        if (InplaceEditor)
            InplaceEditor->SetText(Field->Text());
    }
    // The dialog is freed first, so that the focus goes back to the editor with no form left in
    // front.
    f.reset();
    if (InplaceEditor && InplaceEditor->CanFocus())
        InplaceEditor->SetFocus();
}
