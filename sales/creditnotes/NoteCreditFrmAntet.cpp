// The credit-note window's editing-state rules, its reactions to the navigator toolbar, the note's journal and the
// window's saved layout.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "pricing/CBaseNCR.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"

// The editing state drives the window's controls, and without a data module nothing is touched.
// The invoice date is open outside editing and closed during it. The two column choices work the
// other way round and also need CORECTIE to be 0: a note with CORECTIE 1 keeps them disabled even
// in dsEdit.
void TFrmNoteCredit::BaseDSStateChange()
{
    TNoteCreditDB *m = Modul();
    if (!m)
        return;
    const TDataSetState s = m->NoteCredit->State();
    const bool editare = s == dsEdit || s == dsInsert;
    edDataFact->SetEnabled(!editare);
    const bool coloane = HI("CORECTIE") == 0 && editare;
    chkVolumPeArticole->SetEnabled(coloane);
    chkPretBrutV->SetEnabled(coloane);
    // Import looks at the net state and not at the local one, so editing an already stored note
    // does not enable it.
    bImport->SetEnabled(m->NoteCredit->NetState() == dsNetInsert);
}

void TFrmNoteCredit::ToolbarBeforeOperation(int)
{
    // the lines' filters go before any operation: a filtered grid would hide the lines the operation works on
    for (TQlvDBGrid *g : {grdTer, grdVol})
    {
        // The try sits inside the loop, so a failure on the first grid still lets the second one
        // be cleared.
        try
        {
            for (int i = 0; i < g->Columns()->Count(); ++i)
                g->ClearFilterCells(i);
            g->ClearFilterList();
            g->DoFiltrate();
        }
        catch (const std::exception &e)
        {
            // a grid whose filter cannot be cleared keeps it; the operation goes on
            qlvdata::TraceMsg(String("Filtre note credit: ") + e.what(), String());
        }
    }
}

void TFrmNoteCredit::ToolbarAfterOperation(int Op)
{
    // Post is left out here because it stays on the same note; the secondary columns below are
    // refreshed after a post or a move, but not after a cancel or an append.
    if (Op == nopCancel || Op == nopAppend || Op == nopNext || Op == nopPrev)
        AfterMasterTableRecordChanged();
    if (Op == nopPost || Op == nopNext || Op == nopPrev)
        for (TQlvDBGrid *g : {grdTer, grdVol})
            g->ShowHideSecundaryColls(g);
    TNoteCreditDB *m = Modul();
    if (m && m->SubunitateSesiune)
        SetSubunitDocOnServer(m->SubunitateSesiune());
}

void TFrmNoteCredit::BJurnalClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    m->JurnTool = new TToolsNCredit(0, m, nullptr, KConst);
    // The guard deletes the journal tool when the method is left, by an exception from ShowJurnal
    // too, and nulls the pointer so the module keeps no dangling one.
    struct TElibereaza
    {
        TNoteCreditDB *m;
        ~TElibereaza()
        {
            delete m->JurnTool;
            m->JurnTool = nullptr;
        }
    } elibereaza{m};
    m->JurnTool->ShowJurnal(this, false);
}

void TFrmNoteCredit::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The panel's current height is the default, so a layout without a saved value leaves it as it
    // is.
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
}

void TFrmNoteCredit::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PTop_Height", PTop->Height(), -1);
}

void TFrmNoteCredit::QlvDBEditFormResize()
{
    for (TQlvDBGrid *g : {grdVol, grdProv, grdProvC, grdCant, grdTer, grdPen, grdDisc, grdDocs, grdCadouri})
        g->ExpandToGridWidth();
}
