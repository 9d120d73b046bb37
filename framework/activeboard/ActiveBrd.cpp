/*
 * Runs a floating inspector that edits the text, command, colours, font, shape and place of a
 * board's graph objects. The constructor builds the controls and points the editing events at
 * ValueChanged, which has SetValue apply the sending control to the current object or to the
 * selected ones of the collection, as the two mode buttons say. Init hands over the object and the
 * collection, and loads the controls with DoUpdate off so that filling a field is not taken for an
 * edit. Moving, aligning and spacing bypass the fields and set positions on the objects directly.
 */
#include "framework/activeboard/ActiveBrd.h"

#include "framework/activeboard/QlvGraphTools.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
TPanel *NewPanel(TComponent *o, TWinControl *parent, const char *name, TAlign align, int height)
{
    auto *p = new TPanel(o);
    p->SetName(name);
    p->SetParent(parent);
    // top panels stack in the order they are made
    if (align == alTop)
        p->SetTop(parent->ControlCount() * 1000);
    // Top is set before Align because alignment orders top panels by it. The new panel already
    // counts among the children, so the first gets 1000 and the second 2000, each beyond those
    // placed before.
    p->SetAlign(align);
    p->SetHeight(height);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}
TSpeedButton *NewButton(TComponent *o, TWinControl *parent, const char *name, const char *caption, int l, int t, int w,
                        int h, int tag = 0)
{
    auto *b = new TSpeedButton(o);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetBounds(l, t, w, h);
    b->SetTag(tag);
    return b;
}
void NewLabel(TComponent *o, TWinControl *parent, const char *caption, int l, int t)
{
    auto *lb = new TLabel(o);
    lb->SetParent(parent);
    lb->SetCaption(caption);
    lb->SetLeft(l);
    lb->SetTop(t);
}
// The file name without its extension: cut at the first place the extension occurs
String WithoutExt(const String &name)
{
    const String ext = ExtractFileExt(name);
    if (ext.isEmpty())
        return name;
    // Pos counts from 1: in "plan.xls" the extension is found at 5 and the first 4 characters are
    // kept.
    return Copy(name, 1, Pos(ext, name) - 1);
}
// The entry at index 5 is only a filler: the constructor gives that swatch the idxOther colour of
// MColors.
const TColor PaletteColors[9] = {4610794, 9214450, 6272751, 3593902, 9551189, 0, 13081678, 12093834, 10050396};
} // namespace

