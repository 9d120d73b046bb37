/*
 * Holds a list grid's column settings and stacked titles, and moves both to and from dataset rows.
 * LoadFromDataSet has to run before LoadTitlesFromDataSet, because it sets EnglishVer, which
 * decides which stored caption is shown. Separator, decimals and zero display all end in
 * SetNumberFormat, which writes the combined format to the field that Field() finds.
 * LoadFromDataSet sets the members directly and rebuilds that format once at the end. The answer
 * about the "BLIND" right is shared by the whole process until ResetStandardOrBlind drops it.
 */
#include "lists/ListaColumns.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/Permissions.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <optional>

namespace
{
void InitTitleFont(TFont &f)
{
    f.SetName("Arial");
    f.SetSize(8);
    f.SetStyle(TFontStyles{fsBold});
    f.SetColor(clBlack);
}

// Gate for SetNumberFormat: a field type absent from this switch gets no display format and leaves
// sZero at "x?".
bool IsNumberField(const TField *f)
{
    switch (f->DataType())
    {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftLargeint:
    case ftFMTBcd: case ftLongWord: case ftShortint: case ftByte: case ftExtended: case ftSingle: case ftAutoInc:
        return true;
    default:
        return false;
    }
}

// Stored numbers other than 0 and 2 become lsSimple, so a stray value such as 7 cannot yield an
// undefined style.
TLineStyle ToLineStyle(int n) { return n == 0 ? lsNone : n == 2 ? lsDouble : lsSimple; }
// Same guard for alignment: everything except 1 and 2 reads as left.
TQlvLAlignment ToAlignment(int n) { return n == 1 ? laRight : n == 2 ? laCenter : laLeft; }

// Empty means "not asked yet", which a plain bool could not tell apart from a refusal.
std::optional<bool> BlindAnswer;
} // namespace

TQlvLTitle::TQlvLTitle(TQlvListColumn *Column) : FColumn(Column) { InitTitleFont(FFont); }

void TQlvLTitle::Assign(const TQlvLTitle &Source)
{
    FColumn = Source.FColumn;
    FCaption = Source.FCaption;
    FCaption1 = Source.FCaption1;
    FColor = Source.FColor;
    FFont.Assign(Source.FFont);
    FAlignment = Source.FAlignment;
    FRightStyle = Source.FRightStyle;
    FBottomStyle = Source.FBottomStyle;
    FRightLine = Source.FRightLine;
    FBottomLine = Source.FBottomLine;
    FSelectat = Source.FSelectat;
}

const TFont &TQlvLTitle::DefaultFont() const { return FColumn ? *FColumn->Font() : FFont; }

TQlvListColumn::TQlvListColumn(TDBGridColumns *Collection) : TQlvDBColumn(Collection)
{
    Font()->SetName("Arial");
    Font()->SetColor(clBlack);
    SetColor(RGB(240, 240, 240));
    TColumn::SetWidth(QlvListDefaultWidth);
    // Gives SaveToDataSet a usable width to fall back on if the column is later sized away.
    InvisibleWidth = QlvListDefaultWidth;
    for (auto &t : FTitles)
        t = std::make_unique<TQlvLTitle>(this);
}

TQlvListColumn::~TQlvListColumn() = default;

void TQlvListColumn::Changed()
{
    // OnChanged is optional, and calling an empty std::function throws, hence the test after the
    // base notification.
    QChanged();
    if (OnChanged)
        OnChanged();
}

