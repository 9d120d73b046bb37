// The journal rebuild of accounting notes: the server puts one packet of notes at a time, with their lines, into
// the notes' working tables; the lines are narrowed to each note in turn and the notes' engine posts it into the
// rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "accounting/notes/CNCBase.h"
#include "documents/posting/RefacJurnCursors.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>
#include <vector>

namespace
{
// The filter is switched off before its text changes and on again afterwards, so the new condition
// takes effect in one step and the old one does not act in between.
void Filtru(TDataSet *t, const String &Text)
{
    t->SetFiltered(false);
    t->SetFilter(Text);
    t->SetFiltered(true);
}
} // namespace

void TRefacereJurnal::RefacereNC()
{
    auto cursors = std::make_unique<TRefacNCCursors>(true);
    cursors->TipDoc = 35;
    std::vector<std::unique_ptr<TQlvDBSQLTable>> q;
    for (const char *t : {"TMP_NC", "TMP_NC1"})
    {
        auto x = std::make_unique<TQlvDBSQLTable>(nullptr);
        x->SetConnection(Qlv32_MainSQLConnection);
        x->SetSQLText(String("SELECT * FROM <OWNER>.") + t);
        x->SetCachedUpdates(true);
        q.push_back(std::move(x));
    }
    TDataSet *antet = q[0].get(), *linii = q[1].get();
    auto motor = std::make_unique<TToolsNC>(0, nullptr, cursors.get(), KConst);
    // A local guard: its destructor closes both tables and resets the progress message when the
    // method ends, also when a packet throws. It is declared after q, so it runs while the tables
    // still exist.
    struct Final
    {
        std::vector<std::unique_ptr<TQlvDBSQLTable>> &q;
        ~Final()
        {
            for (auto &x : q)
                x->Close();
            SetProgressMsg("...", 0, 1, " ");
        }
    } final{q};
    DocRecordCount = int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_NC_RECORDCOUNT", {})));
    if (DocRecordCount > 0)
        SetProgressMsg("Parcurg Note contabile ...", 0, DocRecordCount, " ");
    // Packets are inclusive ranges counted from 1: with a PacketCount of 500 the server is asked
    // for 1 to 500, then 501 to 1000. The last range may reach past DocRecordCount.
    for (int32_t start = 1; start <= DocRecordCount; start += PacketCount)
    {
        ConnectToManevraJurnale();
        for (auto &x : q)
            x->Close();
        // The tables are closed before this call refills them and opened after it, so the loop
        // below reads the rows of the new packet.
        qlvtools::CallProc("PKG_SERVICE.GET_NC_FOR_JURNAL", {int64_t(start), int64_t(start + PacketCount - 1)});
        for (auto &x : q)
            x->Open();
        for (antet->First(); !antet->Eof(); antet->Next())
        {
            RunProgress(" ");
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            Filtru(linii, "CodNC = " + cod);
            linii->First();
            Filtru(TmpJurnalDoc.get(), "CodDoc = " + cod);
            Filtru(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            // The engine was built once over these cursors; they are pointed at the current note
            // and its filtered lines before each MakeJurnRecs call.
            cursors->NC = antet;
            cursors->NC1 = linii;
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        }
        SaveAndClearManevraJurnale();
    }
}
