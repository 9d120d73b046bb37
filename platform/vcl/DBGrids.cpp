/*
 * Shows and edits a dataset in a grid whose rows are just the link's window of records. Dataset
 * events come in through TGridDataLink, which turns them into layout, row count, editor and
 * repaint calls; keys, mouse and scroll bar go the other way and move the dataset, and
 * UpdateActive then brings the grid's row to the current record. Columns and titles flag their own
 * values in assigned_ and otherwise take them from the field or the grid. Typed text waits in
 * editText_ until the link's UpdateData writes it to the field. The flag inLayout_ and two lock
 * counters keep layouts from nesting.
 */
#include "platform/vcl/DBGrids.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace
{
// A null field counts as alignment 0 and so goes to the left, which lets columns without a field
// use this too.
TAlignment FieldAlignment(const TField *f)
{
    switch (f ? f->Alignment() : 0)
    {
    case 1:
        return taRightJustify;
    case 2:
        return taCenter;
    default:
        return taLeftJustify;
    }
}

// The field must not be null; GetEditLimit tests that first.
bool IsTextField(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar;
}

// A lookup field the grid can edit: one key field, an open lookup dataset
bool EditableLookup(const TField *f)
{
    // The key field must also exist in the field's own dataset, because UpdateData writes the
    // chosen key there.
    return f && f->Lookup() && f->LookupDataSet() && f->LookupDataSet()->Active() && !f->KeyFields().contains(u';') &&
           f->DataSet() && f->DataSet()->FindField(f->KeyFields());
}

// Text in a cell as the grid writes it: the cell filled, the text 2 pixels in, clipped to the cell
void WriteText(TCanvas *c, const TRect &r, const String &text, TAlignment a)
{
    int x = r.Left + 2;
    if (a != taLeftJustify)
    {
        const int w = c->TextWidth(text);
        // In a cell from 0 to 100 a text 30 wide starts at 67 when right-aligned, which leaves 3
        // pixels free, and at 35 when centred. A centred text wider than the cell starts left of
        // it and is cut on both sides.
        x = a == taRightJustify ? r.Right - w - 3 : r.Left + (r.Width() - w) / 2;
    }
    c->TextRect(r, x, r.Top + 2, text);
}
} // namespace

// ---- column titles

TColumnTitle::TColumnTitle(TColumn *Column) : column_(Column), font_(std::make_unique<TFont>())
{
    // A change made directly on the font that Font() hands out also arrives here, so it counts as
    // the title's own font.
    font_->OnChange = [this](TObject *) { FontChanged(); };
}

TColumnTitle::~TColumnTitle() = default;

void TColumnTitle::FontChanged()
{
    // Font() refreshes font_ from the grid through this same event. Without the flag that copy
    // would be taken for a font of the title's own and would ask for a layout.
    if (copyingFont_)
        return;
    column_->assigned_.Include(cvTitleFont);
    Changed();
}

void TColumnTitle::Changed()
{
    column_->Changed();
}

String TColumnTitle::DefaultCaption() const
{
    // While the dataset is closed the column has no field, and the bare field name stands in for
    // the label.
    const TField *f = column_->Field();
    return f ? f->DisplayLabel() : column_->FieldName();
}

TColor TColumnTitle::DefaultColor() const
{
    const TCustomDBGrid *g = column_->Grid();
    return g ? g->FixedColor() : clBtnFace;
}

TAlignment TColumnTitle::DefaultAlignment() const
{
    return taLeftJustify;
}

String TColumnTitle::Caption() const
{
    // The flag decides, not the text, so a caption set to an empty string stays empty instead of
    // falling back to the label.
    return column_->assigned_.Contains(cvTitleCaption) ? caption_ : DefaultCaption();
}

void TColumnTitle::SetCaption(const String &v)
{
    caption_ = v;
    column_->assigned_.Include(cvTitleCaption);
    Changed();
}

TColor TColumnTitle::Color() const
{
    return column_->assigned_.Contains(cvTitleColor) ? color_ : DefaultColor();
}

void TColumnTitle::SetColor(TColor v)
{
    color_ = v;
    column_->assigned_.Include(cvTitleColor);
    Changed();
}

TFont *TColumnTitle::Font()
{
    TCustomDBGrid *g = column_->Grid();
    // As long as the title has no font of its own, the grid's title font is copied in anew at each
    // call, so later changes to it are picked up.
    if (!column_->assigned_.Contains(cvTitleFont) && g)
    {
        copyingFont_ = true;
        font_->Assign(*g->TitleFont());
        copyingFont_ = false;
    }
    return font_.get();
}

void TColumnTitle::SetFont(const TFont *f)
{
    // The cvTitleFont flag is not set here; it comes from FontChanged through the font's OnChange.
    font_->Assign(f);
}

TAlignment TColumnTitle::Alignment() const
{
    return column_->assigned_.Contains(cvTitleAlignment) ? alignment_ : DefaultAlignment();
}

void TColumnTitle::SetAlignment(TAlignment v)
{
    alignment_ = v;
    column_->assigned_.Include(cvTitleAlignment);
    Changed();
}

void TColumnTitle::RestoreDefaults()
{
    // Clearing the flags is enough: the stored values stay behind but are no longer read.
    column_->assigned_.Exclude(cvTitleCaption);
    column_->assigned_.Exclude(cvTitleColor);
    column_->assigned_.Exclude(cvTitleAlignment);
    column_->assigned_.Exclude(cvTitleFont);
    Changed();
}

void TColumnTitle::Assign(const TPersistent *Source)
{
    auto *t = dynamic_cast<const TColumnTitle *>(Source);
    if (!t)
    {
        TPersistent::Assign(Source);
        return;
    }
    // Values the source merely inherits are skipped, so the copy goes on following its own field
    // and grid, and whatever it had set itself in those places stays.
    const TColumnValues a = t->column_->assigned_;
    if (a.Contains(cvTitleCaption))
        SetCaption(t->caption_);
    if (a.Contains(cvTitleColor))
        SetColor(t->color_);
    if (a.Contains(cvTitleAlignment))
        SetAlignment(t->alignment_);
    if (a.Contains(cvTitleFont))
        SetFont(t->font_.get());
}

// ---- columns

TColumn::TColumn(TDBGridColumns *Collection) : collection_(Collection), font_(std::make_unique<TFont>())
{
    font_->OnChange = [this](TObject *) { FontChanged(); };
}

TColumn::~TColumn() = default;

TCustomDBGrid *TColumn::Grid() const
{
    // The collection clears its grid pointer while it is destroyed, so null is possible here even
    // for a column that is in a collection.
    return collection_ ? collection_->Grid() : nullptr;
}

int TColumn::Index() const
{
    return collection_ ? collection_->IndexOf(this) : -1;
}

void TColumn::SetIndex(int v)
{
    // Move checks the old index and clamps the new one, so a target that is too large puts the
    // column last.
    if (collection_)
        collection_->Move(Index(), v);
}

String TColumn::DisplayName() const
{
    return fieldName_.isEmpty() ? ClassName() : fieldName_;
}

void TColumn::SetFieldName(const String &v)
{
    if (v == fieldName_)
        return;
    fieldName_ = v;
    Changed(true);
}

TField *TColumn::Field() const
{
    // looked up each time: the dataset's fields go and come with its opening
    TCustomDBGrid *g = Grid();
    if (!g || fieldName_.isEmpty())
        return nullptr;
    TGridDataLink *l = g->DataLink();
    // With a closed dataset there is no field, so callers must be ready for null.
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    return ds ? ds->FindField(fieldName_) : nullptr;
}

void TColumn::SetField(TField *f)
{
    SetFieldName(f ? f->FieldName() : String());
}

int TColumn::DefaultWidth() const
{
    const TField *f = Field();
    // Without a field there is no display width to measure by, and a fixed width is used.
    if (!f)
        return 64;
    // Measuring on a canvas of its own leaves the font of the grid's canvas alone.
    TCanvas c;
    c.Font()->Assign(*const_cast<TColumn *>(this)->Font());
    // The wider of data and title wins. With a display width of 10, a digit of 7 pixels and a
    // title of 80, the data needs 10 * 7 + 4 = 74 and the title 84, so the column gets 84. A
    // display width below 1 counts as 1.
    int w = std::max(1, f->DisplayWidth()) * c.TextWidth(QStringLiteral("0")) + 4;
    c.Font()->Assign(*const_cast<TColumn *>(this)->Title()->Font());
    return std::max(w, c.TextWidth(Title()->Caption()) + 4);
}

