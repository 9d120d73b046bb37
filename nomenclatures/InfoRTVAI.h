#pragma once
// The history of one fiscal code in the register of VAT on collection, newest entry first; the copy is brought
// up to date quietly before the window opens.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TEInfoRTVAI : public TQlvTitleForm
{
public:
    // Abandoned (EAbort after the warning) when the code cannot be checked
    TEInfoRTVAI(TComponent *AOwner, const String &CodFiscal, TDateTime DataRef);
    ~TEInfoRTVAI() override;
    String ClassName() const override { return "TEInfoRTVAI"; }

    TDataSource *Ds = nullptr;
    TPanel *pTop = nullptr, *pClient = nullptr, *pBottom = nullptr, *pLeft = nullptr, *pRight = nullptr;
    TQlvGlassButton *bIes = nullptr;
    TQlvDBGrid *gGrid = nullptr;

    String MakeTextSql() const;
    int64_t CodFiscal() const { return FCodFiscal; }
    void FormShow(TObject *Sender);

protected:
    void DoShow() override;

private:
    int64_t FCodFiscal = 0;
    TDateTime FDataRef = 0;
    String FDataRefSql;
    std::unique_ptr<TQlvDBSQLTable> View;
};

// Shows the history window modally; a reference date of 0 sets no limit
void DoShowInfoRTVAI(const String &CodFiscal, TDateTime DataRef);

extern TEInfoRTVAI *EInfoRTVAI;
