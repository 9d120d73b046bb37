// The journal rebuild of cash and bank documents: the server puts one packet of documents at a time, with their
// lines, obligations and settlements, into the treasury working tables; the lines are narrowed to each document
// in turn and the cash and bank engine posts it into the rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"
#include "documents/posting/cTrBase.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>

void TRefacereJurnal::RefacereTrezor()
{
    auto cursors = std::make_unique<TRefacTrezorCursors>(true);
    std::unique_ptr<TToolsTrezor> motor;
    TTabeleRefacere t{"TMP_TREZOR", "TMP_TREZOR1", "TMP_OBLIGPIF", "TMP_STINGERE"};
    TDataSet *antet = t[0], *linii = t[1], *oblig = t[2], *sting = t[3];
    // the engine's clone of the obligations goes with each packet, before the tables are closed
    auto elibereazaLTable = [&motor]
    {
        if (motor && motor->LTable)
        {
            delete motor->LTable;
            motor->LTable = nullptr;
        }
    };
    const TLaIesireRefacere final{[&]
                                  {
                                      elibereazaLTable();
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsTrezor>(0, nullptr, cursors.get(), nullptr);
    RuleazaPacheteRefacere(
        *this, t, "TREZOR", "Parcurg Casa/Banca ...", true,
        [&]
        {
            for (const char *ix : {"CodTrezor1", "CodObligAsociat"})
                oblig->IndexDefs().Add(ix, ix);
            sting->IndexDefs().Add("CodStingatorPIF", "CodStingatorPIF");
        },
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = antet->Fields(1)->AsInteger();
            FiltreazaRefacere(linii, "CodTrezor = " + cod);
            linii->First();
            FiltreazaRefacere(TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->Trezor = antet;
            cursors->Trezor1 = linii;
            cursors->ObligPIF = oblig;
            cursors->Stingere = sting;
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        },
        elibereazaLTable);
}
