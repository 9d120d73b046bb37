/*
 * Designs labels and fills them with the rows of a list. Two template tables describe the label
 * and its elements; AplicaSablon combines them with the list into two memory tables, one row per
 * label in LabelTBL and one row per label element in LabelTBL1, joined by _Index. Scrolling
 * LabelTBL calls LabelRecordChanged to show that label. The elements on the surface enter
 * themselves in the designer's ListBox1 and leave it when destroyed. The constructor's order
 * matters: controls first, then the template, then the memory tables shaped after it, then the
 * filling.
 */
#include "printing/CEtichete.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "nomenclatures/BarCodeManager.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Barcode.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>

TEEtichete *EEtichete = nullptr;
String TEEtichete::OutputFileOverride;

namespace
{
// The designer whose surface an element is created on (the surface's owner)
TEEtichete *DesignerOf(TComponent *Surface)
{
    // The search starts with the surface itself and climbs the owners; with no designer among them
    // the element works without a list entry.
    for (TComponent *c = Surface; c; c = c->Owner())
        if (auto *f = dynamic_cast<TEEtichete *>(c))
            return f;
    return nullptr;
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TElementEticheta

TElementEticheta::TElementEticheta(TComponent *AOwner) : TGrComp(AOwner)
{
    // SetScaraElement divides by this value, so it must be nonzero from the start.
    FScaraElement = 1.0;
    FTipElement = teNone;
    FHint = new TPanel(this);
    if (auto *w = dynamic_cast<TWinControl *>(AOwner))
        FHint->SetParent(w);
    FHint->SetVisible(false);
    FHint->SetBounds(0, 0, 100, 20);
    // The bytes are red 233, green 234 and blue 184, with red lowest: a pale yellow.
    FHint->SetColor(TColor(233 | (234 << 8) | (184 << 16)));
    FAngle = trZero;
    AllowResize = true;
    SetWordWrap(true);
    FDesigner = DesignerOf(AOwner);
    // The caption comes from the current count and can repeat after a deletion, so an element is
    // found in the list by its object and not by its text.
    if (FDesigner && FDesigner->ListBox1)
        FDesigner->ListBox1->Items()->AddObject("Element " + IntToStr(FDesigner->ListBox1->Items()->Count() + 1),
                                                this);
}

TElementEticheta::~TElementEticheta()
{
    // FClosed is set when the designer starts to be destroyed; from then on the list box is left
    // alone, as it may be going away too.
    if (FDesigner && !FDesigner->FClosed && FDesigner->ListBox1)
    {
        const int i = FDesigner->ListBox1->Items()->IndexOfObject(this);
        if (i >= 0)
            FDesigner->ListBox1->Items()->Delete(i);
        // The designer must not keep a pointer to an element that no longer exists.
        if (FDesigner->FElementCurent == this)
            FDesigner->FElementCurent = nullptr;
    }
}

void TElementEticheta::SetTipElement(TTipElement Value)
{
    FTipElement = Value;
    // A change of type resets the size to 100 by 100 and keeps the position, so a caller that
    // wants another size must set it afterwards.
    SetBounds(Left(), Top(), 100, 100);
    Invalidate();
}

void TElementEticheta::SetScaraElement(double Value)
{
    // hidden while it moves; an element hidden from view stays hidden
    const bool wasVisible = Visible();
    SetVisible(false);
    try
    {
        // The bounds are already scaled, so just the ratio between the new and the old scale is
        // applied. From 1 to 2, left 10 and width 100 become 20 and 200; from 2 to 3 the factor is
        // 1.5, giving 30 and 300.
        const double f = Value / FScaraElement;
        SetBounds(RoundHalfEven(Left() * f), RoundHalfEven(Top() * f), RoundHalfEven(Width() * f),
                  RoundHalfEven(Height() * f));
    }
    catch (...)
    {
        // The error is traced and the method goes on, so the new scale is recorded and the
        // visibility restored in this case too.
        qlvdata::TraceIgnoredError("SetScaraElement");
    }
    FScaraElement = Value;
    Scara = Value;
    SetVisible(wasVisible);
}

// ---------------------------------------------------------------------------------------------------------
// TEEtichete: creation, records, values

TEEtichete::TEEtichete(TComponent *AOwner, TQlvLista *Lista) : TQlvDBEditForm(AOwner)
{
    FPixelsPerInch = Screen ? Screen->PixelsPerInch() : 96;
    // Pixels per millimetre at scale 1: 96 / 25.4 is about 3.78.
    MM = FPixelsPerInch / 25.4;
    // The controls must exist before the steps below, which read and fill them.
    BuildForm();
    FScara = 1.0;
    ListaActiva = Lista;
    // May be null; the code that reads the list tests for it and then works without rows.
    ListTable = Lista ? Lista->FDataSet : nullptr;
    const String prefix = DB_GET_QLVADMIN_FOR_TMP();
    LSablon = std::make_unique<TQlvDBSQLTable>(nullptr);
    LSablon->SetConnection(Qlv32_MainSQLConnection);
    LSablon->SetSQLText("SELECT * FROM " + prefix + "TMP_ETICHETE ");
    LSablon1 = std::make_unique<TQlvDBSQLTable>(nullptr);
    LSablon1->SetConnection(Qlv32_MainSQLConnection);
    LSablon1->SetSQLText("SELECT * FROM " + prefix + "TMP_ETICHETE1 ");
    // With cached updates, edits to the template stay in memory until they are applied.
    LSablon->SetCachedUpdates(true);
    LSablon1->SetCachedUpdates(true);
    IncarcaSablon();
    // Needs the field definitions of LSablon1, from which it shapes LabelTBL1.
    MakeManevreTbl();
    QlvTitleFormCreate();
}

TEEtichete::~TEEtichete()
{
    // Set before the elements are destroyed, so that their destructors do not touch the list box
    // or the current element.
    FClosed = true;
    ClearElements();
    // Another designer may have taken over the global; it is cleared just when it points here.
    if (EEtichete == this)
        EEtichete = nullptr;
}

int TEEtichete::ListId() const { return ListaActiva ? int(ListaActiva->FID) : 0; }
int TEEtichete::ListVer() const { return ListaActiva ? int(ListaActiva->FVer) : 0; }

String TEEtichete::UserSection() const { return g_sUser(); }

String TEEtichete::DefaultKey(const char *Prefix) const
{
    // With the prefix ExemplareEtichete_, list 12 and version 3 the key is ExemplareEtichete_12_3,
    // so the settings of different lists and versions stay apart.
    return String(Prefix) + IntToStr(ListId()) + "_" + IntToStr(ListVer());
}

void TEEtichete::QlvTitleFormCreate()
{
    // A size below 1 mm, including one not set yet, becomes 50.
    if (FLatime < 1)
        FLatime = 50;
    if (fInaltime < 1)
        fInaltime = 50;
    Elatime->SetText(IntToStr(FLatime));
    EInaltime->SetText(IntToStr(fInaltime));
    ENrExemplare->SetText(ReadDefaultValue(UserSection(), DefaultKey("ExemplareEtichete_"), "Defaults.Ini"));
    AplicaSablon();
}

void TEEtichete::MakeManevreTbl()
{
    LabelTBL = std::make_unique<TMemTable>(nullptr);
    LabelTBL->FieldDefs().Add("_Index", ftInteger);
    LabelTBL->FieldDefs().Add("GlobalID", ftInteger);
    LabelTBL->FieldDefs().Add("NumarExemplare", ftInteger);
    LabelTBL->SetCachedUpdates(true);
    LabelTBL->CreateDataSet();
    // Keeps the labels in the order in which AplicaSablon numbered them.
    LabelTBL->SetIndexFieldNames("_Index");
    // Moving to another label is enough to show it, and this is why AplicaSablon guards its own
    // move to the first one.
    LabelTBL->AfterScroll = [this](TDataSet *) { LabelRecordChanged(); };

    LabelTBL1 = std::make_unique<TMemTable>(nullptr);
    LabelTBL1->FieldDefs().Add("_Index", ftInteger);
    const TFieldDefs &defs = LSablon1->FieldDefs();
    // The first two template columns are left out and _Index takes their place as the link to the
    // label. Precision and scale are copied separately because Add takes just the name, type and
    // size.
    for (int i = 2; i < defs.Count(); ++i)
    {
        const TFieldDef &d = defs.Items(i);
        TFieldDef &n = LabelTBL1->FieldDefs().Add(d.Name, d.DataType, d.Size);
        n.Precision = d.Precision;
        n.Scale = d.Scale;
    }
    LabelTBL1->SetCachedUpdates(true);
    LabelTBL1->CreateDataSet();
    // Within a label the elements follow NIVEL.
    LabelTBL1->SetIndexFieldNames("_Index;NIVEL");
}

String TEEtichete::DecodeParametruLista(const String &aParamLista)
{
    // The fixed markers are recognised in upper or lower case.
    const String u = aParamLista.toUpper();
    if (u == "<&_DA>")
        return DateToStr(Date());
    if (u == "<&_OR>")
        return TimeToStr(Time());
    // Returned unchanged, because the copy number is not known while the text is being put
    // together.
    if (u == "<&_NREXEMPLAR>")
        return aParamLista;
    // Anything shorter than four characters cannot hold a name after the three leading ones, so it
    // comes back as it is.
    if (!ListaActiva || !ListaActiva->ParmNames || aParamLista.size() < 4)
        return aParamLista;
    // Copy counts from 1, so three characters are dropped at the front and one at the end:
    // <&_CLIENT> has 10 characters, and 6 taken from the fourth give CLIENT.
    const String name = Copy(aParamLista, 4, Length(aParamLista) - 4);
    TStringList *names = ListaActiva->ParmNames.get();
    for (int i = 0; i < names->Count(); ++i)
        if (names->Strings(i).compare(name, Qt::CaseInsensitive) == 0)
        {
            // Names and values are matched by position. A name without a value ends the search,
            // and the parameter text itself is returned.
            if (ListaActiva->ParmValues && i < ListaActiva->ParmValues->Count())
                return ListaActiva->ParmValues->Strings(i);
            break;
        }
    return aParamLista;
}

String TEEtichete::ConcatTextFromFieldNames(const String &aFieldNameList, TDataSet *aDataSet)
{
    TStringList names;
    SpargeLinie(aFieldNameList, "|", &names);
    String result;
    for (int i = 0; i < names.Count(); ++i)
    {
        const String name = names.Strings(i);
        // Empty parts and names the dataset does not know add nothing to the text.
        if (name.isEmpty())
            continue;
        if (ParametruLista(name))
        {
            // Both sides are trimmed and joined without a separator, so the values " Ana " and " 7
            // " give Ana7.
            result = Trim(result) + Trim(DecodeParametruLista(name));
            continue;
        }
        TField *f = aDataSet ? aDataSet->FindField(name) : nullptr;
        if (!f)
            continue;
        String text;
        // Just an FMTBcd field with a display format is formatted. A null is turned into an empty
        // text first, since AsFloat would print it as a zero.
        if (f->DataType() == ftFMTBcd && !f->DisplayFormat().isEmpty())
            text = f->IsNull() ? String() : FormatFloat(f->DisplayFormat(), f->AsFloat());
        else
            text = f->AsString();
        result = Trim(result) + Trim(text);
    }
    return result;
}

int TEEtichete::GetNumarExemplare()
{
    if (NrExemplare->Items()->Count() > 0 && NrExemplare->ItemIndex() < 0)
        NrExemplare->SetItemIndex(0);
    // The first item means a number typed by hand. Text that is not a number, or is below 1,
    // counts as one copy.
    if (NrExemplare->Items()->Count() > 0 && NrExemplare->ItemIndex() == 0)
    {
        bool ok = false;
        const int n = Trim(ENrExemplare->Text()).toInt(&ok);
        return ok && n >= 1 ? n : 1;
    }
    // Reads the current row of the list, so the caller must stand on the row whose label it is
    // making.
    TField *f = ListTable ? ListTable->FindField(FNumeCampExemplare) : nullptr;
    if (!f)
        return 1;
    // 2.5 copies become 2, and zero or a negative number becomes 1.
    const int n = RoundHalfEven(f->AsFloat());
    return n < 1 ? 1 : n;
}

std::vector<std::pair<String, String>> TEEtichete::ListColumns(bool BlobOnly) const
{
    std::vector<std::pair<String, String>> cols; // field name, title
    // A missing field is not wanted, so grid columns without a field in the dataset drop out, and
    // with no dataset the result is empty.
    auto wanted = [&](TField *f) { return f && (!BlobOnly || f->DataType() == ftBlob || f->DataType() == ftGraphic); };
    if (ListaActiva && ListaActiva->FGrid)
    {
        for (int i = 0; i < ListaActiva->FGrid->ShownCount(); ++i)
        {
            TQlvListColumn *c = ListaActiva->FGrid->ListColumn(i);
            if (wanted(ListTable ? ListTable->FindField(c->FieldName()) : nullptr))
                cols.emplace_back(c->FieldName(), c->Title()->Caption());
        }
        return cols;
    }
    // Without a grid, the fields of the dataset are offered instead, except the row number and the
    // identifier.
    if (ListTable)
        for (TField *f : ListTable->Fields().All())
            if (wanted(f) && f->FieldName().compare("NrCrt", Qt::CaseInsensitive) != 0 &&
                f->FieldName().compare("GlobalID", Qt::CaseInsensitive) != 0)
                cols.emplace_back(f->FieldName(), f->DisplayLabel());
    return cols;
}

void TEEtichete::PreiaCampuriExemplare()
{
    NrExemplare->Items()->Clear();
    ExemplareFields.clear();
    NrExemplare->Items()->Add("Valoare introdusa manual ");
    // Keeps ExemplareFields in step with the combo: entry 0 stands for the manual value, and entry
    // i names the field of item i.
    ExemplareFields.push_back("1");
    int chosen = -1;
    for (const auto &[field, title] : ListColumns())
    {
        // ListTable needs no test here, because ListColumns returns columns just when the table
        // exists and has the field.
        TField *f = ListTable->FindField(field);
        if (!f || !(f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd))
            continue;
        NrExemplare->Items()->Add("Valoare camp " + title.toUpper());
        ExemplareFields.push_back(field);
        if (field.compare(FNumeCampExemplare, Qt::CaseInsensitive) == 0)
            chosen = NrExemplare->Items()->Count() - 1;
    }
    NrExemplare->SetItemIndex(chosen < 0 ? 0 : chosen);
    // The box for a typed number is shown when no column is in use for the number of copies.
    PNumarExemplare->SetVisible(chosen < 0);
}

std::unique_ptr<TBitmap> TEEtichete::BarcodePicture(const String &Text, int BarTyp, int BarWidth, int BarHeight)
{
    std::unique_ptr<TBitmap> code;
    // The type is forced into the range from 0 to BarTypQR before the cast, and width and height
    // are raised to at least 1 below.
    const auto type = platform::BarcodeType(std::clamp(BarTyp, 0, BarTypQR));
    try
    {
        code = platform::BarcodeBitmap(type, Text, std::max(1, BarWidth), std::max(1, BarHeight));
    }
    catch (const platform::EBarcodeError &)
    {
        code.reset(); // a text the code cannot hold gives an empty code area
    }
    // Without a code the requested height is still used, so a refused text gives a blank picture
    // 25 pixels wide and BarHeight + 25 high.
    const int cw = code ? code->Width() : 0, ch = code ? code->Height() : BarHeight;
    const bool qr = BarTyp == BarTypQR;
    // a QR code is a square of the bar height
    const int W = qr ? BarHeight + 5 : cw + 25, H = qr ? BarHeight + 5 : ch + 25;
    auto pic = std::make_unique<TBitmap>(W, H);
    TCanvas *c = pic->Canvas();
    c->Pen()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, W, H));
    if (code)
    {
        if (qr)
            c->StretchDraw(TRect(0, 0, BarHeight, BarHeight), code.get());
        else
            c->Draw(21, 6, code.get());
    }
    return pic;
}