int TColumn::Width() const
{
    return assigned_.Contains(cvWidth) ? width_ : DefaultWidth();
}

void TColumn::SetWidth(int v)
{
    // A width of 0 is allowed; the arrow keys then pass over the column, as MoveCol skips columns
    // narrower than 1.
    width_ = std::max(0, v);
    assigned_.Include(cvWidth);
    Changed(true);
}

TColor TColumn::DefaultColor() const
{
    const TCustomDBGrid *g = Grid();
    return g ? g->Color() : clWindow;
}

TColor TColumn::Color() const
{
    return assigned_.Contains(cvColor) ? color_ : DefaultColor();
}

void TColumn::SetColor(TColor v)
{
    color_ = v;
    assigned_.Include(cvColor);
    Changed();
}

TFont *TColumn::Font()
{
    TCustomDBGrid *g = Grid();
    // The column font follows the grid's font in the same way as the title font: copied at each
    // call, with copyingFont_ keeping the copy from setting cvFont.
    if (!assigned_.Contains(cvFont) && g)
    {
        copyingFont_ = true;
        font_->Assign(*g->Font());
        copyingFont_ = false;
    }
    return font_.get();
}

void TColumn::SetFont(const TFont *f)
{
    font_->Assign(f);
}

void TColumn::FontChanged()
{
    if (copyingFont_)
        return;
    assigned_.Include(cvFont);
    Changed();
}

TAlignment TColumn::DefaultAlignment() const
{
    return FieldAlignment(Field());
}

TAlignment TColumn::Alignment() const
{
    return assigned_.Contains(cvAlignment) ? alignment_ : DefaultAlignment();
}

void TColumn::SetAlignment(TAlignment v)
{
    alignment_ = v;
    assigned_.Include(cvAlignment);
    Changed();
}

bool TColumn::DefaultReadOnly() const
{
    // A column without a field is not read-only by this test; CanEditModify refuses it separately.
    const TField *f = Field();
    return f && f->ReadOnly();
}

bool TColumn::ReadOnly() const
{
    return assigned_.Contains(cvReadOnly) ? readOnly_ : DefaultReadOnly();
}

void TColumn::SetReadOnly(bool v)
{
    // the same setting again changes nothing: the grid is not laid out anew (a form sets its columns' rights at
    // every record change)
    if (assigned_.Contains(cvReadOnly) && readOnly_ == v)
        return;
    readOnly_ = v;
    assigned_.Include(cvReadOnly);
    Changed();
}

void TColumn::SetVisible(bool v)
{
    if (v == visible_)
        return;
    // The column keeps its place in the collection when hidden, so the indexes of the others do
    // not shift.
    visible_ = v;
    Changed(true);
}

TColumnTitle *TColumn::Title()
{
    // The title is made on first use, and title_ takes ownership of what CreateTitle returns.
    if (!title_)
        title_.reset(CreateTitle());
    return title_.get();
}

TColumnTitle *TColumn::CreateTitle()
{
    return new TColumnTitle(this);
}

TStrings *TColumn::PickList()
{
    if (!pickList_)
        pickList_ = std::make_unique<TStringList>();
    return pickList_.get();
}

void TColumn::SetButtonStyle(TColumnButtonStyle v)
{
    buttonStyle_ = v;
    Changed();
}

void TColumn::RestoreDefaults()
{
    assigned_ = {};
    // A title not made yet has nothing to reset, so it is not created for this.
    if (title_)
        title_->RestoreDefaults();
    Changed(true);
}

void TColumn::Assign(const TPersistent *Source)
{
    auto *c = dynamic_cast<const TColumn *>(Source);
    if (!c)
    {
        TPersistent::Assign(Source);
        return;
    }
    // The setters below would each ask for a layout. Inside the update they just mark one as
    // pending, and EndUpdate runs it once.
    if (collection_)
        collection_->BeginUpdate();
    try
    {
        fieldName_ = c->fieldName_;
        // As with titles, the source's own values are taken over and its inherited ones are not.
        const TColumnValues a = c->assigned_;
        if (a.Contains(cvColor))
            SetColor(c->color_);
        if (a.Contains(cvWidth))
            SetWidth(c->width_);
        if (a.Contains(cvFont))
            SetFont(c->font_.get());
        if (a.Contains(cvAlignment))
            SetAlignment(c->alignment_);
        if (a.Contains(cvReadOnly))
            SetReadOnly(c->readOnly_);
        visible_ = c->visible_;
        dropDownRows_ = c->dropDownRows_;
        buttonStyle_ = c->buttonStyle_;
        if (c->pickList_)
            PickList()->Assign(c->pickList_.get());
        if (c->title_)
            Title()->Assign(c->title_.get());
        Changed(true);
    }
    catch (...)
    {
        // The update must be closed on this path too, or updateCount_ would stay above 0 and
        // column changes would stop reaching the grid.
        if (collection_)
            collection_->EndUpdate();
        throw;
    }
    if (collection_)
        collection_->EndUpdate();
}

void TColumn::Changed(bool AllItems)
{
    // Null stands for all columns. Update does not look at the column it is given, so either way
    // the whole grid is laid out.
    if (collection_)
        collection_->Changed(AllItems ? nullptr : this);
}

// ---- the column collection

TDBGridColumns::TDBGridColumns(TCustomDBGrid *Grid, TColumnClass ItemClass)
    : grid_(Grid), itemClass_(ItemClass ? std::move(ItemClass) : [](TDBGridColumns *c) { return new TColumn(c); })
{
}

TDBGridColumns::~TDBGridColumns()
{
    // no layout for columns on their way out
    grid_ = nullptr;
    items_.clear();
}

TColumn *TDBGridColumns::Add()
{
    items_.emplace_back(itemClass_(this));
    TColumn *c = items_.back().get();
    // A column added by hand turns the collection into a customized one. RebuildColumns sets the
    // grid's inLayout_ while it adds the field columns, so those do not count.
    if (!grid_ || !grid_->inLayout_)
        defaultState_ = false;
    // The notice comes once the column is in the list; for a deletion it comes before the column
    // is destroyed, so the receiver can still use it in both cases.
    Notify(c, TColumnNotification::cnAdded);
    Changed(nullptr);
    return c;
}

TColumn *TDBGridColumns::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return items_[std::size_t(i)].get();
}

int TDBGridColumns::IndexOf(const TColumn *c) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[std::size_t(i)].get() == c)
            return i;
    return -1;
}

void TDBGridColumns::Delete(int i)
{
    // Items throws EListError for a bad index, before anything is notified or erased.
    TColumn *c = Items(i);
    Notify(c, TColumnNotification::cnDeleting);
    items_.erase(items_.begin() + i);
    Changed(nullptr);
}

void TDBGridColumns::Clear()
{
    if (items_.empty())
        return;
    // The columns go one by one from the end, each with its notice, but the grid is laid out just
    // once afterwards. The state is not touched, so an emptied collection stays default or
    // customized as it was.
    BeginUpdate();
    while (!items_.empty())
    {
        Notify(items_.back().get(), TColumnNotification::cnDeleting);
        items_.pop_back();
    }
    Changed(nullptr);
    EndUpdate();
}

void TDBGridColumns::Move(int FromIndex, int ToIndex)
{
    // Called for its range check alone. It also makes sure there is at least one column, which the
    // clamp below needs for a valid range.
    Items(FromIndex);
    ToIndex = std::clamp(ToIndex, 0, Count() - 1);
    if (FromIndex == ToIndex)
        return;
    std::unique_ptr<TColumn> c = std::move(items_[std::size_t(FromIndex)]);
    items_.erase(items_.begin() + FromIndex);
    // ToIndex is the column's final position, since it was taken out first. Moving A from 0 to 2
    // in A B C D leaves B C D and then gives B C A D.
    items_.insert(items_.begin() + ToIndex, std::move(c));
    Changed(nullptr);
}

TDBGridColumnsState TDBGridColumns::State() const
{
    return defaultState_ ? csDefault : csCustomized;
}

void TDBGridColumns::SetState(TDBGridColumnsState v)
{
    if (v == csDefault)
    {
        // Going back to the default state throws away the present columns and makes new ones from
        // the fields; going to the customized state keeps them.
        defaultState_ = true;
        RebuildColumns();
    }
    else
        defaultState_ = false;
}

