// The grouping levels of a list grid and their stored rows.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

// Holds the settings of one grouping level in a list grid and moves them between memory and a
// dataset row. LoadFromDataset fills the item from the current row and picks header and footer
// texts by interface language. SaveToDataset writes the same columns back, using the EnglishVer
// flag set at load to return each text to its language column. Assign copies one level onto
// another, and the setters change single properties, with SetTotalField also looking up a dataset
// field through the owning list.
void TQlvLGroupItem::SetTotalField(const String &Value)
{
    // The name is cut to 32 characters before the comparison, so a longer name that shares its
    // first 32 characters with the stored one counts as unchanged.
    const String v = LeftStr(Value, 32);
    if (v == FTotalField)
        return;
    FTotalField = v;
    // Without a list or a dataset only the name is stored, and FieldRef keeps its earlier value.
    TDataSet *ds = FLista ? static_cast<TDataSet *>(FLista->FDataSet) : nullptr;
    if (!ds)
        return;
    FieldRef = ds->FindField(v);
    // When no field has that name, the column at index FGroupDen is tried, provided the index lies
    // within the dataset. Only a string or wide string column is accepted; otherwise FieldRef ends
    // up null.
    if (!FieldRef && FLista->FGroupDen >= 0 && FLista->FGroupDen < ds->FieldCount())
    {
        TField *f = ds->Fields(FLista->FGroupDen);
        FieldRef = (f->DataType() == ftString || f->DataType() == ftWideString) ? f : nullptr;
    }
}

void TQlvLGroupItem::SetPageBreak(bool Value)
{
    if (Value == FPageBreak)
        return;
    // FModified is raised only on a real change, as an equal value has already returned.
    FPageBreak = Value;
    FModified = true;
}

void TQlvLGroupItem::SetLines(TLineStyle TopStyle, TLineStyle BottomStyle, TColor TopLine, TColor BottomLine)
{
    FTopStyle = TopStyle;
    FBottomStyle = BottomStyle;
    FTopLine = TopLine;
    FBottomLine = BottomLine;
}

void TQlvLGroupItem::Assign(const TObject *Source)
{
    // A null source, an object of another type or the item itself leaves everything untouched.
    const auto *s = dynamic_cast<const TQlvLGroupItem *>(Source);
    if (!s || s == this)
        return;
    FFont.Assign(s->FFont);
    FHasHeader = s->FHasHeader;
    EnglishVer = s->EnglishVer;
    FHasFooter = s->FHasFooter;
    FColor = s->FColor;
    FTopStyle = s->FTopStyle;
    FBottomStyle = s->FBottomStyle;
    FTopLine = s->FTopLine;
    FBottomLine = s->FBottomLine;
    FPageBreak = s->FPageBreak;
    FSkipInitSold = s->FSkipInitSold;
    FHasNrCol = s->FHasNrCol;
    FHeader = s->FHeader;
    FFooter = s->FFooter;
    FHeader1 = s->FHeader1;
    FFooter1 = s->FFooter1;
    // The copy takes over the source's modified state instead of being marked as changed by the
    // copying.
    SetModified(s->FModified);
    FFieldName = s->FFieldName;
    FDisplay = s->FDisplay;
    FGrup = s->FGrup;
    GraficOrd = s->GraficOrd;
    FDescrescator = s->FDescrescator;
}