void TEEtichete::DeseneazaCodeDeBare(TElementEticheta *aElement)
{
    auto pic = BarcodePicture(aElement->Text(), aElement->FBarTyp, aElement->FBarWidth, aElement->FBarHeight);
    // The size is read from the picture before it is moved into the element, as pic is empty
    // afterwards. The element keeps its position.
    aElement->SetBounds(aElement->Left(), aElement->Top(), pic->Width(), pic->Height());
    aElement->FBMP = std::move(pic);
    aElement->Invalidate();
}

void TEEtichete::AplicaSablon()
{
    // The loop below processes messages, which would let the list form's timer fire in the middle
    // of the pass.
    if (ListaActiva && ListaActiva->FForm && ListaActiva->FForm->aTimer)
        ListaActiva->FForm->aTimer->SetEnabled(false);
    LabelTBL->DisableControls();
    // A range left from the label last shown would hide the elements of the others.
    LabelTBL1->CancelRange();
    LabelTBL->EmptyDataSet();
    LabelTBL1->EmptyDataSet();
    if (ListTable)
        ListTable->DisableControls();
    const TCursor oldCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // Runs on both the normal and the failing exit, so the cursor and the controls are restored
    // even when a row raises an error.
    auto done = [&] {
        Screen->SetCursor(oldCursor);
        if (ListTable)
            ListTable->EnableControls();
        FInAfiseaza = true; // the first label shows once, below
        LabelTBL->First();
        FInAfiseaza = false;
        LabelTBL->EnableControls();
        // The one call that shows the first label, made after the controls are enabled again.
        LabelRecordChanged();
    };
    try
    {
        int label = 0;
        if (ListTable && LSablon1->Active())
        {
            for (ListTable->First(); !ListTable->Eof(); ListTable->Next())
            {
                // Keeps the window responding during a long list.
                Application->ProcessMessages();
                TField *nr = ListTable->FindField("NrCrt");
                const int nrCrt = nr ? nr->AsInteger() : 0;
                // Rows without a usable number give no label: 0 and 999999 are skipped, 1 and
                // 999998 are taken. If the list has no NrCrt field, nrCrt stays 0 and no label is
                // made.
                if (nrCrt <= 0 || nrCrt >= 999999)
                    continue;
                // Counts just the accepted rows, so NrCrt values 1, 0, 2 give the labels 1 and 2
                // without a gap.
                ++label;
                LabelTBL->Append();
                LabelTBL->FieldByName("_Index")->SetAsInteger(label);
                if (TField *g = ListTable->FindField("GlobalID"))
                    LabelTBL->FieldByName("GlobalID")->SetAsInteger(g->AsInteger());
                LabelTBL->FieldByName("NumarExemplare")->SetAsInteger(GetNumarExemplare());
                LabelTBL->Post();
                int k = 0;
                for (LSablon1->First(); !LSablon1->Eof(); LSablon1->Next())
                {
                    ++k;
                    LabelTBL1->Append();
                    LabelTBL1->FieldByName("_Index")->SetAsInteger(label);
                    // The first three template columns are not copied; the rest are matched by
                    // name, so the order of the columns in the two tables may differ.
                    for (int i = 3; i < LSablon1->Fields().Count(); ++i)
                    {
                        TField *src = LSablon1->Fields()[i];
                        if (TField *dst = LabelTBL1->FindField(src->FieldName()))
                            dst->SetValue(src->Value());
                    }
                    // Written after the copy so that the running number within the label, from 1
                    // up, replaces any value taken from the template.
                    LabelTBL1->FieldByName("INDEXLOCAL")->SetAsInteger(k);
                    const String numeCamp = LSablon1->FieldByName("NUMECAMP")->AsString();
                    const int tip = LSablon1->FieldByName("TIPELEMENT")->AsInteger();
                    // Without a field name the element keeps the fixed text copied from the
                    // template.
                    if (!numeCamp.isEmpty())
                    {
                        LabelTBL1->FieldByName("TEXT")->SetAsString(ConcatTextFromFieldNames(numeCamp, ListTable));
                        // For an image the whole of NUMECAMP is taken as one field name, so a
                        // joined list such as A|B finds no picture.
                        if (tip == teImage)
                            if (TField *img = ListTable->FindField(numeCamp))
                                LabelTBL1->FieldByName("IMAGINE")->SetAsBytes(img->AsBytes());
                    }
                    if (tip == teBarCode)
                    {
                        String text = LabelTBL1->FieldByName("TEXT")->AsString();
                        // Twelve digits are an EAN-13 code without its check digit. For
                        // 594123456789 the weighted sum with weights 1 and 3 is 131, so 9
                        // completes it to 140 and the text becomes 5941234567899. Other lengths
                        // are left as they are.
                        if (LSablon1->FieldByName("TIPEAN")->AsInteger() == BarTypEAN13 && text.size() == 12)
                            text += GetCheckDigit(text, bctEAN13, true);
                        LabelTBL1->FieldByName("TEXT")->SetAsString(text);
                        auto pic = BarcodePicture(text, LSablon1->FieldByName("TIPEAN")->AsInteger(),
                                                  LSablon1->FieldByName("GROSIMELINIE")->AsInteger(),
                                                  LSablon1->FieldByName("INALTIMEBARCOD")->AsInteger());
                        // The finished picture is stored with the element as bitmap file bytes, so
                        // showing the label does not depend on coding the text again.
                        LabelTBL1->FieldByName("IMAGINE")->SetAsBytes(BitmapFileData(*pic));
                    }
                    LabelTBL1->Post();
                }
            }
        }
    }
    catch (...)
    {
        done();
        throw;
    }
    done();
}

