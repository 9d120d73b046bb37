// The journal rebuild of cash and bank documents: the server puts one packet of documents at a time, with their
// lines, obligations and settlements, into the treasury working tables; the lines are narrowed to each document
// in turn and the cash and bank engine posts it into the rebuild's packet datasets.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/RefacJurnCursors.h"
#include "documents/posting/cTrBase.h"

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
void Filtru(TDataSet *t, const String &Text)
{
    t->SetFiltered(false);
    t->SetFilter(Text);
    t->SetFiltered(true);
}
} // namespace

void TRefacereJurnal::RefacereTrezor()
{
    auto cursors = std::make_unique<TRefacTrezorCursors>(true);
    std::unique_ptr<TToolsTrezor> motor;
    std::vector<std::unique_ptr<TQlvDBSQLTable>> q;
    for (const char *t : {"TMP_TREZOR", "TMP_TREZOR1", "TMP_OBLIGPIF", "TMP_STINGERE"})
    {
        auto x = std::make_unique<TQlvDBSQLTable>(nullptr);
        x->SetConnection(Qlv32_MainSQLConnection);
        x->SetSQLText(String("SELECT * FROM <OWNER>.") + t);
        x->SetCachedUpdates(true);
        q.push_back(std::move(x));
    }
    TDataSet *antet = q[0].get(), *linii = q[1].get(), *oblig = q[2].get(), *sting = q[3].get();
    // the engine's clone of the obligations goes with each packet, before the tables are closed
    auto elibereazaLTable = [&motor]
    {
        if (motor && motor->LTable)
        {
            delete motor->LTable;
            motor->LTable = nullptr;
        }
    };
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
                elibereazaLTable();
                inchide();
                q.clear();
                motor.reset();
                cursors.reset();
                SetProgressMsg("...", 0, 1, " ");
            }};
    motor = std::make_unique<TToolsTrezor>(0, nullptr, cursors.get(), nullptr);
    DocRecordCount = int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_TREZOR_RECORDCOUNT", {})));
    if (DocRecordCount > 0)
        SetProgressMsg("Parcurg Casa/Banca ...", 0, DocRecordCount, " ");
    for (int32_t start = 1; start <= DocRecordCount; start += PacketCount)
    {
        ConnectToManevraJurnale();
        inchide();
        qlvtools::CallProc("PKG_SERVICE.GET_TREZOR_FOR_JURNAL", {int64_t(start), int64_t(start + PacketCount - 1)});
        for (auto &x : q)
            x->SetIndexName("");
        for (auto &x : q)
            x->Open();
        for (const char *ix : {"CodTrezor1", "CodObligAsociat"})
            oblig->IndexDefs().Add(ix, ix);
        sting->IndexDefs().Add("CodStingatorPIF", "CodStingatorPIF");
        for (antet->First(); !antet->Eof(); antet->Next())
        {
            RunProgress(" ");
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            cursors->TipDoc = antet->Fields(1)->AsInteger();
            Filtru(linii, "CodTrezor = " + cod);
            linii->First();
            Filtru(TmpJurnalDoc.get(), "CodDoc = " + cod);
            Filtru(TmpJurnal1Doc.get(), "CodDoc = " + cod);
            cursors->Trezor = antet;
            cursors->Trezor1 = linii;
            cursors->ObligPIF = oblig;
            cursors->Stingere = sting;
            cursors->JurnalDoc = TmpJurnalDoc.get();
            cursors->Jurnal1Doc = TmpJurnal1Doc.get();
            cursors->RulajDoc = TmpRulajDoc.get();
            motor->MakeJurnRecs(JurnErr.get());
        }
        elibereazaLTable();
        SaveAndClearManevraJurnale();
    }
}