void TQlvListColumn::Assign(const TPersistent *Source)
{
    // The base part is copied for whatever source the base accepts; a source that is not a list
    // column stops after it. The bound field and OnChanged are not copied, so the target keeps its
    // own.
    TQlvDBColumn::Assign(Source);
    const auto *src = dynamic_cast<const TQlvListColumn *>(Source);
    if (!src)
        return;
    const TQlvListColumn &S = *src;
    if (Collection())
        Collection()->BeginUpdate();
    SetVisible(S.Visible());
    EnglishVer = S.EnglishVer;
    FHasTotal = S.FHasTotal;
    FTotalExpresie = S.FTotalExpresie;
    TempHasTotal = S.TempHasTotal;
    FThousandSeparator = S.FThousandSeparator;
    SetAlignment(S.Alignment());
    SetColor(S.Color());
    FZebraColor = S.FZebraColor;
    FDecimals = S.FDecimals;
    TColumn::SetWidth(S.Width());
    InvisibleWidth = S.InvisibleWidth;
    FRightStyle = S.FRightStyle;
    FBottomStyle = S.FBottomStyle;
    FNumericField = S.FNumericField;
    FDateField = S.FDateField;
    FCalculata = S.FCalculata;
    FEtajataDoc = S.FEtajataDoc;
    FDisplayName = S.FDisplayName;
    SetObservatii(S.Observatii());
    FTip = S.FTip;
    Selectata = S.Selectata;
    Suplimentara = S.Suplimentara;
    Pivotata = S.Pivotata;
    Alias = S.Alias;
    Sz = S.Sz;
    // Goes through the setter so that DataType follows the code.
    SetTipCol(S.FTipCol);
    GraficOrd = S.GraficOrd;
    NewOne = S.NewOne;
    sZero = S.sZero;
    FFilter = S.FFilter;
    FGrafSortedWay = S.FGrafSortedWay;
    // If the flag differs, this runs SetNumberFormat, which overwrites the sZero copied above with
    // one worked out for the target's own field. Separator and decimals must therefore be in place
    // already.
    SetAfisareZerouri(S.FAfisareZerouri);
    // Font() is not callable on a const column; the cast is only for reading the source's font.
    Font()->Assign(*const_cast<TQlvListColumn &>(S).Font());
    for (int i = 0; i < QlvListTitleLevels; ++i)
        FTitles[size_t(i)]->Assign(*S.FTitles[size_t(i)]);
    if (Collection())
        Collection()->EndUpdate();
}

void TQlvListColumn::SetLines(TLineStyle RightStyle, TLineStyle BottomStyle, TColor, TColor)
{
    FRightStyle = RightStyle;
    FBottomStyle = BottomStyle;
    Changed();
}

void TQlvListColumn::SetThousandSeparator(bool On)
{
    // An unchanged value returns early, so the field's format is not rebuilt. SetDecimals and
    // SetAfisareZerouri do the same.
    if (FThousandSeparator == On)
        return;
    FThousandSeparator = On;
    SetNumberFormat();
}

void TQlvListColumn::SetDecimals(int32_t N)
{
    if (FDecimals == N)
        return;
    FDecimals = N;
    SetNumberFormat();
}

void TQlvListColumn::SetAfisareZerouri(bool On)
{
    if (FAfisareZerouri == On)
        return;
    FAfisareZerouri = On;
    SetNumberFormat();
}

void TQlvListColumn::SetTipCol(int32_t Code)
{
    if (FTipCol == Code)
        return;
    // FTipCol and DataType have to stay equal; assigning FTipCol alone would break that.
    FTipCol = Code;
    DataType = Code;
}

void TQlvListColumn::SetField(TField *F)
{
    // Binding comes first, then the name, then the format: Field() accepts the bound field only
    // when its name matches FieldName(), so formatting earlier could miss it. A null F unbinds but
    // leaves the column's name as it was.
    FBoundField = F;
    if (F)
        SetFieldName(F->FieldName());
    SetNumberFormat();
}

TField *TQlvListColumn::Field() const
{
    if (TField *f = TColumn::Field())
        return f;
    // A bound field of another name (or one the grid's open data no longer has) is not this column's.
    return FBoundField && FBoundField->FieldName().compare(FieldName(), Qt::CaseInsensitive) == 0 ? FBoundField
                                                                                               : nullptr;
}

// Depends on the settings alone; checking the field is left to SetNumberFormat. With separator and
// 2 decimals both branches give "#,##0.00". Without decimals they differ: "#,##0" prints a zero as
// 0, while "#,###" prints nothing for it.
String TQlvListColumn::NumberFormat() const
{
    // Clamped because a negative count is no valid string length.
    const String zeros(std::max(0, FDecimals), QChar('0'));
    if (FAfisareZerouri)
        return String(FThousandSeparator ? "#,##0" : "#0") + (FDecimals > 0 ? "." + zeros : String());
    String f = FThousandSeparator ? "#,##" : "";
    return FDecimals < 1 ? f + "#" : f + "0." + zeros;
}