void TDBGridColumns::RebuildColumns()
{
    // With no open dataset the old columns are still cleared and none are added.
    TDataSet *ds = grid_ && grid_->DataLink()->Active() ? grid_->DataLink()->DataSet() : nullptr;
    const bool wasDefault = defaultState_;
    BeginUpdate();
    // The previous value is kept because a rebuild may start while the flag is already set, and it
    // must then stay set afterwards.
    const bool inLayout = grid_ ? grid_->inLayout_ : false;
    if (grid_)
        grid_->inLayout_ = true;
    try
    {
        Clear();
        // Fields that are not visible get no column. The name is written straight into fieldName_,
        // as SetFieldName would report a change for each column.
        if (ds)
            for (int i = 0; i < ds->FieldCount(); ++i)
                if (ds->Fields(i)->Visible())
                    Add()->fieldName_ = ds->Fields(i)->FieldName();
    }
    catch (...)
    {
        if (grid_)
            grid_->inLayout_ = inLayout;
        EndUpdate();
        throw;
    }
    // The flag must be put back before EndUpdate: LayoutChanged returns at once while inLayout_ is
    // set, and the layout that has been pending since Clear would be lost.
    if (grid_)
        grid_->inLayout_ = inLayout;
    defaultState_ = wasDefault;
    EndUpdate();
}

void TDBGridColumns::RestoreDefaults()
{
    BeginUpdate();
    for (auto &c : items_)
        c->RestoreDefaults();
    EndUpdate();
}

void TDBGridColumns::EndUpdate()
{
    // An EndUpdate without its BeginUpdate does nothing, and nested updates wait for the outermost
    // one. Without a pending change there is no layout.
    if (updateCount_ > 0 && --updateCount_ == 0 && pending_)
    {
        pending_ = false;
        Update(nullptr);
    }
}

void TDBGridColumns::Changed(TColumn *Item)
{
    if (updateCount_ > 0)
    {
        pending_ = true;
        return;
    }
    Update(Item);
}

void TDBGridColumns::Update(TColumn *)
{
    // Changes made while the grid is loading are not laid out one by one; Loaded does it once at
    // the end.
    if (!grid_ || grid_->ComponentState().Contains(csLoading))
        return;
    grid_->LayoutChanged();
}

