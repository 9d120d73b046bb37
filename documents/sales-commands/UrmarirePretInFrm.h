#pragma once
// The price history of one article: its most recent entries into stock with their purchase prices (upper grid)
// and its most recent sales with their selling and purchase prices (lower grid), each limited to the depth the
// firm sets. Read-only: showing it only refills the session's working tables of the history.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSource;
class TLabel;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TFrmUrmarirePretIn : public TQlvDBEditForm
{
public:
    explicit TFrmUrmarirePretIn(TComponent *AOwner);
    ~TFrmUrmarirePretIn() override;
    String ClassName() const override { return "TFrmUrmarirePretIn"; }

    int64_t g_CodObiect = 0;
    TQlvDBSQLTable *TabGrid = nullptr, *TabGridE = nullptr;
    TDataSource *dsGrid = nullptr, *dsGridE = nullptr;
    TQlvDBGrid *gPreturi = nullptr, *gPreturiE = nullptr;
    TPanel *Panel2 = nullptr, *PVanz = nullptr;
    TLabel *LNrInreg = nullptr, *LNrInregE = nullptr;
    TQlvGlassButton *BFindText = nullptr, *BFindTextNext = nullptr, *BFindTextE = nullptr, *BFindTextNextE = nullptr,
                    *BPrintIntr = nullptr, *BPrintIes = nullptr, *BIesire = nullptr;

    // The depth of the history and the filters of the two sides, as the last showing built them.
    String N;
    String FiltruVanzari, FiltruIntrari, TipuriIntrari;
    bool FiltruFurnizor = false;

    // Fills the working tables and both grids (the form's showing).
    void QlvTitleFormShow();
    void QlvTitleFormResize();
    void BFindTextClick(TObject *Sender);
    void BFindTextNextEClick(TObject *Sender);
    void gPreturiDblClick();
    void gPreturiEDblClick();
    void BPrintIntrClick();
    void BPrintIesClick();
    void ReadChild() override;
    void WriteChild() override;

    // The two filters and the depth from the firm constants and the session.
    void ConstruiesteFiltre();
    void ReumpleVanzari();
    void ReumpleIntrari();
    String SqlIntrari() const;
    String SqlVanzari() const;
    // The derived tables of the history's sources.
    String V_URMARIRE_PRETURI() const;
    String V_URMARIRE_PRETURI_TRANSFVAL() const;
    String V_URMARIRE_PRET_MODIPRET() const;
    String V_URMARIRE_PRETURI_VANZARE() const;
    String V_URMARIRE_PRETVANZ_VALORIC() const;

protected:
    void DoShow() override;

private:
    void Listeaza(int32_t Id, TQlvGlassButton *Buton);
};

extern TFrmUrmarirePretIn *FrmUrmarirePretIn;
