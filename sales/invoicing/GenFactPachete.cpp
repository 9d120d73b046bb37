// The batch generator's parcel of the documents it generated, the management units they delivered from, and the
// copy of the session's stock locks kept for an interrupted generation.
#include "sales/invoicing/GenFact.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"

namespace
{
// The column is looked up by name and a missing one is passed over without an error, so a
// misspelled name here simply leaves its column unset.
void Pune(TDataSet *d, const char *Camp, const Variant &V)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(V);
}
} // namespace

// One file per document type: type 23 gives FStocLock_23.cds in the backup directory. Another save
// for the same type goes to the same name, so one copy per type is kept.
String TEGenFact::FisierStocLock() const
{
    return IncludeTrailingPathDelimiter(FBackUpDirectory) + "FStocLock_" + IntToStr(TipDoc) + ".cds";
}

void TEGenFact::GenereazaPachete()
{
    double nr = 0;
    // The delivery book must yield a number before anything is written. Without a book or a free
    // number the user is told, and Abort leaves the method with no parcel row added.
    if (!CarnetLivrariC || !CarnetLivrariC->GetNextNrDoc(nr, HI("CarnetLivrC")))
    {
        qlvdata::ShowMessage("Carnetul de colete nu mai are numere disponibile !!", String(),
                             qlvdata::TMsgDlgKind::Warning);
        Abort();
    }
    TGenerarePachet g;
    CarnetLivrariC->SetNrDoc();
    // Pending header edits are posted first, so the date, partner and delegate copied below are
    // the header's final values.
    if (ManevraMaster->State() == dsEdit || ManevraMaster->State() == dsInsert)
        ManevraMaster->Post();
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TDataSet *h = g.TmpPachete;
    h->Append();
    // A provisional key. The document rows appended below carry the same -1 in CODPACHETE, which
    // ties them to this header.
    Pune(h, "CODPACHETE", Variant(-1));
    Pune(h, "DATAP", ManevraMaster->FieldByName("DataDoc")->Value());
    Pune(h, "SUBUNITATE", Variant(static_cast<long long>(GetSubunitateDoc(-1, false))));
    for (const char *c : {"REZERVAT5", "OPERAT", "BLOCAT", "REZERVAT17"})
        Pune(h, c, Variant(0));
    Pune(h, "CARNETDOC", Variant(static_cast<long long>(HI("CarnetLivrC"))));
    Pune(h, "NRDOC", Variant(static_cast<long long>(HI("NrLivrC"))));
    Pune(h, "AN", Variant(int32_t(luna.An)));
    Pune(h, "LUNA", Variant(int32_t(luna.Luna)));
    Pune(h, "CODPART", Variant(static_cast<long long>(HI("Partener"))));
    Pune(h, "TIPPART", Variant(String(TipDoc == 23 ? "SUBUNITATE" : "PARTENER")));
    Pune(h, "SEDIU", Variant(static_cast<long long>(HI("CodLocatie"))));
    Pune(h, "DELEGAT", Variant(static_cast<long long>(HI("Delegat"))));
    h->Post();
    TDataSet *d = g.TmpPachete1;
    // One row for each issued document. The loop moves the FactEmise cursor and leaves it at the
    // end.
    for (FactEmise->First(); !FactEmise->Eof(); FactEmise->Next())
    {
        d->Append();
        Pune(d, "CODPACHETE1", Variant(-1));
        Pune(d, "CODPACHETE", Variant(-1));
        Pune(d, "CODDOC", FactEmise->FieldByName("CodIes")->Value());
        Pune(d, "TIPDOC", Variant(TipDoc));
        d->Post();
    }
    // Chosen once, before posting, so that the commit and the rollback act on the same connection:
    // the parcel's own, or the main one when it has none.
    TQlvSQLConnection *c = g.FConnection ? g.FConnection : Qlv32_MainSQLConnection;
    if (g.DoPostRecord())
    {
        if (c && c->InTransaction())
            c->Commit();
        // Set only after the commit. A refused parcel leaves the flag as it was.
        PaketGenerat = true;
        return;
    }
    if (c && c->InTransaction())
        c->Rollback();
    // a refused parcel is said, as a refused document is; its number is not given back here
    qlvdata::ShowMessage(g.EroareOracle, String(), qlvdata::TMsgDlgKind::Warning);
}

void TEGenFact::GetGestFacturi()
{
    if (GestFact->Active())
        GestFact->Close();
    // The documents are those whose codes stand in TMP_MANEVRA_LISTE under the CODIES filter, so
    // that list must be filled before this runs. Each delivery line is followed through its stock
    // batch to the receipt and its unit. DISTINCT keeps a unit once, however many lines left from
    // it.
    GestFact->SetSQLText("SELECT DISTINCT NG.CODGEST COD, NG.DEN_GEST NUME\nFROM\n  LIVR L\n  INNER JOIN TMP_MANEVRA_LISTE I "
                         "ON I.FILTRU = 'CODIES' AND I.VALOARE" +
                         SQL_Cast_AsNumeric() +
                         "= L.CODIES\n  INNER JOIN LIVR1 L1 ON L1.CODLIVR = L.CODLIVR\n  INNER JOIN NIRSTOC NS ON "
                         "NS.CODNIRSTOC = L1.CODNIRSTOC\n  INNER JOIN NIR N ON N.CODNIR = NS.CODNIR\n  INNER JOIN NGEST "
                         "NG ON NG.CODGEST = N.GEST");
    GestFact->Open();
}

void TEGenFact::SaveStocLock()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Locks are picked by user, so rows held by other users stay out of the copy.
    q.SetSQLText("SELECT * FROM <OWNER>.STOCLOCK WHERE USERID = " + IntToStr(g_UserID()));
    q.Open();
    TMemTable copie(nullptr);
    copie.CopyDataSet(q, true);
    // The directory may not exist yet, and the file is written straight into it.
    ForceDirectories(FBackUpDirectory);
    copie.SaveToFile(FisierStocLock());
}
