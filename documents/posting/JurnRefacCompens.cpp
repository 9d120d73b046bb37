// The journal rebuild of compensations: the server puts one packet of documents at a time, with their general
// records, the lines of both sides and their links, into the compensation working tables; the lines are narrowed to
// each document in turn (through their general records) and the compensation engine posts it.
#include "documents/posting/JurnRefac.h"

#include "accounting/treasury/CCmpBase.h"

#include "documents/obligations/TrezorCodes.h"
#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>
#include <unordered_map>

// Lines carry the code of their general record but are not matched to a document directly, so each
// packet first builds a map from general record to document. A filter on both line tables then
// uses it while the engine posts one document at a time.
void TRefacereJurnal::RefacereCompens()
{
    auto cursors = std::make_unique<TRefacCompensCursors>(true);
    std::unique_ptr<TToolsCompens> motor;
    TTabeleRefacere t{"TMP_COMPENS", "TMP_GENERAL", "TMP_OBLIGPIF", "TMP_OBLIGPIF_ASOCIAT", "TMP_STINGERE",
                      "TMP_STINGERE_ASOCIAT"};
    TDataSet *antet = t[0], *general = t[1], *debit = t[2], *credit = t[3], *sd = t[4], *sc = t[5];
    int64_t cod = 0;
    // a line belongs to the document its general record names (read once per packet: a filter sees only its row)
    std::unordered_map<int64_t, int64_t> docGeneral;
    // The map and the current code are captured by reference, so changing cod changes what passes.
    // If general record 501 belongs to document 77, its lines pass while cod is 77 and are hidden
    // while it is 78; a line whose general record is not in the packet is hidden for every
    // document.
    const TFilterRecordEvent alDocumentului = [&](TDataSet *d, bool &Accept)
    {
        const auto it = docGeneral.find(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt());
        Accept = it != docGeneral.end() && it->second == cod;
    };
    // The filter handlers refer to locals of this method, so they are detached before the tables
    // close. Being declared after those locals, this guard also runs before they are destroyed.
    const TLaIesireRefacere final{[&]
                                  {
                                      for (TDataSet *d : {debit, credit})
                                          if (d)
                                              d->OnFilterRecord = nullptr;
                                      t.Inchide();
                                      t.Elibereaza();
                                      motor.reset();
                                      cursors.reset();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    motor = std::make_unique<TToolsCompens>(nullptr, cursors.get(), nullptr);
    RuleazaPacheteRefacere(
        *this, t, "COMPENS", "Parcurg compensari ...", true,
        [&]
        {
            // Codes of the previous packet are dropped first, otherwise its general records would
            // still be recognised. If a general code occurs twice, the later row decides.
            docGeneral.clear();
            for (general->First(); !general->Eof(); general->Next())
                docGeneral[general->Fields(fGENERAL_CodGeneral)->AsLargeInt()] =
                    general->Fields(fGENERAL_CodDoc)->AsLargeInt();
            // The preparation is repeated for later packets while the tables keep their index
            // definitions, so each index is added only when its name is not found.
            for (TDataSet *s : {sd, sc})
                if (s->IndexDefs().IndexOf("CodStingatorPIF") < 0)
                    s->IndexDefs().Add("CodStingatorPIF", "CodStingatorPIF");
            for (TDataSet *d : {debit, credit})
            {
                if (d->IndexDefs().IndexOf("CodObligPIF") < 0)
                    d->IndexDefs().Add("CodObligPIF", "CodObligPIF", {ixDescending});
                // With this index active the lines are visited from the highest CodObligPIF to the
                // lowest.
                d->SetIndexName("CodObligPIF");
                // This only installs the handler. Filtering is switched on for each document, once
                // its code is known.
                d->OnFilterRecord = alDocumentului;
            }
        },
        [&]
        {
            // The code must be set before the filters are switched on below, because the handler
            // compares every line with it.
            cod = antet->Fields(fCOMPENS_CodCompens)->AsLargeInt();
            cursors->TipDoc = 28;
            for (TDataSet *d : {debit, credit})
            {
                // The dataset cannot notice that cod has changed. Switching the filter off and on
                // makes it test its rows again; without that it could keep showing the previous
                // document's lines.
                d->SetFiltered(false);
                d->SetFiltered(true);
            }
            // The engine then sees only the entries of this document among those already posted in
            // the packet. The last document's filter remains until SaveAndClearManevraJurnale
            // lifts it.
            FiltreazaRefacere(TmpJurnalDoc.get(), "CodDoc = " + IntToStr(cod));
            FiltreazaRefacere(TmpJurnal1Doc.get(), "CodDoc = " + IntToStr(cod));
            cursors->Compens = antet;
            cursors->General = general;
            cursors->ObligPIF_Debit = debit;
            cursors->ObligPIF_Credit = credit;
            cursors->Stingere_Debit = sd;
            cursors->Stingere_Credit = sc;
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        },
        nullptr);
}
