// The label printer designer's stored layouts (through the session's working tables), the label tables built
// from the list's rows and the users' own label formats.
#include "printing/CZPL2.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/os/AsBarcode.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// Arguments are bound by position, so the order in the braces must match the parameter order of
// the package procedure.
void RunPkg(const char *Name, std::initializer_list<int64_t> Args)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(String("QLVADMIN.PKG_ETICHETEZPL.") + Name);
    int i = 0;
    for (int64_t a : Args)
        sp.Params()[i++].SetAsBCD(TBcd(a));
    sp.ExecProc();
}

void Eroare(const String &Msg) { MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0); }

// A missing column and a null both read as 0, so the readers below treat an unset value as their
// case for 0.
int IntOf(TDataSet *T, const char *Field)
{
    TField *f = T->FindField(Field);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Deletes the first row until none is left, so it relies on each Delete lowering RecordCount.
void EmptyTable(TDataSet *T)
{
    while (T->RecordCount() > 0)
    {
        T->First();
        T->Delete();
    }
}

// A whole number of 1 or more typed in an edit, 0 otherwise
int WholeNumber(TEdit *e)
{
    bool ok = false;
    const int v = Trim(e->Text()).toInt(&ok);
    return ok && v > 0 ? v : 0;
}

String Numar(double v) { return FloatToStr(v); }
} // namespace

// ---- readers of an element row ----

TTipElement TEZPL2::TipFromTable(TDataSet *T)
{
    const int v = IntOf(T, "TIPELEMENT");
    // A code outside 0 to 6 becomes plain text, so the cast cannot give a value outside that
    // range: 7 or -1 reads as teText.
    return v < 0 || v > 6 ? teText : TTipElement(v);
}

String TEZPL2::TextFromTable(TDataSet *T)
{
    TField *f = T->FindField("TEXT");
    return f ? f->AsString() : String();
}

// The inverse of EANToInteger for 1 to 4. Any other number gives EAN-8, including the 0 that IntOf
// returns for a null TIPEAN.
platform::BarcodeType TEZPL2::IntegerToEAN(int Value)
{
    switch (Value)
    {
    case 2: return bcCodeEAN13;
    case 3: return bcCodeEAN128A;
    case 4: return bcCode39;
    default: return bcCodeEAN8;
    }
}

// The codes written here are stored in TIPEAN, so they must stay in step with IntegerToEAN. Types
// not tested for are stored as 4, which reads back as Code 39.
int TEZPL2::EANToInteger(platform::BarcodeType Value)
{
    if (Value == bcCodeEAN8)
        return 1;
    if (Value == bcCodeEAN13)
        return 2;
    if (Value == bcCodeEAN128A)
        return 3;
    return 4;
}

int TEZPL2::TipFontFromTable(TDataSet *T) { return IntOf(T, "TIPFONT"); }

int TEZPL2::InaltimeBarCodeFromTable(TDataSet *T) { return IntOf(T, "INALTIMEBARCOD"); }

TElAlign TEZPL2::AliniereFromTable(TDataSet *T)
{
    const int v = IntOf(T, "ALINIERE");
    return v < 0 || v > 2 ? elAlLeft : TElAlign(v);
}

// ---- loading and saving ----

void TEZPL2::IncarcaSablon()
{
    // Both working tables are closed before the procedure runs and opened after it, so that they
    // read the rows for this list and version rather than those of an earlier load.
    LBSablon->Close();
    LBSablon1->Close();
    RunPkg("INCARCASABLON", {ListId(), ListVer()});
    LBSablon->Open();
    LBSablon1->Open();
    // With no stored layout the current format and the copies field stay as they are.
    if (LBSablon->RecordCount() == 0)
        return;
    LBSablon->First();
    TField *format = LBSablon->FindField("FORMAT");
    if (format && !format->IsNull())
    {
        const int f = format->AsInteger();
        // FORMAT is a position in both the combo and FormatEtichete, so it is checked against the
        // two of them. A layout on a user format is restored only if the user formats were added
        // beforehand; otherwise the position is ignored.
        if (f >= 0 && CDimEticheta && f < CDimEticheta->Items()->Count() && f < int(FormatEtichete.size()))
        {
            CDimEticheta->SetItemIndex(f);
            SetCurrentFormat(f);
        }
    }
    if (TField *c = LBSablon->FindField("CAMPEXEMPLARE"))
        FNumeCampExemplare = c->AsString();
}