TFrmActiveBrd::TFrmActiveBrd(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmActiveBrd");
    SetCaption("ActiveBoard Inspector");
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetFormStyle(fsStayOnTop);
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetClientSize(300, 560);

    PSystem = NewPanel(this, this, "PSystem", alTop, 24);
    BClose = NewButton(this, PSystem, "BClose", "X", 272, 2, 22, 20);
    BClose->OnClick = [this](TObject *s) { BCloseClick(s); };

    PTop = NewPanel(this, this, "PTop", alTop, 64);
    NewLabel(this, PTop, "Actiune", 4, 6);
    eActiune = new TEdit(this);
    eActiune->SetName("eActiune");
    eActiune->SetParent(PTop);
    eActiune->SetBounds(64, 4, 180, 22);
    eActiune->SetReadOnly(true);
    BAct = NewButton(this, PTop, "BAct", "v", 246, 4, 22, 22);
    BAct->OnClick = [this](TObject *s) { BActClick(s); };
    BDel = NewButton(this, PTop, "BDel", "x", 270, 4, 22, 22);
    BDel->OnClick = [this](TObject *s) { BDelClick(s); };
    NewLabel(this, PTop, "Comanda", 4, 36);
    eComanda = new TEdit(this);
    eComanda->SetName("eComanda");
    eComanda->SetParent(PTop);
    eComanda->SetBounds(64, 34, 204, 22);
    eComanda->OnChange = [this](TObject *s) { ValueChanged(s); };
    BComanda = NewButton(this, PTop, "BComanda", "v", 270, 34, 22, 22);
    BComanda->OnClick = [this](TObject *s) { BComandaClick(s); };

    PMidle = NewPanel(this, this, "PMidle", alTop, 120);
    eText = new TMemo(this);
    eText->SetName("eText");
    eText->SetParent(PMidle);
    eText->SetBounds(4, 4, 200, 80);
    eText->OnChange = [this](TObject *s) { ValueChanged(s); };
    BFont = new TButton(this);
    BFont->SetName("BFont");
    BFont->SetParent(PMidle);
    BFont->SetCaption("Font");
    BFont->SetBounds(210, 4, 82, 24);
    BFont->OnClick = [this](TObject *s) { BFontClick(s); };
    eAlign = new TRadioGroup(this);
    eAlign->SetName("eAlign");
    eAlign->SetParent(PMidle);
    eAlign->SetBounds(4, 86, 200, 32);
    // The order fixes the indexes that Init and SetValue use: 0 top, 1 centre, 2 bottom.
    eAlign->Items()->Add("Text Sus");
    eAlign->Items()->Add("Text Centru");
    eAlign->Items()->Add("Text Jos");
    eAlign->SetColumns(3);
    eAlign->OnClick = [this](TObject *s) { ValueChanged(s); };
    eUmbra = new TCheckBox(this);
    eUmbra->SetName("eUmbra");
    eUmbra->SetParent(PMidle);
    eUmbra->SetCaption("Umbra text");
    eUmbra->SetBounds(210, 90, 86, 20);
    eUmbra->OnClick = [this](TObject *s) { ValueChanged(s); };

    PCount = NewPanel(this, this, "PCount", alTop, 54);
    LCount = new TLabel(this);
    LCount->SetName("LCount");
    LCount->SetParent(PCount);
    LCount->SetBounds(4, 4, 280, 16);
    BUnic = NewButton(this, PCount, "BUnic", "Configurare obiect unic", 4, 24, 140, 24);
    BMulti = NewButton(this, PCount, "BMulti", "Configurare MultiSelect", 150, 24, 140, 24);
    for (TSpeedButton *b : {BUnic, BMulti})
        b->SetGroupIndex(1);
    BUnic->SetDown(true);
    BUnic->OnClick = [this](TObject *) { SetMultiMode(false); };
    BMulti->OnClick = [this](TObject *) { SetMultiMode(true); };

    PBott = NewPanel(this, this, "PBott", alTop, 120);
    NewLabel(this, PBott, "Forma", 4, 6);
    // The item index is cast straight to TGrShape, so the names must stand in the order of that
    // enum.
    eShape = new TComboBox(this);
    eShape->SetName("eShape");
    eShape->SetParent(PBott);
    eShape->SetBounds(50, 4, 150, 22);
    for (const char *n : GrShapeNames)
        eShape->Items()->Add(n);
    eShape->Items()->Add("");
    eShape->OnChange = [this](TObject *s) { ValueChanged(s); };
    NewLabel(this, PBott, "Culoare", 4, 36);
    eColor = NewPanel(this, PBott, "eColor", alNone, 22);
    eColor->SetBounds(50, 34, 60, 22);
    eColor->OnClick = [this](TObject *s) { eColorClick(s); };
    eIs3D = new TCheckBox(this);
    eIs3D->SetName("eIs3D");
    eIs3D->SetParent(PBott);
    eIs3D->SetCaption("3D");
    eIs3D->SetBounds(120, 36, 50, 20);
    eIs3D->OnClick = [this](TObject *s) { ValueChanged(s); };
    NewLabel(this, PBott, "Muta", 48, 90);
    NewButton(this, PBott, "BMLeft", "<", 20, 86, 22, 22)->OnClick = [this](TObject *) { MoveObj(-10, 0); };
    NewButton(this, PBott, "BMRight", ">", 84, 86, 22, 22)->OnClick = [this](TObject *) { MoveObj(10, 0); };
    NewButton(this, PBott, "BMUp", "^", 52, 62, 22, 22)->OnClick = [this](TObject *) { MoveObj(0, -10); };
    NewButton(this, PBott, "BMDown", "v", 52, 108, 22, 10)->OnClick = [this](TObject *) { MoveObj(0, 10); };
    for (int i = 0; i < 9; ++i)
    {
        Palette[i] = NewPanel(this, PBott, "", alNone, 12);
        Palette[i]->SetName("BPal" + IntToStr(i + 1));
        Palette[i]->SetBounds(270, 2 + i * 13, 24, 12);
        Palette[i]->SetColor(i == 5 ? TColor(MColors[idxOther].Value) : PaletteColors[i]);
        // i is captured by value, since the click comes after the loop has ended. Setting a
        // panel's colour raises no edit event, so ValueChanged is called by hand with eColor as
        // sender, which leads SetValue to its colour branch.
        Palette[i]->OnClick = [this, i](TObject *)
        {
            eColor->SetColor(Palette[i]->Color());
            ValueChanged(eColor);
        };
    }

    PPos = NewPanel(this, this, "PPos", alTop, 120);
    eLeft = NumberField(PPos, "eLeft", "Stanga", 4);
    eTop = NumberField(PPos, "eTop", "Sus", 32);
    eWidth = NumberField(PPos, "eWidth", "Latime", 60);
    eHeight = NumberField(PPos, "eHeight", "Inaltime", 88);

    PAll = NewPanel(this, this, "PAll", alTop, 120);
    NewLabel(this, PAll, "Pozitionare grup", 4, 4);
    NewLabel(this, PAll, "orizontala", 4, 22);
    NewLabel(this, PAll, "verticala", 150, 22);
    // Tags 1 to 3 align horizontally and 11 to 13 vertically, through the shared BStClick. The two
    // spacing buttons have handlers of their own and need no tag.
    BSt = NewButton(this, PAll, "BSt", "stanga", 4, 40, 120, 18, 1);
    BDr = NewButton(this, PAll, "BDr", "dreapta", 4, 60, 120, 18, 2);
    BCo = NewButton(this, PAll, "BCo", "centrate", 4, 80, 120, 18, 3);
    beo = NewButton(this, PAll, "beo", "echidistante", 4, 100, 120, 18);
    bsus = NewButton(this, PAll, "bsus", "sus", 150, 40, 120, 18, 11);
    bjos = NewButton(this, PAll, "bjos", "jos", 150, 60, 120, 18, 12);
    bcv = NewButton(this, PAll, "bcv", "centrate", 150, 80, 120, 18, 13);
    bev = NewButton(this, PAll, "bev", "echidistante", 150, 100, 120, 18);
    for (TSpeedButton *b : {BSt, BDr, BCo, bsus, bjos, bcv})
        b->OnClick = [this](TObject *s) { BStClick(s); };
    beo->OnClick = [this](TObject *s) { beoClick(s); };
    bev->OnClick = [this](TObject *s) { bevClick(s); };
    SetMultiMode(false);
}

