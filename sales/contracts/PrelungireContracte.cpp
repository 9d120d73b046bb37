// The automatic extension of contracts: each selected contract is loaded, locked and saved by the contract
// generator on its own; an error stops the run with the contracts saved before it left extended.
#include "sales/contracts/PrelungireContracte.h"

#include "sales/contracts/NContractDB.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

// Extends contracts in one pass: a query gives the codes of those due, and each code is loaded
// into its own generator, changed there and posted. PrelungireContracte drives the run;
// ProcesareContract works only on the generator's datasets, and its result decides whether
// DoPostRecord is called. All month arithmetic, in the query and in DataPrelungita, uses one
// number per month, year * 12 + month. The hook below, when set, takes over both the opening
// question and the closing notice, so a run can do without dialogs.
std::function<bool(const String &Msg, bool DaNu)> PrelungireMesaj;

namespace
{
bool Mesaj(const String &Msg, bool DaNu)
{
    if (PrelungireMesaj)
        return PrelungireMesaj(Msg, DaNu);
    if (DaNu)
        return MultiLangMsgDlg(Msg, "", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
    MultiLangMsgDlg(Msg, "", mtInformation, taCenter, {mbOK}, mbOK, 0);
    return true;
}

// Adds the index definition only when the name is not there yet, so a repeated call leaves no
// duplicate.
void Indexeaza(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
}
} // namespace

TDateTime DataPrelungita(TDateTime Stop, int32_t Luni)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(Stop, y, m, d);
    // Counting months as year * 12 + month puts December on a multiple of 12, hence the t - 1
    // below. November 2023 plus 1 gives t = 24288; 24287 / 12 = 2023 with remainder 11, so month
    // 12 of 2023 and not month 0 of 2024.
    const int t = y * 12 + m + Luni;
    const int an = (t - 1) / 12, luna = (t - 1) % 12 + 1;
    if (an < 1 || an > 9999)
        return TDateTime(0);
    const int ultima = DaysInAMonth(an, luna);
    // From 28 February 2023, one month leads to 31 March, because the 28th was that month's last
    // day; from 30 January 2023 it leads to 28 February, because 30 exceeds the new month's
    // length.
    const int zi = d == DaysInAMonth(y, m) || d > ultima ? ultima : d;
    TDateTime rez(0);
    return TryEncodeDate(an, luna, zi, rez) ? rez : TDateTime(0);
}

void GetContratePrel(TQlvDBSQLTable *&Contr)
{
    // March 2024 becomes 24291, so a stop date on whichever day of March qualifies. Without
    // g_AnLuna the limit is 0, below the number of every month from year 1 on, and the query finds
    // nothing.
    const int32_t lucru = g_AnLuna ? g_AnLuna->Lucru().An * 12 + g_AnLuna->Lucru().Luna : 0;
    Contr = new TQlvDBSQLTable(nullptr);
    try
    {
        Contr->SetConnection(Qlv32_MainSQLConnection);
        Contr->SetSQLText(
            "SELECT C.CodContract FROM <OWNER>.CONTRACT C\r\n"
            "WHERE COALESCE(C.autoprelungire, 0) = 1 AND COALESCE(C.LUNIPRELUNGIRE, 0) > 0\r\n"
            "  AND EXTRACT(YEAR FROM C.datastop) * 12 + EXTRACT(MONTH FROM C.datastop) <= " +
            IntToStr(lucru) +
            "\r\n"
            "  AND EXISTS (SELECT 1 FROM <OWNER>.CONTRACT2 C2 WHERE C2.CodContract = C.CodContract\r\n"
            "    AND EXTRACT(YEAR FROM C2.datastop) = EXTRACT(YEAR FROM C.datastop)\r\n"
            "    AND EXTRACT(MONTH FROM C2.datastop) = EXTRACT(MONTH FROM C.datastop))");
        Contr->Open();
    }
    catch (...)
    {
        // The caller takes over the table only after a successful Open; on failure it is freed
        // here and the pointer cleared, so nobody frees it twice.
        delete Contr;
        Contr = nullptr;
        throw;
    }
}

bool ProcesareContract(TGenerareContracte *Gen)
{
    TDataSet *h = Gen->TmpContract, *t2 = Gen->TmpContract2;
    Indexeaza(t2, "DataStop", "DataStop");
    Indexeaza(t2, "Ind", "IndexLocal;DataStop");
    t2->SetIndexName("DataStop");
    h->Edit();
    const TDateTime nou = DataPrelungita(h->Fields(hc::DataStop)->AsDateTime(),
                                         int32_t(h->Fields(hc::LuniPrelungire)->AsLargeInt()));
    // The header is already in edit state here; the caller then skips DoPostRecord and drops the
    // whole generator, so the open edit goes with it.
    if (nou.Value() <= 0)
        return false;
    h->Fields(hc::DataStop)->SetAsDateTime(nou);
    GenerareGraficAbon(h, Gen->TmpContract1, t2, Gen->TmpContractSedii);
    // Whatever reads the periods after this, the save included, must see all rows and not a
    // filtered part.
    t2->SetFiltered(false);
    return true;
}

void PrelungireContracte(bool Ask)
{
    checkStructOrEmptyExtensieIniForAll(Qlv32_MainSQLConnection);
    const String intrebare = "Pornesc prelungirea automata a contractelor?";
    InitProgress(nullptr, nullptr, nullptr, intrebare, false);
    std::unique_ptr<TQlvDBSQLTable> contr;
    try
    {
        TQlvDBSQLTable *q = nullptr;
        GetContratePrel(q);
        contr.reset(q);
        // An empty list asks nothing, and with Ask false the question is skipped by the short
        // circuit.
        if (!contr->IsEmpty() && (!Ask || Mesaj(intrebare, true)))
        {
            SetProgressMsg(Format("Parcurg %s", {String("Contracte clienti de tip abonament")}), 0,
                           contr->RecordCount(), " ");
            int n = 0;
            for (contr->First(); !contr->Eof(); contr->Next())
            {
                // A new generator for each contract keeps one contract's rows out of the next; it
                // is freed before the progress moves on.
                auto gen = std::make_unique<TGenerareContracte>(contr->Fields(0)->AsLargeInt(),
                                                                Qlv32_MainSQLConnection);
                if (ProcesareContract(gen.get()))
                    gen->DoPostRecord();
                gen.reset();
                ProgressTo(++n, String());
            }
        }
    }
    catch (...)
    {
        CloseProgress();
        throw;
    }
    CloseProgress();
    Mesaj("Procedura s-a incheiat cu succes", false);
}
