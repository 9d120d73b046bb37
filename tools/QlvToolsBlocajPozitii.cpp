// Stock positions held by a save from its stock checks until its document is written.
#include "tools/QlvToolsBlocajPozitii.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

void PozitiiStocDin(std::set<int64_t> &Pozitii, TDataSet *D)
{
    if (!D || !D->Active())
        return;
    TField *f = D->FindField("CODNIRSTOC");
    if (!f)
        return;
    for (D->First(); !D->Eof(); D->Next())
        if (const int64_t p = f->AsLargeInt(); p > 0)
            Pozitii.insert(p);
}

void BlocheazaPozitiiSalvare(TQlvDBMasterTable *Antet, TConnection *C, const std::set<int64_t> &Pozitii)
{
    if (!Antet || Pozitii.empty() || !Antet->HoldSaveTransaction(C))
        return;
    String lista;
    for (int64_t p : Pozitii)
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(p);
    auto *q = dynamic_cast<TQlvSQLConnection *>(C);
    const String schema = q && !q->Admin().isEmpty() ? q->Admin() + "." : String();
    // a row lock that leaves the positions' keys free: the rows that refer to them are still written meanwhile
    C->ExecSQL("SELECT CODNIRSTOC FROM " + schema + "NIRSTOC WHERE CODNIRSTOC = ANY ('{" + lista +
               "}'::numeric[]) ORDER BY CODNIRSTOC FOR NO KEY UPDATE");
}
