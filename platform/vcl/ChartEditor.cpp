/*
 * Runs a modal form for a chart's look: 3D view, legend, bar arrangement, background, border and
 * own colours. EditChart copies the chart into the controls with Load, shows the form and, on OK,
 * copies the controls back with Apply. Until then the chart isn't written to, so cancelling leaves
 * it as it was. Colours travel through text fields as hexadecimal, written and read back by the
 * two functions at the top.
 */
#include "platform/vcl/ChartEditor.h"

#include "platform/vcl/Chart.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// The cast to unsigned keeps a value with its top bit set at eight digits instead of a minus sign;
// 0x676767 gives $00676767.
String ChartColorText(TColor c)
{
    return QStringLiteral("$%1").arg(uint32_t(c), 8, 16, QLatin1Char('0')).toUpper();
}

// Digits are read as hexadecimal with or without a prefix, so "10" is 16. On empty, malformed or
// over 32-bit text it returns false and leaves c untouched.
bool ChartColorFromText(const String& text, TColor& c)
{
    String t = text.trimmed();
    if (t.startsWith(u'$'))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t.remove(0, 2);
    bool ok = false;
    const uint32_t v = t.toUInt(&ok, 16);
    if (!ok || t.isEmpty())
        return false;
    c = TColor(v);
    return true;
}

namespace
{
// The form is both owner and parent of the control. Name and captions pass through Latin-1, so
// they must stay within it.
template <class T>
T* Put(TChartEditor* f, const char* name, int left, int top, int width, int height)
{
    auto* c = new T(f);
    c->SetName(QString::fromLatin1(name));
    c->SetParent(f);
    c->SetBounds(left, top, width, height);
    return c;
}

TCheckBox* Check(TChartEditor* f, const char* name, const char* caption, int left, int top)
{
    auto* c = Put<TCheckBox>(f, name, left, top, 150, 18);
    c->SetCaption(QString::fromLatin1(caption));
    return c;
}

void AddLabel(TChartEditor* f, const char* text, int left, int top)
{
    auto* l = new TLabel(f);
    l->SetParent(f);
    l->SetCaption(QString::fromLatin1(text));
    // Three pixels down centres the 16-pixel label beside a 22-pixel field (3 + 16 + 3).
    l->SetBounds(left, top + 3, 110, 16);
}

// The label starts at 180 and is 110 wide, so it ends where the field begins, at 290.
TSpinEdit* Spin(TChartEditor* f, const char* name, const char* caption, int top, int lo, int hi)
{
    AddLabel(f, caption, 180, top);
    auto* s = Put<TSpinEdit>(f, name, 290, top, 70, 22);
    s->SetMinValue(lo);
    s->SetMaxValue(hi);
    return s;
}

TEdit* ColorEdit(TChartEditor* f, const char* name, const char* caption, int left, int top)
{
    AddLabel(f, caption, left, top);
    return Put<TEdit>(f, name, left + 110, top, 90, 22);
}

// Load and Apply cast the item index to and from an enum, so items must stand in the enum's order,
// starting at 0.
TComboBox* Combo(TChartEditor* f, const char* name, const char* caption, int top, std::initializer_list<const char*> items)
{
    AddLabel(f, caption, 180, top);
    auto* c = Put<TComboBox>(f, name, 290, top, 110, 22);
    c->SetStyle(csDropDownList);
    for (const char* i : items)
        c->Items()->Add(QString::fromLatin1(i));
    return c;
}
}

TChartEditor::TChartEditor(TComponent* AOwner) : TForm(AOwner)
{
    SetName("ChartEditor");
    SetCaption("Editare grafic");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(430);
    SetClientHeight(400);
    CkView3D = Check(this, "CkView3D", "3D", 10, 10);
    // This range and the next two match the clamps in the chart's setters, so an accepted number
    // isn't altered there.
    SpDepth = Spin(this, "SpDepth", "Adancime 3D", 10, 1, 100);
    SpOrtho = Spin(this, "SpOrtho", "Unghi", 38, 0, 180);
    SpPerspective = Spin(this, "SpPerspective", "Perspectiva", 66, 0, 100);
    CkLegend = Check(this, "CkLegend", "Legenda", 10, 98);
    CbLegendAlign = Combo(this, "CbLegendAlign", "Pozitie legenda", 98, {"Left", "Right", "Top", "Bottom"});
    CkLegendBoxes = Check(this, "CkLegendBoxes", "CheckBox", 10, 122);
    CkVerticalLabels = Check(this, "CkVerticalLabels", "Text vertical pe axa", 10, 146);
    CbMultiBar = Combo(this, "CbMultiBar", "Tip MultiBar", 130, {"None", "Side", "Stacked", "Stacked100", "SideAll"});
    EColor = ColorEdit(this, "EColor", "Culoare fundal", 10, 176);
    CkGradient = Check(this, "CkGradient", "Gradient", 220, 176);
    EStart = ColorEdit(this, "EStart", "Culoare sus", 10, 204);
    EMid = ColorEdit(this, "EMid", "Culoare mijloc", 220, 204);
    EEnd = ColorEdit(this, "EEnd", "Culoare jos", 10, 232);
    CkBorder = Check(this, "CkBorder", "Chenar", 10, 262);
    EBorderColor = ColorEdit(this, "EBorderColor", "Culoare chenar", 220, 262);
    AddLabel(this, "Grosime chenar", 10, 290);
    SpBorderWidth = Put<TSpinEdit>(this, "SpBorderWidth", 120, 290, 60, 22);
    SpBorderWidth->SetMinValue(0);
    SpBorderWidth->SetMaxValue(20);
    AddLabel(this, "Culori proprii", 10, 322);
    EPalette = Put<TEdit>(this, "EPalette", 120, 322, 300, 22);
    BOk = Put<TButton>(this, "BOk", 250, 362, 80, 28);
    BOk->SetCaption("OK");
    // Setting a modal result on the button closes the form, and EditChart compares that result
    // with mrOk.
    BOk->SetModalResult(mrOk);
    BOk->SetDefault(true);
    BCancel = Put<TButton>(this, "BCancel", 340, 362, 80, 28);
    BCancel->SetCaption("Renunta");
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
}