void TQlvLGroupItem::SaveToDataset(TDataSet &D) const
{
    // No record is opened for editing or posted here, so the caller has to do both around this
    // call.
    D.FieldByName("COLOR")->SetAsInteger(int32_t(FColor));
    D.FieldByName("TOPSTYLE")->SetAsInteger(FTopStyle);
    D.FieldByName("BOTTOMSTYLE")->SetAsInteger(FBottomStyle);
    D.FieldByName("TOPCOLOR")->SetAsInteger(int32_t(FTopLine));
    D.FieldByName("BOTTOMCOLOR")->SetAsInteger(int32_t(FBottomLine));
    D.FieldByName("HASHEADER")->SetAsBoolean(FHasHeader);
    D.FieldByName("HASFOOTER")->SetAsBoolean(FHasFooter);
    D.FieldByName("HASNRCOL")->SetAsBoolean(FHasNrCol);
    D.FieldByName("PAGEBREAK")->SetAsBoolean(FPageBreak);
    D.FieldByName("SKIPINITSOLD")->SetAsBoolean(FSkipInitSold);
    // the columns keep their languages: Romanian in HEADER, English in HEADER1
    D.FieldByName("HEADER")->SetAsString(EnglishVer ? FHeader1 : FHeader);
    D.FieldByName("HEADER1")->SetAsString(EnglishVer ? FHeader : FHeader1);
    D.FieldByName("FOOTER")->SetAsString(EnglishVer ? FFooter1 : FFooter);
    D.FieldByName("FOOTER1")->SetAsString(EnglishVer ? FFooter : FFooter1);
    D.FieldByName("FIELDNAME")->SetAsString(FFieldName);
    D.FieldByName("GRUP")->SetAsBoolean(FGrup);
    D.FieldByName("DESCRESC")->SetAsBoolean(FDescrescator);
    D.FieldByName("FONTNAME")->SetAsString(FFont.Name());
    // The style set is stored as an integer, which LoadFromDataset turns back with IntToFontStyle.
    D.FieldByName("FONTSTYLE")->SetAsInteger(TQlvListColumn::FontStyleToInt(FFont.Style()));
    D.FieldByName("FONTSIZE")->SetAsInteger(FFont.Size());
    D.FieldByName("FONTCOLOR")->SetAsInteger(int32_t(FFont.Color()));
    D.FieldByName("GRAFIC")->SetAsInteger(GraficOrd);
}

void TQlvLGroupItem::LoadFromDataset(TDataSet &D, bool EnglishInterface)
{
    // Values are assigned as they are read, so the order decides what survives a failure. If
    // FONTNAME is missing, the colours, flags and texts are already new, while the font and
    // GraficOrd keep their former values.
    try
    {
        auto I = [&D](const char *n) { return D.FieldByName(n)->AsInteger(); };
        auto B = [&D](const char *n) { return D.FieldByName(n)->AsBoolean(); };
        auto S = [&D](const char *n) { return D.FieldByName(n)->AsString(); };
        FColor = TColor(I("COLOR"));
        FTopStyle = TLineStyle(I("TOPSTYLE"));
        FBottomStyle = TLineStyle(I("BOTTOMSTYLE"));
        FTopLine = TColor(I("TOPCOLOR"));
        FBottomLine = TColor(I("BOTTOMCOLOR"));
        FHasHeader = B("HASHEADER");
        FHasFooter = B("HASFOOTER");
        FHasNrCol = B("HASNRCOL");
        FPageBreak = B("PAGEBREAK");
        FSkipInitSold = B("SKIPINITSOLD");
        EnglishVer = EnglishInterface;
        const String h = S("HEADER"), h1 = S("HEADER1"), f = S("FOOTER"), f1 = S("FOOTER1");
        auto either = [](const String &a, const String &b) { return a.isEmpty() ? b : a; };
        if (EnglishInterface)
        {
            // FHeader holds the text for the current interface language and FHeader1 the other
            // one. With HEADER "Total" and HEADER1 empty, both become "Total", and a later save
            // writes it to both columns.
            FHeader = either(h1, h);
            FHeader1 = either(h, h1);
            FFooter = either(f1, f);
            FFooter1 = f;
        }
        else
        {
            FHeader = either(h, h1);
            FHeader1 = either(h1, h);
            // Footers borrow in one direction only: an empty English footer takes the Romanian
            // text, but an empty Romanian one stays empty.
            FFooter = f;
            FFooter1 = either(f1, f);
        }
        FFieldName = S("FIELDNAME");
        FGrup = B("GRUP");
        FDescrescator = B("DESCRESC");
        FFont.SetName(S("FONTNAME"));
        FFont.SetStyle(TQlvListColumn::IntToFontStyle(I("FONTSTYLE")));
        FFont.SetSize(I("FONTSIZE"));
        FFont.SetColor(TColor(I("FONTCOLOR")));
        GraficOrd = I("GRAFIC");
    }
    catch (const std::exception &)
    {
        // a missing column or a bad value: what was read stays
    }
}
