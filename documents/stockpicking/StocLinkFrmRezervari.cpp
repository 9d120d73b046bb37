// The reservations window opened from the picking window's information grid, and the reserved-by-others
// quantities refreshed after it.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/RezervariFrm.h"
#include "documents/stockpicking/StocRezervariAltii.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

// Opens the reservations window from the grid cell that shows the quantity reserved by others,
// then brings that column up to date. The click leads to GoToRezervari, which puts the current
// article in the scratch list before the window is shown, because the window's constructor
// receives only the store. RefreshAlteRezervari then asks RezervatAltii for the sum of each row in
// the view.
void TStocLink::GInfoEditButtonClick()
{
    TField *f = GInfo->SelectedField();
    if (f && UpperCase(f->FieldName()) == "STOCREZERVATALTII")
        GoToRezervari();
}

void TStocLink::GoToRezervari()
{
    if (AccesDenied("REZSTOC"))
        return;
    stocrezervari::IncarcaObiectManevra(ViewSToc->FieldByName("CODOBIECT")->AsLargeInt());
    {
        // The inner block destroys the window before the rows are recomputed. The refresh runs
        // whatever the modal result was.
        std::unique_ptr<TFrmRezervari> r(new TFrmRezervari(this, true, ViewSToc->FieldByName("GEST")->AsLargeInt()));
        r->ShowModal();
    }
    RefreshAlteRezervari();
}

void TStocLink::RefreshAlteRezervari()
{
    // The destructor turns the controls back on even when a query or a post throws halfway through
    // the walk.
    struct Controale
    {
        TDataSet *d;
        explicit Controale(TDataSet *t) : d(t) { d->DisableControls(); }
        ~Controale() { d->EnableControls(); }
    } c(ViewSToc);
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        Scrie("STOCREZERVATALTII", stocrezervari::RezervatAltii(ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt(),
                                                                ViewSToc->FieldByName("CODNIRSER")->AsLargeInt()));
        PosteazaGrid();
    }
}

namespace stocrezervari
{
void IncarcaObiectManevra(int64_t CodObiect)
{
    // Deleting before inserting leaves one CODOBIECT row however often the window is opened; rows
    // with another FILTRU stay.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\nDELETE FROM TMP_MANEVRA_LISTE WHERE FILTRU = 'CODOBIECT'; "
        "INSERT INTO TMP_MANEVRA_LISTE (FILTRU,VALOARE) VALUES ('CODOBIECT', " +
        IntToStr(CodObiect) + "); COMMIT;\nEND;");
}

double RezervatAltii(int64_t CodNirStoc, int64_t CodNirSer)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT SUM(R.REST) CANT FROM <OWNER>.REZERVATS R WHERE COALESCE(R.CODNIRSTOC, 0) > 0 AND "
                 "COALESCE(R.CODCOMANDA1,0) > 0 AND R.CODNIRSTOC = " +
                 IntToStr(CodNirStoc) + " AND COALESCE(R.CODNIRSER,0) = " + IntToStr(CodNirSer));
    q.Open();
    // SUM over no rows gives NULL, not 0, so a position without such reservations is caught here.
    return q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}
} // namespace stocrezervari