void TEZPL2::SalveazaCaSablon()
{
    // The old rows are all removed first, so an element deleted from the label also disappears
    // from the stored layout.
    EmptyTable(LBSablon.get());
    EmptyTable(LBSablon1.get());
    LBSablon->Append();
    LBSablon->FieldByName("LISTID")->SetAsInteger(ListId());
    LBSablon->FieldByName("LISTVER")->SetAsInteger(ListVer());
    // The format is saved as its place in the combo, so changing the order of the formats would
    // change the size of layouts already stored.
    LBSablon->FieldByName("FORMAT")->SetAsInteger(CDimEticheta ? CDimEticheta->ItemIndex() : FCurrentFormat);
    LBSablon->FieldByName("CAMPEXEMPLARE")->SetAsString(FNumeCampExemplare);
    LBSablon->Post();

    // DoPostSablon: one row per element as the label surface holds it, continuation lines left out
    for (int i = 0; Eticheta && i < Eticheta->ComponentCount(); ++i)
    {
        auto *e = dynamic_cast<TElementEtichetaZPL *>(Eticheta->Components(i));
        if (!e || !e->Visible() || e->TipElement() == teTextOverFlow)
            continue;
        // A quarter turn swaps the width and height on screen. The unrotated size is stored,
        // because MakeElementFromSablon lays the element out at angle zero and turns it
        // afterwards. An element shown 40 wide and 200 high at trPiPeDoi is saved with LATIME 200
        // and INALTIME 40.
        const bool culcat = e->FAngle == trPiPeDoi || e->FAngle == trTreiPiPeDoi;
        const bool latime = e->TipElement() == teBarCode || e->TipElement() == teImage;
        LBSablon1->Append();
        LBSablon1->FieldByName("LISTID")->SetAsInteger(ListId());
        LBSablon1->FieldByName("LISTVER")->SetAsInteger(ListVer());
        // The component position plus one keeps the creation order but may leave gaps: elements at
        // positions 0 and 2 get 1 and 3. AplicaSablon renumbers them 1 and 2 for each label.
        LBSablon1->FieldByName("INDEXLOCAL")->SetAsInteger(i + 1);
        LBSablon1->FieldByName("TIPELEMENT")->SetAsInteger(int(e->TipElement()));
        LBSablon1->FieldByName("UNGHI")->SetAsInteger(int(e->FAngle));
        // One column serves two purposes: the bar width for bar codes and images, the font for the
        // other types. MakeElementFromSablon makes the same split when reading.
        LBSablon1->FieldByName("TIPFONT")->SetAsInteger(latime ? e->FBarWidth : e->FTipFont);
        LBSablon1->FieldByName("ALINIERE")->SetAsInteger(int(e->elAlign()));
        LBSablon1->FieldByName("TIPEAN")->SetAsInteger(EANToInteger(e->FBarTyp));
        LBSablon1->FieldByName("NUMECAMP")->SetAsString(e->FFieldName);
        LBSablon1->FieldByName("TEXT")->SetAsString(e->Text());
        LBSablon1->FieldByName("STANGA")->SetAsInteger(e->Left());
        LBSablon1->FieldByName("SUS")->SetAsInteger(e->Top());
        LBSablon1->FieldByName("FACTOR")->SetAsInteger(e->FFactor);
        LBSablon1->FieldByName("LATIME")->SetAsInteger(culcat ? e->Height() : e->Width());
        LBSablon1->FieldByName("INALTIME")->SetAsInteger(culcat ? e->Width() : e->Height());
        LBSablon1->FieldByName("INALTIMEBARCOD")->SetAsInteger(e->FBarHeight);
        LBSablon1->Post();
    }
    // rows the working tables did not take would leave the stored layout with their old content
    if (LBSablon->ApplyUpdates(0) > 0 || LBSablon1->ApplyUpdates(0) > 0)
        throw Exception(LBSablon1->RowError().isEmpty() ? LBSablon->RowError() : LBSablon1->RowError());
    // Reached only when both tables took all their rows. After the exception above, nothing is
    // committed, POSTSABLON does not run and NeedSaveSablon keeps its value.
    LBSablon->CommitUpdates();
    LBSablon1->CommitUpdates();
    RunPkg("POSTSABLON", {ListId(), ListVer()});
    NeedSaveSablon = false;
}

// ---- label tables ----

