#pragma once
// The approvals dialog of an offer or an order: one row per approval level ("Nivel aprobare", its state and remark).
// A level may be decided only by a holder of its right, once the level below is approved and while the level above
// is still pending or sent back for analysis; the caller learns whether every level is approved.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <map>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;

class TEAprobariCmd : public TQlvDBEditForm
{
public:
    // What the dialog knows of one level: whether the user holds its right, and its state.
    struct RecNivel
    {
        int32_t Acces = 0;
        int32_t Stare = 0;
    };
    // The states of a level, as "code==text" choices of the state column.
    static const char *const Stari[4];

    explicit TEAprobariCmd(TComponent *AOwner);
    ~TEAprobariCmd() override;
    String ClassName() const override { return "TEAprobariCmd"; }

    int32_t FMaxNivele = 0, FTipDoc = 0;
    // the rights list, by level
    std::map<int32_t, RecNivel> ListaDrepturi;
    // the rows as they stood when the dialog showed
    std::unique_ptr<TMemTable> Vevoza;
    TQlvDBGrid *Grid = nullptr;
    TQlvDBDataSource *Ds = nullptr;
    TQlvGlassButton *BClose = nullptr;

    void FillListaDrepturi();
    // Null for a level outside 1..FMaxNivele; a level not yet listed is added zeroed.
    RecNivel *RecordNivel(int32_t Nivel);
    bool AccesLaNivelul(int32_t Nivel);
    bool CheckCompletAprobat() const;
    TColor StareColor(int64_t Stare) const;
    void QlvDBEditFormShow();
    void RezolvaDiverse();
    void DsRecordChanged();
    // the state column's button: the current level's next state
    void GridEditButtonClick();
    bool CloseQuery() override;
    void ReadChild() override;
    void WriteChild() override;

private:
    TDataSet *Aprobari() const;
    // false when a level newly put into re-analysis was not confirmed
    bool CheckReanalizare();
};

extern TEAprobariCmd *EAprobariCmd;

// The rows above NrMaxNivele go, the dialog is shown over the rows, they are posted; CompletAprobat: every level
// approved. StateDataSource: the caller's lines, whose editing state lets the grid edit.
bool DoCheckAprobari(TDataSet *AprobariTbl, int32_t TipDoc, int32_t NrMaxNivele, TDataSource *StateDataSource,
                     bool &CompletAprobat);
