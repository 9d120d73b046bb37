#pragma once
// The search of treasury transactions: the lines of cash or bank documents of a type in the working month (or of
// one document), from which the caller picks one, asks for a new one or opens the document navigator.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvCtrl32Global.h"

#include <cstdint>

class TDataSource;
class TLabel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;

class TESearchTranzTrez : public TQlvDBEditForm
{
public:
    TESearchTranzTrez(TComponent *AOwner, int32_t aTipDocCasaBanca);
    String ClassName() const override { return "TESearchTranzTrez"; }

    TQlvButtonKind Kind = mkDetalii;
    int32_t TipDocCasaBanca = 0;
    // when 1 or more, the one document whose lines are listed (the next show lists the month again)
    int64_t CodTrezor = 0;

    TLabel *LInfo = nullptr;
    TQlvGlassButton *BNav = nullptr, *BAdaug = nullptr, *BEdit = nullptr;
    TQlvDBGrid *GridTranzatii = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBSQLTable *ViewTranzactiiTrezor = nullptr;
    TDataSource *DSTranzactii = nullptr;

    // The text of the query for the current settings.
    String TextTranzactii() const;
    void QlvTitleFormShow();
    void QlvTitleFormResize();
    void ViewTranzactiiTrezorAfterOpen();
    void BAdaugClick();
    void BEditClick();
    void GridTranzatiiDblClick();
    void GridTranzatiiKeyDown(uint16_t &Key);
    void BNavClick();
};