// Makes one numeric row: a label, an edit field and two buttons that step its value by 10. A step
// changes the text, whose OnChange then carries the new value to the object.
TEdit *TFrmActiveBrd::NumberField(TPanel *Parent, const char *Name, const char *Caption, int Top)
{
    NewLabel(this, Parent, Caption, 4, Top + 4);
    auto *e = new TEdit(this);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(90, Top, 80, 22);
    e->OnChange = [this](TObject *s) { ValueChanged(s); };
    e->OnKeyPress = [this, e](TObject *, char16_t &k)
    {
        // Enter applies the value again even when the text has not changed. Of the other keys only
        // digits and backspace pass; setting k to 0 swallows the rest, a minus sign included.
        if (k == u'\r')
        {
            ValueChanged(e);
            return;
        }
        if (!(k >= u'0' && k <= u'9') && k != u'\b')
            k = 0;
    };
    NewButton(this, Parent, "", "<", 176, Top, 22, 22)->OnClick = [this, e](TObject *) { Decrement(e); };
    NewButton(this, Parent, "", ">", 200, Top, 22, 22)->OnClick = [this, e](TObject *) { Increment(e); };
    return e;
}

void TFrmActiveBrd::SetPCountCaption(int Cate)
{
    LCount->SetCaption(IntToStr(Cate) + " (obiecte selectate)");
}

// The chosen button is pressed first: in a speed-button group the pressed one cannot be released
// until another is down. The position fields serve a single object and the alignment buttons a
// group, so just one of the two panels shows.
void TFrmActiveBrd::SetMultiMode(bool Multi)
{
    (Multi ? BMulti : BUnic)->SetDown(true);
    BMulti->SetDown(Multi);
    BUnic->SetDown(!Multi);
    PPos->SetVisible(!Multi);
    PAll->SetVisible(Multi);
}

bool TFrmActiveBrd::MultiMode() const
{
    return BMulti->Down();
}

