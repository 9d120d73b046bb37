#pragma once
// What a lookup column of the grid keeps: its link to the lookup source, the shown text and the cache of
// resolved codes, and its list dialog.

#include "framework/grids/QlvDBGrids.h"

#include <cstdint>
#include <memory>

class TFieldDataLink;
class TQlvDBListDlg;

struct TQlvDBColumnLookup
{
    TQlvDBColumnLookup();
    ~TQlvDBColumnLookup();
    std::unique_ptr<TFieldDataLink> FLookupLink;
    String FLookupDisplay;
    int64_t FKeyValue = 0;
    String FLookupText;
    bool FKeyNotFound = false;
    bool FAlreadyChecked = false;
    TQlvDBListDlg *FDBListDlg = nullptr; // owned by the grid
    TNotifyEvent FOldAfterChoose;
};