void TQlvListColumn::SetNumberFormat()
{
    // The marker stays when there is no number field or when zeros are to be shown.
    sZero = "x?";
    TField *f = Field();
    if (!f || !IsNumberField(f))
        return;
    // The text a zero takes at this precision, written with a decimal comma: 2 decimals give
    // "0,00", none gives "0".
    if (!FAfisareZerouri)
        sZero = FDecimals < 1 ? String("0") : "0," + String(FDecimals, QChar('0'));
    // The format lands on the TField itself, so anything else displaying that field sees it too.
    f->SetDisplayFormat(NumberFormat());
}

int32_t TQlvListColumn::GetCharWidth() const
{
    // Reports 10 until a width has been set explicitly; FCharWidth alone cannot tell, since it
    // starts at 0.
    return FListAssignedValues.Contains(cvCharWidth) ? FCharWidth : 10;
}

void TQlvListColumn::SetCharWidth(int32_t N)
{
    // The assigned flag is tested as well, so a first call with 0 still counts as a setting. The
    // value is kept in one byte: pass 0 to 255.
    if (FListAssignedValues.Contains(cvCharWidth) && FCharWidth == uint8_t(N))
        return;
    FCharWidth = uint8_t(N);
    FListAssignedValues.Include(cvCharWidth);
    Changed();
}

// Fills the current record without calling Edit or Post, which remain the caller's job. It is not
// const because saving may also repair the column's width.
void TQlvListColumn::SaveToDataSet(TDataSet &D)
{
    auto f = [&D](const char *name) { return D.FieldByName(name); };
    f("FIELDNAME")->SetAsString(FieldName());
    // Three states in one letter: F no total, T plain total, E total by expression. E needs
    // FCalculata too, so an expression flag on an ordinary column is saved as T.
    f("TOTAL")->SetAsString(!FHasTotal ? "F" : (FCalculata && FTotalExpresie) ? "E" : "T");
    f("SEPARATOR")->SetAsBoolean(FThousandSeparator);
    f("ALIGNMENT")->SetAsInteger(int(Alignment()));
    f("COLOR")->SetAsInteger(Color());
    f("DECIMALPLACES")->SetAsInteger(FDecimals);
    // A column sized away to nothing is saved at the width it comes back with.
    if (Width() < 1)
        TColumn::SetWidth(InvisibleWidth);
    // InvisibleWidth may itself be 0; the default of 64 is then saved.
    if (Width() == 0)
        TColumn::SetWidth(QlvListDefaultWidth);
    f("WIDTH")->SetAsInteger(Width());
    f("RIGHTLINE")->SetAsInteger(int(FRightStyle));
    f("BOTTOMLINE")->SetAsInteger(int(FBottomStyle));
    f("FONTNAME")->SetAsString(Font()->Name());
    f("FONTSTYLE")->SetAsInteger(FontStyleToInt(Font()->Style()));
    f("FONTSIZE")->SetAsInteger(Font()->Size());
    f("FONTCOLOR")->SetAsInteger(Font()->Color());
    f("NUMERICFIELD")->SetAsBoolean(FNumericField);
    f("CALCULATA")->SetAsBoolean(FCalculata);
    // This column stores FFilter, and CALCFIELDNAME below stores FGrafSortedWay as text. The field
    // names do not say so, but LoadFromDataSet reads them the same way.
    f("CALCEXPRESIE")->SetAsString(FFilter);
    f("CALCFIELDNAME")->SetAsString(IntToStr(FGrafSortedWay));
    // Pivotata wins if both flags are set. With neither, the field is not touched; on a new row it
    // can stay null, which loading reads as 0.
    if (Pivotata)
        f("USERCOLUMN")->SetAsInteger(2);
    else if (Suplimentara)
        f("USERCOLUMN")->SetAsInteger(1);
    f("ALIAS")->SetAsString(Alias);
    f("DISPLAY")->SetAsString(FDisplayName);
    f("OBS")->SetAsString(Observatii());
    f("FIELDSIZE")->SetAsInteger(Sz);
    f("FIELDTYPE")->SetAsInteger(FTipCol);
    f("GraficORD")->SetAsInteger(GraficOrd);
}

