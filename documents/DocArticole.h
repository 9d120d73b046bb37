#pragma once
// The line engine of a document form: where the line columns sit in the lines table, the article choice that
// writes lines (with the hooks around each article), the secondary-unit choice of a line, the values a line and
// the header held when the user came to them, and the deletion of a line. Positions are -1 where the table has
// no such column.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TControl;
class TDataSet;
class TField;
class TSelectArtObj;
class TSelectUMSec;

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

    // Opens the article selector beside Control; each article chosen is written into a new line (Multi) or
    // into the current one.
    void SelecteazaArticole(TControl *Control, bool Multi);
    // The article of the selector's current choice into a line: FBeforeArtSelected may refuse it; the line is
    // posted, then FAfterArtSelected gets the selector's row.
    void ScrieArticol(TDataSet *Ales, bool LinieNoua);
    // The secondary units of the current line's article, beside Control: the one chosen with its parity.
    void SelecteazaUMSec(TControl *Control);
    // The values of the current line and of the header, remembered when the user comes to them; a changed
    // quantity, price or parity of the line is taken into the header's totals.
    void DetailDataChange(TField *Field);
    void DetailRecordChange();
    void MasterRecordChange();
    double OldCant = 0, OldPret = 0, OldParitate = 1;
    double TotalCant = 0, TotalValoare = 0; // of the document's lines, at list prices

private:
    TSelectUMSec *FSelUM = nullptr;
    bool FInScriere = false;
};
