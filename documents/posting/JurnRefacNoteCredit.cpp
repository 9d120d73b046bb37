// The journal rebuild of credit notes: the server puts one packet of notes at a time, with all their lines, into
// the notes' working tables; the lines are narrowed to each note in turn (to none when the firm does not post
// notes of its type) and the credit-note engine posts the note into the rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"
#include "pricing/CBaseNCR.h"
#include "sales/creditnotes/NNoteCreditDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>

namespace
{
// The note's type is its header's fourth column.
int32_t TipNota(TDataSet *Antet)
{
    return Antet->Fields(3)->AsInteger();
}
} // namespace

void TRefacereJurnal::RefacereNoteCredit()
{
    auto cursors = std::make_unique<TRefacNoteCreditCursors>(true);
    std::unique_ptr<TToolsNCredit> motor;
    TTabeleRefacere t{"TMP_NOTECREDIT",  "TMP_NOTECREDITT", "TMP_NOTECREDITV",
                      "TMP_NOTECREDITC", "TMP_NOTECREDITP", "TMP_NOTECREDITZ"};
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      cursors.reset();
                                      motor.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsNCredit>(0, nullptr, cursors.get(), nullptr);
    TDataSet *antet = t[0];
    RuleazaPacheteRefacere(
        *this, t, "NOTECREDIT", "Parcurg note credit", false, nullptr,
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = TipNota(antet);
            // a note of a type the firm does not post shows no lines
            const String valoare = ContabilizareNoteCredit(cursors->TipDoc) ? cod : String("-1");
            for (size_t i = 1; i < t.Count(); ++i)
                FiltreazaRefacere(t[i], "CodNCredit = " + valoare);
            FiltreazaRefacere(TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->NoteCredit = antet;
            cursors->NoteCreditT = t[1];
            cursors->NoteCreditV = t[2];
            cursors->NoteCreditC = t[3];
            cursors->NoteCreditP = t[4];
            cursors->NoteCreditZ = t[5];
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            if (ContabilizareNoteCredit(TipNota(cursors->NoteCredit)))
                motor->MakeJurnRecs(JurnErr.get(), false);
        },
        nullptr);
}