void TDBGridColumns::Assign(const TPersistent *Source)
{
    auto *c = dynamic_cast<const TDBGridColumns *>(Source);
    if (!c)
    {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    Clear();
    for (const auto &item : c->items_)
        Add()->Assign(item.get());
    // Add has marked the collection as customized, so the source's state is copied after the
    // columns.
    defaultState_ = c->defaultState_;
    EndUpdate();
}

// ---- the data link

TGridDataLink::TGridDataLink(TCustomDBGrid *Grid) : grid_(Grid) {}

TGridDataLink::~TGridDataLink()
{
    // Cleared first, because letting go of the source can fire the handlers below, and they leave
    // the grid alone when the pointer is null.
    grid_ = nullptr;
    SetDataSource(nullptr);
}

void TGridDataLink::Reset()
{
    // Escape works in two steps: text not yet written is dropped first and the field's text shown
    // again, and without such text the edit or insert of the whole record is cancelled.
    if (modified_)
        RecordChanged(nullptr);
    else if (TDataSet *ds = DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Cancel();
}

void TGridDataLink::UpdateData()
{
    inUpdateData_ = true;
    try
    {
        if (modified_ && grid_)
            grid_->UpdateData();
        // Cleared after the write has succeeded. When the grid refuses the text by throwing, this
        // line is skipped and the text still counts as unwritten.
        modified_ = false;
    }
    catch (...)
    {
        inUpdateData_ = false;
        throw;
    }
    inUpdateData_ = false;
}

void TGridDataLink::ActiveChanged()
{
    // Text typed for a dataset that has closed has nowhere to go and is forgotten.
    if (!Active())
        modified_ = false;
    if (grid_)
        grid_->LinkActive(Active());
}

void TGridDataLink::DataSetChanged()
{
    if (grid_)
        grid_->DataChanged();
}

void TGridDataLink::DataSetScrolled(int Distance)
{
    if (grid_)
        grid_->Scroll(Distance);
}

void TGridDataLink::EditingChanged()
{
    if (grid_)
        grid_->EditingChanged();
}

void TGridDataLink::LayoutChanged()
{
    if (!grid_)
        return;
    // Columns made from the fields must be made again when the fields change; customized columns
    // are kept and just laid out.
    if (grid_->Columns()->State() == csDefault)
        grid_->Columns()->RebuildColumns();
    grid_->LayoutChanged();
    grid_->DataChanged();
}

void TGridDataLink::RecordChanged(TField *Field)
{
    if (grid_)
        grid_->RecordChanged(Field);
    modified_ = false;
}

void TGridDataLink::FocusControl(TField *Field)
{
    if (!grid_ || !Field)
        return;
    // The first column bound to the field is selected and the grid focused if it can be; a field
    // without a column leaves everything as it is.
    for (int i = 0; i < grid_->Columns()->Count(); ++i)
        if (grid_->Columns()->Items(i)->Field() == Field)
        {
            grid_->SetSelectedIndex(i);
            if (grid_->CanFocus())
                grid_->SetFocus();
            return;
        }
}

// ---- picked rows

TBookmark TBookmarkList::Current() const
{
    TGridDataLink *l = grid_->DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    // An empty bookmark means there is no row to pick: dataset closed, no records, or a record
    // still being inserted. The callers test for it.
    return ds && !ds->IsEmpty() && ds->State() != dsInsert ? ds->GetBookmark() : TBookmark();
}

bool TBookmarkList::Find(const TBookmark &Item, int &Index) const
{
    // The list is kept sorted by bookmark so that this search works. When the item is missing,
    // Index is the place to insert it: looking for 5 in 3, 7 gives false and index 1.
    auto it = std::lower_bound(list_.begin(), list_.end(), Item);
    Index = int(it - list_.begin());
    return it != list_.end() && *it == Item;
}

int TBookmarkList::IndexOf(const TBookmark &Item) const
{
    int i = -1;
    return Find(Item, i) ? i : -1;
}

bool TBookmarkList::CurrentRowSelected() const
{
    const TBookmark b = Current();
    int i = 0;
    return !b.isEmpty() && Find(b, i);
}

void TBookmarkList::SetCurrentRowSelected(bool v)
{
    const TBookmark b = Current();
    if (b.isEmpty())
        return;
    int i = 0;
    // A row already in the wanted state is left alone, so picking it twice makes no duplicate. The
    // index found serves below both for inserting in order and for erasing.
    if (Find(b, i) == v)
        return;
    if (v)
        list_.insert(list_.begin() + i, b);
    else
        list_.erase(list_.begin() + i);
    grid_->Invalidate();
}

void TBookmarkList::Clear()
{
    if (list_.empty())
        return;
    list_.clear();
    grid_->Invalidate();
}

void TBookmarkList::Delete()
{
    TGridDataLink *l = grid_->DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (!ds)
        return;
    // The grid would otherwise follow each jump and each deletion.
    ds->DisableControls();
    try
    {
        // Each bookmark leaves the list right after its record is deleted. If a deletion throws,
        // the list holds the rows that are still to be done, with the failed one last.
        for (int i = Count() - 1; i >= 0; --i)
        {
            // A bookmark whose record has gone in the meantime is dropped without a deletion.
            if (ds->BookmarkValid(list_[std::size_t(i)]))
            {
                ds->GotoBookmark(list_[std::size_t(i)]);
                ds->Delete();
            }
            list_.erase(list_.begin() + i);
        }
    }
    catch (...)
    {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    grid_->Invalidate();
}

bool TBookmarkList::Refresh()
{
    TGridDataLink *l = grid_->DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    const std::size_t before = list_.size();
    if (!ds)
        list_.clear();
    else
        list_.erase(
            std::remove_if(list_.begin(), list_.end(), [ds](const TBookmark &b) { return !ds->BookmarkValid(b); }),
            list_.end());
    // The remaining bookmarks keep their sorted order, so Find goes on working. The grid is
    // repainted and true returned if some were dropped.
    if (list_.size() != before)
        grid_->Invalidate();
    return list_.size() != before;
}

void TBookmarkList::LinkActive(bool Value)
{
    if (!Value)
        Clear();
}

// ---- the grid

TCustomDBGrid::TCustomDBGrid(TComponent *AOwner)
    : TCustomGrid(AOwner), titleFont_(std::make_unique<TFont>()), bookmarks_(this)
{
    titleFont_->OnChange = [this](TObject *) { LayoutChanged(); };
    SetScrollBars(ssBoth);
    // The base grid has its own option set, so the defaults in options_ must be passed on once
    // here, before the first layout.
    SyncGridOptions();
    InternalLayout();
}

TCustomDBGrid::~TCustomDBGrid()
{
    // the editor and the link go first: both call back into the grid
    if (TInplaceEdit *e = InplaceEditor())
        delete e;
    // The link is destroyed before the columns, since its handlers reach the columns through the
    // grid.
    dataLink_.reset();
    columns_.reset();
}

TGridDataLink *TCustomDBGrid::DataLink()
{
    if (!dataLink_)
        dataLink_.reset(CreateDataLink());
    return dataLink_.get();
}

TGridDataLink *TCustomDBGrid::CreateDataLink()
{
    return new TGridDataLink(this);
}

void TCustomDBGrid::RecreateDataLink()
{
    // The first link is already made during the grid's constructor, by way of InternalLayout and
    // UpdateRowCount. This replaces it with a new one from CreateDataLink and carries over the
    // window size and the source.
    TDataSource *src = dataLink_ ? dataLink_->DataSource() : nullptr;
    const int buffers = dataLink_ ? dataLink_->BufferCount() : 1;
    dataLink_.reset(CreateDataLink());
    dataLink_->SetBufferCount(buffers);
    if (src)
        dataLink_->SetDataSource(src);
}

TDBGridColumns *TCustomDBGrid::Columns()
{
    if (!columns_)
        columns_.reset(CreateColumns());
    return columns_.get();
}

TDBGridColumns *TCustomDBGrid::CreateColumns()
{
    return new TDBGridColumns(this, nullptr);
}

TDataSource *TCustomDBGrid::DataSource() const
{
    return dataLink_ ? dataLink_->DataSource() : nullptr;
}

void TCustomDBGrid::SetDataSource(TDataSource *v)
{
    if (v == DataSource())
        return;
    // The grid asks to be told when its source is freed, so that request is withdrawn from the old
    // source before the new one gets it. Notification then drops a source that goes away.
    if (TDataSource *old = DataSource())
        old->RemoveFreeNotification(this);
    // The picked rows are bookmarks of the old dataset and mean nothing in another.
    bookmarks_.Clear();
    DataLink()->SetDataSource(v);
    if (v)
        v->FreeNotification(this);
    LinkActive(DataLink()->Active());
}

void TCustomDBGrid::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomGrid::Notification(AComponent, Operation);
    if (Operation == opRemove && dataLink_ && AComponent == dataLink_->DataSource())
        SetDataSource(nullptr);
}

void TCustomDBGrid::SetOptions(TDBGridOptions v)
{
    if (v == options_)
        return;
    const bool multi = options_.Contains(dgMultiSelect);
    options_ = v;
    // Rows picked earlier could no longer be shown or unpicked once multi-select is off.
    if (multi && !v.Contains(dgMultiSelect))
        bookmarks_.Clear();
    if (v.Contains(dgRowSelect) || !v.Contains(dgEditing))
        HideEditor();
    SyncGridOptions();
    LayoutChanged();
}

void TCustomDBGrid::SyncGridOptions()
{
    TGridOptions g;
    // One grid option here can stand for two in the base grid: column lines cover the fixed and
    // the data cells, and resizing also allows columns to be moved.
    if (options_.Contains(dgColLines))
    {
        g.Include(goFixedVertLine);
        g.Include(goVertLine);
    }
    if (options_.Contains(dgRowLines))
    {
        g.Include(goFixedHorzLine);
        g.Include(goHorzLine);
    }
    if (options_.Contains(dgColumnResize))
    {
        g.Include(goColSizing);
        g.Include(goColMoving);
    }
    if (options_.Contains(dgTabs))
        g.Include(goTabs);
    // Selecting whole rows excludes editing, so dgEditing and dgAlwaysShowEditor are passed on
    // just when it is off.
    if (options_.Contains(dgRowSelect))
        g.Include(goRowSelect);
    else
    {
        if (options_.Contains(dgEditing))
            g.Include(goEditing);
        if (options_.Contains(dgAlwaysShowEditor))
            g.Include(goAlwaysShowEditor);
    }
    TCustomGrid::SetOptions(g);
}

void TCustomDBGrid::SetReadOnly(bool v)
{
    readOnly_ = v;
    if (v)
        HideEditor();
}

int TCustomDBGrid::SelectedIndex() const
{
    return RawToDataColumn(Col());
}

void TCustomDBGrid::SetSelectedIndex(int v)
{
    MoveCol(DataToRawColumn(v));
}

TField *TCustomDBGrid::SelectedField()
{
    const int i = SelectedIndex();
    // A grid without columns still has one empty raw column, so the index can be 0 while the count
    // is 0. This is why the callers of SelectedIndex check both ends.
    if (!columns_ || i < 0 || i >= columns_->Count())
        return nullptr;
    return columns_->Items(i)->Field();
}

void TCustomDBGrid::SetSelectedField(TField *f)
{
    // Null or a field without a column leaves the selection where it was.
    if (!f)
        return;
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Columns()->Items(i)->Field() == f)
        {
            SetSelectedIndex(i);
            return;
        }
}

int TCustomDBGrid::FieldCount()
{
    return columns_ ? columns_->Count() : 0;
}

TField *TCustomDBGrid::Fields(int i)
{
    return Columns()->Items(i)->Field();
}

TColumn *TCustomDBGrid::ColumnOfRaw(int ACol)
{
    const int i = RawToDataColumn(ACol);
    // Null is the normal answer for the indicator and for the empty column of a grid without
    // columns.
    return columns_ && i >= 0 && i < columns_->Count() ? columns_->Items(i) : nullptr;
}

// ---- layout

void TCustomDBGrid::BeginLayout()
{
    // The outermost lock also holds back the columns, so changes made to them inside it end in a
    // single layout.
    if (layoutLock_++ == 0 && columns_)
        columns_->BeginUpdate();
}

void TCustomDBGrid::EndLayout()
{
    if (layoutLock_ == 0)
        return;
    if (layoutLock_ == 1)
    {
        try
        {
            // The lock is still held here, so a pending column change finds it taken in
            // LayoutChanged and does not start a layout of its own. The call below does the work
            // once.
            if (columns_)
                columns_->EndUpdate();
            InternalLayout();
        }
        catch (...)
        {
            // Released outright after a failure; a lock left behind would block each later layout
            // and keep CanEditShow false.
            layoutLock_ = 0;
            throw;
        }
    }
    --layoutLock_;
}

bool TCustomDBGrid::AcquireLayoutLock()
{
    const bool free = updateLock_ == 0 && layoutLock_ == 0;
    if (free)
        BeginLayout();
    return free;
}

void TCustomDBGrid::EndUpdate()
{
    // Layouts asked for during the update were noted in layoutSet_; one layout now stands for all
    // of them.
    if (updateLock_ > 0 && --updateLock_ == 0 && layoutSet_)
    {
        layoutSet_ = false;
        LayoutChanged();
    }
    Invalidate();
}

void TCustomDBGrid::LayoutChanged()
{
    if (inLayout_)
        return;
    // Taking and giving back the free lock is what runs InternalLayout. If a lock is held, the
    // request is noted instead.
    if (AcquireLayoutLock())
        EndLayout();
    else
        layoutSet_ = true;
}

void TCustomDBGrid::InternalLayout()
{
    if (inLayout_ || ComponentState().Contains(csDestroying))
        return;
    // The base grid's setters below report back through ColWidthsChanged and similar handlers,
    // which do nothing while this is set. Without it the layout would call itself again or take
    // its own widths for ones the user set.
    inLayout_ = true;
    try
    {
        indicatorOffset_ = options_.Contains(dgIndicator) ? 1 : 0;
        titleOffset_ = options_.Contains(dgTitles) ? 1 : 0;
        TCanvas *c = Canvas();
        c->Font()->Assign(*Font());
        // Letters with full height and a descender measure the line, and 3 pixels are added: a
        // text height of 13 gives rows of 16.
        const int rowH = c->TextHeight(QStringLiteral("Wg")) + 3;
        c->Font()->Assign(*titleFont_);
        const int titleH = c->TextHeight(QStringLiteral("Wg")) + 4;
        const int n = columns_ ? columns_->Count() : 0;
        // There is at least one data column, even when the collection is empty.
        SetColCount(indicatorOffset_ + std::max(1, n));
        SetFixedCols(indicatorOffset_);
        SetDefaultRowHeight(rowH);
        if (titleOffset_ > 0)
            SetRowHeights(0, titleH);
        SetColumnAttributes();
        // This comes last because the number of rows that fit depends on the row and title heights
        // set above.
        UpdateRowCount();
    }
    catch (...)
    {
        inLayout_ = false;
        throw;
    }
    inLayout_ = false;
    Invalidate();
}

void TCustomDBGrid::SetColumnAttributes()
{
    const int n = columns_ ? columns_->Count() : 0;
    for (int i = 0; i < n; ++i)
    {
        TColumn *col = columns_->Items(i);
        // A hidden column gets width 0 rather than being left out, so raw and data column numbers
        // keep matching.
        SetColWidths(DataToRawColumn(i), col->Showing() ? col->Width() : 0);
    }
    if (n == 0)
        SetColWidths(indicatorOffset_, DefaultColWidth());
    if (indicatorOffset_ > 0)
        SetColWidths(0, IndicatorWidth);
}

void TCustomDBGrid::UpdateRowCount()
{
    const TRect g = GridRect();
    const int line = GridLineWidth();
    const int title = titleOffset_ > 0 && RowCount() > 0 ? RowHeights(0) + line : 0;
    // With 200 pixels of height, a title of 17 and rows of 16, each with a line of 1, (200 - 18) /
    // 17 gives 10 whole rows. It is at least 1, however small the grid.
    const int visible = std::max(1, (g.Height() - title) / std::max(1, DefaultRowHeight() + line));
    TGridDataLink *l = DataLink();
    // The window size is set before the records are counted, as it decides how many the link
    // holds.
    l->SetBufferCount(visible);
    const int records = l->Active() ? l->RecordCount() : 0;
    // This also runs inside InternalLayout, where the flag is already set and has to stay set.
    const bool was = inLayout_;
    inLayout_ = true;
    try
    {
        SetRowCount(titleOffset_ + std::max(1, records));
        SetFixedRows(titleOffset_);
        // The first data row stays on top. To scroll, the dataset moves the window of records
        // under fixed rows.
        SetTopRow(titleOffset_);
    }
    catch (...)
    {
        inLayout_ = was;
        throw;
    }
    inLayout_ = was;
    UpdateActive();
}

void TCustomDBGrid::UpdateActive()
{
    TGridDataLink *l = DataLink();
    if (!l->Active() || l->RecordCount() == 0)
        return;
    const int row = titleOffset_ + l->ActiveRecord();
    // The column is kept, but not left of the first data column. A row past the present row count
    // is ignored.
    if (row != Row() && row < RowCount())
        MoveCurrent(std::max(Col(), indicatorOffset_), row, false);
}

void TCustomDBGrid::Resize()
{
    TCustomGrid::Resize();
    // During a layout this can be skipped, as InternalLayout ends with the same call.
    if (!inLayout_)
        UpdateRowCount();
}

void TCustomDBGrid::FontChanged()
{
    TCustomGrid::FontChanged();
    LayoutChanged();
}

void TCustomDBGrid::Loaded()
{
    TCustomGrid::Loaded();
    LayoutChanged();
}

void TCustomDBGrid::ColWidthsChanged()
{
    TCustomGrid::ColWidthsChanged();
    if (inLayout_ || !columns_)
        return;
    // a width sized by the mouse becomes the column's own
    for (int i = 0; i < columns_->Count(); ++i)
    {
        TColumn *col = columns_->Items(i);
        const int w = ColWidths(DataToRawColumn(i));
        // A column whose width is unchanged is left alone, so a default width goes on following
        // its field. width_ is written directly, as SetWidth would start another layout from
        // inside this handler.
        if (col->Showing() && w != col->Width())
        {
            col->width_ = w;
            col->assigned_.Include(cvWidth);
        }
    }
    UpdateRowCount();
}

void TCustomDBGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
}

