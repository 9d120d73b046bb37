#pragma once
// A short pick list shown in a small modal pop-up under a control: items with a display text, an attached code
// and colours; Execute answers the chosen index (below 0: none). The caller owns and frees it.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TControl;
class TQlvListDlg;

class TQlvListDlgItem
{
public:
    String FDisplay;
    int32_t FFntStyle = 0; // bit 1 bold
    TColor FFntColor = clBlack;
    TColor FBKColor = clWhite;
    void SetObj(int64_t Code) { FObj = Code; }
    int64_t Obj() const { return FObj; }

private:
    int64_t FObj = 0;
};

class TQlvListDlg : public TComponent
{
public:
    explicit TQlvListDlg(TComponent *AOwner);
    ~TQlvListDlg() override;

    bool FWantSort = true; // false: items kept in insertion order
    bool FUseColors = false;
    bool MultiSelect = false;
    int FSelectedIndex = -1;
    std::function<void(TQlvListDlg *Sender, TQlvListDlgItem *Item)> OnItemSelect;

    void SetCaption(const String &Value) { FCaption = Value; }
    const String &Caption() const { return FCaption; }
    void SetVisibleItems(int Value) { FVisibleItems = Value; }
    int VisibleItems() const { return FVisibleItems; }
    // Takes the item; with sorting on it goes to its place by display text.
    void Add(TQlvListDlgItem *Item);
    int GetCount() const { return int(FItems.size()); }
    TQlvListDlgItem *GetItem(int i) const { return FItems.at(size_t(i)).get(); }
    void SetSelectedIndex(int i) { FSelectedIndex = i; }
    void Clear() { FItems.clear(); }
    // Shows the list under AlignControl (offset by X, Y); the chosen index, below 0 when none.
    int Execute(TControl *AlignControl, int X, int Y);

private:
    String FCaption;
    int FVisibleItems = 8;
    std::vector<std::unique_ptr<TQlvListDlgItem>> FItems;
};