void TFrmActiveBrd::ShowActionOf(TQlvGraph *aNod)
{
    // Setting the texts fires OnChange, which would write them straight back. The former value of
    // DoUpdate is restored, not plain true, so a caller that had switched it off keeps it off.
    const bool was = DoUpdate;
    DoUpdate = false;
    eActiune->SetText(aNod->Action() ? aNod->Action()->Name() : String());
    eText->SetText(StringReplace(aNod->Text(), "#", "\r\n", {rfReplaceAll}));
    eComanda->SetText(aNod->Command());
    DoUpdate = was;
}

void TFrmActiveBrd::Init(TQlvGraph *aNod, std::vector<TQlvGraph *> *aColl)
{
    DoUpdate = false;
    struct Done
    {
        // Turns DoUpdate on again on each way out, the early return for a null object included.
        bool &f;
        ~Done() { f = true; }
    } done{DoUpdate};
    Coll = aColl;
    Nod = FirstSelected = aNod;
    int n = 0;
    if (Coll)
        n = int(std::count_if(Coll->begin(), Coll->end(), [](TQlvGraph *g) { return g->Selectat(); }));
    SetPCountCaption(n);
    for (TPanel *p : {PTop, PMidle, PBott})
        p->SetEnabled(aNod != nullptr);
    if (!aNod)
    {
        for (TEdit *e : {eActiune, eComanda, eLeft, eTop, eWidth, eHeight})
            e->SetText(String());
        eText->SetText(String());
        eColor->SetColor(0);
        PMidle->SetColor(0);
        return;
    }
    if (aNod->Action())
        eActiune->SetText(aNod->Action()->Name());
    eComanda->SetText(aNod->Command());
    eText->SetText(StringReplace(aNod->Text(), "#", "\r\n", {rfReplaceAll}));
    eColor->SetColor(aNod->EnabledColor());
    PMidle->SetColor(aNod->EnabledColor());
    BFont->Font()->Assign(*aNod->Font());
    eText->Font()->Assign(*aNod->Font());
    eShape->SetItemIndex(int(aNod->Shape()));
    eIs3D->SetChecked(aNod->is3D);
    eUmbra->SetChecked(aNod->IsShadow());
    eAlign->SetItemIndex(aNod->IsTxtBottom() ? 2 : aNod->IsTxtTop() ? 0 : 1);
    // Positions and sizes are shown rounded down to tens by integer division: 37 shows as 30. If
    // DoUpdate were on, loading the field would therefore move the object.
    eLeft->SetText(IntToStr(aNod->Left() / 10 * 10));
    eTop->SetText(IntToStr(aNod->Top() / 10 * 10));
    eWidth->SetText(IntToStr(aNod->Width() / 10 * 10));
    eHeight->SetText(IntToStr(aNod->Height() / 10 * 10));
}

void TFrmActiveBrd::ValueChanged(TObject *Sender)
{
    if (!DoUpdate)
        return;
    try
    {
        if (MultiMode())
        {
            // Goes through a copy of the collection, so that a change to the collection itself
            // during SetValue cannot break the loop.
            if (Coll)
                for (TQlvGraph *o : std::vector<TQlvGraph *>(*Coll))
                    if (o->Selectat())
                        SetValue(Sender, o);
        }
        else if (Nod)
            SetValue(Sender, Nod);
    }
    catch (const Exception &)
    {
        // SetValue converts with StrToInt, which raises on an empty or non-numeric field. The
        // error goes to the application's handler and does not leave the event.
        if (Application)
            Application->HandleException(this);
    }
}

