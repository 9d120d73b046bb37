// Deleting a contract: the document state, no regularisation in a closed month, and the user's consent to break the
// links of its invoices; and the lines exported to the Trace2 service removed there once they are gone here.
#include "sales/contracts/NContractDB.h"

#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/Trace2Intf.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Prefers the global main connection and falls back on the module's own when that is null.
TQlvSQLConnection *Principala(TQlvDBModule *m)
{
    return Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection
                                   : NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
} // namespace

// Ties the delete and save events of Contract to the methods below. The two tests, PoateStergeDoc
// and LunaCurenta, are held as callables, so ContractBeforeNetDelete does not depend on where
// their answers come from.
void TContractDB::LegaStergere()
{
    Contract->BeforeNetDelete = [this](TObject *) { ContractBeforeNetDelete(Contract); };
    Contract->AfterNetDelete = [this](TObject *) { ContractAfterNetDelete(Contract); };
    Contract->AfterNetPost = [this](TObject *) { ContractAfterNetPost(Contract); };
    PoateStergeDoc = [this] { return CanDeleteDoc(TipDocument(), Contract); };
    LunaCurenta = [](int32_t &An, int32_t &Luna)
    {
        // With no g_AnLuna both values are 0, and the closed-month test, which looks for dates
        // before month 0, finds nothing.
        An = g_AnLuna ? g_AnLuna->Curent().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Curent().Luna : 0;
    };
}

void TContractDB::ContractBeforeNetDelete(TDataSet *)
{
    // the browse row names the contract: the document layer's test may move the view
    TDataSet *v = Contract->CurrentViewDataset();
    TField *fc = v && v->Active() ? v->FindField("CodContract") : nullptr;
    // With no open view, or one without this field, the code comes from the contract's own record.
    const int64_t cod = fc ? fc->AsLargeInt() : Contract->Fields(hc::CodContract)->AsLargeInt();
    // Abort raises a silent exception, so the deletion stops here and none of the later checks
    // run.
    if (!PoateStergeDoc())
        Abort();
    TQlvSQLConnection *c = Principala(this);
    const String sc = IntToStr(cod);
    // ExistaReg
    int32_t an = 0, luna = 0;
    LunaCurenta(an, luna);
    // Year and month become one number, so the comparison holds across years: March 2024 is 2024 *
    // 12 + 3 = 24291 and December 2023 is 24288, which counts as earlier. Only rows with TipLinie
    // 2 are tested.
    if (SQLNumar(c, " SELECT Count(*) FROM <OWNER>.CONTRACT0 WHERE CodContract = " + sc +
                        " and TipLinie = 2 and Extract( Year from Data) * 12 + Extract( Month from Data) < " +
                        IntToStr(int64_t(an) * 12 + luna)) > 0)
    {
        Mesaj("Exista regularizari pe luni inchise.", "", 1, false);
        Abort();
    }
    // VreaRupereLegaturi
    int64_t legate = SQLNumar(c, "SELECT Count(*) FROM <OWNER>.CONTRACT0 WHERE CodContract = " + sc + " and CODDoc > 0");
    // The second table is counted only when the first has no linked document, as one link is
    // enough to ask the question.
    if (legate == 0)
        legate = SQLNumar(c, "SELECT Count(*) FROM <OWNER>.CONTRACT2 WHERE CodContract = " + sc + " and CODDoc > 0");
    // The user is asked only when links exist, and refusing stops the deletion.
    if (legate > 0 && !Mesaj("Exista facturi legate de acest contract.#Rup legaturile?", "", 0, true))
        Abort();
    // The ids must be read now: the query goes through the contract's CONTRACT1 rows, which the
    // deletion is about to remove. ContractAfterNetDelete then uses the list.
    if (CoduriTrace2_In)
        GetCoduriTrace2(CoduriTrace2_In.get(), cod);
}

void TContractDB::ContractAfterNetDelete(TDataSet *)
{
    if (!CoduriTrace2_In)
        return;
    for (int i = 0; i < CoduriTrace2_In->Count(); ++i)
        StergeLinieContractDinTrace2(CoduriTrace2_In->Strings(i));
    // Emptied so that a later deletion does not send the same ids again.
    CoduriTrace2_In->Clear();
}

void TContractDB::ContractAfterNetPost(TDataSet *)
{
    if (!CoduriTrace2_Out)
        return;
    // Reads the ids as they stand after the save, to compare with the earlier list in
    // CoduriTrace2_In. If that held A and B and only B is found now, A is removed from the
    // service.
    GetCoduriTrace2(CoduriTrace2_Out.get(), Contract->Fields(hc::CodContract)->AsLargeInt());
    // CheckStergeriLiniiTrace2
    if (!CoduriTrace2_In)
        return;
    for (int i = 0; i < CoduriTrace2_In->Count(); ++i)
    {
        const String id = CoduriTrace2_In->Strings(i);
        bool gasit = false;
        for (int j = 0; j < CoduriTrace2_Out->Count() && !gasit; ++j)
            gasit = CoduriTrace2_Out->Strings(j) == id;
        if (!gasit)
            StergeLinieContractDinTrace2(id);
    }
}

void TContractDB::GetCoduriTrace2(TStringList *Lista, int64_t CodContract)
{
    // Cleared before the checks, so an early return leaves an empty list and not the ids of
    // another contract.
    Lista->Clear();
    TQlvSQLConnection *c = Principala(this);
    // AmExtensiiPentruTrace2
    if (!TabelaExista("CONTRACTC1"))
        return;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // The condition 1=0 brings no rows, only the columns, which is enough to learn whether
        // IDTrace2 exists. Naming a missing column in the real query would make it fail.
        q.SetSQLText("SELECT * FROM <OWNER>.CONTRACTC1 WHERE 1=0");
        q.Open();
        if (!q.FindField("IDTrace2"))
            return;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT CC1.IDTRACE2\r\n"
                 "FROM <OWNER>.CONTRACTC1 CC1, <OWNER>.CONTRACT1 C1\r\n"
                 "WHERE C1.CODCONTRACT = " +
                 IntToStr(CodContract) +
                 "\r\n"
                 "  AND CC1.CODCONTRACT1 = C1.CODCONTRACT1");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const String id = Trim(q.Fields(0)->AsString());
        // Lines with a null or blank id have nothing to remove from the service and stay out of
        // the list.
        if (!q.Fields(0)->IsNull() && !id.isEmpty())
            Lista->Add(id);
    }
}

// Opens a session of its own for each id. A failure is shown in a message and not thrown, so the
// callers' loops go on to the next id; the contract's deletion or save here is not undone.
void TContractDB::StergeLinieContractDinTrace2(const String &IDTrace2)
{
    TTrace_2_Intf t(ConstantaText("Trace2_User"), ConstantaText("Trace2_Password"));
    if (!t.StartSession())
    {
        Mesaj("``Nu ma pot conecta la serverul TRACE2 pentru a sterge linia de contract cu ID-ul " + IDTrace2 + " !##" +
                  t.ErrorMessage,
              "", 1, false);
        return;
    }
    if (!t.DeleteOrder(IDTrace2))
        Mesaj("``Nu pot sterge de pe serverul TRACE2 linia de contract cu ID-ul " + IDTrace2 + " !##" + t.ErrorMessage,
              "", 1, false);
}
