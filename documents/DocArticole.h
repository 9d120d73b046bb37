#pragma once
// The line engine of a document form: where the line columns sit in the lines table, the hooks around an
// article choice and the deletion of a line. Positions are -1 where the table has no such column.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TSelectArtObj;

class TDocArticole : public TObject
{
public:
    explicit TDocArticole(bool WithSelector = false);
    ~TDocArticole() override;

    TDataSet *DocTable = nullptr;
    TSelectArtObj *FSelArt = nullptr; // owned; only with a selector
    int32_t fld_CodLinie = -1, fld_Obiect = -1, fld_TipLinie = -1, fld_Cant = -1, fld_Cant2 = -1, fld_Cant3 = -1,
            fld_UMSec = -1, fld_DenUM = -1, fld_Paritate = -1, fld_Pret = -1, fld_ProcTVA = -1, fld_CodTVA = -1,
            fld_Taxa = -1, fld_ContServ = -1, fld_SimbolContServ = -1, fld_DenObiect = -1, fld_CodExtern = -1,
            fld_CodIntern = -1;
    std::function<void(TDataSet *, bool &CanSelect)> FBeforeArtSelected;
    std::function<void(TDataSet *)> FAfterArtSelected;
    // Raised before a line goes, so that the form takes its value and VAT off the document's totals.
    std::function<void(TDataSet *)> OnBeforeDeleteLine;
    bool FEditabil = true;
    bool Blind = false;

    // Deletes the current line of DocTable; an empty table or one not editable (unless forced) is left alone.
    void DeleteRecord(bool ForceDelete);
};
