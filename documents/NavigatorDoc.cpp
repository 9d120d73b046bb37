/*
 * Opens the document navigator on the current row of a search view, and hands that action to the
 * search windows.
 */
#include "documents/NavigatorDoc.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "navigator/EDocHistory.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

void NavigheazaDocument(TDataSet *View)
{
    if (!View || !View->Active() || View->IsEmpty() || View->FieldCount() == 0)
        return;
    const int64_t cod = View->Fields(0)->AsLargeInt();
    TField *tip = View->FindField("TIPDOC");
    // A view without a TIPDOC column still opens the navigator, with type 0.
    const int32_t tipDoc = tip ? tip->AsInteger() : 0;
    // the navigator is a convenience: a failure there leaves the search as it was
    try
    {
        TEDocHistory nav(nullptr);
        if (nav.CheckNewHistoryPage(cod, tipDoc, 0, GetDenumireDocument(cod, tipDoc)))
            nav.ShowModal();
    }
    catch (const Exception &e)
    {
        qlvdata::TraceIgnoredError("Navigator: " + e.Message());
    }
}

// NavDocProcedure belongs to the form class, not to one window, so a single call serves the search
// windows together.
void InstallNavigatorDocumente() { TQlvDBSearchBaseForm::NavDocProcedure = &NavigheazaDocument; }
