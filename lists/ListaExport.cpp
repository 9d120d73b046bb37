// Writing a computed list to a file: the choice of format by extension, what every format shares (columns,
// titles, row kinds, groups), the PDF document laid out by the print dialog and the dataset file.

#include "lists/ListaExport.h"

#include "lists/ListaColumns.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/ExportPDF.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"


namespace ListaExport
{
// The pointers are borrowed from the grid, so the result holds only while the grid keeps its
// columns. Without a grid the result is empty.
std::vector<TQlvListColumn *> Coloane(const TQlvLista &L)
{
    std::vector<TQlvListColumn *> r;
    const TQlvLGrid *g = L.FGrid;
    if (!g)
        return r;
    if (g->ShownCount() > 0)
        for (int i = 0; i < g->ShownCount(); ++i)
            r.push_back(g->ListColumn(i));
    else
        for (const auto &c : g->FVisibleCols)
            r.push_back(c.get());
    return r;
}

// The exports walk FDataSet, so a field bound to another data set would give values of that set's
// current row; such a field is looked up again by name. Callers must expect a null result.
TField *Camp(const TQlvLista &L, TQlvListColumn &C)
{
    if (C.FieldName().isEmpty() || !L.FDataSet)
        return nullptr;
    TField *f = C.Field();
    // the column's bound field may belong to the grid's own copy of the rows
    if (!f || f->DataSet() != L.FDataSet)
        f = L.FDataSet->FindField(C.FieldName());
    return f;
}

int TitleRows(const TQlvLista &L)
{
    return L.FGrid ? L.FGrid->FNewFixedRows : 0;
}

// An empty caption at level 0 is returned as it is when another level has text: with level 0 empty
// and level 1 "Total", level 0 gives an empty string. The display name steps in when every level
// looked at is empty.
String TitluVid(const TQlvLista &L, TQlvListColumn &C, int Level)
{
    const String caption = C.GetTitle(Level)->FCaption;
    if (Level != 0)
        return caption;
    // Level 0 is looked at even when the grid has no title rows or is missing, hence the minimum
    // of 1.
    for (int j = 0; j < std::max(1, TitleRows(L)); ++j)
        if (!C.GetTitle(j)->FCaption.isEmpty())
            return caption;
    return C.FDisplayName;
}

int32_t RowCode(const TQlvLista &L)
{
    TField *f = L.FDataSet ? L.FDataSet->FindField("NrCrt") : nullptr;
    return f ? f->AsInteger() : 0;
}

// Both bounds are exclusive, so HeaderStart and FooterStart themselves are not data rows.
bool IsDataRow(int32_t NrCrt)
{
    return NrCrt > HeaderStart && NrCrt < FooterStart;
}

// The result points into the grid's own storage, so callers must not delete it or keep it after
// the groups change.
TQlvLGroupItem *Group(const TQlvLista &L, int Index)
{
    if (!L.FGrid)
        return nullptr;
    if (Index == -1)
        return &L.FGrid->FTotalGeneral;
    return Index >= 0 && Index < L.FGrid->FGroupCount() ? &L.FGrid->FGroups[size_t(Index)] : nullptr;
}

// Alignment is left unchanged when the line has no items, so a caller needs to test the result
// before using it.
const std::vector<std::unique_ptr<TPaintItem>> *ItemGroup(const TPaintLine &Line, int &Alignment)
{
    for (TAlignment k : {taLeftJustify, taCenter, taRightJustify})
        if (!Line.Items[size_t(k)].empty())
        {
            Alignment = k;
            return &Line.Items[size_t(k)];
        }
    return nullptr;
}

// CalcText has to run before Text is read, since it computes the item for this list. A true result
// can still come with an empty Text, and items in the later alignments are left out.
bool PaintLineText(TQlvLista &L, const TPaintLine &Line, String &Text, int &Alignment)
{
    Text.clear();
    const auto *items = ItemGroup(Line, Alignment);
    if (!items)
        return false;
    for (const auto &it : *items)
    {
        it->CalcText(&L);
        Text += it->Text;
    }
    return true;
}

// Narrower than IsNumericField: integer, ftCurrency and ftBCD fields give false here and true
// there.
bool IsFloatField(const TField *F)
{
    return F && (F->DataType() == ftFloat || F->DataType() == ftFMTBcd);
}

bool IsNumericField(const TField *F)
{
    if (!F)
        return false;
    switch (F->DataType())
    {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}
} // namespace ListaExport

using namespace ListaExport;

// Sets the state shared by the format writers, then picks one by extension. The comparison is
// exact, with the dot and in capitals: ".PDF" reaches DoExportAsPDF while ".pdf" falls through to
// DoExportAsAltele.
void TQlvLista::DoExport(const String &NumeExport, const String &Extensie, const String &Separator)
{
    // Raised before the cursor, the flags or the data set are touched, so there is nothing to
    // undo.
    if (!FDataSet || !FGrid)
        throw Exception("Lista nu are un rezultat de exportat");
    if (Application)
        Application->ProcessMessages();
    const bool desktop = Quelvar_DeskTopApp && Screen;
    if (desktop)
        Screen->SetCursor(crSQLWait);
    if (FDataSet)
        FDataSet->DisableControls();
    SeExporta = true;
    // The destructor undoes the export state on a normal return and when a writer throws.
    // EnableControls here pairs with the DisableControls above.
    struct TRestore
    {
        TQlvLista &L;
        bool Desktop;
        ~TRestore()
        {
            L.SeExporta = false;
            if (Desktop)
                Screen->SetCursor(crDefault);
            if (L.FDataSet)
                L.FDataSet->EnableControls();
        }
    } restore{*this, desktop};

    // Header and footer go together, and both are off unless the constant is exactly 1; missing
    // constants count as off.
    TKConst *k = NVLKConst(dynamic_cast<TKConst *>(FKConst));
    InclusivHeader = k && k->AsInteger("ExportHeaderFooter") == 1;
    InclusivFooter = InclusivHeader;
    FSeparatorExport = Separator;

    if (Extensie == ".FDS")
        DoExportAsFDS(NumeExport);
    else if (Extensie == ".XLS" || Extensie == ".XLSX")
        DoExportAsExcel(NumeExport, Extensie);
    else if (Extensie == ".PDF")
        DoExportAsPDF(NumeExport);
    else if (Extensie == ".CSV")
        DoExportAsCSV(NumeExport);
    else
        DoExportAsAltele(NumeExport);
}

void TQlvLista::DoExportAsPDF(const String &fn)
{
    // Declared before forget and so destroyed after it: MPrintDialog is cleared first, then the
    // dialog it pointed to is deleted. A dialog that already existed is reused and left in place.
    std::unique_ptr<TMPrintDialog> own;
    TMPrintDialog *dlg = MPrintDialog;
    if (!dlg)
    {
        own = std::make_unique<TMPrintDialog>(nullptr, FConnection, dynamic_cast<TKConst *>(FKConst));
        MPrintDialog = dlg = own.get();
    }
    struct TForget
    {
        bool Own;
        ~TForget()
        {
            if (Own)
                MPrintDialog = nullptr;
        }
    } forget{bool(own)};
    // The list has to be set before the layout runs, and the page printer is fetched after it.
    dlg->SetLista(this);
    // the pages as the print dialog lays them out, without printing
    dlg->ExecuteWithoutPrinting();
    TPDFPagePrinter *printer = dlg->DocPrint()->PDFPages();
    if (!printer)
        throw Exception("Exportul in formatul .PDF nu este disponibil");
    TQlvSQLConnection *c = Conn();
    TPDFExport().PrintDocPDF(printer, c ? c->VS.g_sUser : String(), c ? c->VS.SysNumeFirma : String(),
                             c ? c->VS.SysCodFiscal : String(), c ? c->VS.SysNrRegCom : String(),
                             platform::ToNativePath(fn));
}

// Builds the columns first, then copies the rows as they stand, with no IsDataRow test, so group
// rows go along with data rows.
void TQlvLista::DoExportAsFDS(const String &fn)
{
    TMemTable t;
    TField *codDoc = FDataSet->FindField(Nav_CodDoc_Name);
    TField *tipDoc = FDataSet->FindField(Nav_TipDoc_Name);
    auto &defs = t.FieldDefs();
    auto addDef = [&defs](const TField &f) { defs.Add(f.FieldName(), f.DataType(), f.Size(), f.Required()); };
    bool areNrCrt = false;
    for (TQlvListColumn *c : Coloane(*this))
    {
        TField *f = Camp(*this, *c);
        if (!f)
            continue;
        // Fields are matched by name when rows are copied, so two columns on one field cannot both
        // be stored.
        if (defs.IndexOf(f->FieldName()) >= 0)
            throw EDatabaseError("Campul " + f->FieldName() + " apare de doua ori");
        addDef(*f);
        areNrCrt = areNrCrt || UpperCase(f->FieldName()) == "NRCRT";
    }
    if (TField *nr = FDataSet->FindField("NRCRT"); !areNrCrt && nr)
        addDef(*nr);
    // A document field may be missing from the list or already added as a column; both cases are
    // skipped.
    for (TField *f : {codDoc, tipDoc})
        if (f && defs.IndexOf(f->FieldName()) < 0)
            addDef(*f);
    // The definitions must be complete here, as the fields used below are created from them.
    t.CreateDataSet();
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
        {
            TField *dst = t.Fields(i);
            TField *src = FDataSet->FindField(dst->FieldName());
            // Values travel as text between fields of the same type; nulls are skipped, leaving
            // the new row's field unset.
            if (src && !src->IsNull())
                dst->SetAsString(src->AsString());
        }
        t.Post();
    }
    String target = fn;
    // A name ending in ".fds" in any case is kept, while "a.dat" becomes "a.FDS".
    if (UpperCase(ExtractFileExt(fn)) != ".FDS")
        target = ChangeFileExt(fn, ".FDS");
    t.SaveToFile(platform::ToNativePath(target));
}
