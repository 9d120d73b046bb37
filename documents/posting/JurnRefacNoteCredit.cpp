// The journal rebuild of credit notes: the server puts one packet of notes at a time, with all their lines, into
// the notes' working tables; the lines are narrowed to each note in turn (to none when the firm does not post
// notes of its type) and the credit-note engine posts the note into the rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/RefacJurnCursors.h"
#include "pricing/CBaseNCR.h"
#include "sales/NNoteCreditDB.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
void Filtru(TDataSet *t, const String &Text)
{
    t->SetFiltered(false);
    t->SetFilter(Text);
    t->SetFiltered(true);
}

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
    std::vector<std::unique_ptr<TQlvDBSQLTable>> q;
    const char *const tabele[] = {"TMP_NOTECREDIT",  "TMP_NOTECREDITT", "TMP_NOTECREDITV",
                                  "TMP_NOTECREDITC", "TMP_NOTECREDITP", "TMP_NOTECREDITZ"};
    for (const char *t : tabele)
    {
        auto x = std::make_unique<TQlvDBSQLTable>(nullptr);
        x->SetConnection(Qlv32_MainSQLConnection);
        x->SetSQLText(String("SELECT * FROM <OWNER>.") + t);
        x->SetCachedUpdates(true);
        q.push_back(std::move(x));
    }
    auto inchide = [&q]
    {
        for (auto &x : q)
            x->Close();
    };
    struct Final
    {
        std::function<void()> f;
        ~Final() { f(); }
    } final{[&]
            {
                inchide();
                q.clear();
                cursors.reset();
                motor.reset();
                SetProgressMsg("...", 0, 1, " ");
            }};
    motor = std::make_unique<TToolsNCredit>(0, nullptr, cursors.get(), nullptr);
    for (auto &x : q)
        x->Open();
    DocRecordCount = int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_NOTECREDIT_RECORDCOUNT", {})));
    if (DocRecordCount > 0)
        SetProgressMsg("Parcurg note credit", 0, DocRecordCount, " ");
    TDataSet *antet = q[0].get();
    for (int32_t start = 1; start <= DocRecordCount; start += PacketCount)
    {
        ConnectToManevraJurnale();
        inchide();
        qlvtools::CallProc("PKG_SERVICE.GET_NOTECREDIT_FOR_JURNAL",
                           {int64_t(start), int64_t(start + PacketCount - 1)});
        for (auto &x : q)
            x->Open();
        for (antet->First(); !antet->Eof(); antet->Next())
        {
            RunProgress(" ");
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = TipNota(antet);
            // a note of a type the firm does not post shows no lines
            const String valoare = ContabilizareNoteCredit(cursors->TipDoc) ? cod : String("-1");
            for (size_t i = 1; i < q.size(); ++i)
                Filtru(q[i].get(), "CodNCredit = " + valoare);
            Filtru(TmpJurnalDoc.get(), "CodDoc = " + cod);
            Filtru(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->NoteCredit = antet;
            cursors->NoteCreditT = q[1].get();
            cursors->NoteCreditV = q[2].get();
            cursors->NoteCreditC = q[3].get();
            cursors->NoteCreditP = q[4].get();
            cursors->NoteCreditZ = q[5].get();
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            if (ContabilizareNoteCredit(TipNota(cursors->NoteCredit)))
                motor->MakeJurnRecs(JurnErr.get(), false);
        }
        SaveAndClearManevraJurnale();
    }
}
