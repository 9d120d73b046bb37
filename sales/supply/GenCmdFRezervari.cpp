// The customer orders behind a supplier-order quantity: the quantity of a new supplier-order line handed to the
// customer-order lines that made the article line's need, in their order, each covered one reserved on the awaited
// line; the supplier-order line told in its observations which customer documents it covers.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NUmDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "production/data/RezComFrm.h"
#include "session/cContCon.h"

#include <memory>

namespace
{
// A missing field and a null both read as 0, so the sums below need no checks of their own.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Accepts a null dataset too, unlike Nr above, and gives 0 for it.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
} // namespace

// Hands CantCom out in the order of the customer lines until it runs out. With 10 to give and
// needs of 6 and 7, the first line is covered with 6, and the second gets the remaining 4 and
// still needs 3.
void TGenComFurn::UpdateComenzi(double CantCom, int64_t CodComanda1f, TStringList *aList)
{
    TMemTable c(nullptr);
    // A clone shares the records but has its own index, filter and position. The edits below
    // therefore reach TCom, while the grid's own row and range stay put.
    c.CloneCursor(*TCom);
    const int64_t codU = Cod(TArt.get(), "CodU"), obiect = Cod(TArt.get(), "CodObiect");
    c.SetIndexName("CodObiect");
    c.SetFilter("CodTArt = " + IntToStr(codU));
    c.SetFiltered(true);
    // the article and its unit, when the firm's cache has them: no reservation otherwise
    bool articol = false;
    // One call gives both the unit and the answer in articol. When it is false, the quantities are
    // still shared out and the observations still written.
    const int64_t umSec = UMSecObiect(obiect, articol);
    String obs;
    for (c.First(); !c.Eof() && CantCom > 0; c.Next())
    {
        // Lines with no need left don't appear in the observations and use up nothing.
        const double necesar = Nr(&c, "Necesar");
        if (necesar <= 0)
            continue;
        if (!obs.isEmpty())
            obs += "; ";
        obs += c.FieldByName("Tip")->AsString() + " " + c.FieldByName("Document")->AsString() + "/" +
               FormatDateTime("dd.mm.yyyy", c.FieldByName("DataDoc")->AsDateTime());
        // The smaller of the need and what is left; it must be taken before CantCom is lowered
        // below.
        const double rezervat = necesar > CantCom ? CantCom : necesar;
        if (articol)
        {
            int64_t codRez = 0;
            RezComFrm::CreazaRezervare(Cod(&c, "CodComanda1"), Cod(&c, "CodCmdProdMat"), 0, 0, rezervat, umSec, obiect, codRez,
                            CodComanda1f);
        }
        c.Edit();
        if (necesar > CantCom)
        {
            c.FieldByName("Necesar")->SetAsFloat(necesar - CantCom);
            c.FieldByName("DinComenzi")->SetAsFloat(Nr(&c, "DinComenzi") + CantCom);
            CantCom = 0;
        }
        else
        {
            // Also taken when need and remainder are equal: both reach zero and the loop condition
            // ends the walk.
            CantCom -= necesar;
            c.FieldByName("DinComenzi")->SetAsFloat(Nr(&c, "DinComenzi") + necesar);
            c.FieldByName("Necesar")->SetAsFloat(0);
        }
        c.Post();
        const String com = IntToStr(Cod(&c, "CodCom"));
        // The list is optional and gets each customer order once, even when several of its lines
        // are covered.
        if (aList && aList->IndexOf(com) < 0)
            aList->Add(com);
    }
    // No covered line means nothing to add, and the setting value 2 switches the observations off.
    // The reservations above are made either way.
    if (obs.isEmpty() || !KConst || KConst->GetConstObj("GenApObs", true)->AsInteger() == 2)
        return;
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("PKG_comanda.AdaugaInObsLinie");
    // Parameters are filled by position: the supplier-order line first, as a BCD number that holds
    // the whole 64-bit code, then the text.
    sp->Params()[0].SetDataType(ftFMTBcd);
    sp->Params()[0].SetAsFMTBCD(TBcd(CodComanda1f));
    sp->Params()[1].SetAsString(obs);
    sp->ExecProc();
}

// Two lookups in the cache, from object to its article code, then to the article record. Articol
// turns true only when both succeed, so callers can tell an unknown article from a unit code of 0.
int64_t TGenComFurn::UMSecObiect(int64_t CodObiect, bool &Articol)
{
    Articol = false;
    if (!KConst || !KConst->SetRecordNartObj(CodObiect))
        return 0;
    TField *a = KConst->GetNArtObj()->FindField("CODARTICOL");
    if (!a || !KConst->SetRecordNart(a->AsLargeInt()))
        return 0;
    Articol = true;
    TMemTable *n = KConst->GetNArt();
    // The unit field may be called UM or CODUM, so the first name is tried before the second is
    // used.
    return GetCodUMSec(Cod(n, n->FindField("UM") ? "UM" : "CODUM"));
}
