// The contract window's price-correction parameters copied from another contract with lines of the same articles
// (or classes), and a price correction deleted.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NProiectSecDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

// Price corrections and parameter rules are copied into the open contract from another contract
// that shares an article or class with it, and a single correction can be deleted. bImpClick
// narrows the list of contracts, AlegeContractParametri has one picked from it, and
// GetParametriDinContract replaces the ContractX and ContractXX rows of each schedule row whose
// key the chosen contract holds. Article or class is decided by the header's TipArticol, once for
// the list and once for the copy, so both tests must stay alike.
void TFrmContract::bImpClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    // 1-2: the other contracts are those with a line of the current row's article (or class)
    const bool clase = HI(hc::TipArticol) == 1;
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    // Only the current row's key narrows the list, while the copy later goes over all the schedule
    // rows.
    SetFiltre(Qlv32_MainSQLConnection, clase ? "CODCLASEA" : "CODOBIECT",
              IntToStr(r->Fields(clase ? lc::CodClasa : lc::CodObiect)->AsLargeInt()), String(), String(), String(),
              String(), false);
    // 3-4
    if (!DCContrC->EnsureConnected())
        return;
    struct TInapoi
    {
        // Runs on each way out, also when the choice or the copy throws, so that the parameter
        // mode does not stay on for later users of ProiectSecDB.
        ~TInapoi()
        {
            if (ProiectSecDB)
                ProiectSecDB->SetForParams(false);
        }
    } inapoi;
    ProiectSecDB->SetForParams(true);
    ProiectSecDB->SetCodContract(HI(hc::CodContract));
    TDataSet *v = DCContrC->DataSet();
    v->Close();
    v->Open();
    // 5
    int64_t cod = 0;
    if (AlegeContractParametri && AlegeContractParametri(v, cod))
        GetParametriDinContract(cod);
}

bool TFrmContract::AlegeContractParametriImpl(TDataSet *View, int64_t &Cod)
{
    // A cancelled search leaves Cod untouched, and the false result keeps bImpClick from copying.
    if (!CautaInView(View, bImp, -1))
        return false;
    Cod = View->Fields(0)->AsLargeInt();
    return true;
}

void TFrmContract::GetParametriDinContract(int64_t CodContract)
{
    TContractDB *m = Modul();
    const bool clase = HI(hc::TipArticol) == 1;
    const String cheie = clase ? "CODCLASA" : "CODOBIECT";
    const int coloana = clase ? lc::CodClasa : lc::CodObiect;
    struct TTrecere
    {
        TDataSet *Dest;
        const char *Sursa;
        std::vector<const char *> Campuri;
    };
    // the price corrections and the parameter rules, each pass on its own; written by name
    const TTrecere treceri[] = {
        {m->ContractX, "CONTRACTX", {"PARAMETRU", "VALMIN", "PROCPU", "CORECTIEPU"}},
        {m->ContractXX, "CONTRACTXX",
         {"PARAMETRU", "VALSTART", "VALSTOP", "ABATERE", "STARTPROC", "STARTCORECTIE", "PROC", "CORECTIE", "GENERARE"}},
    };
    for (const TTrecere &t : treceri)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The key is selected first so that it can be read as Fields(0); the 2 in ORDER BY is then
        // the first column of CX.*.
        q.SetSQLText("SELECT C1." + cheie + ", CX.* FROM <OWNER>.CONTRACT1 C1 inner join <OWNER>." + t.Sursa +
                     " CX ON CX.CODCONTRACT1 = C1.CODCONTRACT1 WHERE C1.CODCONTRACT = " + IntToStr(CodContract) +
                     " ORDER BY CX.CODCONTRACT1, 2");
        q.Open();
        if (!t.Dest->Active())
            t.Dest->Open();
        TMemTable randuri(nullptr);
        // A clone has its own cursor over the same data, so the walk does not move the row the
        // user sees.
        randuri.CloneCursor(*m->Contract1, true);
        randuri.SetFiltered(false);
        for (randuri.First(); !randuri.Eof(); randuri.Next())
        {
            const int64_t valoare = randuri.Fields(coloana)->AsLargeInt();
            const int64_t linie = randuri.Fields(lc::CodContract1)->AsLargeInt();
            // A key the source lacks leaves the row's present parameters as they are.
            if (!q.Locate(cheie, Variant(static_cast<long long>(valoare)), {}))
                continue;
            // the row's own rows of this table give way to the source's
            {
                TMemTable vechi(nullptr);
                vechi.CloneCursor(*t.Dest, true);
                vechi.SetFiltered(false);
                // Delete leaves the cursor on the following row, so Next is called only when
                // nothing was deleted; otherwise a row would be skipped.
                for (vechi.First(); !vechi.Eof();)
                    if (vechi.FieldByName("CODCONTRACT1")->AsLargeInt() == linie)
                        vechi.Delete();
                    else
                        vechi.Next();
            }
            // Rows of all the source lines with this key are appended: two such lines with three
            // rules each give six.
            for (q.First(); !q.Eof(); q.Next())
            {
                if (q.Fields(0)->AsLargeInt() != valoare)
                    continue;
                t.Dest->Append();
                t.Dest->FieldByName("CODCONTRACT1")->SetAsLargeInt(linie);
                for (const char *c : t.Campuri)
                    t.Dest->FieldByName(c)->SetValue(q.FieldByName(c)->Value());
                t.Dest->Post();
            }
        }
    }
    // the current row's rules and their corrections shown again
    m->Contract1AfterScroll(m->Contract1);
}

void TFrmContract::BDelXClick(TObject *)
{
    TDataSet *x = Modul()->ContractX;
    if (!x->Active())
        return;
    intrarifrm::Post(x);
    if (!x->IsEmpty())
        x->Delete();
    CheckGenerare();
}