// Picks the property by the control that sent the event, marks the change on the object first and
// redraws it at the end. A sender it does not know changes no property.
void TFrmActiveBrd::SetValue(TObject *Sender, TQlvGraph *aNod)
{
    aNod->IncABOObjChanges();
    if (Sender == eComanda)
    {
        aNod->SetFCommand(eComanda->Text());
        const bool was = DoUpdate;
        DoUpdate = false;
        eActiune->SetText(aNod->Action() ? aNod->Action()->Name() : String());
        DoUpdate = was;
        // DoUpdate is back at its former value here, so the new text fires ValueChanged for eText
        // and reaches the object in a nested SetValue. The command "Report.exe" gives the text
        // "Report"; an empty command leaves the text alone.
        if (!eComanda->Text().isEmpty())
            eText->SetText(WithoutExt(ExtractFileName(eComanda->Text())));
    }
    else if (Sender == eText)
    {
        String t;
        for (int i = 0; i < eText->Lines()->Count(); ++i)
            t += eText->Lines()->Strings(i) + "\r\n";
        aNod->SetText(t);
    }
    else if (Sender == eColor)
    {
        aNod->SetEnabledColor(eColor->Color());
        aNod->SetFColor(eColor->Color());
        PMidle->SetColor(eColor->Color());
    }
    else if (Sender == BFont)
    {
        aNod->Font()->Assign(*BFont->Font());
        aNod->SetEnabledFontColor(BFont->Font()->Color());
        eText->Font()->Assign(*BFont->Font());
    }
    else if (Sender == eShape)
    {
        // An index of -1, when nothing is chosen, or one beyond 11 is ignored. Shapes that come
        // after tsCircular in the enum have 3D switched off.
        if (eShape->ItemIndex() >= 0 && eShape->ItemIndex() < 12)
        {
            aNod->SetShape(TGrShape(eShape->ItemIndex()));
            if (aNod->Shape() > tsCircular)
                aNod->is3D = false;
        }
    }
    else if (Sender == eIs3D)
        aNod->is3D = eIs3D->Checked();
    else if (Sender == eUmbra)
        aNod->SetIsShadow(eUmbra->Checked());
    else if (Sender == eAlign)
    {
        // Centre is stored as neither flag: index 1 clears both.
        aNod->SetIsTxtTop(eAlign->ItemIndex() == 0);
        aNod->SetIsTxtBottom(eAlign->ItemIndex() == 2);
    }
    else if (Sender == eLeft)
        aNod->SetLeft(StrToInt(eLeft->Text()));
    else if (Sender == eTop)
        aNod->SetTop(StrToInt(eTop->Text()));
    else if (Sender == eWidth)
        aNod->SetWidth(StrToInt(eWidth->Text()));
    else if (Sender == eHeight)
        aNod->SetHeight(StrToInt(eHeight->Text()));
    aNod->Invalidate();
}

void TFrmActiveBrd::Increment(TEdit *E)
{
    // An empty or unreadable field counts as 0, so the first step gives 10.
    E->SetText(IntToStr(StrToIntDef(E->Text(), 0) + 10));
}

void TFrmActiveBrd::Decrement(TEdit *E)
{
    // Stops at 0: 25 goes to 15, 7 goes to 0.
    const int v = StrToIntDef(E->Text(), 0);
    E->SetText(IntToStr(v < 10 ? 0 : v - 10));
}

void TFrmActiveBrd::MoveObj(int x, int y)
{
    if (!DoUpdate)
        return;
    // Shifts by the given amounts and keeps the size, working from the object's real position and
    // not from the rounded one in the fields.
    auto move = [&](TQlvGraph *g)
    {
        g->SetBounds(g->Left() + x, g->Top() + y, g->Width(), g->Height());
        g->Invalidate();
    };
    if (MultiMode())
    {
        if (Coll)
            for (TQlvGraph *g : *Coll)
                if (g->Selectat())
                    move(g);
    }
    else if (Nod)
        move(Nod);
}

void TFrmActiveBrd::BStClick(TObject *Sender)
{
    auto *b = dynamic_cast<TComponent *>(Sender);
    if (!DoUpdate || !MultiMode() || !FirstSelected || !Coll || !b)
        return;
    // First the reference line s is taken from FirstSelected, then each selected object is set
    // against it. For right alignment, a reference at 100 with width 50 gives 150, and an object
    // 30 wide goes to 120.
    const TQlvGraph *r = FirstSelected;
    const int tag = int(b->Tag());
    int s = 0;
    switch (tag)
    {
    case 1:
        s = r->Left();
        break;
    case 2:
        s = r->Left() + r->Width();
        break;
    case 3:
        s = r->Left() + r->Width() / 2;
        break;
    case 11:
        s = r->Top();
        break;
    case 12:
        s = r->Top() + r->Height();
        break;
    case 13:
        s = r->Top() + r->Height() / 2;
        break;
    default:
        return;
    }
    for (TQlvGraph *g : *Coll)
    {
        if (!g->Selectat())
            continue;
        switch (tag)
        {
        case 1:
            g->SetLeft(s);
            break;
        case 2:
            g->SetLeft(s - g->Width());
            break;
        case 3:
            g->SetLeft(s - g->Width() / 2);
            break;
        case 11:
            g->SetTop(s);
            break;
        case 12:
            g->SetTop(s - g->Height());
            break;
        case 13:
            g->SetTop(s - g->Height() / 2);
            break;
        }
        g->IncABOObjChanges();
        g->Invalidate();
    }
}

