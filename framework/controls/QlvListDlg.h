#pragma once
// A short pick list shown in a small modal pop-up under a control: items with a display text, colours, a glyph
// and the caller's object; Execute answers the chosen index (-1: none). The list can stay open for several
// choices, drop chosen items and search by typing.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TControl;
class TStringGrid;
class TQlvListDlg;
class TQlvGlassButton;
class TQlvTitleMovePanel;
class TButton;

class TQlvListDlgItem
{
public:
    TQlvListDlgItem() = default;
    virtual ~TQlvListDlgItem();
    TQlvListDlgItem(const TQlvListDlgItem &) = delete;
    TQlvListDlgItem &operator=(const TQlvListDlgItem &) = delete;

    String Display;
    // Free text of the caller (the tester marks read an action's tag or name from it)
    String Hint;
    TColor BkColor = clWhite;
    TColor FntColor = clBlack;
    TFontStyles FntStyle;
    TQlvGlifeKind GlifeKind = TQlvGlifeKind(0);
    TObject *Obj() const { return FObj; }
    // An owned object is freed when replaced.
    void SetObj(TObject *Value);
    bool FreeObjOnDestroy = false;
    bool Deleted = false;

private:
    TObject *FObj = nullptr;
};

// An item carrying a record's code.
class TQlvDBListDlgItem : public TQlvListDlgItem
{
public:
    int64_t Cod = 0;
};

using TQlvListDlgItemSelectEvent = std::function<void(TObject *Sender, int AItem)>;

class TQlvListDialogFrm;

class TQlvListDlg : public TComponent
{
public:
    explicit TQlvListDlg(TComponent *AOwner);
    ~TQlvListDlg() override;

    int Left() const { return FLeft; }
    void SetLeft(int Value);
    int Top() const { return FTop; }
    void SetTop(int Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    const String &Caption() const { return FCaption; }
    void SetCaption(const String &Value) { FCaption = Value; }
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int Value);
    int VisibleItems() const { return FVisibleItems; }
    void SetVisibleItems(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TFont *GridFont() const { return FGridFont.get(); }
    void SetGridFont(const TFont &Value);
    bool MultiSelect = false;
    bool AutoRemoveOnSelect = false;
    bool AutoCloseIfEmpty = true;
    TQlvListDlgItemSelectEvent OnItemSelect;
    void SetTitle(const String &Value) { FTitle = Value; }

    bool UseGlife = false, UseColors = false;
    int Count() const { return int(FItems.size()); }
    int GetCount() const { return Count(); }
    TNotifyEvent OnBeforeShowDlg;
    TQlvListDialogFrm *DlgForm() const { return FDlgForm; }
    bool CanDelete = false;
    // The form base closes an open pop-up on a right click unless this is set.
    bool SkipCloseOnRightClick = false;

    int Add(const String &Text, TObject *Obj);
    // Takes the item: appended (its index returned) or, sorted, put in its place (-1 returned).
    int Add(TQlvListDlgItem *Item);
    void Del(const String &Text);
    void Del(int Index);
    int Contains(const String &Text) const;
    TQlvListDlgItem *GetItem(int Index) const;
    // Replaces the entry; the old item is not freed (the caller keeps it).
    void SetItem(int Index, TQlvListDlgItem *Item);
    void Clear();

    // The pop-up under AControl (centred without one); the chosen index or -1.
    virtual int Execute(TControl *AControl, int aWidth = 0, int aDefaultRowHeight = 0);
    virtual int ExecutePoint(TPoint APoint);

    // Used by the pop-up.
    void InsertItem(TQlvListDlgItem *Item, bool Append);
    void RemoveItem(int Index);
    void SortItems();
    void AdjustDialog(int aWidth, int aDefaultRowHeight);
    void DoOnItemSelect(int Index);
    TBitmap *GlifeBitmap();

protected:
    std::vector<TQlvListDlgItem *> FItems;
    bool FItemsSorted = false;
    std::unique_ptr<TBitmap> FGlife;
    int xHeight = 0, xWidth = 0;

private:
    int Show(TQlvListDialogFrm *Form);
    void Relayout();
    int FLeft = 0, FTop = 0, FWidth = 192, FHeight = 192;
    String FCaption, FTitle;
    int FSelectedIndex = -1;
    int FVisibleItems = 5;
    bool FSorted = true;
    std::unique_ptr<TFont> FGridFont;
    TQlvListDialogFrm *FDlgForm = nullptr;
    int FLastWidth = 0, FLastRowHeight = 0;
};

class TQlvListDialogFrm : public TQlvTitleForm
{
public:
    explicit TQlvListDialogFrm(TComponent *AOwner);
    String ClassName() const override { return "TQlvListDialogFrm"; }

    TQlvTitleMovePanel *PTit = nullptr;
    TQlvGlassButton *BSearch = nullptr, *BSearchNext = nullptr, *BClose = nullptr;
    TButton *BTouchScreen = nullptr;
    TStringGrid *Grid = nullptr;

    String KeysBuffer;
    int Selection = -1;
    TQlvListDlg *Dlg = nullptr;
    // The typed search text and whether the current row begins with it exactly.
    const String &SearchText() const { return FSearch; }
    bool ExactMatch() const { return FExact; }

    void GridDblClick(TObject *Sender);
    void GridKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void GridKeyPress(TObject *Sender, char16_t &Key);
    void GridDrawCell(TObject *Sender, int ACol, int ARow, const TRect &Rect, TGridDrawState State);
    void BSearchClick(TObject *Sender);
    void BSearchNextClick(TObject *Sender);
    void DoFind();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void AddWiz();
    String FSearch;
    bool FExact = false;
};