void TQlvListColumn::LoadFromDataSet(TDataSet &D, bool LocalEnglishVer)
{
    try
    {
        auto f = [&D](const char *name) { return D.FieldByName(name); };
        // Upper case is needed by the case-sensitive prefix tests further down.
        SetFieldName(f("FIELDNAME")->AsString().toUpper());
        SetVisible(f("VISIBLE")->AsBoolean());
        PreviouslyVisible = true;
        EnglishVer = LocalEnglishVer;
        FHasTotal = FTotalExpresie = false;
        const String total = f("TOTAL")->AsString();
        if (total == "E")
            FHasTotal = FTotalExpresie = true;
        else if (total == "T")
            FHasTotal = true;
        FThousandSeparator = f("SEPARATOR")->AsBoolean();
        SetAlignment(TAlignment(ToAlignment(f("ALIGNMENT")->AsInteger())));
        SetColor(f("COLOR")->AsInteger());
        // Derived from the colour just read, so it must follow SetColor.
        FZebraColor = GetDarker(Color(), 10);
        FDecimals = f("DECIMALPLACES")->AsInteger();
        const int width = f("WIDTH")->AsInteger();
        TColumn::SetWidth(width == 0 ? QlvListDefaultWidth : width);
        FRightStyle = ToLineStyle(f("RIGHTLINE")->AsInteger());
        FBottomStyle = ToLineStyle(f("BOTTOMLINE")->AsInteger());
        Font()->SetName(f("FONTNAME")->AsString());
        Font()->SetStyle(IntToFontStyle(f("FONTSTYLE")->AsInteger()));
        Font()->SetSize(f("FONTSIZE")->AsInteger());
        Font()->SetColor(f("FONTCOLOR")->AsInteger());
        FNumericField = f("NUMERICFIELD")->AsBoolean();
        FFilter = f("CALCEXPRESIE")->AsString();
        bool ok = false;
        // Text that is no number gives 0 instead of ending the load.
        const int way = f("CALCFIELDNAME")->AsString().trimmed().toInt(&ok);
        FGrafSortedWay = ok ? way : 0;
        // Read after TOTAL on purpose: a row with total E that is not calculated keeps FHasTotal
        // but loses the expression, ending as a plain total.
        FCalculata = f("CALCULATA")->AsBoolean();
        if (!FCalculata)
            FTotalExpresie = false;
        const int user = f("USERCOLUMN")->IsNull() ? 0 : f("USERCOLUMN")->AsInteger();
        Suplimentara = user == 1;
        Pivotata = user == 2;
        Alias = f("ALIAS")->AsString();
        FDisplayName = f("DISPLAY")->AsString();
        SetObservatii(f("OBS")->AsString());
        Sz = f("FIELDSIZE")->AsInteger();
        SetTipCol(f("FIELDTYPE")->AsInteger());
        // A text column with no stored size gets 1000.
        if (FTipCol == 0 && Sz == 0)
            Sz = 1000;
        FDateField = FTipCol == 2;
        const String up = FieldName();
        // The name overrides the stored total: NRCRT and EXP_ columns never keep one, NRG_ columns
        // always get one.
        if (FHasTotal)
        {
            if (up.startsWith("NRCRT") || up.startsWith("EXP_"))
                FHasTotal = FTotalExpresie = false;
        }
        else if (up.startsWith("NRG_"))
            FHasTotal = true;
        GraficOrd = FHasTotal ? f("GraficORD")->AsInteger() : 0;
        NewOne = false;
        const bool zeros = f("STYLES")->AsInteger() == 1;
        // The setter rebuilds the format only on a change. The other branch rebuilds it
        // explicitly, because separator and decimals were written straight to their members above.
        if (zeros != FAfisareZerouri)
            SetAfisareZerouri(zeros);
        else
            SetNumberFormat();
    }
    catch (...)
    {
        // A damaged or older row keeps what was read so far.
    }
}

