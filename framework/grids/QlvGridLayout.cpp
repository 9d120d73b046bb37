// The grid's saved layout: naming, the rows of every column, reading and writing, configuration mode and its
// popup, the title style and colour commands.
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvPersistent.h"
#include "framework/grids/SelCol.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "framework/data/QlvDataEnv.h"

#include <exception>

namespace
{
// The table pointer is tested here, but the argument is evaluated before the call, so a caller
// that reads a member of MLCtrl32 has to test the pointer itself, as InitConfig and BConfigClick
// do. An absent entry gives the fallback text.
String Ml(TmlText *t, const char *fallback)
{
    return MLCtrl32 && t ? t->Text() : String(fallback);
}

// These two words are among the ones ParseBool reads back, so a written row survives the next
// read.
const char *BoolText(bool v)
{
    return v ? "True" : "False";
}

// A Boolean of the layout; false when the text is none
bool ParseBool(const String &v, bool &out)
{
    // Case and surrounding blanks do not matter: " true " and "-1" both give true. When the text
    // is none of the known words, out keeps its former value, so callers initialise it.
    const String u = v.trimmed().toUpper();
    if (u == "TRUE" || u == "-1" || u == "1")
        out = true;
    else if (u == "FALSE" || u == "0")
        out = false;
    else
        return false;
    return true;
}

// Used for rows where a malformed text must not be taken for false. The exception leaves the
// column's ReadChildObj, so the rows after this one are not applied.
bool BoolOrThrow(const String &v)
{
    bool b = false;
    if (!ParseBool(v, b))
        throw EConvertError("'" + v + "' is not a valid boolean value");
    return b;
}

int IntOrThrow(const String &v)
{
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError("'" + v + "' is not a valid integer value");
    return i;
}

// A negative number stands for "not set" and is written as an empty text, which ReadChildObj
// skips. Zero is a real choice and is written as "0".
String OptInt(int v)
{
    return v < 0 ? String() : String::number(v);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// One column's rows

void TQlvDBColumn::WriteChildObj(const String &ParentKey, IQlvWriter *Writer)
{
    // With the parent key "Grid@Grid1" and the field COD, the rows go under "Grid@Grid1@COD".
    // ReadChildObj must build the same key, or the saved rows are not found.
    const String key = ParentKey + "@" + FieldName();
    Writer->WriteProperty(key, "Index", String::number(Index()));
    // A hidden column, or one of width 0, saves the width it remembers for being shown again.
    // Hidden with InvisibleWidth 80, it writes 80.
    Writer->WriteProperty(key, "Width", String::number(Visible() && Width() > 0 ? Width() : InvisibleWidth));
    Writer->WriteProperty(key, "SortedWay", String::number(SortedWay()));
    Writer->WriteProperty(key, "Visible", BoolText(Visible()));
    Writer->WriteProperty(key, "OldVisible", BoolText(OldVisible()));
    Writer->WriteProperty(key, "IsSecondary", BoolText(IsSecondary()));
    Writer->WriteProperty(key, "IsTertiary", BoolText(IsTertiary()));
    Writer->WriteProperty(key, "Observatii", Observatii());
    Writer->WriteProperty(key, "TitluBold", OptInt(TitluBold()));
    Writer->WriteProperty(key, "TitluLeft", OptInt(TitluLeft()));
    Writer->WriteProperty(key, "ColBold", OptInt(ColBold()));
    Writer->WriteProperty(key, "Titlu", Titlu());
    Writer->WriteProperty(key, "DisplayFormat", DisplayFormat());
    // An unchanged colour is written as an empty text, so the reader leaves the column's own
    // colour in place. The title colour below follows the same rule.
    Writer->WriteProperty(key, "Color", Color() == OldColColor ? String() : String::number(int(Color())));
    Writer->WriteProperty(key, "TitleColor",
                          Title()->Color() == OldTitleColor ? String() : String::number(int(Title()->Color())));
}

// Applies one column's saved rows in a fixed order. Most empty rows leave the column as it is, and
// malformed yes/no or number rows can throw. The position and the sort order are only noted here;
// the grid's ReadChildObj acts on them once all columns have been read.
void TQlvDBColumn::ReadChildObj(const String &ParentKey, IQlvReader *Reader)
{
    const String key = ParentKey + "@" + FieldName();
    auto rd = [&](const char *Prop)
    {
        String v;
        Reader->ReadProperty(key, Prop, v);
        return v;
    };
    TQlvDBCustomGrid *g = QlvGrid();
    FReadSortedWay = 0;
    // The design values are kept at the first read only, before any row is applied. BConfigClick
    // reads the layout again later, and by then the column already shows saved values that must
    // not be mistaken for the design.
    if (!FDesignKept)
    {
        FDesignKept = true;
        FOldColBold = Font()->Style().Contains(fsBold) ? 1 : 0;
        FOldTitluBold = Title()->Font()->Style().Contains(fsBold) ? 1 : 0;
        FOldTitluLeft = Title()->Alignment() == taLeftJustify ? 1 : 0;
        FOldTitlu = Title()->Caption();
        FOldObservatii = Observatii();
    }
    EndLayoutRead();
    bool ok = false;
    String v = rd("Index");
    // An empty or non-numeric text leaves InternalIndex alone. ReorderColumns uses the positions
    // after the whole set has been read.
    if (const int i = v.toInt(&ok); ok)
        InternalIndex = i;
    v = rd("Width");
    if (int w = v.toInt(&ok); ok)
    {
        // Saved widths below 10 are raised to it, so a stored 4 becomes 10 and the column stays
        // wide enough to grasp. A column that is hidden at this point only remembers the width.
        w = std::max(w, 10);
        InvisibleWidth = w;
        if (Visible())
            SetWidth(w);
    }
    v = rd("SortedWay");
    // Only the first character counts, and only for a sortable column. Any other text leaves
    // FReadSortedWay at 0, which means that the column asks for no sorting.
    if (Sortable() && !v.isEmpty() && (v[0] == '1' || v[0] == '2'))
        FReadSortedWay = v[0] == '1' ? 1 : 2;
    v = rd("OldVisible");
    bool oldVis = false;
    // Unlike the rows read through BoolOrThrow, an unreadable value here simply counts as missing.
    const bool hasOld = !v.isEmpty() && ParseBool(v, oldVis);
    if (hasOld)
        SetOldVisible(oldVis);
    // The source of the visibility depends on the grid. One that is not a TQlvDBGrid uses the
    // Visible row. A TQlvDBGrid with a separator restores the secondary and tertiary marks
    // instead. Without a separator OldVisible decides, and if that row is missing the current
    // visibility becomes the remembered one.
    if (!dynamic_cast<TQlvDBGrid *>(g))
    {
        v = rd("Visible");
        if (!v.isEmpty())
            SetVisible(BoolOrThrow(v));
    }
    else if (g->SeparatorMode != smsNone)
    {
        v = rd("IsSecondary");
        if (!v.isEmpty())
            SetIsSecondary(BoolOrThrow(v));
        v = rd("IsTertiary");
        if (!v.isEmpty())
            SetIsTertiary(BoolOrThrow(v));
    }
    else if (hasOld)
        SetVisible(oldVis);
    else
        SetOldVisible(Visible());
    v = rd("Observatii");
    // An empty row cannot wipe out a text the column already has. The title and the display format
    // below are guarded in the same way.
    if (!v.isEmpty() || Observatii().isEmpty())
        SetObservatii(v);
    v = rd("TitluBold");
    if (!v.isEmpty())
    {
        const int i = IntOrThrow(v);
        if (i >= 0)
            SetTitluBold(i);
    }
    v = rd("TitluLeft");
    if (!v.isEmpty())
    {
        const int i = IntOrThrow(v);
        if (i >= 0)
            SetTitluLeft(i);
    }
    v = rd("ColBold");
    if (!v.isEmpty())
    {
        const int i = IntOrThrow(v);
        if (i >= 0)
            SetColBold(i);
    }
    v = rd("Titlu");
    if (!v.isEmpty() || Titlu().isEmpty())
        SetTitlu(v);
    v = rd("DisplayFormat");
    if (!v.isEmpty() || DisplayFormat().isEmpty())
        SetDisplayFormat(v);
    // For a parent key that begins with "View@" the colour rows are ignored, so the column keeps
    // the colours it has.
    const bool viewKey = ParentKey.startsWith("View@", Qt::CaseInsensitive);
    v = rd("Color");
    if (!v.isEmpty() && !viewKey)
        SetColor(TColor(IntOrThrow(v)));
    v = rd("TitleColor");
    if (!v.isEmpty() && !viewKey)
        Title()->SetColor(TColor(IntOrThrow(v)));
    // Done last, so that a selector column ends 14 wide whatever width was saved for it.
    if (IsSelector())
    {
        SetWidth(14);
        InvisibleWidth = 14;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The grid's layout

String TQlvDBCustomGrid::LayoutFileName() const
{
    // The two parts are joined as they are, with no separator put between them.
    return Qlv_ApplicationDataPath + SaveName;
}

void TQlvDBCustomGrid::WriteChildObj(const String &ParentKey, IQlvWriter *Writer)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->WriteChildObj(ParentKey + "@" + Name(), Writer);
}

// The order matters: the columns are read first, then put in their places, and the sorted column
// is chosen from the result. If a column throws, the steps after the loop do not run.
void TQlvDBCustomGrid::ReadChildObj(const String &ParentKey, IQlvReader *Reader)
{
    // Must come before the columns are read, because a column that is not sortable drops its saved
    // sort order.
    if (ParentKey == "View")
        for (int i = 0; i < Columns()->Count(); ++i)
            Column(i)->SetSortable(true);
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->ReadChildObj(ParentKey + "@" + Name(), Reader);
    // The former sorted column is released first, so that its mark does not remain beside that of
    // the column chosen below.
    if (FSortedColumn)
    {
        FSortedColumn->SetSortedWay(0);
        FSortedColumn = nullptr;
    }
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->SetDynamicWidth(true);
    ReorderColumns();
    TQlvDBColumn *sorted = nullptr;
    // There is one sorted column at a time. If several columns carry a saved order, the last one
    // in the present column order wins.
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Column(i)->FReadSortedWay)
            sorted = Column(i);
    if (sorted)
    {
        FSortedColumn = sorted;
        sorted->SetSortedWay(uint8_t(sorted->FReadSortedWay));
    }
    ResetVisibleColls();
}

// A failure is traced and goes no further, so a damaged layout does not stop the form from
// opening. Columns read before the failure keep what they were given.
void TQlvDBCustomGrid::ReadObj(IQlvReader *Reader)
{
    if (Qlv_Testare)
        return;
    try
    {
        ReadChildObj("Grid", Reader);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ReadChildObj");
    }
}

void TQlvDBCustomGrid::WriteObj(IQlvWriter *Writer)
{
    if (Qlv_Testare)
        return;
    try
    {
        WriteChildObj("Grid", Writer);
        // Flushed inside the try, so that an error raised while the rows are written out is traced
        // like the others.
        Writer->Flush();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("WriteChildObj");
    }
}

namespace
{
// The path is set before the reader is asked for, because both belong to the shared persistence
// configuration. The reader is released in a try of its own, so the release is attempted even when
// getting or using the reader failed.
void ReadLayout(TQlvDBCustomGrid *g, const String &Path)
{
    try
    {
        TQlvPersistenceConfig::SetPersistencePath(Path);
        IQlvReader *r = TQlvPersistenceConfig::GetReader();
        g->ReadObj(r);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ReadLayout");
    }
    try
    {
        TQlvPersistenceConfig::ReleaseReader();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ReleaseReader");
    }
}

// The counterpart of ReadLayout. It sets the path to the grid's own file each time, so a path left
// behind by an import is not written to.
void WriteLayout(TQlvDBCustomGrid *g)
{
    try
    {
        TQlvPersistenceConfig::SetPersistencePath(g->LayoutFileName());
        IQlvWriter *w = TQlvPersistenceConfig::GetWriter();
        g->WriteObj(w);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("WriteLayout");
    }
    try
    {
        TQlvPersistenceConfig::ReleaseWriter();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ReleaseWriter");
    }
}
} // namespace

void TQlvDBCustomGrid::InitConfig(const String &FrmName, const String &DocName, const String &MasterName)
{
    // "?" means that there is no master name: form FrmA, grid Grid1 and document DOC give
    // "FrmA_Grid1_DOC". Grids given the same master name share one file, although the row keys
    // inside still carry each grid's own name.
    SaveName = MasterName != "?" ? MasterName : FrmName + "_" + Name() + "_" + DocName;
    // The button is made once and needs a parent to sit on. A further call of InitConfig skips
    // this block and goes on to read the layout.
    if (!FHasRefreshButton && !BConfig && Parent())
    {
        BConfig = new TQlvTouchButton(this);
        BConfig->SetParent(Parent());
        // Two less than the title row but at least 4: a row of 20 gives 18, a row of 5 gives 4.
        BConfig->SetBounds(Left() + 1, Top() + 1, 10, std::max(RowHeights(0) - 2, 4));
        BConfig->SetModalResult(mrNone);
        BConfig->SetTabOrder(0);
        BConfig->SetTabStop(false);
        BConfig->SetColor(clWhite);
        BConfig->SetCaptionVisible(false);
        BConfig->SetCaption(Ml(MLCtrl32 ? MLCtrl32->mlConfigurareGrila : nullptr, "Configurare grila"));
        BConfig->SetShowHint(true);
        // BConfigClick swaps the prefix between START# and STOP# and takes the rest from the
        // caption, so the two must stay in step.
        BConfig->SetHint("START#" + BConfig->Caption());
        BConfig->SetKind(mkSagRight);
        BConfig->SetNumGlyphs(3);
        BConfig->OnClick = [this](TObject *Sender) { BConfigClick(Sender); };
        BConfig->BringToFront();
    }
    OnColumnMoved = [this](TObject *Sender, int From, int To) { CfgColumnMoved(Sender, From, To); };
    if (!Qlv_Testare)
        ReadLayout(this, LayoutFileName());
    // Runs after the layout read, since it has to work with the restored widths. The filter row is
    // set up after that, for the columns as they finally stand.
    ExpandToGridWidth();
    if (FFilterRow)
    {
        if (FFilterRow->FixedCols() > 0)
            FFilterRow->SetColWidths(0, 11);
        InitFilter();
    }
}

void TQlvDBCustomGrid::InitRunTimeConfig(const String &FrmName, const String &DocName, const String &MasterName)
{
    // InitConfig works out the same name again; setting it here makes it available to
    // InitForLoaded as well.
    SaveName = MasterName != "?" ? MasterName : FrmName + "_" + Name() + "_" + DocName;
    // a grid made in code was never loaded: its colours and column sets are prepared here
    InitForLoaded();
    InitConfig(FrmName, DocName, MasterName);
}

// Saves a configuration still in progress. Unlike BConfigClick it leaves ConfigState, the popup
// and the title buttons as they are, and does nothing when the mode is off.
void TQlvDBCustomGrid::StopConfig()
{
    if (Qlv_Testare || !ConfigState)
        return;
    if (OnStopConfig)
        OnStopConfig(this);
    WriteLayout(this);
}

namespace
{
void SetTitleControls(TQlvDBCustomGrid *g, bool On)
{
    // Titles to the left of the separator column are not touched. A negative separator position
    // means none, and the loop then starts at the first column.
    for (int i = std::max(g->SeparatorColumn(), 0); i < g->Columns()->Count(); ++i)
    {
        // The unchecked cast relies on the grid's columns having titles of this class.
        auto *t = static_cast<TQlvDBColumnTitle *>(g->Column(i)->Title());
        t->ButtonProps().SetEnabled(On);
    }
    g->Invalidate();
}
} // namespace

// Switches the mode on or off. Both halves must mirror each other: what the first changes (hint,
// colour, popup, column resizing, title buttons) the second puts back before the layout is saved.
// It also works without the button, which is why BConfig is tested throughout.
void TQlvDBCustomGrid::BConfigClick(TObject *)
{
    ConfigState = !ConfigState;
    const String caption = BConfig ? BConfig->Caption() : String();
    if (ConfigState)
    {
        if (BConfig)
        {
            BConfig->SetHint("STOP#" + caption);
            BConfig->SetColor(TColor(0x0075D283));
        }
        // Built at the first use and kept, with the grid as owner. The captions therefore stay in
        // the language that was in force at that moment.
        if (!PopupConfig)
        {
            PopupConfig = new TPopupMenu(this);
            TMLCtrl32 *m = MLCtrl32;
            auto add = [this](const String &Caption, void (TQlvDBCustomGrid::*Handler)(TObject *))
            {
                auto *it = new TMenuItem(PopupConfig);
                it->SetCaption(Caption);
                // The "-" separator entry comes without a handler.
                if (Handler)
                    it->OnClick = [this, Handler](TObject *s) { (this->*Handler)(s); };
                PopupConfig->Items()->Add(it);
            };
            add(Ml(m ? m->mlConfigurareColoane : nullptr, "Configurare coloane"), &TQlvDBCustomGrid::AratacoloaneClick);
            add(Ml(m ? m->mlImportConfigurari : nullptr, "Import configurari"),
                &TQlvDBCustomGrid::ImportconfigurariClick);
            add(Ml(m ? m->mlResetareConfigurari : nullptr, "Resetare configurari"),
                &TQlvDBCustomGrid::DelconfigurariClick);
            add("-", nullptr);
            add("Bold title", &TQlvDBCustomGrid::BoldTileClick);
            add("Unbold title", &TQlvDBCustomGrid::UnboldTileClick);
            add("Left title", &TQlvDBCustomGrid::LeftTileClick);
            add("Center title", &TQlvDBCustomGrid::CenterTileClick);
        }
        // The grid's own popup is put aside for the end of the mode. Without the CONFIGGRILE right
        // the grid has no popup at all while the mode lasts.
        OldPopup = PopupMenu();
        SetPopupMenu(AccesGranted("CONFIGGRILE") ? PopupConfig : nullptr);
        SetOptions(Options().Include(dgColumnResize));
        SetTitleControls(this, false);
        if (OnStartConfig)
            OnStartConfig(this);
        return;
    }
    if (OnStopConfig)
        OnStopConfig(this);
    if (BConfig)
    {
        BConfig->SetHint("START#" + caption);
        BConfig->SetColor(clWhite);
    }
    SetPopupMenu(OldPopup);
    SetOptions(Options().Exclude(dgColumnResize));
    SetTitleControls(this, true);
    if (!Qlv_Testare)
    {
        // Written first and then read back, so the grid goes through the same steps as at opening,
        // including the order and sorting of the columns. Reading first would lose the changes
        // just made.
        WriteLayout(this);
        ReadLayout(this, LayoutFileName());
    }
    // CanFocus is asked first because SetFocus raises an error on a control that cannot take the
    // focus.
    if (!SkipFocus && Enabled() && CanFocus())
        SetFocus();
    ExpandToGridWidth();
}

// Keeps the separator with its neighbours when a column is dragged. Moving a column across it
// changes the column's set as well as the separator's own position.
void TQlvDBCustomGrid::CfgColumnMoved(TObject *, int FromIndex, int ToIndex)
{
    if (SeparatorMode != smsNone && FSeparatorColumn >= 0)
    {
        int S = FSeparatorColumn;
        // The event counts the indicator column and Columns() does not: with an offset of 1,
        // position 5 is column 4. The move has already taken place, so the moved column is found
        // at its target.
        const int from = FromIndex - IndicatorOffset(), to = ToIndex - IndicatorOffset();
        TQlvDBColumn *moved = to >= 0 && to < Columns()->Count() ? Column(to) : nullptr;
        // When the separator itself is dragged, it takes the new place and no other column changes
        // its set.
        if (moved && moved->IsSelector())
            S = to;
        else if (moved && from < S && to >= S)
        {
            // The column crossed to the right. With the separator at 4, a move from 2 to 6 puts
            // the column in the secondary or tertiary set, and the separator slides to 3.
            moved->SetIsSecondary(SeparatorMode == smsSecundare);
            moved->SetIsTertiary(SeparatorMode == smsTertiare);
            moved->SetDynamicWidth(true);
            --S;
        }
        else if (moved && from > S && to <= S)
        {
            // The column crossed to the left. With the separator at 4, a move from 6 to 2 takes it
            // out of both sets, and the separator slides to 5.
            moved->SetIsSecondary(false);
            moved->SetIsTertiary(false);
            moved->SetDynamicWidth(false);
            ++S;
        }
        // Reset first, so that the stored position differs from S even when the column was moved
        // within one side and S has not changed.
        FSeparatorColumn = -1;
        SetSeparatorColumn(S);
        if (S >= 0 && S < Columns()->Count())
            Column(S)->SetDynamicWidth(false);
    }
    if (FFilterRow)
    {
        ClearFilterCells(0);
        ResizeFilterColumns();
    }
}

// The shadows option belongs to the whole program, so it is switched off just for the dialog and
// restored on the normal and on the error path. A sender tagged 999 opens the dialog with its
// second argument true.
void TQlvDBCustomGrid::AratacoloaneClick(TObject *Sender)
{
    const bool shadows = KOptiuni ? KOptiuni->Shadows : false;
    if (KOptiuni)
        KOptiuni->Shadows = false;
    auto *c = dynamic_cast<TComponent *>(Sender);
    try
    {
        DoConfigCol(this, c && c->Tag() == 999);
    }
    catch (...)
    {
        if (KOptiuni)
            KOptiuni->Shadows = shadows;
        throw;
    }
    if (KOptiuni)
        KOptiuni->Shadows = shadows;
    ShowHideSeparatorCol();
    ResetVisibleColls();
    Invalidate();
}

void TQlvDBCustomGrid::ImportconfigurariClick(TObject *)
{
    // A missing or unreadable ini setting is no obstacle: the dialog then starts in the
    // application data folder.
    String start;
    try
    {
        TIniFile ini(IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + "Quelvar.ini");
        start = ini.ReadString("Upgrade", "Path", String());
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("Quelvar.ini");
    }
    if (start.isEmpty())
        start = Qlv_ApplicationDataPath;
    String name = IncludeTrailingPathDelimiter(start) + SaveName;
    // The mask is the layout name itself, so the dialog offers files saved under this grid's name.
    // The chosen layout is applied at once, but it reaches the grid's own file only at the next
    // WriteLayout.
    if (Open_FileName("View (" + SaveName + ")|" + SaveName, name))
        ReadLayout(this, name);
}

void TQlvDBCustomGrid::DelconfigurariClick(TObject *)
{
    // With an empty name LayoutFileName would be the bare data path, so nothing is deleted.
    if (SaveName.isEmpty())
        return;
    // Leaving the mode writes the layout, so it has to happen before the deletion; afterwards it
    // would create the file again. The columns on screen keep their present look.
    if (ConfigState)
        BConfigClick(this);
    try
    {
        DeleteFile(LayoutFileName());
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("DeleteLayout");
    }
}

// The title commands change the columns in memory. The choice reaches the file when configuration
// mode is left.
void TQlvDBCustomGrid::BoldTileClick(TObject *)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->EndLayoutRead(), Column(i)->SetTitluBold(1);
    Invalidate();
}
// 0 is an explicit "not bold" and is saved, unlike a negative value, which OptInt writes as an
// empty text.
void TQlvDBCustomGrid::UnboldTileClick(TObject *)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->EndLayoutRead(), Column(i)->SetTitluBold(0);
    Invalidate();
}
void TQlvDBCustomGrid::LeftTileClick(TObject *)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->EndLayoutRead(), Column(i)->SetTitluLeft(1);
    Invalidate();
}
// Centred is stored as 0 in the same setting that LeftTileClick sets to 1.
void TQlvDBCustomGrid::CenterTileClick(TObject *)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->EndLayoutRead(), Column(i)->SetTitluLeft(0);
    Invalidate();
}