void TChartEditor::Load(TChart* c)
{
    CkView3D->SetChecked(c->View3D());
    SpDepth->SetValue(c->Chart3DPercent());
    SpOrtho->SetValue(c->OrthoAngle());
    SpPerspective->SetValue(c->Perspective());
    CkLegend->SetChecked(c->Legend()->Visible);
    CbLegendAlign->SetItemIndex(int(c->Legend()->Alignment));
    CkLegendBoxes->SetChecked(c->Legend()->CheckBoxes);
    // Any angle but 0 shows as ticked, and Apply then stores 90.
    CkVerticalLabels->SetChecked(c->BottomLabelsAngle() != 0);
    CbMultiBar->SetItemIndex(int(c->MultiBar()));
    EColor->SetText(ChartColorText(c->Color()));
    CkGradient->SetChecked(c->Gradient()->Visible);
    EStart->SetText(ChartColorText(c->Gradient()->StartColor));
    // An empty field stands for clNone, and Apply turns it back.
    EMid->SetText(c->Gradient()->MidColor == clNone ? String() : ChartColorText(c->Gradient()->MidColor));
    EEnd->SetText(ChartColorText(c->Gradient()->EndColor));
    CkBorder->SetChecked(c->Border()->Visible);
    EBorderColor->SetText(ChartColorText(c->Border()->Color));
    SpBorderWidth->SetValue(c->Border()->Width);
    QStringList pal;
    for (TColor k : c->Palette())
        pal << ChartColorText(k);
    EPalette->SetText(pal.join(QLatin1String(", ")));
}

void TChartEditor::Apply(TChart* c) const
{
    // Overwrites the target only when the text parses, so a mistyped colour keeps the chart's
    // present one.
    auto colour = [](TEdit* e, TColor& into) {
        TColor k;
        if (ChartColorFromText(e->Text(), k))
            into = k;
    };
    c->SetView3D(CkView3D->Checked());
    c->SetChart3DPercent(SpDepth->Value());
    c->SetOrthoAngle(SpOrtho->Value());
    c->SetPerspective(SpPerspective->Value());
    c->Legend()->Visible = CkLegend->Checked();
    // The index is -1 when nothing is selected; the chart then keeps its setting.
    if (CbLegendAlign->ItemIndex() >= 0)
        c->Legend()->Alignment = TLegendAlignment(CbLegendAlign->ItemIndex());
    c->Legend()->CheckBoxes = CkLegendBoxes->Checked();
    c->SetBottomLabelsAngle(CkVerticalLabels->Checked() ? 90 : 0);
    if (CbMultiBar->ItemIndex() >= 0)
        c->SetMultiBar(TMultiBar(CbMultiBar->ItemIndex()));
    // The background colour has a getter and setter rather than a public field, so it goes through
    // a local.
    TColor back = c->Color();
    colour(EColor, back);
    c->SetColor(back);
    TChartGradient* g = c->Gradient();
    g->Visible = CkGradient->Checked();
    colour(EStart, g->StartColor);
    // Emptiness is tested first because the helper would treat it as unreadable and keep the old
    // middle colour.
    if (EMid->Text().trimmed().isEmpty())
        g->MidColor = clNone;
    else
        colour(EMid, g->MidColor);
    colour(EEnd, g->EndColor);
    c->Border()->Visible = CkBorder->Checked();
    colour(EBorderColor, c->Border()->Color);
    c->Border()->Width = SpBorderWidth->Value();
    std::vector<TColor> pal;
    // Unreadable parts are dropped: "$FF, x, $FF00" gives two colours. The blank after each comma
    // is trimmed during parsing.
    for (const String& part : EPalette->Text().split(u',', Qt::SkipEmptyParts)) {
        TColor k;
        if (ChartColorFromText(part, k))
            pal.push_back(k);
    }
    // edited colours make the chart's own list its palette again
    if (!pal.empty() && pal != c->Palette()) {
        // Reached only for a changed, non-empty list, so pressing OK with the colours untouched
        // keeps the palette index, and clearing the field keeps the old list.
        c->Palette() = pal;
        c->SetPaletteIndex(0);
    }
    // Legend, gradient, border and palette are written directly, without a setter that repaints,
    // so the repaint is asked for here.
    c->Invalidate();
}

// Returns true only after OK, when the settings have been applied; a null chart or any other
// result gives false.
bool EditChart(TChart* chart)
{
    if (!chart)
        return false;
    // The form is created without an owner, so the unique_ptr frees it on every return.
    std::unique_ptr<TChartEditor> f(NewForm<TChartEditor>(nullptr));
    f->Load(chart);
    if (f->ShowModal() != mrOk)
        return false;
    f->Apply(chart);
    return true;
}