void TEZPL2::MakeManevreTbl()
{
    // LBLTBL holds one row per label and LBLTBL1 the element rows of all labels, tied together by
    // _Index. DsLBL follows the first table, so moving in it chooses the label.
    LBLTBL = std::make_unique<TMemTable>(nullptr);
    LBLTBL->FieldDefs().Add("_Index", ftInteger);
    LBLTBL->SetCachedUpdates(true);
    LBLTBL->CreateDataSet();
    LBLTBL->SetIndexFieldNames("_Index");
    if (DsLBL)
        DsLBL->SetDataSet(LBLTBL.get());

    LBLTBL1 = std::make_unique<TMemTable>(nullptr);
    LBLTBL1->FieldDefs().Add("_Index", ftInteger);
    const TFieldDefs &defs = LBSablon1->FieldDefs();
    bool copie = false;
    // Columns are taken by position: INDEXLOCAL and those after it are copied, those before it are
    // dropped, as _Index takes over as the key.
    for (int i = 0; i < defs.Count(); ++i)
    {
        const TFieldDef &d = defs.Items(i);
        copie = copie || d.Name.compare("INDEXLOCAL", Qt::CaseInsensitive) == 0;
        if (!copie)
            continue;
        TFieldDef &n = LBLTBL1->FieldDefs().Add(d.Name, d.DataType, d.Size);
        n.Precision = d.Precision;
        n.Scale = d.Scale;
    }
    LBLTBL1->FieldDefs().Add("NrExemplare", ftInteger);
    LBLTBL1->SetCachedUpdates(true);
    LBLTBL1->CreateDataSet();
    // _Index comes first so that a range on that single value selects one label; INDEXLOCAL then
    // keeps its elements in layout order.
    LBLTBL1->SetIndexFieldNames("_Index;INDEXLOCAL");
}

// Position 0 of the combo takes the number typed in ENrExemplare, or 1 if it is not a number.
// Otherwise the count comes from the list's current row, so the caller must stand on the right
// row: 2.5 rounds to 3, while 0, a negative value or an unknown field gives 1.
int TEZPL2::GetNumarExemplare()
{
    // an unfilled combo (no position) reads the layout's column too
    if (!NrExemplare || NrExemplare->ItemIndex() != 0)
    {
        TField *f = ListTable ? ListTable->FindField(FNumeCampExemplare) : nullptr;
        const int n = f ? int(std::lround(f->AsFloat())) : 1;
        return n < 1 ? 1 : n;
    }
    bool ok = false;
    const int v = ENrExemplare ? Trim(ENrExemplare->Text()).toInt(&ok) : 1;
    return ok ? v : 1;
}