// ---- link events

void TCustomDBGrid::LinkActive(bool Value)
{
    // The editor is taken down before the columns and rows under it are changed.
    if (!Value)
        HideEditor();
    bookmarks_.LinkActive(Value);
    // columns that follow the fields are made again for the dataset's fields
    if (Value && Columns()->State() == csDefault)
        Columns()->RebuildColumns();
    LayoutChanged();
    // Shown after the layout, since CanEditShow needs an existing column and no layout lock.
    if (Value && options_.Contains(dgAlwaysShowEditor))
        ShowEditor();
}

void TCustomDBGrid::DataChanged()
{
    UpdateRowCount();
    // While typed text has not reached the field, the editor is not refilled, or the text would be
    // lost.
    if (!DataLink()->IsModified())
        InvalidateEditor();
    Invalidate();
}

void TCustomDBGrid::Scroll(int Distance)
{
    // another record is current: the editor does not stay over it
    if (EditorMode())
    {
        // An editor that stays open must be filled again, from the record that is now current.
        if (options_.Contains(dgAlwaysShowEditor))
            InvalidateEditor();
        else
            HideEditor();
    }
    // within the window the rows stay where they are: the current cell's move repaints the rows it left and took
    const int oldRows = RowCount(), oldTop = TopRow();
    UpdateRowCount();
    if (Distance != 0 || RowCount() != oldRows || TopRow() != oldTop)
        Invalidate();
}

void TCustomDBGrid::EditingChanged()
{
    // the current row's indicator
    InvalidateRow(Row());
}

void TCustomDBGrid::RecordChanged(TField *Field)
{
    InvalidateRow(Row());
    if (!EditorMode())
        return;
    TField *sel = SelectedField();
    // A null Field means the whole record may have changed. The editor is refilled just when its
    // text differs from the field's, so the notice caused by UpdateData's own write does not
    // disturb it if the field took the text as typed.
    if ((!Field || Field == sel) && sel && sel->Text() != editText_)
    {
        InvalidateEditor();
        if (InplaceEditor())
            InplaceEditor()->Deselect();
    }
}

void TCustomDBGrid::UpdateData()
{
    TGridDataLink *l = DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    TField *f = SelectedField();
    // Outside edit and insert states the field cannot take a value, so nothing is written.
    if (!ds || !f || (ds->State() != dsEdit && ds->State() != dsInsert))
        return;
    if (!f->Lookup())
    {
        f->SetText(editText_);
        return;
    }
    // a lookup cell sets its key field to the key of the text chosen
    if (!EditableLookup(f))
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->DisplayName()));
    TField *key = ds->FieldByName(f->KeyFields());
    // An emptied lookup cell means no choice, so the key is cleared instead of being searched for.
    if (editText_.isEmpty())
    {
        key->Clear();
        return;
    }
    // The lookup runs backwards here: the shown text is searched for in the result field, and the
    // key of the record found comes back.
    const Variant v = f->LookupDataSet()->Lookup(f->LookupResultField(), editText_, f->LookupKeyFields());
    // Throwing keeps the text marked as unwritten in the link and stops the caller, for example a
    // change of column in MoveCol.
    if (v.IsNull() || v.IsEmpty())
        throw EDatabaseError(QStringLiteral("'%1' is not a value of field '%2'").arg(editText_, f->DisplayName()));
    key->SetValue(v);
}

// ---- editing

void TCustomDBGrid::EditorExit(TInplaceEdit *Editor)
{
    TCustomGrid::EditorExit(Editor);
    ExitTo(Editor);
}

void TCustomDBGrid::EditorStyle(TInplaceEdit *Editor)
{
    TCustomGrid::EditorStyle(Editor);
    // the column's font and colour, as its cells have
    const int i = SelectedIndex();
    if (columns_ && i >= 0 && i < columns_->Count())
    {
        TColumn *c = columns_->Items(i);
        Editor->SetFont(c->Font());
        Editor->SetColor(c->Color());
    }
}

void TCustomDBGrid::DoExit()
{
    TCustomGrid::DoExit();
    ExitTo(this);
}

void TCustomDBGrid::ExitTo(TWinControl *from)
{
    TCustomForm *f = GetParentForm();
    TWinControl *to = f ? f->ActiveControl() : nullptr;
    // Focus passing between the grid and its own editor does not count as leaving the grid.
    if (!from || to == this || (to && to == InplaceEditor()))
        return;
    GridExit();
}