void TEEtichete::DoOnShowForm()
{
    if (FElementCurent)
        SetElementCurent(FElementCurent);
    // Comes after the list and FNumeCampExemplare are in place, because it selects the column
    // already in use for the copies.
    PreiaCampuriExemplare();
    CChenar->SetChecked(ReadDefaultValue(UserSection(), DefaultKey("ChenarEtichete_"), "Defaults.Ini") == "DA");
    ENrExemplare->SetText(ReadDefaultValue(UserSection(), DefaultKey("ExemplareEtichete_"), "Defaults.Ini"));
    applyAccessOnControls();
    // last: filling the edits above counts as changes, a prepared form has none
    SetModificari(0);
}

void TEEtichete::applyAccessOnControls()
{
    // Without this right the design controls and the label surface are both disabled, while the
    // rest of the form stays usable.
    const bool ok = AccesGranted("CONFIGETICHETA");
    PC->SetEnabled(ok);
    Eticheta->SetEnabled(ok);
}

// The change count is kept in the Tag of the label surface, so code that uses that Tag for
// something else would upset it.
int TEEtichete::Modificari() const { return int(Eticheta->Tag()); }
void TEEtichete::SetModificari(int Value) { Eticheta->SetTag(Value); }

// Cut down to whole pixels: 50 mm at 96 pixels per inch and scale 1 is 188.97 and gives 188.
// PixelsToMM takes 188 back to about 49.74, so repeated conversions can lose a little.
int TEEtichete::MMToPixels(int mm) const { return int(mm * FPixelsPerInch * FScara / 25.4); }
double TEEtichete::PixelsToMM(int px) const { return px * 25.4 / (FPixelsPerInch * FScara); }