// Level must be 0 to 9; it is not checked here. TITLENR is not among the fields written.
void TQlvListColumn::SaveTitlesToDataSet(TDataSet &D, int Level) const
{
    const TQlvLTitle &t = *FTitles[size_t(Level)];
    auto f = [&D](const char *name) { return D.FieldByName(name); };
    f("ALIGNMENT")->SetAsInteger(int(t.FAlignment));
    // A caption of blanks only is a deliberate blank title. It needs its own mark because loading
    // replaces an empty caption with the other language's.
    auto stored = [](const String &c) { return !c.isEmpty() && c.trimmed().isEmpty() ? String("NO_TITLE") : c; };
    const String S = stored(t.FCaption), S1 = stored(t.FCaption1);
    // CAPTION and CAPTION1 have fixed languages in the row, while FCaption is whichever is shown,
    // so the English version swaps them.
    f("CAPTION")->SetAsString(EnglishVer ? S1 : S);
    f("CAPTION1")->SetAsString(EnglishVer ? S : S1);
    f("COLOR")->SetAsInteger(t.FColor);
    f("FONTNAME")->SetAsString(t.FFont.Name());
    f("FONTSTYLE")->SetAsInteger(FontStyleToInt(t.FFont.Style()));
    f("FONTSIZE")->SetAsInteger(t.FFont.Size());
    f("FONTCOLOR")->SetAsInteger(t.FFont.Color());
    f("RIGHTLINE")->SetAsInteger(int(t.FRightStyle));
    f("BOTTOMLINE")->SetAsInteger(int(t.FBottomStyle));
}

void TQlvListColumn::LoadTitlesFromDataSet(TDataSet &D, int Levels)
{
    // Clears bottom lines first, so a level without a row ends up with none. Levels limits only
    // this step; rows for all ten levels are still read.
    for (int i = 0; i < std::min(Levels, QlvListTitleLevels); ++i)
        FTitles[size_t(i)]->FBottomStyle = lsNone;
    auto f = [&D](const char *name) { return D.FieldByName(name); };
    auto shown = [](const String &c) { return c == "NO_TITLE" ? String(" ") : c; };
    for (D.First(); !D.Eof(); D.Next())
    {
        const int level = f("TITLENR")->AsInteger();
        // Ten levels only: a row for another level belongs to no title.
        if (level < 0 || level >= QlvListTitleLevels)
            continue;
        TQlvLTitle &t = *FTitles[size_t(level)];
        t.FAlignment = ToAlignment(f("ALIGNMENT")->AsInteger());
        // An empty caption borrows the other one: with CAPTION "Suma" and CAPTION1 empty, both
        // members become "Suma" in either version.
        const String c = f("CAPTION")->AsString(), c1 = f("CAPTION1")->AsString();
        if (EnglishVer)
        {
            t.FCaption = shown(c1.isEmpty() ? c : c1);
            t.FCaption1 = shown(c.isEmpty() ? c1 : c);
        }
        else
        {
            t.FCaption = shown(c.isEmpty() ? c1 : c);
            t.FCaption1 = shown(c1.isEmpty() ? c : c1);
        }
        t.FColor = f("COLOR")->AsInteger();
        t.FFont.SetName(f("FONTNAME")->AsString());
        t.FFont.SetStyle(IntToFontStyle(f("FONTSTYLE")->AsInteger()));
        t.FFont.SetColor(f("FONTCOLOR")->AsInteger());
        t.FFont.SetSize(f("FONTSIZE")->AsInteger());
        t.FRightStyle = ToLineStyle(f("RIGHTLINE")->AsInteger());
        t.FBottomStyle = ToLineStyle(f("BOTTOMLINE")->AsInteger());
    }
}

TQlvListColumnType ctStandardOrBlind()
{
    // The right is looked up once and then reused, so a change of rights shows only after a reset.
    if (!BlindAnswer)
        BlindAnswer = AccesGranted("BLIND");
    return *BlindAnswer ? ctStandard : ctBlind;
}

// Affects later calls only; kinds already handed to columns stay as they are.
void ResetStandardOrBlind() { BlindAnswer.reset(); }