void TQlvDBCustomGrid::ColorClick(TObject *)
{
    const TColor c = QlvChooseColorCtrl(Color());
    if (c != Color())
        SetColor(c);
}

void TQlvDBCustomGrid::FixedColorClick(TObject *)
{
    const TColor old = FixedColor();
    const TColor c = QlvChooseColorCtrl(old);
    if (c == old)
        return;
    // Only titles that still have the common colour follow the change. A title coloured on its own
    // keeps its colour.
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Column(i)->Title()->Color() == old)
            Column(i)->Title()->SetColor(c);
    SetFixedColor(c);
    Invalidate();
}

void TQlvDBCustomGrid::AllColorsClick(TObject *)
{
    for (int i = 0; i < Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Column(i);
        c->SetColor(c->OldColColor);
        c->Title()->SetColor(c->OldTitleColor);
        c->FZebraColor = TColor(0);
        // lowered so that the restored colours differ from the remembered ones and are written at the next save
        c->OldColColor = TColor(int(c->OldColColor) - 1);
        c->OldTitleColor = TColor(int(c->OldTitleColor) - 1);
    }
    SetColor(OldGridColor);
    SetFixedColor(OldFixedColor);
    OldGridColor = TColor(int(OldGridColor) - 1);
    OldFixedColor = TColor(int(OldFixedColor) - 1);
    Invalidate();
}