String TEEtichete::FormatValoare(double v)
{
    // The sign is put back after formatting the absolute value: -2.6 gives -3.
    const String s = FormatFloat("0", std::fabs(v));
    return v < 0 ? "-" + s : s;
}

void TEEtichete::SetLatime(int Value)
{
    FLatime = Value < 1 ? 50 : Value;
    Deseneaza();
}

void TEEtichete::SetInaLtime(int Value)
{
    fInaltime = Value < 1 ? 50 : Value;
    Deseneaza();
}

void TEEtichete::SetFormatPagina(int Value)
{
    // Values outside 0 to 69 fall back to 1. Format 69 is the one that opens the panel with the
    // paper dimensions.
    FFormatPagina = Value < 0 || Value > 69 ? 1 : Value;
    // The tests let the format be set before these controls exist.
    if (Formate)
        Formate->SetItemIndex(FFormatPagina);
    if (PPaperdim)
        PPaperdim->SetVisible(FFormatPagina == 69);
    Deseneaza();
}

void TEEtichete::SetScara(double Value)
{
    // Kept between 1 and 4, so 0.5 becomes 1 and 6 becomes 4; PixelsToMM divides by the scale and
    // relies on it not being zero.
    FScara = std::clamp(Value, 1.0, 4.0);
    Deseneaza();
}

bool TEEtichete::ExecuteForLabelPrinting(TQlvLista *Lista, TComponent *Owner)
{
    TEEtichete f(Owner ? Owner : Application, Lista);
    // Code that uses the global sees this form while it is open. The result is read after the form
    // closes but before it is destroyed at the end of the function.
    EEtichete = &f;
    f.ShowModal();
    EEtichete = nullptr;
    return f.IsListat;
}
