// The journal rebuild of leasing contracts, prepaid expenses and deferred income, and production price
// differences. Contracts and price differences are posted document by document over their packets; the prepaid
// items go to their engine a whole packet of 1000 at a time, their lines reached through the item index.
#include "documents/posting/JurnRefac.h"

#include "accounting/notes/CBaseCA.h"
#include "accounting/notes/CBaseDPP.h"
#include "accounting/notes/CBaseRegL.h"
#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>

// One engine serves all contracts. It keeps a pointer to the cursor set, so the set is declared
// first and destroyed last, and the callback points the set at the packet's tables before each
// posting. The indices follow the order of the table names in the call.
void TRefacereJurnal::RefacereContract()
{
    TRefacContractCursors c(true);
    TToolsRegL motor(0, nullptr, &c, nullptr);
    RefacereDocumente(*this, {"TMP_CONTRACT", "TMP_CONTRACT0", "TMP_CONTRACT1"}, "CONTRACT", "Parcurg contracte",
                      "CodContract", c, 25,
                      [&](TTabeleRefacere &t)
                      {
                          c.Contract = t[0];
                          c.Contract0 = t[1];
                          c.Contract1 = t[2];
                          motor.MakeJurnRecs(JurnErr.get(), false);
                      });
}

void TRefacereJurnal::RefacereDifPretProd()
{
    // every price difference of the month follows the month's production costs
    ExecStoredProc("PKG_DIFPRETPROD.MarkDirty_DifPretPRod", Qlv32_MainSQLConnection);
    // The cursor set must outlive the engine that holds its address, hence the order of these two
    // declarations.
    TRefacDifPretProdCursors c(true);
    TToolsDifPretProd motor(0, nullptr, &c, nullptr);
    RefacereDocumente(*this, {"TMP_DifPretProd", "TMP_DifPretProd1"}, "DifPretProd", "Diferente pret productie",
                      "CodDifPretProd", c, 80,
                      [&](TTabeleRefacere &t)
                      {
                          c.DifPretProd = t[0];
                          c.DifPretProd1 = t[1];
                          motor.MakeJurnRecs(JurnErr.get());
                      });
}

// The rebuild calls this twice, with 0 for prepaid expenses and 1 for deferred income. The same
// value goes to the count and to every packet request, because the row ranges are only meaningful
// within the set that was counted.
void TRefacereJurnal::RefacereCheltAvans(int isVenit)
{
    // This kind has its own packet size and does not follow PacketCount.
    constexpr int32_t Pachet = 1000;
    auto cursors = std::make_unique<TRefacCheltAvansCursors>(true);
    std::unique_ptr<TToolsCheltAv> motor;
    TTabeleRefacere t{"TMP_CHELTAVANS", "TMP_CHELTAVANS1"};
    // Runs on every way out, exceptions included. The tables are closed before they are released,
    // and the engine goes before the cursor set because it still holds a pointer to it.
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsCheltAv>(3, nullptr, cursors.get(), nullptr);
    // Used before the count and again for each packet. The line table gives up its active index
    // before reopening, and the item index is declared once it is open, so the engine can reach
    // one item's lines without reading the whole packet.
    auto deschide = [&]
    {
        t[1]->SetIndexName("");
        t.Deschide(false);
        t[1]->IndexDefs().Add("CodCheltAvans", "CodCheltAvans");
    };
    deschide();
    const double venit = isVenit;
    DocRecordCount = int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_CHELTAVANS_RECORDCOUNT", {venit})));
    if (DocRecordCount > 0)
        SetProgressMsg("Parcurg cheltuieli in avans ...", 0, DocRecordCount, " ");
    // Ranges are inclusive and start at 1. For 2500 items the requests are 1 to 1000, 1001 to 2000
    // and 2001 to 3000, the last one finding only 500; with a count of zero nothing is requested
    // or saved.
    for (int32_t start = 1; start <= DocRecordCount; start += Pachet)
    {
        ConnectToManevraJurnale();
        // The tables are closed while the server replaces their contents and reopened afterwards;
        // otherwise the datasets would still show the previous packet.
        t.Inchide();
        qlvtools::CallProc("PKG_SERVICE.GET_CHELTAVANS_FOR_JURNAL", {double(start), double(start + Pachet - 1), venit});
        deschide();
        cursors->CheltAvans = t[0];
        cursors->CheltAvans1 = t[1];
        cursors->JurnalDoc = TmpJurnalDoc.get();
        cursors->Jurnal1Doc = TmpJurnal1Doc.get();
        cursors->RulajDoc = TmpRulajDoc.get();
        // A single call posts the whole packet, so there is no loop over items here. The save that
        // follows must stay inside the loop, since the next round reopens the journal datasets and
        // would drop unsaved rows.
        motor->MakeJurnRecs(JurnErr.get(), true);
        SaveAndClearManevraJurnale();
    }
}