// One routine serves both directions: pos and size read Left and Width when Across is true, Top
// and Height otherwise.
void TFrmActiveBrd::Space(bool Across)
{
    if (!DoUpdate || !MultiMode() || !Coll || Coll->size() <= 2)
        return;
    auto pos = [&](TQlvGraph *g) { return Across ? g->Left() : g->Top(); };
    auto size = [&](TQlvGraph *g) { return Across ? g->Width() : g->Height(); };
    int n = 0, lo = 999999, hi = 0, sum = 0;
    TQlvGraph *start = nullptr, *end = nullptr;
    for (TQlvGraph *g : *Coll)
    {
        if (!g->Selectat())
            continue;
        ++n;
        sum += size(g);
        if (pos(g) < lo)
        {
            lo = pos(g);
            start = g;
        }
        if (pos(g) > hi)
        {
            hi = pos(g);
            end = g;
        }
    }
    // Also keeps the division by n - 1 below from being one by zero.
    if (n < 2 || !start)
        return;
    const int endSize = end ? size(end) : 0;
    // The room from the first start to the last, less the sizes that lie before the last object,
    // is shared among the gaps. Objects at 0, 100 and 300, each 50 wide and met in that order,
    // give (300 - 0 - 100) / 2 = 100 and land at 0, 150 and 300.
    const int gap = (hi - lo - (sum - endSize)) / (n - 1);
    start->BringToFront();
    TQlvGraph *before = start;
    for (TQlvGraph *g : *Coll)
    {
        if (!g->Selectat() || g == start)
            continue;
        g->IncABOObjChanges();
        if (Across)
            g->SetLeft(before->Left() + before->Width() + gap);
        else
            g->SetTop(before->Top() + before->Height() + gap);
        g->BringToFront();
        before = g;
    }
}

void TFrmActiveBrd::beoClick(TObject *)
{
    Space(true);
}
void TFrmActiveBrd::bevClick(TObject *)
{
    Space(false);
}

void TFrmActiveBrd::BActClick(TObject *)
{
    if (!Nod)
        return;
    if (Nod->OnSetAction)
        Nod->OnSetAction(BAct);
    // The handler runs outside this class and could have changed or cleared Nod through Init or
    // BCloseClick, hence the second check.
    if (!Nod)
        return;
    ShowActionOf(Nod);
    Nod->Invalidate();
}

void TFrmActiveBrd::BDelClick(TObject *)
{
    if (!Nod)
        return;
    // The action is cleared on Nod itself. Emptying eComanda then fires ValueChanged, which clears
    // the command as well and leaves the text as it is.
    Nod->SetFAction(nullptr);
    eActiune->SetText(String());
    eComanda->SetText(String());
}

void TFrmActiveBrd::BFontClick(TObject *)
{
    TFontDialog dlg(Application);
    dlg.Font()->Assign(*BFont->Font());
    if (!dlg.Execute())
        return;
    // BFont's own font holds the current choice: SetValue copies it from there to the object and
    // to eText, so it must be set before ValueChanged is called.
    BFont->Font()->Assign(*dlg.Font());
    BFont->Invalidate();
    ValueChanged(BFont);
}

void TFrmActiveBrd::eColorClick(TObject *)
{
    const TColor c = QlvChooseColor(eColor->Color(), "");
    eColor->SetColor(c);
    ValueChanged(eColor);
}

void TFrmActiveBrd::BComandaClick(TObject *)
{
    String name = eComanda->Text();
    // The new text fires OnChange, which applies the command; a false result changes nothing.
    if (Open_FileName(" |*.*", name))
        eComanda->SetText(name);
}

void TFrmActiveBrd::BCloseClick(TObject *)
{
    // Cleared before closing, so that single-object edits, moves and action changes do nothing
    // until Init hands over an object again.
    FirstSelected = nullptr;
    Nod = nullptr;
    Close();
}
