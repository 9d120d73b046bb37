// The credit-note window's printout of the payment-term discounts.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/ListNoteCreditT.h"
#include "sales/creditnotes/NNoteCreditDB.h"

#include "framework/data/QlvDBTables.h"

void TFrmNoteCredit::BPrintClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    if (!m || !m->NoteCredit->Active() || !(CereVersiune && CereVersiune()))
        return;
    // the list and its lists window go with l on every path
    TListNoteCreditT l(HI("CODNCREDIT"), BPrint);
    l.DoListare("Discounturi termen");
}