void TCustomDBGrid::GridExit()
{
    TGridDataLink *l = DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (!ds)
        return;
    // An inserted record in which nothing was entered is thrown away. Otherwise the typed text
    // goes to its field; the record itself is not posted here.
    if (options_.Contains(dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() && !l->IsModified())
        ds->Cancel();
    else
        l->UpdateData();
}

TInplaceEdit *TCustomDBGrid::CreateEditor()
{
    auto *e = new TInplaceEditList(this);
    // The list is filled again at each request, because the one editor serves different columns in
    // turn.
    e->OnGetPickListItems = [this, e](int, int, TStrings *Items)
    {
        Items->Clear();
        const int i = SelectedIndex();
        if (!columns_ || i < 0 || i >= columns_->Count())
            return;
        TColumn *c = columns_->Items(i);
        e->SetDropDownRows(c->DropDownRows());
        TField *f = c->Field();
        // A pick list set on the column goes before the lookup dataset's texts.
        if (c->HasPickList() || !EditableLookup(f))
        {
            Items->Assign(c->PickList());
            return;
        }
        // a lookup cell lists the lookup dataset's texts; its position is left as it was
        TDataSet *src = f->LookupDataSet();
        TField *result = src->FieldByName(f->LookupResultField());
        // The loop below moves the lookup dataset's own cursor, so the place is remembered, and
        // its controls are disabled so that others bound to it do not follow the walk.
        const TBookmark at = src->GetBookmark();
        src->DisableControls();
        try
        {
            for (src->First(); !src->Eof(); src->Next())
                Items->Add(result->DisplayText());
            if (!at.isEmpty() && src->BookmarkValid(at))
                src->GotoBookmark(at);
        }
        catch (...)
        {
            src->EnableControls();
            throw;
        }
        src->EnableControls();
    };
    e->OnEditButtonClick = [this](TObject *) { EditButtonClick(); };
    return e;
}

bool TCustomDBGrid::CanEditShow()
{
    TGridDataLink *l = DataLink();
    const int i = SelectedIndex();
    // No editor opens while a layout is going on, on a hidden column or in a grid that selects
    // whole rows.
    return layoutLock_ == 0 && options_.Contains(dgEditing) && !options_.Contains(dgRowSelect) && l->Active() &&
           columns_ && i >= 0 && i < columns_->Count() && columns_->Items(i)->Showing() && TCustomGrid::CanEditShow();
}

bool TCustomDBGrid::CanEditModify()
{
    TGridDataLink *l = DataLink();
    if (readOnly_ || !l->Active() || l->ReadOnly())
        return false;
    const int i = SelectedIndex();
    if (!columns_ || i < 0 || i >= columns_->Count())
        return false;
    TColumn *c = columns_->Items(i);
    TField *f = c->Field();
    if (c->ReadOnly() || !f)
        return false;
    // What gets written for a lookup field is its key field, so that one must be modifiable, not
    // the lookup field itself.
    if (f->Lookup() ? !EditableLookup(f) || !f->DataSet()->FieldByName(f->KeyFields())->CanModify() : !f->CanModify())
        return false;
    // This is more than a question: it puts the dataset into editing. The dataset may refuse,
    // hence the check that follows.
    l->Edit();
    if (!l->Editing())
        return false;
    // The link is marked before the text changes, so that UpdateData will write it later.
    l->Modified();
    return true;
}

bool TCustomDBGrid::CanEditAcceptKey(char16_t Key)
{
    TField *f = DataLink()->Active() ? SelectedField() : nullptr;
    return f && f->IsValidChar(QChar(Key));
}

String TCustomDBGrid::GetEditText(int, int)
{
    TField *f = SelectedField();
    // The text is remembered as the starting point; SetEditText replaces it as the user types, and
    // RecordChanged compares the field with it.
    editText_ = f ? f->Text() : String();
    return editText_;
}

void TCustomDBGrid::SetEditText(int, int, const String &Value)
{
    editText_ = Value;
}

String TCustomDBGrid::GetEditMask(int, int)
{
    TField *f = SelectedField();
    return f ? f->EditMask() : String();
}

int TCustomDBGrid::GetEditLimit()
{
    TField *f = SelectedField();
    // Other kinds of field give 0, since their Size is not passed on as a text length.
    return f && IsTextField(f) ? f->Size() : 0;
}

TEditStyle TCustomDBGrid::GetEditStyle(int, int)
{
    const int i = SelectedIndex();
    if (!columns_ || i < 0 || i >= columns_->Count())
        return esSimple;
    TColumn *c = columns_->Items(i);
    switch (c->ButtonStyle())
    {
    case TColumnButtonStyle::cbsEllipsis:
        return esEllipsis;
    case TColumnButtonStyle::cbsAuto:
        // A list would be of no use in a column that cannot be changed, so a read-only one gets
        // the plain editor.
        if (c->ReadOnly())
            return esSimple;
        return c->HasPickList() || EditableLookup(c->Field()) ? esPickList : esSimple;
    default:
        return esSimple;
    }
}

void TCustomDBGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(this);
}

// ---- drawing

bool TCustomDBGrid::HighlightCell(int, int, const String &, TGridDrawState AState)
{
    bool r = false;
    TGridDataLink *l = DataLink();
    if (options_.Contains(dgMultiSelect) && l->Active())
    {
        int i = 0;
        // The bookmark is that of the row being drawn, because DrawCell has made it the active
        // record. Called elsewhere, this would test the current row.
        r = bookmarks_.Find(l->DataSet()->GetBookmark(), i);
    }
    // A row that is not picked is highlighted at the selected cell, while the grid has the focus
    // or is told to keep showing it. During an update this holds for whole-row selection alone.
    if (!r)
        r = AState.Contains(gdSelected) && (options_.Contains(dgAlwaysShowSelection) || Focused()) &&
            (updateLock_ == 0 || options_.Contains(dgRowSelect));
    return r;
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect &Rect, int, TColumn *Column, TGridDrawState)
{
    TField *f = Column ? Column->Field() : nullptr;
    WriteText(Canvas(), Rect, f ? f->DisplayText() : String(), Column ? Column->Alignment() : taLeftJustify);
}

void TCustomDBGrid::DefaultDrawDataCell(const TRect &Rect, TField *Field, TGridDrawState)
{
    WriteText(Canvas(), Rect, Field ? Field->DisplayText() : String(), FieldAlignment(Field));
}

void TCustomDBGrid::DrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

void TCustomDBGrid::DrawDataCell(const TRect &Rect, TField *Field, TGridDrawState State)
{
    if (OnDrawDataCell)
        OnDrawDataCell(this, Rect, Field, State);
}

void TCustomDBGrid::DrawTitleCell(int ACol, const TRect &ARect)
{
    TCanvas *c = Canvas();
    TColumn *col = ACol >= indicatorOffset_ ? ColumnOfRaw(ACol) : nullptr;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(col ? col->Title()->Color() : FixedColor());
    c->Font()->Assign(col ? *col->Title()->Font() : *titleFont_);
    // The corner above the indicator and the title of a grid without columns are just filled.
    if (!col)
    {
        c->FillRect(ARect);
        return;
    }
    WriteText(c, ARect, col->Title()->Caption(), col->Title()->Alignment());
}

void TCustomDBGrid::DrawIndicatorCell(int DataRow, const TRect &ARect)
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FixedColor());
    c->FillRect(ARect);
    TGridDataLink *l = DataLink();
    // The empty row of a dataset without records gets a plain indicator.
    if (!l->Active() || DataRow >= l->RecordCount())
        return;
    const bool current = DataRow == l->ActiveRecord();
    bool picked = false;
    if (options_.Contains(dgMultiSelect))
    {
        const int keep = l->ActiveRecord();
        // The bookmark can be read from the active record alone, so this row is made active for a
        // moment. Whether it is the current one was settled above, before the move.
        l->SetActiveRecord(DataRow);
        int i = 0;
        picked = bookmarks_.Find(l->DataSet()->GetBookmark(), i);
        l->SetActiveRecord(keep);
    }
    const int cx = ARect.Left + ARect.Width() / 2, cy = ARect.Top + ARect.Height() / 2;
    c->Brush()->SetColor(clBlack);
    c->Pen()->SetColor(clBlack);
    // The mark of a picked row is 3 by 3 pixels, from cx - 2 to cx.
    if (picked)
        c->FillRect(TRect(cx - 2, cy - 2, cx + 1, cy + 1));
    if (!current)
        return;
    switch (l->DataSet()->State())
    {
    case dsEdit:
        // an I-beam
        c->FillRect(TRect(cx - 1, cy - 4, cx, cy + 5));
        c->FillRect(TRect(cx - 3, cy - 4, cx + 2, cy - 3));
        c->FillRect(TRect(cx - 3, cy + 4, cx + 2, cy + 5));
        break;
    case dsInsert:
        // a star
        c->FillRect(TRect(cx - 1, cy - 3, cx, cy + 4));
        c->FillRect(TRect(cx - 4, cy, cx + 3, cy + 1));
        c->FillRect(TRect(cx - 3, cy - 2, cx + 2, cy + 3));
        break;
    default:
        // On a picked row the arrow is smaller and starts at cx + 1, just right of the mark, so
        // both stay visible.
        if (!picked)
            c->Polygon({TPoint(cx - 2, cy - 4), TPoint(cx + 2, cy), TPoint(cx - 2, cy + 4)});
        else
            c->Polygon({TPoint(cx + 1, cy - 3), TPoint(cx + 4, cy), TPoint(cx + 1, cy + 3)});
        break;
    }
}

void TCustomDBGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (ARow < titleOffset_)
    {
        DrawTitleCell(ACol, ARect);
        return;
    }
    // The title row is not a record: with titles on, grid row 3 is the link's record 2.
    const int dataRow = ARow - titleOffset_;
    if (ACol < indicatorOffset_)
    {
        DrawIndicatorCell(dataRow, ARect);
        return;
    }
    TCanvas *c = Canvas();
    TColumn *col = ColumnOfRaw(ACol);
    TGridDataLink *l = DataLink();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(col ? col->Color() : Color());
    c->Font()->Assign(col ? *col->Font() : *Font());
    // Places without a record or a column are painted in the background colour, and no handler is
    // called for them.
    if (!col || !l->Active() || dataRow >= l->RecordCount())
    {
        c->FillRect(ARect);
        return;
    }
    // the fields read this row's record while it is drawn
    const int current = l->ActiveRecord();
    l->SetActiveRecord(dataRow);
    try
    {
        TField *f = col->Field();
        const String value = f ? f->DisplayText() : String();
        const int dataCol = RawToDataColumn(ACol);
        if (HighlightCell(dataCol, dataRow, value, AState))
        {
            // The highlight colours are set before anything is drawn, so the drawing handlers find
            // them on the canvas as well.
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        // With default drawing off the cell is just cleared, and its content is left to the
        // handlers.
        if (DefaultDrawing())
            DefaultDrawColumnCell(ARect, dataCol, col, AState);
        else
            c->FillRect(ARect);
        // The field-based handler runs for default columns alone, and before the column-based one,
        // which can therefore draw over it.
        if (columns_->State() == csDefault)
            DrawDataCell(ARect, f, AState);
        DrawColumnCell(ARect, dataCol, col, AState);
    }
    catch (...)
    {
        // A handler may throw, and the link must not be left on the row that was being drawn.
        l->SetActiveRecord(current);
        throw;
    }
    l->SetActiveRecord(current);
}

// ---- scrolling

bool TCustomDBGrid::VertBarNeeded() const
{
    return ScrollBars() == ssVertical || ScrollBars() == ssBoth;
}

void TCustomDBGrid::VertScrollInfo(int &Range, int &Page, int &Pos) const
{
    auto *self = const_cast<TCustomDBGrid *>(this);
    TGridDataLink *l = self->DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (!ds)
    {
        Range = Page = Pos = 0;
        return;
    }
    Page = l->RecordCount();
    // The bar counts records, not grid rows. With 100 records and 10 on show the range is 90, so
    // the last position puts record 91 at the top.
    Range = std::max(0, ds->WindowRecordCount() - Page);
    Pos = l->FirstRecord();
}

void TCustomDBGrid::VertScrollBy(int Code)
{
    TGridDataLink *l = DataLink();
    if (!l->Active())
        return;
    const int page = std::max(1, l->RecordCount());
    switch (Code)
    {
    case SB_LINEUP:
        // The move goes just past the edge of the window so that it scrolls at once, wherever the
        // current row is. With 10 rows and active record 3, line up moves by -4 and line down by
        // +7.
        l->MoveBy(-l->ActiveRecord() - 1);
        break;
    case SB_LINEDOWN:
        l->MoveBy(l->RecordCount() - l->ActiveRecord());
        break;
    case SB_PAGEUP:
        l->MoveBy(-page);
        break;
    case SB_PAGEDOWN:
        l->MoveBy(page);
        break;
    default:
        break;
    }
}

void TCustomDBGrid::VertScrollTo(int Pos)
{
    TGridDataLink *l = DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (!ds || ds->State() == dsInsert)
        return;
    const int first = l->FirstRecord();
    // Pos is the wanted first row counted from 0, and record numbers start at 1. Going up, record
    // Pos + 1 is made current and enters at the top. Going down, the last row wanted is made
    // current: Pos 20 with 10 rows is record 30, which brings 21 to 30 into view.
    if (Pos < first)
        ds->SetRecNo(Pos + 1);
    else if (Pos > first)
        ds->SetRecNo(std::min(ds->RecordCount(), Pos + l->RecordCount()));
}

bool TCustomDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (OnMouseWheel)
        return TCustomGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
    TGridDataLink *l = DataLink();
    // One notch of the wheel is 120, so 240 moves two records; smaller turns are dropped by the
    // division. A positive delta moves towards the first record.
    const int steps = WheelDelta / 120;
    if (l->Active() && steps != 0)
        l->MoveBy(-steps);
    return true;
}

void TCustomDBGrid::DefaultHandler(TMessage &Message)
{
    if (Message.Msg == WM_MOUSEWHEEL)
    {
        // the dataset scrolls, not the grid's rows
        TCustomControl::DefaultHandler(Message);
        return;
    }
    TCustomGrid::DefaultHandler(Message);
}

// ---- columns and cells

void TCustomDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
}

void TCustomDBGrid::ColExit()
{
    if (OnColExit)
        OnColExit(this);
}

void TCustomDBGrid::CellClick(TColumn *Column)
{
    if (OnCellClick)
        OnCellClick(Column);
}

void TCustomDBGrid::TitleClick(TColumn *Column)
{
    if (OnTitleClick)
        OnTitleClick(Column);
}

void TCustomDBGrid::MoveCol(int RawCol, int Direction)
{
    TGridDataLink *l = DataLink();
    // the edited text reaches its field before another column is current; a refusal keeps the column
    if (l->Active())
        l->UpdateData();
    // Without a data column there is nowhere to go, and the clamp below would get an empty range.
    if (ColCount() <= indicatorOffset_)
        return;
    RawCol = std::clamp(RawCol, indicatorOffset_, ColCount() - 1);
    if (Direction != 0)
    {
        // Columns of width 0 are passed over in the direction of the move. If raw column 2 is
        // hidden, going right from 1 lands on 3; if no visible column follows, the current one is
        // kept.
        while (RawCol >= indicatorOffset_ && RawCol < ColCount() && ColWidths(RawCol) < 1)
            RawCol += Direction;
        if (RawCol < indicatorOffset_ || RawCol >= ColCount())
            return;
    }
    if (RawCol == Col())
        return;
    const int oldCol = Col();
    // A handler of OnColExit may itself change the column. The flag keeps that inner move from
    // firing OnColExit again.
    if (!inColExit_)
    {
        inColExit_ = true;
        try
        {
            ColExit();
        }
        catch (...)
        {
            inColExit_ = false;
            throw;
        }
        inColExit_ = false;
        // The handler has already moved elsewhere, and its choice stands.
        if (Col() != oldCol)
            return;
    }
    // a new column is a click, as setting the grid's column is; a new record is not
    MoveCurrent(RawCol, Row(), false);
    Click();
    ColEnter();
}

bool TCustomDBGrid::SelectCell(int ACol, int ARow)
{
    return TCustomGrid::SelectCell(ACol, ARow);
}

void TCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int from = RawToDataColumn(FromIndex), to = RawToDataColumn(ToIndex);
    if (columns_ && from >= 0 && from < columns_->Count())
    {
        // Once the user has reordered columns they no longer follow the fields; otherwise the next
        // opening would rebuild them in field order.
        columns_->defaultState_ = false;
        columns_->Move(from, to);
    }
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

bool TCustomDBGrid::BeginColumnDrag(int &Origin, int &Destination, const TPoint &)
{
    // The indicator cannot be dragged, and the two methods below keep a column from being dropped
    // in front of it.
    if (Origin < indicatorOffset_)
        return false;
    Destination = Origin;
    return true;
}

bool TCustomDBGrid::CheckColumnDrag(int &, int &Destination, const TPoint &)
{
    Destination = std::max(Destination, indicatorOffset_);
    return true;
}

bool TCustomDBGrid::EndColumnDrag(int &, int &Destination, const TPoint &)
{
    Destination = std::max(Destination, indicatorOffset_);
    return true;
}

