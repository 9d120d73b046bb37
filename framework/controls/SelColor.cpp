/*
 * Implements a colour palette grid bound to a data set, and the chooser form that edits a palette
 * and a table of shades through two such grids. Table changes reach a grid through its data link,
 * which refills a cached copy of the values; moving in the grid sets the table's record number,
 * with FSyncing stopping the two from answering each other. In the form, the form's own Color is
 * the current colour: clicks, typing and edits end in ApplyColor, and closing with BColor hands it
 * back in Culoare. The tables must be filled before the sources and grids are attached. Record
 * numbers are 0-based in the grid and the helpers, and 1-based in the tables.
 */
#include "framework/controls/SelColor.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTitle.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

namespace
{
// Column indexes are 0-based while field names start at 1, so column 0 is C1 and column 19 is C20.
// Loading, drawing and saving all find their fields through this name.
String ColName(int DataCol)
{
    return "C" + IntToStr(DataCol + 1);
}

// A table holds a palette when it has the row number and all twenty colour columns.
bool IsPaletteTable(const TDataSet &T, bool WithCod)
{
    // Cod is demanded only when WithCod is set; the shades table has no such field, and
    // UndoResetClick accepts a file with or without it.
    if (!T.Active() || (WithCod && !T.FindField("Cod")))
        return false;
    for (int i = 0; i < TQlvPaletteGrid::DataCols; ++i)
        if (!T.FindField(ColName(i)))
            return false;
    return true;
}

// Leaves T open and empty with integer colour fields. Closing first matters because the field
// definitions are replaced as a whole, and any rows T held are lost.
void DefineColorFields(TMemTable *T, bool WithCod)
{
    T->Close();
    T->FieldDefs().Clear();
    for (int i = 0; i < TQlvPaletteGrid::DataCols; ++i)
        T->FieldDefs().Add(ColName(i), ftInteger);
    if (WithCod)
        T->FieldDefs().Add("Cod", ftInteger);
    T->CreateDataSet();
}

String PaletteFile(const char *Name)
{
    // The two parts are joined as they are, with no separator added between them.
    return ProgramFolder() + Name;
}

// Loads a saved palette table; false when the file is missing, unreadable or not a palette.
bool LoadTable(TMemTable *T, const String &File, bool WithCod)
{
    if (!FileExists(File))
        return false;
    // Any exception while reading counts as an unusable file, so the callers can fall back on
    // defaults. T may then be left partly loaded, which is why those fallbacks redefine its fields
    // from scratch.
    try
    {
        T->LoadFromFile(File);
        if (!T->Active())
            T->Open();
        // A table with the right fields but no rows is refused too, since the form would have no
        // cell to select.
        return IsPaletteTable(*T, WithCod) && T->RecordCount() > 0;
    }
    catch (...)
    {
        return false;
    }
}

// One colour cell of a palette table, posted at once.
void WriteCell(TMemTable *T, int DataCol, int Record, int Value)
{
    // Out-of-range positions are ignored silently, so callers may pass the -1 that SelectedRecord
    // gives for an empty or closed table.
    if (Record < 0 || Record >= T->RecordCount() || DataCol < 0 || DataCol >= TQlvPaletteGrid::DataCols)
        return;
    // RecNo counts from 1, so Record 0 is RecNo 1. The move is skipped when the table already
    // stands there, which avoids needless scroll notifications; otherwise the written record stays
    // current afterwards, and loops over records must restore the position themselves.
    if (T->RecNo() != Record + 1)
        T->SetRecNo(Record + 1);
    T->Edit();
    T->FieldByName(ColName(DataCol))->SetAsInteger(Value);
    T->Post();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Palette grid

class TQlvPaletteGrid::Link : public TDataLink
{
public:
    explicit Link(TQlvPaletteGrid *g) : grid(g) {}
    TQlvPaletteGrid *grid;

protected:
    // Changes that can alter rows or fields re-read the whole table, a mere scroll only moves the
    // selection, and a field change refreshes just the current row.
    void ActiveChanged() override { grid->Reload(); }
    void DataSetChanged() override { grid->Reload(); }
    void LayoutChanged() override { grid->Reload(); }
    void DataSetScrolled(int) override { grid->FollowData(); }
    void RecordChanged(TField *Field) override { grid->FieldChanged(Field); }
};

TQlvPaletteGrid::TQlvPaletteGrid(TComponent *AOwner) : TDrawGrid(AOwner), FLink(std::make_unique<Link>(this))
{
    SetColCount(DataCols);
    SetRowCount(2);
    SetFixedCols(0);
    SetFixedRows(1);
    SetDefaultRowHeight(14);
    SetScrollBars(ssNone);
    SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    FitColumns();
}

// The link is taken off its source first, so that no notification can reach a grid that is being
// destroyed.
TQlvPaletteGrid::~TQlvPaletteGrid()
{
    FLink->SetDataSource(nullptr);
}

TDataSource *TQlvPaletteGrid::DataSource() const
{
    return FLink->DataSource();
}

void TQlvPaletteGrid::SetDataSource(TDataSource *v)
{
    FLink->SetDataSource(v);
    Reload();
}

// A grid must have more rows than fixed rows, which sets the order: turning titles on adds the row
// before fixing it, turning them off unfixes it before removing it. With one record the count goes
// from 1 to 2 and back. FSyncing keeps the selection changes this causes from moving the table.
void TQlvPaletteGrid::SetShowTitles(bool v)
{
    if (v == ShowTitles())
        return;
    const int records = RecordCount();
    FSyncing = true;
    if (v)
    {
        SetRowCount(std::max(1, records) + 1);
        SetFixedRows(1);
    }
    else
    {
        SetFixedRows(0);
        SetRowCount(std::max(1, records));
    }
    FSyncing = false;
    FollowData();
}

// The grid's column picks the field, the table's current record supplies its value; the result is
// null when the table is closed or lacks that field.
TField *TQlvPaletteGrid::SelectedField() const
{
    TDataSet *ds = FLink->DataSet();
    return ds && ds->Active() ? ds->FindField(ColName(Col())) : nullptr;
}

// Follows the table's position rather than the grid's row, and gives -1 when there is no table, it
// is closed or it has no rows. Callers test for that before they read or write a cell.
int TQlvPaletteGrid::SelectedRecord() const
{
    TDataSet *ds = FLink->DataSet();
    if (!ds || !ds->Active() || ds->RecordCount() == 0)
        return -1;
    return ds->RecNo() - 1;
}

int TQlvPaletteGrid::Value(int DataCol, int Record) const
{
    // Answers from the cached values, without moving the table. The range check also covers the
    // blank row that an empty table shows, which reads as 0.
    if (Record < 0 || Record >= RecordCount() || DataCol < 0 || DataCol >= DataCols)
        return 0;
    return FValues[std::size_t(Record)][std::size_t(DataCol)];
}

// DataCol and Record are set even when the result is false; over the title row, for example,
// Record becomes -1. Use them only after a true result.
bool TQlvPaletteGrid::CellAt(int X, int Y, int &DataCol, int &Record) const
{
    const TGridCoord c = MouseCoord(X, Y);
    DataCol = c.X;
    Record = c.Y - FixedRows();
    return c.X >= 0 && c.Y >= FixedRows() && Record < RecordCount();
}

// Splits the width left after the grid lines evenly, and gives the remainder to the last column so
// that no gap stays at the right edge. With 487 pixels of room and 20 columns, each gets 24 and
// the last one 487 - 24 * 19 = 31.
void TQlvPaletteGrid::FitColumns()
{
    const TRect g = GridRect();
    const int room = std::max(0, g.Width() - DataCols * GridLineWidth());
    const int w = room / DataCols;
    for (int i = 0; i < DataCols; ++i)
        SetColWidths(i, i == DataCols - 1 ? room - w * (DataCols - 1) : w);
}

void TQlvPaletteGrid::Resize()
{
    TDrawGrid::Resize();
    FitColumns();
}

// Rebuilds the cached values by walking the whole table, then fits the row count and selection to
// it. The FSyncing test at the top stops notifications raised by the walk or by the grid's own
// table moves from starting it again.
void TQlvPaletteGrid::Reload()
{
    if (FSyncing)
        return;
    TDataSet *ds = FLink->DataSet();
    if (!ds || !ds->Active())
    {
        FValues.clear();
    }
    else if (ds->State() != dsBrowse)
    {
        // an open edit must not be posted by walking the table: only the current row is re-read
        FieldChanged(nullptr);
        return;
    }
    else
    {
        // The flag is set before the walk and cleared after EnableControls on both the normal and
        // the failing path, because enabling the controls sends a data set notification that would
        // otherwise reload again.
        FSyncing = true;
        std::vector<TField *> fields;
        // Fields are looked up once for the whole walk. A missing one stays null in the list and
        // its column reads as 0, so the indexes keep matching the grid's columns.
        for (int i = 0; i < DataCols; ++i)
            fields.push_back(ds->FindField(ColName(i)));
        FValues.clear();
        const int recNo = ds->RecNo();
        ds->DisableControls();
        try
        {
            ds->First();
            while (!ds->Eof())
            {
                std::vector<int> row(DataCols, 0);
                for (int i = 0; i < DataCols; ++i)
                    row[std::size_t(i)] = fields[std::size_t(i)] ? fields[std::size_t(i)]->AsInteger() : 0;
                FValues.push_back(std::move(row));
                ds->Next();
            }
            // Puts the table back on the record it had before the walk; an empty table has no
            // position to restore.
            if (recNo > 0)
                ds->SetRecNo(recNo);
        }
        catch (...)
        {
            ds->EnableControls();
            FSyncing = false;
            throw;
        }
        ds->EnableControls();
        FSyncing = false;
    }
    FSyncing = true;
    // At least one data row is kept even for an empty table, so the row count stays above the
    // fixed rows.
    SetRowCount(FixedRows() + std::max(1, RecordCount()));
    FSyncing = false;
    FollowData();
}

// Brings the grid's row to the table's record, keeping the column. The flag is up during the move
// because MoveCurrent can lead to SelectCell, which would otherwise set the table's position in
// turn. The grid is repainted even if the row was already right, as callers rely on this after
// changing values.
void TQlvPaletteGrid::FollowData()
{
    const int rec = SelectedRecord();
    if (rec >= 0 && rec + FixedRows() < RowCount() && rec + FixedRows() != Row())
    {
        FSyncing = true;
        MoveCurrent(Col(), rec + FixedRows(), false);
        FSyncing = false;
    }
    Invalidate();
}

// Re-reads all columns of the current record, whichever field was reported, so Reload can also
// call it with null during an open edit. A record not yet in the cache is skipped; the full reload
// after posting picks it up.
void TQlvPaletteGrid::FieldChanged(TField *)
{
    TDataSet *ds = FLink->DataSet();
    const int rec = SelectedRecord();
    if (ds && rec >= 0 && rec < RecordCount())
        for (int i = 0; i < DataCols; ++i)
            if (TField *f = ds->FindField(ColName(i)))
                FValues[std::size_t(rec)][std::size_t(i)] = f->AsInteger();
    Invalidate();
}

bool TQlvPaletteGrid::SelectCell(int ACol, int ARow)
{
    if (!TDrawGrid::SelectCell(ACol, ARow))
        return false;
    TDataSet *ds = FLink->DataSet();
    const int rec = ARow - FixedRows();
    // The table is moved only for a real data row other than its current one, so neither the title
    // row nor the blank row of an empty table causes a move. With titles shown, grid row 3 is
    // record 2 and RecNo 3.
    if (!FSyncing && ds && ds->Active() && rec >= 0 && rec < ds->RecordCount() && rec != SelectedRecord())
    {
        FSyncing = true;
        // The flag is cleared on failure as well; if it stayed set, the grid would stop reloading
        // and would no longer move the table.
        try
        {
            ds->SetRecNo(rec + 1);
        }
        catch (...)
        {
            FSyncing = false;
            throw;
        }
        FSyncing = false;
    }
    return true;
}

void TQlvPaletteGrid::Click()
{
    // The column event comes before the inherited click, so the chooser's edit is already bound to
    // the new column when OnClick applies the colour.
    if (Col() != FLastCol)
    {
        FLastCol = Col();
        if (OnColEnter)
            OnColEnter(this);
    }
    TDrawGrid::Click();
}

void TQlvPaletteGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    TCanvas *c = Canvas();
    if (ARow < FixedRows())
    {
        c->Brush()->SetStyle(bsClear);
        TRect r = ARect;
        c->DrawText(".", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
    else
    {
        c->Brush()->SetColor(TColor(Value(ACol, ARow - FixedRows())));
        c->FillRect(ARect);
    }
    if (AState.Contains(gdSelected))
    {
        // the current cell keeps a visible mark on any colour
        c->Brush()->SetColor(ProperFontColor(TColor(Value(ACol, ARow - FixedRows()))));
        c->FrameRect(ARect);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The chooser

std::function<void()> TESelColor::PickColorsToClipboard;

// One line per record, one entry per colour column. The values are TColor integers, with red in
// the lowest byte and blue in the highest, the reverse of the usual web order. The line index is
// stored in Cod, which fixes the order of the rows.
const int TESelColor::DefaultPalette[12][20] = {
    {0x282C28, 0x2B2B2F, 0x2C2828, 0x5D578B, 0xF7FBF8, 0xCFAF93, 0xFEF5E7, 0xC7CEF5, 0xD9DEDD, 0xE7EBFE,
     0x6D71FD, 0x50515B, 0x87F8FE, 0xDCA0BC, 0xFFFCE9, 0x77675B, 0x79FFE8, 0x82A735, 0xC4E4FF, 0x716D62},
    {0x343934, 0x343439, 0x3C3737, 0x759BCA, 0xDEECE0, 0xAD8B6D, 0xF8E9D1, 0x9798E8, 0xC6C7C3, 0x9A9CDC,
     0x4045EE, 0x696658, 0x67EFFF, 0xC891B4, 0xFFF9AD, 0x917B69, 0x4EE5CB, 0x3E5709, 0xB9DAFF, 0xC0CDCD},
    {0x3C413C, 0x3C3C41, 0x474141, 0x6FCCDC, 0xCCDFCE, 0x8E6D51, 0xEDD3AC, 0xADD8FE, 0xC2C2B7, 0x6A6DC0,
     0x422AC9, 0x837C55, 0x31DCFC, 0xA5668D, 0xF8EE75, 0xE3F1FB, 0x4AB898, 0x5180F6, 0x1A2146, 0xE1EDF4},
    {0x505550, 0x505055, 0x524B4B, 0x87D8E4, 0xC1D4B5, 0x73553B, 0xD2B483, 0x8BC9FF, 0xB6B093, 0x594BA8,
     0x361380, 0xA9AF3A, 0x25B0F6, 0x823A66, 0xE8DB44, 0xBCD9EE, 0x2B8B72, 0x2154D4, 0x1A2146, 0x95BCDD},
    {0x646964, 0x646469, 0x625A5A, 0xA1DFE8, 0x9FB368, 0x5D422B, 0xB79865, 0x84B2FF, 0xA09776, 0x3E2A69,
     0x320A51, 0xACD5A2, 0x3C90F6, 0x7C305B, 0xD0C32B, 0x99C1DD, 0x1E6E5D, 0x0B3EBF, 0x17CAFD, 0x6788B3},
    {0x787D78, 0x78787D, 0x716969, 0xA1D6D5, 0x74692D, 0x443121, 0x9A7943, 0x9DC1C7, 0x79704A, 0x301942,
     0x2C142D, 0xC2EFE6, 0x4945B6, 0x622649, 0x845C50, 0x82AFCF, 0x145043, 0x00368F, 0xB3A0A9, 0x3D3D69},
    {0x8C918C, 0x8C8C91, 0x8F8787, 0xD4E6E6, 0x605519, 0x3B2D21, 0x846537, 0xB1CDD2, 0xC6C1AD, 0x2E1D3B,
     0x6466A1, 0xEDF4CA, 0x9FF9FE, 0x48303E, 0xAEAA7B, 0x9BB2C1, 0x354945, 0x5B702E, 0xBEA399, 0x3A4992},
    {0xAAAFAA, 0xAAAAAF, 0xADA5A5, 0xE5F3F3, 0x50460F, 0x2F251B, 0x6E542D, 0xC1D7DB, 0xD1CDBD, 0x271932,
     0x8587C5, 0xE6F0B3, 0xBCFBFE, 0x5B3D4E, 0xBEBA89, 0xAFC3D1, 0x49655F, 0x788952, 0x38C7DB, 0x1E278C},
    {0xBEC3BE, 0xBEBEC3, 0xCBC3C3, 0xDBF0F4, 0x373200, 0x231C14, 0x5E503B, 0xD1E1E4, 0xDAD7CA, 0x1F1428,
     0xA4A5D4, 0xDEEB9A, 0xCDFCFE, 0x634758, 0xD1CD9D, 0xCCDBE5, 0x5E7F77, 0x9EAB84, 0x585858, 0x4B56B5},
    {0xD2D7D2, 0xD2D2D7, 0xD5CFCF, 0xA8C9CE, 0x524C2F, 0x615246, 0x534634, 0xDDE9EB, 0xE3E1D7, 0x191020,
     0xBBBCDF, 0xD5E373, 0x94FFED, 0x8B7181, 0xE4E1BA, 0xEBF2F6, 0x83AA9F, 0xB2BC9D, 0x001111, 0x3C89FE},
    {0xDCE1DC, 0xDEDEE5, 0xE0DBDB, 0x94A2B2, 0x433E23, 0x99887A, 0x44392B, 0xC1D8FF, 0xEAE9E1, 0x7C7D84,
     0xCCCDE7, 0xC4D455, 0xAFFFF2, 0xB19BA9, 0xF1F0D7, 0x847971, 0xA7D4CC, 0xC5CDB5, 0x000001, 0x8AB8E6},
    {0xE5E9E5, 0xECECF0, 0xE8E4E4, 0x646174, 0x2D2B12, 0xBCAC9F, 0x2F271D, 0xD1E2FF, 0xF1F1EB, 0x9D9EA3,
     0xD9DAED, 0xBDC049, 0xC3FFF5, 0xC1A9B4, 0xFAF9F1, 0x6E6660, 0xC2F1E9, 0xD4DAC8, 0x27230B, 0xD8E7F6},
};

// The top colour of each shade column; PaintShades derives the rows below from it.
const int TESelColor::ShadeBases[20] = {0x5C5C5C, 0x525AAA, 0x4456EF, 0x2D65CC, 0x0083F9, 0x3297DA, 0x1C9EB0,
                                        0x1C9B6B, 0x328B4F, 0x36813C, 0x648925, 0x7D8727, 0x6F7836, 0x777C47,
                                        0x8F8056, 0x947B52, 0x896F36, 0x865577, 0x7A5289, 0x686FF0};

// Builds all controls in code and loads the tables. Controls are owned by the form, so they are
// freed with it. Handlers capture this and use the grids, the edits and BColor, so those must
// exist before the sources start sending changes.
TESelColor::TESelColor(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ESelColor");
    SetBorderStyle(bsNone);
    SetColor(clGray);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    Font()->SetStyle({fsBold});
    SetCaption("Alege culoare din paleta cu dublu click de mouse:");
    SetPosition(poMainFormCenter);
    SetClientSize(500, 430);
    Constraints()->SetMinWidth(325);
    Constraints()->SetMinHeight(244);
    Constraints()->SetMaxHeight(600);
    // the titled form's bar and information label, made here so the palette grid aligns below the bar
    auto *bar = new TQlvTitleBar(this);
    bar->SetName("TitleBar1");
    bar->SetParent(this);
    bar->SetAlign(alTop);
    bar->SetHeight(25);
    bar->SetGrayed(false);
    bar->SetTitleColor(clWhite);
    bar->SetCaption(Caption());
    auto *info = new TQlvFmtLabel(this);
    info->SetName("FmtLabelInfo1");
    info->SetParent(this);
    info->SetAutoSize(true);
    info->SetBounds(60, 5, 430, 18);
    info->SetAnchors({akLeft, akTop, akRight});
    info->SetAlignment(taRightJustify);
    info->SetTransparent(true);
    info->SetCaption(String());
    info->SetParentFont(false);
    info->Font()->SetColor(clWhite);
    info->Font()->SetStyle({fsUnderline});
    info->SetShadowColor(clBlack);

    CDCulori = new TMemTable(this);
    CDCulori->SetName("CDCulori");
    CDPaleta = new TMemTable(this);
    CDPaleta->SetName("CDPaleta");
    DSCulori = new TDataSource(this);
    DSCulori->SetName("DSCulori");
    DSPaleta = new TDataSource(this);
    DSPaleta->SetName("DSPaleta");
    DSPaleta->SetAutoEdit(false);

    Menu = new TPopupMenu(this);
    Menu->SetName("Menu");
    AddItem(Menu, "Culoare", &TESelColor::CuloareClick);
    AddItem(Menu, "Copy", &TESelColor::CopyClick);
    AddItem(Menu, "Paste", &TESelColor::PasteClick);
    AddItem(Menu, "Undo", &TESelColor::UndoClick);
    AddItem(Menu, "Reset paleta", &TESelColor::ResetPaletaClick);
    AddItem(Menu, "Undo reset", &TESelColor::UndoResetClick);
    Menu1 = new TPopupMenu(this);
    Menu1->SetName("Menu1");
    AddItem(Menu1, "Culoare", &TESelColor::ShadeCuloareClick);
    AddItem(Menu1, "Copy", &TESelColor::ShadeCopyClick);
    AddItem(Menu1, "Paste", &TESelColor::ShadePasteClick);
    AddItem(Menu1, "Undo", &TESelColor::ShadeUndoClick);
    AddItem(Menu1, "Reset culori", &TESelColor::ResetCuloriClick);

    PButt = new TPanel(this);
    PButt->SetName("PButt");
    PButt->SetParent(this);
    PButt->SetAlign(alBottom);
    PButt->SetHeight(58);
    PButt->SetBevelOuter(bvNone);
    PButt->SetCaption(String());
    PButt->SetParentColor(true);
    // A double click on the empty part of the button panel writes the palette out as text; no
    // button or menu item leads there.
    PButt->OnDblClick = [this](TObject *) { ExportDefaultColors(); };

    auto button = [this](const char *name, const char *caption, const char *hint, int left, int width)
    {
        auto *b = new TQlvTouchButton(this);
        b->SetName(name);
        b->SetParent(PButt);
        b->SetBounds(left, 4, width, 50);
        b->SetKind(mkCustom);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetTabStop(false);
        return b;
    };
    BClose = button("BClose", "Esc", "Iesire#<Esc>", 4, 44);
    BClose->SetKind(mkExit);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrClose);
    BColor = button("BColor", "Culoare curenta", "Culoare celula curenta", 52, 126);
    BColor->SetKind(mkColor1);
    BColor->SetModalResult(mrOk);
    BColor->SetGlyph_UseColor(true);
    BColor->OnClick = [this](TObject *s) { BColorClick(s); };
    BEdit = button("BEdit", "Edit culoare", "Edit culoare", 182, 102);
    BEdit->SetKind(mkEdit);
    BEdit->OnClick = [this](TObject *s) { BEditClick(s); };
    BPick = button("BPick", "Pick#colors", "Alege culori de pe imagini", 440, 56);
    BPick->SetKind(mkColorPicker);
    BPick->SetAnchors({akTop, akRight});
    BPick->OnClick = [this](TObject *s) { BPickClick(s); };

    LInteger = new TLabel(this);
    LInteger->SetName("LInteger");
    LInteger->SetParent(PButt);
    LInteger->SetBounds(290, 6, 70, 14);
    LInteger->SetCaption("Integer");
    LInteger->SetTransparent(true);
    LHexa = new TLabel(this);
    LHexa->SetName("LHexa");
    LHexa->SetParent(PButt);
    LHexa->SetBounds(364, 6, 70, 14);
    LHexa->SetCaption("RGB Hexa");
    LHexa->SetTransparent(true);

    eCuloare = new TQlvDBActiveEdit(this);
    eCuloare->SetName("eCuloare");
    eCuloare->SetParent(PButt);
    eCuloare->SetBounds(290, 24, 70, 22);
    eCuloare->SetHint("Culoare, decimal");
    eCuloare->SetShowHint(true);
    // the edits show the current colour behind their contrasting text
    eCuloare->SetParentColor(true);
    eCuloare->SetDataSource(DSCulori);
    eCuloare->SetDataField("C1");
    Hex = new TQlvActiveEdit(this);
    Hex->SetName("Hex");
    Hex->SetParent(PButt);
    Hex->SetBounds(364, 24, 70, 22);
    Hex->SetHint("Culoare, hexa");
    Hex->SetShowHint(true);
    Hex->SetParentColor(true);
    Hex->OnChange = [this](TObject *s) { HexChange(s); };

    GCulori = new TQlvPaletteGrid(this);
    GCulori->SetName("GCulori");
    GCulori->SetParent(this);
    GCulori->SetAlign(alTop);
    GCulori->SetHeight(2 * 2 + 13 + 12 * 15);
    GCulori->SetPopupMenu(Menu);
    GCulori->OnDrawCell = [this](TObject *, int ACol, int ARow, TRect Rect, TGridDrawState)
    {
        TCanvas *c = GCulori->Canvas();
        c->Brush()->SetColor(TColor(GCulori->Value(ACol, ARow - GCulori->FixedRows())));
        c->FillRect(Rect);
    };
    // Clicking or entering the palette makes its cell current again, which also replaces a colour
    // previewed from the shades grid or picked with BEdit.
    GCulori->OnClick = [this](TObject *) { ApplyCurrent(); };
    GCulori->OnEnter = [this](TObject *) { ApplyCurrent(); };
    GCulori->OnColEnter = [this](TObject *s) { ColEnter(s); };
    GCulori->OnDblClick = [this](TObject *s) { CuloareClick(s); };

    gPaleta = new TQlvPaletteGrid(this);
    gPaleta->SetName("gPaleta");
    gPaleta->SetParent(this);
    gPaleta->SetAlign(alClient);
    gPaleta->SetShowTitles(false);
    gPaleta->SetPopupMenu(Menu1);
    // A click on a shade only previews it on the form, while a double click copies it into the
    // palette cell.
    gPaleta->OnClick = [this](TObject *)
    { ApplyColor(TColor(gPaleta->Value(gPaleta->SelectedIndex(), gPaleta->SelectedRecord()))); };
    gPaleta->OnDblClick = [this](TObject *s) { ShadeDblClick(s); };

    // Both tables are filled while no source points at them, so the loading and its many posts
    // raise no grid reloads and no colour changes.
    LoadPalette();
    LoadShades();
    DSCulori->SetDataSet(CDCulori);
    // Connected only now, when the grids and edits that DataChange touches have been created.
    DSCulori->OnDataChange = [this](TObject *s, TField *f) { DataChange(s, f); };
    GCulori->SetDataSource(DSCulori);
    // the shades source starts without its table; it gets it once the table is defined
    DSPaleta->SetDataSet(CDPaleta);
    gPaleta->SetDataSource(DSPaleta);
    SetActiveControl(GCulori);
}

TESelColor::~TESelColor()
{
    // the grids and the edit unhook from the sources before those go
    if (GCulori)
        GCulori->SetDataSource(nullptr);
    if (gPaleta)
        gPaleta->SetDataSource(nullptr);
    if (eCuloare)
        eCuloare->SetDataSource(nullptr);
    // The handler refers to the form and its grids, so it is removed before the inherited teardown
    // can trigger a last data change.
    if (DSCulori)
        DSCulori->OnDataChange = nullptr;
}

TMenuItem *TESelColor::AddItem(TPopupMenu *M, const String &Caption, void (TESelColor::*Click)(TObject *))
{
    // The menu owns the item and frees it. The member pointer is bound to this form, so the menu
    // must not outlive it.
    auto *item = new TMenuItem(M);
    item->SetCaption(Caption);
    item->OnClick = [this, Click](TObject *s) { (this->*Click)(s); };
    M->Items()->Add(item);
    return item;
}

// ---- tables

void TESelColor::BuildDefaultPalette()
{
    // Redefining the fields also clears whatever a failed load left in the table.
    DefineColorFields(CDCulori, true);
    for (int r = 0; r < 12; ++r)
    {
        CDCulori->Append();
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            CDCulori->FieldByName(ColName(c))->SetAsInteger(DefaultPalette[r][c]);
        CDCulori->FieldByName("Cod")->SetAsInteger(r);
        CDCulori->Post();
    }
}

void TESelColor::LoadPalette()
{
    const bool loaded = LoadTable(CDCulori, PaletteFile("Colors.dat"), true);
    if (!loaded)
    {
        BuildDefaultPalette();
    }
    else
    {
        // the palette stores black as 1
        CDCulori->First();
        // Only rows holding a zero are opened for editing, once per row, and posted before moving
        // on. Null cells are left alone. The value 1 looks black, and BColorClick turns it back
        // into 0 for the caller.
        while (!CDCulori->Eof())
        {
            for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            {
                TField *f = CDCulori->FieldByName(ColName(c));
                if (!f->IsNull() && f->AsInteger() == 0)
                {
                    if (CDCulori->State() == dsBrowse)
                        CDCulori->Edit();
                    f->SetAsInteger(1);
                }
            }
            if (CDCulori->State() != dsBrowse)
                CDCulori->Post();
            CDCulori->Next();
        }
    }
    // Sorting by Cod makes record r match line r of DefaultPalette, which ResetPaletaClick relies
    // on when it writes by position.
    CDCulori->SetIndexFieldNames("Cod");
    CDCulori->First();
}

void TESelColor::LoadShades()
{
    const bool loaded = LoadTable(CDPaleta, PaletteFile("Palette.dat"), false);
    if (!loaded)
    {
        DefineColorFields(CDPaleta, false);
        // The blank rows must exist before the painting, because PaintShades fills only as many
        // rows as the table has.
        for (int r = 0; r < ShadeRows; ++r)
        {
            CDPaleta->Append();
            CDPaleta->Post();
        }
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            PaintShades(c, ShadeBases[c]);
    }
    CDPaleta->First();
}

int TESelColor::CurrentValue() const
{
    TField *f = GCulori->SelectedField();
    return f ? f->AsInteger() : 0;
}

void TESelColor::SetCell(int DataCol, int Record, int Value)
{
    WriteCell(CDCulori, DataCol, Record, Value);
}

void TESelColor::SetShade(int DataCol, int Record, int Value)
{
    WriteCell(CDPaleta, DataCol, Record, Value);
}

// ---- the current colour

void TESelColor::ApplyColor(TColor C)
{
    // Makes C the current colour: the form, the button's glyph, the title bar and the text of both
    // edits follow it. No table is written here, so a palette cell changes only through SetCell. A
    // failure is swallowed, but the flag is cleared so that typing in Hex keeps working.
    try
    {
        SetColor(C);
        BColor->SetGlyph_MaskColor(C);
        const TColor font = ProperFontColor(C);
        if (TQlvTitleBar *t = TitleBar())
        {
            t->SetStartColor(C);
            t->SetEndColor(C);
            t->SetTitleColor(font);
        }
        // what is being typed into Hex stays as typed
        if (!SkipDataCh)
        {
            // Setting the text fires HexChange, which would write the colour into the current
            // cell; the flag makes it return at once. Without it, previewing a shade would
            // overwrite the palette.
            FSettingHex = true;
            Hex->SetText(IntToHex(C, 6));
            FSettingHex = false;
        }
        Hex->Font()->SetColor(font);
        eCuloare->Font()->SetColor(font);
    }
    catch (...)
    {
        FSettingHex = false;
    }
}

// Takes the colour from the current palette cell, or does nothing when there is none. Comparing
// with the form's Color avoids repainting everything on each notification.
void TESelColor::ApplyCurrent()
{
    if (GCulori->SelectedRecord() < 0)
        return;
    const TColor c = TColor(CurrentValue());
    if (c != Color())
        ApplyColor(c);
}

// The edit is bound to one field, so it has to be pointed at the new column before its colour is
// applied.
void TESelColor::ColEnter(TObject *)
{
    eCuloare->SetDataField(ColName(GCulori->SelectedIndex()));
    ApplyCurrent();
}

void TESelColor::DataChange(TObject *, TField *Field)
{
    // Field is null when the whole record changed, and then ApplyCurrent alone does the work. For
    // a change in the current column the text is set here, because ApplyCurrent skips the update
    // when the form already has that colour.
    if (Field && Field == GCulori->SelectedField() && !SkipDataCh)
    {
        FSettingHex = true;
        Hex->SetText(IntToHex(Field->AsInteger(), 6));
        FSettingHex = false;
    }
    ApplyCurrent();
}

// Writes each parsable text straight into the current cell. The post comes back through DataChange
// and ApplyColor, which recolour the form; SkipDataCh keeps them from rewriting the text under the
// user's cursor.
void TESelColor::HexChange(TObject *)
{
    if (FSettingHex)
        return;
    int v = 0;
    // The $ prefix makes the text parse as hexadecimal. An empty or malformed text fails here and
    // leaves the cell as it was.
    if (!TryStrToInt("$" + Hex->Text(), v) || GCulori->SelectedRecord() < 0)
        return;
    SkipDataCh = true;
    try
    {
        SetCell(GCulori->SelectedIndex(), GCulori->SelectedRecord(), v);
    }
    catch (...)
    {
        if (CDCulori->State() != dsBrowse)
            CDCulori->Cancel();
    }
    SkipDataCh = false;
}

// ---- commands of the palette

void TESelColor::CuloareClick(TObject *)
{
    if (GCulori->SelectedRecord() < 0)
        return;
    // The old value is kept before the dialog opens. LastCuloare and LastX are a single undo slot
    // that the palette commands and the shade commands share, so each new change replaces the last
    // one.
    LastCuloare = TColor(CurrentValue());
    LastX = GCulori->SelectedIndex();
    const TColor c = ChooseColor(LastCuloare);
    SetCell(GCulori->SelectedIndex(), GCulori->SelectedRecord(), c);
}

void TESelColor::CopyClick(TObject *)
{
    if (GCulori->SelectedRecord() >= 0)
        Clipboard()->SetAsText(IntToStr(CurrentValue()));
}

bool TESelColor::ParseColorLine(const String &Line, int &Color)
{
    const String s = Line.trimmed();
    if (s.isEmpty())
        return false;
    // A # value is read in web order and turned into a TColor: #FF8000 gives red 255, green 128,
    // blue 0, stored as 0x0080FF or 33023. Fewer than six digits are padded on the left, so #1F is
    // plain blue 31, not a short form.
    if (s.startsWith('#'))
    {
        const String digits = Copy(s, 2);
        if (digits.isEmpty() || digits.size() > 6)
            return false;
        // Checking each character keeps out signs and prefixes that the number conversion might
        // accept.
        for (QChar ch : digits)
            if (!ch.isDigit() && !QStringLiteral("abcdefABCDEF").contains(ch))
                return false;
        bool ok = false;
        const unsigned rgb = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        Color = int(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        return true;
    }
    // Without # the line is taken as an integer TColor, the form in which the copy commands write
    // it, so copied values paste back unchanged.
    return TryStrToInt(s, Color);
}

// Fills cells downwards from the current one and goes on at the top of the next column. With 12
// records, four colours pasted at column 3, record 10 land in (3,10), (3,11), (4,0) and (4,1).
// Lines that are not colours use up no cell, and the paste stops after the last column.
void TESelColor::PasteClick(TObject *)
{
    int col = GCulori->SelectedIndex(), rec = GCulori->SelectedRecord();
    const int records = CDCulori->RecordCount();
    if (rec < 0 || records == 0)
        return;
    const QStringList lines = AdjustLineBreaks(Clipboard()->AsText()).split("\r\n");
    int lastCol = col, lastRec = rec;
    for (const String &line : lines)
    {
        if (col >= TQlvPaletteGrid::DataCols)
            break;
        int v = 0;
        if (!ParseColorLine(line, v))
            continue;
        try
        {
            // The old value is read from the grid's cache before the cell is written, so after the
            // loop the undo slot belongs to the last colour pasted.
            LastCuloare = TColor(GCulori->Value(col, rec));
            LastX = col;
            SetCell(col, rec, v);
            lastCol = col;
            lastRec = rec;
        }
        catch (...)
        {
            if (CDCulori->State() != dsBrowse)
                CDCulori->Cancel();
        }
        if (++rec >= records)
        {
            rec = 0;
            ++col;
        }
    }
    // the last cell written is current, so Undo gives it back its colour
    CDCulori->SetRecNo(lastRec + 1);
    GCulori->SetSelectedIndex(lastCol);
    ApplyCurrent();
}

void TESelColor::UndoClick(TObject *)
{
    // Writes the kept colour into the cell selected now, without consulting LastX.
    if (GCulori->SelectedRecord() >= 0)
        SetCell(GCulori->SelectedIndex(), GCulori->SelectedRecord(), LastCuloare);
}

bool TESelColor::Confirm(const String &Text)
{
    if (!Qlv_MsgDlgHook())
        return false; // nobody to ask: nothing is reset
    // The buttons are passed as a bit set, one bit for each button's number. Any answer other than
    // Yes counts as a refusal.
    return Qlv_MsgDlgHook()(Text, String(), mtConfirmation, (1u << mbYes) | (1u << mbNo), mbYes, 0) == mrYes;
}

void TESelColor::ResetPaletaClick(TObject *)
{
    if (!Confirm("Resetez paleta?"))
        return;
    // A pending edit is posted first, so the backup that UndoResetClick reads includes it.
    CDCulori->CheckBrowseMode();
    try
    {
        CDCulori->SaveToFile(PaletteFile("LastColors.dat"));
    }
    catch (...)
    {
        // ignored: the palette files are a convenience; the colours chosen now stay chosen
    }
    const int rec = GCulori->SelectedRecord();
    // Only the rows that have defaults are overwritten: a palette with more than 12 keeps the
    // rest, a shorter one is not extended. Cod is untouched, so the sort order does not shift
    // during the loop.
    for (int r = 0; r < std::min(12, CDCulori->RecordCount()); ++r)
    {
        CDCulori->SetRecNo(r + 1);
        CDCulori->Edit();
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            CDCulori->FieldByName(ColName(c))->SetAsInteger(DefaultPalette[r][c]);
        CDCulori->Post();
    }
    if (rec >= 0)
        CDCulori->SetRecNo(rec + 1);
}

void TESelColor::UndoResetClick(TObject *)
{
    const String file = PaletteFile("LastColors.dat");
    // read aside first: an unreadable file leaves the palette as it is
    TMemTable last(nullptr);
    if (!LoadTable(&last, file, false))
        return;
    // Sorted like the palette itself, so that both tables can be walked in step and matched by
    // position.
    if (last.FindField("Cod"))
        last.SetIndexFieldNames("Cod");
    CDCulori->CheckBrowseMode();
    const int rec = GCulori->SelectedRecord();
    last.First();
    // Stops at the end of the shorter table; palette rows without a counterpart keep their
    // colours.
    for (int r = 0; r < CDCulori->RecordCount() && !last.Eof(); ++r, last.Next())
    {
        CDCulori->SetRecNo(r + 1);
        CDCulori->Edit();
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            CDCulori->FieldByName(ColName(c))->SetAsInteger(last.FieldByName(ColName(c))->AsInteger());
        CDCulori->Post();
    }
    if (rec >= 0)
        CDCulori->SetRecNo(rec + 1);
}

void TESelColor::ExportDefaultColors()
{
    TStringList lines;
    const int rec = GCulori->SelectedRecord();
    CDCulori->CheckBrowseMode();
    // Reads the grid's cached values, so the table does not have to be moved. Each value is
    // written in decimal and followed by a comma, the last one included.
    for (int r = 0; r < GCulori->RecordCount(); ++r)
    {
        String s;
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            s += IntToStr(GCulori->Value(c, r)) + ",";
        lines.Add(s + "\r\n");
    }
    try
    {
        lines.SaveToFile(PaletteFile("DefaultColors.dat"));
    }
    catch (...)
    {
        // ignored: the palette files are a convenience; the colours chosen now stay chosen
    }
    if (rec >= 0 && rec != GCulori->SelectedRecord())
        CDCulori->SetRecNo(rec + 1);
}

void TESelColor::BEditClick(TObject *)
{
    // Changes only the form's current colour, starting from it; the palette cell keeps its value.
    // BColor can then return a colour that is not in the palette.
    const TColor c = ChooseColor(Color());
    if (c != Color())
        ApplyColor(c);
}

void TESelColor::BColorClick(TObject *)
{
    // Undoes the stored form of black: 1 inside the palette goes back to the caller as 0.
    Culoare = Color() == 1 ? 0 : Color();
}

void TESelColor::BPickClick(TObject *)
{
    // Without an installed hook the button does nothing.
    if (PickColorsToClipboard)
        PickColorsToClipboard();
}

// ---- commands of the shades

void TESelColor::PaintShades(int DataCol, TColor C)
{
    // Fills one column from the top: record 0 gets C itself, record 1 the result of GetLighter(C,
    // 30), record 2 the same step applied to record 1. A column is thus fully determined by its
    // top colour.
    if (DataCol < 0 || DataCol >= TQlvPaletteGrid::DataCols)
        return;
    const int rec = CDPaleta->RecNo();
    TColor c = C;
    for (int r = 0; r < CDPaleta->RecordCount(); ++r)
    {
        SetShade(DataCol, r, c);
        c = GetLighter(c, 30);
    }
    // SetShade moves the table with every row, so the earlier position is restored at the end.
    if (rec > 0)
        CDPaleta->SetRecNo(rec);
}

void TESelColor::ShadeCuloareClick(TObject *)
{
    const int col = gPaleta->SelectedIndex();
    // Only the top colour is kept for undo, as PaintShades can rebuild the column from it. The
    // dialog opens on the selected shade, but the chosen colour becomes the new top of the column.
    LastCuloare = TColor(gPaleta->Value(col, 0));
    LastX = col;
    const TColor c = ChooseColor(TColor(gPaleta->Value(col, std::max(0, gPaleta->SelectedRecord()))));
    PaintShades(col, c);
}

void TESelColor::ShadeCopyClick(TObject *)
{
    if (gPaleta->SelectedRecord() >= 0)
        Clipboard()->SetAsText(IntToStr(gPaleta->Value(gPaleta->SelectedIndex(), gPaleta->SelectedRecord())));
}

void TESelColor::ShadePasteClick(TObject *)
{
    const QStringList lines = AdjustLineBreaks(Clipboard()->AsText()).split("\r\n");
    for (const String &line : lines)
    {
        int v = 0;
        if (!ParseColorLine(line, v))
            continue;
        const int col = gPaleta->SelectedIndex();
        LastCuloare = TColor(gPaleta->Value(col, 0));
        LastX = col;
        PaintShades(col, v);
        // Only the first line that parses is used, since one colour yields the whole column.
        return;
    }
}

void TESelColor::ShadeUndoClick(TObject *)
{
    // Repaints the remembered column from its remembered top colour, wherever the selection is
    // now.
    PaintShades(LastX, LastCuloare);
}

void TESelColor::ResetCuloriClick(TObject *)
{
    if (!Confirm("Resetez nuantele?"))
        return;
    // The same painting LoadShades does when there is no usable file.
    for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
        PaintShades(c, ShadeBases[c]);
}

void TESelColor::ShadeDblClick(TObject *)
{
    const int rec = GCulori->SelectedRecord();
    if (rec < 0 || gPaleta->SelectedRecord() < 0)
        return;
    // The palette cell's old colour goes into the undo slot before the shade replaces it, so Undo
    // in the palette menu can bring it back.
    LastCuloare = TColor(CurrentValue());
    LastX = GCulori->SelectedIndex();
    SetCell(GCulori->SelectedIndex(), rec, gPaleta->Value(gPaleta->SelectedIndex(), gPaleta->SelectedRecord()));
}

// ---- show and close

void TESelColor::DoShow()
{
    // Black is stored as 1 in the palette, so the requested colour is changed the same way before
    // the search; otherwise 0 would never match a loaded cell.
    if (Culoare == 0)
        Culoare = 1;
    // row by row, column by column; not found leaves the last row current
    int foundCol = 0;
    bool found = false;
    CDCulori->CheckBrowseMode();
    CDCulori->First();
    // The table advances only when the row has no match, so the loop ends with the matching record
    // current. With duplicates the first one in reading order wins.
    while (!found && !CDCulori->Eof())
    {
        for (int c = 0; c < TQlvPaletteGrid::DataCols; ++c)
            if (CDCulori->FieldByName(ColName(c))->AsInteger() == Culoare)
            {
                foundCol = c;
                found = true;
                break;
            }
        if (!found)
            CDCulori->Next();
    }
    if (!found)
        CDCulori->Last();
    GCulori->SetSelectedIndex(foundCol);
    SetActiveControl(GCulori);
    if (!Titlu.isEmpty())
        SetCaption(Titlu + " - " + Caption());
    TQlvDBEditForm::DoShow();
    // Runs after the inherited show and the selection, so the form opens in the colour of the cell
    // just found.
    ApplyCurrent();
}

// Saves in independent steps, so a failure with one file does not keep the other from being
// written. An edit that cannot be posted is cancelled, leaving the table in browse state for
// saving.
void TESelColor::SavePalettes()
{
    const String file = PaletteFile("Colors.dat"), old = file + "$$";
    try
    {
        if (CDCulori->State() != dsBrowse)
            CDCulori->Post();
    }
    catch (...)
    {
        CDCulori->Cancel();
    }
    if (FileExists(file))
    {
        // The previous file is kept under the $$ name. An older copy has to be deleted first to
        // free that name; if that fails, the renaming is skipped and the save goes directly to the
        // existing file.
        if (!FileExists(old) || DeleteFile(old))
            RenameFile(file, old);
    }
    try
    {
        CDCulori->SaveToFile(file);
    }
    catch (...)
    {
        // ignored: the palette files are a convenience; the colours chosen now stay chosen
    }
    try
    {
        CDPaleta->CheckBrowseMode();
        CDPaleta->SaveToFile(PaletteFile("Palette.dat"));
    }
    catch (...)
    {
        // ignored: the palette files are a convenience; the colours chosen now stay chosen
    }
}

void TESelColor::DoClose(TCloseAction &Action)
{
    // Runs on every close, whichever button caused it, so palette edits are kept even when no
    // colour is chosen.
    SavePalettes();
    TQlvDBEditForm::DoClose(Action);
}
