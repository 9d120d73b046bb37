// The journal rebuild of unfinished production: the server puts one packet of documents at a time, with their
// lines, into the working tables; the engine narrows the lines to each document and posts it into the rebuild's
// packet datasets.
#include "documents/posting/JurnRefac.h"

#include "accounting/closing/CBaseNET.h"
#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>

void TRefacereJurnal::RefacereProdNet()
{
    auto cursors = std::make_unique<TRefacProdNetCursors>(true);
    std::unique_ptr<TToolsProdNet> motor;
    TTabeleRefacere t{"TMP_PRODNET", "TMP_PRODNET1"};
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsProdNet>(0, nullptr, cursors.get(), nullptr);
    TDataSet *antet = t[0];
    RuleazaPacheteRefacere(
        *this, t, "PRODNET", "Parcurg productia neterminata", false, nullptr,
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = 71;
            FiltreazaRefacere(t[1], "CodProdNet = " + cod);
            FiltreazaRefacere(TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->ProdNet = antet;
            cursors->ProdNet1 = t[1];
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        },
        nullptr);
}