void TEZPL2::AplicaSablon()
{
    LBLTBL->DisableControls();
    // AfiseazaEticheta leaves a range for one label on this table; it is lifted so that the refill
    // works on the rows of all labels.
    LBLTBL1->CancelRange();
    LBLTBL->EmptyDataSet();
    LBLTBL1->EmptyDataSet();
    if (ListTable)
        ListTable->DisableControls();
    const TCursor oldCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // Runs on success and on failure alike, to undo the disabled controls and the cursor. The move
    // to the first label comes before EnableControls, so the controls wake up on it.
    auto done = [&] {
        if (ListTable)
            ListTable->EnableControls();
        Screen->SetCursor(oldCursor);
        LBLTBL->First();
        LBLTBL->EnableControls();
    };
    try
    {
        TField *globalId = ListTable ? ListTable->FindField("GlobalID") : nullptr;
        int label = 0;
        if (ListTable)
            ListTable->First();
        for (; ListTable && !ListTable->Eof(); ListTable->Next())
        {
            // Keeps the window responsive during a long list, which also means that other event
            // handlers can run in the middle of the fill.
            Application->ProcessMessages();
            TField *nr = ListTable->FindField("NrCrt");
            const int nrCrt = nr ? nr->AsInteger() : 0;
            // Only rows numbered 1 to 999998 become labels. A list without a NrCrt column reads as
            // 0 and gives none.
            if (nrCrt <= 0 || nrCrt >= 999999)
                continue;
            // UmpleMaster
            ++label;
            // GlobalID must be unique within the list, since two rows with the same value would
            // share one set of elements. Without that column the labels are numbered 1, 2, 3 in
            // list order.
            const int index = globalId ? globalId->AsInteger() : label;
            LBLTBL->Append();
            LBLTBL->FieldByName("_Index")->SetAsInteger(index);
            LBLTBL->Post();
            // UmpleDetaliu
            const int exemplare = GetNumarExemplare();
            int k = 0;
            for (LBSablon1->First(); !LBSablon1->Eof(); LBSablon1->Next())
            {
                LBLTBL1->Append();
                LBLTBL1->FieldByName("_Index")->SetAsInteger(index);
                LBLTBL1->FieldByName("INDEXLOCAL")->SetAsInteger(++k);
                bool copie = false;
                for (int i = 0; i < LBSablon1->Fields().Count(); ++i)
                {
                    TField *src = LBSablon1->Fields()[i];
                    // Copying starts at TIPELEMENT so that the layout's own keys and INDEXLOCAL do
                    // not overwrite the values just set for this label.
                    copie = copie || src->FieldName().compare("TIPELEMENT", Qt::CaseInsensitive) == 0;
                    if (copie)
                        if (TField *dst = LBLTBL1->FindField(src->FieldName()))
                            dst->SetValue(src->Value());
                }
                const String camp = LBSablon1->FieldByName("NUMECAMP")->AsString();
                TField *text = LBLTBL1->FieldByName("TEXT");
                // NUMECAMP decides the text. A name starting with <&_ is a placeholder: date,
                // time, or blank if unknown. A column of the list gives its value in this row. An
                // empty or unmatched name keeps the fixed text copied from the layout.
                if (camp.startsWith("<&_"))
                {
                    const String p = camp.toLower();
                    text->SetAsString(p == "<&_da>" ? DateToStr(Date()) : p == "<&_or>" ? TimeToStr(Time()) : String());
                }
                else if (TField *f = camp.isEmpty() ? nullptr : ListTable->FindField(camp))
                {
                    // Decimal values follow the column's display format. Null is tested first, as
                    // it would otherwise be formatted as a zero.
                    if (f->DataType() == ftFMTBcd && !f->DisplayFormat().isEmpty())
                        text->SetAsString(f->IsNull() ? String() : FormatFloat(f->DisplayFormat(), f->AsFloat()));
                    else
                        text->SetAsString(f->AsString());
                }
                LBLTBL1->FieldByName("NrExemplare")->SetAsInteger(exemplare);
                LBLTBL1->Post();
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

void TEZPL2::AfiseazaEticheta()
{
    if (!Eticheta || !LBLTBL || !LBLTBL1)
        return;
    // Counts down because deleting an element takes it out of the surface's component list and
    // shifts the ones after it.
    for (int i = Eticheta->ComponentCount() - 1; i >= 0; --i)
        if (auto *e = dynamic_cast<TElementEtichetaZPL *>(Eticheta->Components(i)))
            delete e;
    ElementCurent = nullptr;
    if (LBLTBL->IsEmpty())
    {
        // With no label to show, a range on a value that no label is expected to use leaves the
        // element table looking empty.
        LBLTBL1->SetRange({Variant(INT32_MIN)}, {Variant(INT32_MIN)});
        return;
    }
    const int index = LBLTBL->FieldByName("_Index")->AsInteger();
    LBLTBL1->SetRange({Variant(index)}, {Variant(index)});
    for (LBLTBL1->First(); !LBLTBL1->Eof(); LBLTBL1->Next())
        MakeElementFromSablon(LBLTBL1.get(), Eticheta);
    // The loop ends past the last row; going back gives later readers a current row of this label.
    LBLTBL1->First();
}

// Builds an element from one row in a fixed order: type, text and font first, then the stored
// unrotated bounds, then layout, then rotation, and last its continuation lines. The surface is
// both owner and parent; ownership is what lets AfiseazaEticheta and SalveazaCaSablon find it
// among the components.
TElementEtichetaZPL *TEZPL2::MakeElementFromSablon(TDataSet *LBZpl1, TWinControl *aParent)
{
    auto *e = new TElementEtichetaZPL(aParent);
    e->SetParent(aParent);
    e->OnFocusReceived = [this](TObject *s) { OnElementFocusat(s); };
    // an element of the stored layout freed by an edit is forgotten as the current one, as a new element is
    e->OnDestroyed = [this](TElementEtichetaZPL *d) { ElementDestroyed(d); };
    e->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) { MyMouseMove(s, sh, x, y); };
    e->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { MyMouseUp(s, b, sh, x, y); };
    e->SetInvisibleFrame(false);
    e->SetTipElement(TipFromTable(LBZpl1));
    e->FBarTyp = IntegerToEAN(IntOf(LBZpl1, "TIPEAN"));
    // Barcode1 is shared by the whole form, so it is switched to this element's bar code type
    // before the element is laid out.
    if (e->TipElement() == teBarCode && Barcode1)
        Barcode1->SetTyp(e->FBarTyp);
    e->SetText(TextFromTable(LBZpl1));
    if (e->TipElement() == teImage)
    {
        e->FBarWidth = TipFontFromTable(LBZpl1);
        e->FTipFont = 3;
    }
    else if (e->TipElement() == teBarCode)
        e->FBarWidth = TipFontFromTable(LBZpl1);
    else
        e->FTipFont = TipFontFromTable(LBZpl1);
    e->SetScaraElement(1);
    e->FBarHeight = InaltimeBarCodeFromTable(LBZpl1);
    e->FFieldName = LBZpl1->FieldByName("NUMECAMP")->AsString();
    e->SetElementAlign(AliniereFromTable(LBZpl1));
    e->SetBounds(IntOf(LBZpl1, "STANGA"), IntOf(LBZpl1, "SUS"), IntOf(LBZpl1, "LATIME"), IntOf(LBZpl1, "INALTIME"));
    // The layout below works on the unrotated element, so the angle starts at zero and the stored
    // one is kept in FUnghiSablon meanwhile.
    e->FAngle = trZero;
    e->FFactor = IntOf(LBZpl1, "FACTOR");
    const int unghi = IntOf(LBZpl1, "UNGHI");
    const TRotAngle rot = unghi >= 0 && unghi <= 3 ? TRotAngle(unghi) : trZero;
    e->FUnghiSablon = rot;
    std::unique_ptr<TStringList> overflow;
    SetElementProps(e, overflow);
    if (unghi != 0)
    {
        // Quarter turns, which swap width and height, go through RotesteVertical; the half turn
        // goes through RotesteOrizontal.
        if (rot == trPiPeDoi || rot == trTreiPiPeDoi)
            RotesteVertical(e, rot);
        else
            RotesteOrizontal(e, trPi);
    }
    // Done after the rotation, when top and height are final. The lines start 2 pixels under the
    // element: top 40 and height 24 give 66.
    if (overflow && overflow->Count() > 0)
        CreazaElemTextOverFlow(e->Top() + e->Height() + 2, *overflow, e);
    return e;
}

// ---- user formats ----

void TEZPL2::IncarcaFormateUser()
{
    // User formats share the table of the layouts under list -1, version -1, with LATIME and
    // INALTIME in millimetres. The order by INDEXLOCAL keeps their combo positions the same from
    // one run to the next, which stored layouts depend on.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM QLVADMIN.LBZPL1 WHERE LISTID = -1 AND LISTVER = -1 ORDER BY INDEXLOCAL");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const double w = q.FieldByName("LATIME")->AsFloat(), h = q.FieldByName("INALTIME")->AsFloat();
        if (w != 0 && h != 0)
            IncarcaFormatUser(w, h);
    }
}

// The vector and the combo must grow together, since one index is used for both.
void TEZPL2::IncarcaFormatUser(double Latime, double Inaltime)
{
    FormatEtichete.push_back({Latime, Inaltime});
    const String w = Numar(Latime);
    // Pads the width to five characters, with at least one space, so the entries line up: "50"
    // gets three spaces in front, "100" two.
    const String text = String(std::max(1, 5 - int(w.size())), ' ') + w + " x " + Numar(Inaltime) + " mm";
    if (CDimEticheta)
        CDimEticheta->Items()->Add(text);
}

void TEZPL2::oOkClick(TObject *)
{
    // AdaugareFormat
    const int w = WholeNumber(ENewLatime);
    if (w == 0)
    {
        Eroare("Latime eronata");
        return;
    }
    const int h = WholeNumber(ENewInaltime);
    if (h == 0)
    {
        Eroare("Inaltime eronata");
        return;
    }
    // Width and height are compared in that order, so 50 x 30 and 30 x 50 count as different
    // formats.
    for (const TFormatEticheta &f : FormatEtichete)
        if (f.Latime == w && f.Inaltime == h)
        {
            Eroare("Exista deja definit un format similar");
            return;
        }
    // The highest INDEXLOCAL plus one puts the new format last when the list is next loaded, the
    // same place IncarcaFormatUser gives it now.
    const int64_t next =
        1 + SQLNumar(Qlv32_MainSQLConnection,
                     "SELECT MAX(INDEXLOCAL) FROM QLVADMIN.LBZPL1 WHERE LISTID = -1 AND LISTVER = -1");
    // the format is everybody's at once, whatever becomes of the session's open work
    Qlv32_MainSQLConnection->ExecuteDirect(
        String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r\n" + "BEGIN" + "\r\n" +
        "  INSERT INTO QLVADMIN.LBZPL1 (LISTID, LISTVER, INDEXLOCAL, LATIME, INALTIME) VALUES (-1, -1, " +
        IntToStr(next) + ", " + IntToStr(w) + ", " + IntToStr(h) + ");" + "\r\n" + "  COMMIT;" + "\r\n" + "END;");
    // Added to the window only after the insert, so an exception there leaves the combo and
    // FormatEtichete unchanged.
    IncarcaFormatUser(w, h);
    if (PNewFormat)
        PNewFormat->SetVisible(false);
}