// ---- keys and mouse

void TCustomDBGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // The base grid's own key handling is passed by on purpose: rows move through the dataset
    // here, not inside the grid.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    TGridDataLink *l = DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (!ds || ds->ControlsDisabled())
        return;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    const bool multi = options_.Contains(dgMultiSelect);
    const bool canChange = !readOnly_ && ds->CanModify() && !l->ReadOnly();
    // plain moves drop the picked rows; Shift in a multi-select grid picks the rows passed
    auto select = [&](int distance)
    {
        if (multi && shift)
        {
            // The row left and the row reached are both picked. Picking one that is already picked
            // changes nothing.
            bookmarks_.SetCurrentRowSelected(true);
            l->MoveBy(distance);
            bookmarks_.SetCurrentRowSelected(true);
        }
        else
        {
            if (multi)
                bookmarks_.Clear();
            l->MoveBy(distance);
        }
    };
    switch (Key)
    {
    case VK_UP:
        // Moving up from a new record in which nothing was entered gives it up instead of posting
        // it empty.
        if (ds->State() == dsInsert && !ds->Modified() && !l->IsModified())
            ds->Cancel();
        else
            select(-1);
        break;
    case VK_DOWN:
        if (ds->State() == dsInsert && !ds->Modified() && !l->IsModified())
        {
            // A new, untouched record at the end stays as it is, so holding Down does not add one
            // empty record after another.
            if (!ds->Eof())
                ds->Cancel();
        }
        else
        {
            // Taken before the move: Down on the last record appends a new one, while a Down that
            // merely arrives there does not. With 10 records the index must be 9 beforehand.
            const bool atEnd = ds->CurrentIndex() >= ds->WindowRecordCount() - 1;
            select(1);
            if (atEnd && ds->Eof() && canChange && options_.Contains(dgEditing))
                ds->Append();
        }
        break;
    case VK_PRIOR:
        // A page is the number of records on show, and at least 1.
        select(-std::max(1, l->RecordCount()));
        break;
    case VK_NEXT:
        select(std::max(1, l->RecordCount()));
        break;
    case VK_HOME:
        if (ctrl)
            ds->First();
        else
            MoveCol(indicatorOffset_, 1);
        break;
    case VK_END:
        if (ctrl)
            ds->Last();
        else
            MoveCol(ColCount() - 1, -1);
        break;
    case VK_LEFT:
        // With whole rows selected there is no current cell to move, so the arrows scroll the
        // columns sideways.
        if (options_.Contains(dgRowSelect))
            SetLeftCol(LeftCol() - 1);
        else
            MoveCol(Col() - 1, -1);
        break;
    case VK_RIGHT:
        if (options_.Contains(dgRowSelect))
            SetLeftCol(LeftCol() + 1);
        else
            MoveCol(Col() + 1, 1);
        break;
    case VK_TAB:
        // Key is left as it is, so Tab can still do its usual work outside the grid.
        if (!options_.Contains(dgTabs))
            return;
        if (shift)
        {
            // From the first column Shift+Tab goes to the last column of the record before, and
            // Tab from the last column to the first of the next.
            if (Col() <= indicatorOffset_)
            {
                l->MoveBy(-1);
                MoveCol(ColCount() - 1, -1);
            }
            else
                MoveCol(Col() - 1, -1);
        }
        else if (Col() >= ColCount() - 1)
        {
            l->MoveBy(1);
            MoveCol(indicatorOffset_, 1);
        }
        else
            MoveCol(Col() + 1, 1);
        break;
    case VK_INSERT:
        if (!ctrl && canChange && options_.Contains(dgEditing))
            ds->Insert();
        break;
    case VK_DELETE:
        // Deleting a record takes Ctrl+Delete. A plain Delete is passed on with its key unchanged.
        if (!ctrl || !canChange || ds->IsEmpty())
            return;
        if (multi && bookmarks_.Count() > 0)
        {
            // The question is asked just when dgConfirmDelete is set, and any answer but Cancel
            // deletes. With rows picked, all of them go, not the current record.
            if (!options_.Contains(dgConfirmDelete) || MessageDlg(QStringLiteral("Delete all selected records?"),
                                                                  mtConfirmation, {mbOK, mbCancel}, 0) != mrCancel)
                bookmarks_.Delete();
        }
        else if (!options_.Contains(dgConfirmDelete) ||
                 MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}, 0) != mrCancel)
            ds->Delete();
        break;
    case VK_ESCAPE:
        // Reset drops the typed text or, without any, cancels the record's edit, so it can take
        // two presses to undo everything.
        l->Reset();
        if (multi)
            bookmarks_.Clear();
        if (!options_.Contains(dgAlwaysShowEditor))
            HideEditor();
        break;
    case VK_F2:
        SetEditorMode(true);
        break;
    default:
        return;
    }
    // Reached by handled keys alone; 0 tells the callers that the key is used up.
    Key = 0;
}

void TCustomDBGrid::KeyPress(char16_t &Key)
{
    // Enter writes the edited text to the field; a refusal leaves the editor as it is
    if (Key == 13 && !options_.Contains(dgAlwaysShowEditor) && DataLink()->Active())
        DataLink()->UpdateData();
    TCustomGrid::KeyPress(Key);
}

void TCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGridDataLink *l = DataLink();
    TDataSet *ds = l->Active() ? l->DataSet() : nullptr;
    if (ds && ds->ControlsDisabled())
        return;
    // Remembers the title under the press, so that MouseUp can tell a click from a release
    // somewhere else.
    titlePressCol_ = -1;
    const TGridCoord cell = MouseCoord(X, Y);
    // The indicator counts as a data cell here, so a click on it moves to that record. Double
    // clicks and presses on a column border being sized go to the base grid.
    const bool dataCell = Button == mbLeft && !Shift.Contains(ssDouble) && cell.Y >= titleOffset_ && cell.X >= 0 &&
                          SizingColumnAt(X, Y) < 0;
    if (!dataCell || !ds)
    {
        if (Button == mbLeft && cell.Y >= 0 && cell.Y < titleOffset_ && cell.X >= indicatorOffset_ &&
            SizingColumnAt(X, Y) < 0)
            titlePressCol_ = cell.X;
        TCustomGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    // If the grid's own editor has the focus, it keeps it.
    if (CanFocus() && !Focused() && !(InplaceEditor() && InplaceEditor()->Focused()))
        SetFocus();
    // Taken before the move, as the current cell will be the clicked one afterwards in either
    // case.
    const bool same = cell.Y == Row() && cell.X == Col();
    const bool multi = options_.Contains(dgMultiSelect);
    if (multi && !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift))
        bookmarks_.Clear();
    if (multi && Shift.Contains(ssShift))
        bookmarks_.SetCurrentRowSelected(true);
    // One grid row is one record of the window, so the distance in rows is the distance in
    // records.
    if (cell.Y - Row() != 0)
        l->MoveBy(cell.Y - Row());
    const int oldCol = Col();
    if (cell.X >= indicatorOffset_)
        MoveCol(cell.X);
    // MoveCol fires Click itself when the column changes; a click that stays in the same column is
    // reported here.
    if (Col() == oldCol)
        Click();
    // Ctrl turns the clicked row's pick on or off. Shift picks it in addition to the row current
    // before, which was picked above. A click on the cell that was already current opens the
    // editor.
    if (multi && Shift.Contains(ssCtrl))
        bookmarks_.SetCurrentRowSelected(!bookmarks_.CurrentRowSelected());
    else if (multi && Shift.Contains(ssShift))
        bookmarks_.SetCurrentRowSelected(true);
    else if (same && options_.Contains(dgEditing) && !EditorMode())
        ShowEditor();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Read before the inherited handler, which may end the drag.
    const bool dragged = ColumnDragging();
    TCustomGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (titlePressCol_ >= 0)
    {
        const int pressed = titlePressCol_;
        titlePressCol_ = -1;
        // A title click needs the release over the title that was pressed, no column drag in
        // between, and dgTitleClick.
        if (!dragged && cell.X == pressed && cell.Y >= 0 && cell.Y < titleOffset_ && options_.Contains(dgTitleClick))
            if (TColumn *c = ColumnOfRaw(cell.X))
                TitleClick(c);
        return;
    }
    if (cell.X >= indicatorOffset_ && cell.Y >= titleOffset_ && DataLink()->Active())
        if (TColumn *c = ColumnOfRaw(cell.X))
            CellClick(c);
}
