#pragma once
// The lines of every offer of one type valid over an offer's period for one article, in the current line's unit.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvTouchButton;
class TLabel;

class TECompareOfe : public TQlvDBEditForm
{
public:
    TECompareOfe(int64_t aTipOfe, int64_t aCodObiect, int64_t aUmSec, TDateTime aDataStart, TDateTime aDataEnd);
    ~TECompareOfe() override;
    String ClassName() const override { return "TECompareOfe"; }

    TDateTime DataStart, DataEnd;
    String sDataStart, sDataEnd;
    int64_t TipOfe = 0, UmSec = 0, CodObiect = 0;
    std::unique_ptr<TQlvDBSQLTable> View;
    TDataSource *Ds = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvTouchButton *BFindText = nullptr, *BFindTextNext = nullptr, *BIesire = nullptr;
    TLabel *LFiltru = nullptr;

    void BFindTextClick(TObject *Sender);

protected:
    void DoShow() override;
};

extern TECompareOfe *ECompareOfe;

void DoShowCompareOfe(int64_t TipOfe, int64_t CodObiect, int64_t UmSec, TDateTime DataStart, TDateTime DataEnd);
