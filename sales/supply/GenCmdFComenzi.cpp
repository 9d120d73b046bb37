// Method 0: every open line of a ticked order becomes a quantity on its article's need line and a row of the order
// lines; the chosen stock norm is added to the need and lines left without need go.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Dialogs.h"

#include <memory>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
String Sir(TDataSet *d, const char *Camp)
{
    // A column the dataset lacks reads as empty text instead of failing, so a source with fewer
    // columns can still fill a need line.
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}
} // namespace

// Free stock of an article: what is left in its stock rows less what is reserved on them.
// Reservations are summed per CODNIRSTOC before the join, so a stock row meets one row at most: a
// rest of 10 with reservations of 3 and 2 gives 10 - 5 = 5, while a direct join would count the 10
// twice and give 15.
double TGenComFurn::GetStocNerezervat(int64_t CodObiect)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    String sql = "select sum(ns.rest - COALESCE(REZ.CANT,0)) as cant from NIRSTOC NS LEFT JOIN NIR ON NIR.CODNIR = "
                 "NS.CODNIR LEFT JOIN NGEST G ON G.CODGEST = NIR.GEST LEFT JOIN (SELECT R.CODNIRSTOC, SUM(R.REST) AS "
                 "CANT FROM REZERVATS R WHERE COALESCE(R.CODNIRSTOC, 0) > 0 GROUP BY R.CODNIRSTOC) REZ ON "
                 "REZ.CODNIRSTOC = NS.CODNIRSTOC WHERE NS.CODOBIECT = " +
                 IntToStr(CodObiect);
    const int64_t s = g_Subunitate();
    if (s > 1)
        sql += " AND G.CODSUBUNIT = " + IntToStr(s);
    q->SetSQLText(sql);
    q->Open();
    // A sum over no rows is one row holding null, which becomes 0.
    return q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Books one source row at two levels: the need line of the article in TArt, then the order's row
// under it in TCom. L must stand on the source row, since names, units and the order row's
// quantities are read from it; Cant goes into the need line alone. The need line is found or
// posted first because its CodU is the key the order row hangs on.
void TGenComFurn::AdaugaInCom(TDataSet *L, const String &Prefix, int64_t Comanda, int64_t Obiect, double Cant,
                              const String &Client, const String &Numar, TDateTime Termen)
{
    TDataSet *a = TArt.get();
    TDataSet *c = TCom.get();
    bool gasit = false;
    if (AsigMat == 1)
    {
        // With AsigMat at 1 the same article under two IndexLocal values keeps two need lines;
        // otherwise they merge into one.
        gasit = a->Locate("CodObiect;IndexLocal",
                          Variant(VarArrayOf({Variant(qlonglong(Obiect)), Variant(qlonglong(Cod(L, "IndexLocal")))})));
    }
    else
        gasit = a->Locate("CodObiect", Variant(qlonglong(Obiect)));
    if (!gasit)
    {
        LinieNouaTArt();
        a->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        a->FieldByName("UM")->SetAsLargeInt(Cod(L, "UMSec"));
        for (const char *f : {"Acceptat", "DinStoc", "DinComenzi", "Necesar"})
            a->FieldByName(f)->SetAsFloat(0);
        a->FieldByName("TFurnVid")->SetAsInteger(1);
        a->FieldByName("DUM")->SetAsString(Sir(L, "Den_Um1"));
        a->FieldByName("DENOBIECT")->SetAsString(Sir(L, "Denumire"));
        a->FieldByName("CodExt")->SetAsString(Sir(L, "CodExtern"));
        for (const char *f : {"StocMin", "StocMed", "StocMax"})
            a->FieldByName(f)->SetAsFloat(Nr(L, f));
        a->FieldByName("Den_UMSEC")->SetAsString(Sir(L, "Den_UMSec"));
        a->FieldByName("Den_UM1")->SetAsString(Sir(L, "Den_UM11"));
        a->FieldByName("Den_UM2")->SetAsString(Sir(L, "Den_UM2"));
        a->FieldByName("UMSEC")->SetAsLargeInt(Cod(L, "CodUM1"));
        // Queried once, when the line is created; later orders of the article leave the figure as
        // it is.
        a->FieldByName("Stoc")->SetAsFloat(GetStocNerezervat(Obiect));
        a->FieldByName("CodInt")->SetAsString(Sir(L, "CodIntern"));
        a->FieldByName("Etapa")->SetAsString(Sir(L, "Etapa"));
        a->FieldByName("Operatie")->SetAsString(Sir(L, "Operatie"));
        a->FieldByName("DenProducator")->SetAsString(Sir(L, "Producator"));
        ProducatorCaFurnizor(L);
        if (AsigMat == 1)
            a->FieldByName("IndexLocal")->SetAsLargeInt(Cod(L, "IndexLocal"));
        a->Post();
    }
    const int64_t codU = Cod(a, "CodU");

    try
    {
        // one row per order of the article: a second line of the order adds to it
        c->SetIndexName("Primar");
        const bool exista = c->Locate("CodTArt;CodCom", Variant(VarArrayOf({Variant(qlonglong(codU)), Variant(qlonglong(Comanda))})));
        if (exista)
            c->Edit();
        else
        {
            // This block is filled by the order's first line alone. The columns after the quantity
            // branch are rewritten by later lines too, so there the last line's values stay.
            c->Append();
            c->FieldByName("CodTArt")->SetAsLargeInt(codU);
            c->FieldByName("CodCom")->SetAsLargeInt(Comanda);
            c->FieldByName("CodComanda1")->SetAsLargeInt(Cod(L, "CodComanda1"));
            c->FieldByName("Prod")->SetAsLargeInt(Cod(L, "Prod"));
            c->FieldByName("Tip")->SetAsString(Prefix);
            c->FieldByName("DClient")->SetAsString(Client);
            c->FieldByName("Document")->SetAsString(Numar);
            c->FieldByName("Termen")->SetAsDateTime(Termen);
            c->FieldByName("DinStoc")->SetAsFloat(0);
            c->FieldByName("Agent")->SetAsString(Sir(L, "Agent"));
        }
        const auto creste = [c, L](const char *Camp, const char *Sursa)
        { c->FieldByName(Camp)->SetAsFloat(Nr(c, Camp) + Nr(L, Sursa)); };
        // A source row of Tip 2 is measured by Cerere: its need equals the accepted quantity, with
        // nothing reserved and nothing on order.
        if (Cod(L, "Tip") == 2)
        {
            c->FieldByName("ComenziDisp")->SetAsFloat(0);
            creste("PeComanda", "PeComanda");
            c->FieldByName("Acceptat")->SetAsFloat(Nr(L, "Cerere"));
            c->FieldByName("DinComenzi")->SetAsFloat(0);
            c->FieldByName("Rezervat")->SetAsFloat(0);
            c->FieldByName("Necesar")->SetAsFloat(Nr(L, "Cerere"));
        }
        else
        {
            c->FieldByName("ComenziDisp")->SetAsFloat(Nr(L, "ComenziDisp"));
            creste("PeComanda", "PeComanda");
            creste("Acceptat", "RestAcceptat");
            creste("DinComenzi", "DinComenzi");
            creste("Rezervat", "Rezervat");
            // Recomputed from the running totals, so it stays in step with them: a first line with
            // 10 accepted, 2 reserved and 3 on order gives 5, a second with 4, 1 and 0 gives 14 -
            // 3 - 3 = 8.
            c->FieldByName("Necesar")->SetAsFloat(Nr(c, "Acceptat") - Nr(c, "Rezervat") - Nr(c, "DinComenzi"));
        }
        c->FieldByName("CodGest")->SetAsLargeInt(Cod(L, "CodGest"));
        c->FieldByName("TipDoc")->SetAsLargeInt(Cod(L, "TipDoc"));
        c->FieldByName("CodCmdProdMat")->SetAsLargeInt(Cod(L, "CodCmdProdMat"));
        c->FieldByName("CodIOArt")->SetAsLargeInt(Cod(L, "CodIOArt"));
        c->FieldByName("CodLocatie")->SetAsLargeInt(Cod(L, "CodLocatie"));
        c->FieldByName("GestLocCont")->SetAsString(Sir(L, "Den_Gest") + ", " + Sir(L, "Den_Locatie") + QChar(13) +
                                                   (Cod(L, "CodIOArt") >= 1 ? Sir(L, "Den_IOArt")
                                                                            : String("...nedefinit...")));
        c->FieldByName("Obs")->SetAsString(Sir(L, "Obs"));
        c->FieldByName("ObsArt")->SetAsString(Sir(L, "ObsArt"));
        if (TField *d = L->FindField("DataDoc"))
            c->FieldByName("DataDoc")->SetAsDateTime(d->AsDateTime());
        if (AsigMat == 1)
            c->FieldByName("IndexLocal")->SetAsLargeInt(Cod(L, "IndexLocal"));
        c->Post();
    }
    catch (const Exception &)
    {
        // a row the order-line table refuses is left out; the need line still gets the quantity
        if (c->State() == dsEdit || c->State() == dsInsert)
            c->Cancel();
        // The failure is traced and signalled, not rethrown, so the walk over the remaining orders
        // goes on.
        qlvdata::TraceIgnoredError("GenCmdF: an order row of the need");
        MessageBeep(0);
    }

    Editeaza(a);
    // PreiaComenziInNecesar passes Cant already less the reservations, so the need below takes off
    // just the quantity on order. With 10 outstanding, 2 reserved and 3 on order, Cant is 8 and
    // the need 8 - 3 = 5, the same as on the order row.
    a->FieldByName("Acceptat")->SetAsFloat(Nr(a, "Acceptat") + Cant);
    a->FieldByName("DinComenzi")->SetAsFloat(Nr(a, "DinComenzi") + Nr(L, "DinComenzi"));
    a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Acceptat") - Nr(a, "DinComenzi"));
    a->FieldByName("Paritate")->SetAsFloat(1);
    // With the parity at 1 the UMP columns are plain copies. They are taken after Necesar is
    // recomputed, or they would show the previous need.
    for (auto [ump, camp] : {std::pair{"AcceptatUMP", "Acceptat"}, std::pair{"DinStocUMP", "DinStoc"},
                             std::pair{"DinComenziUMP", "DinComenzi"}, std::pair{"ConditionariUMP", "Conditionari"},
                             std::pair{"NecesarUMP", "Necesar"}, std::pair{"CantFinalUMP", "CantFinal"}})
        a->FieldByName(ump)->SetAsFloat(Nr(a, camp));
    a->Post();
}

// Must run once, after the last order: a second run would add the norm again, and a later
// AdaugaInCom would recompute Necesar without it. The last branch, StocMax, also catches values
// outside 2 to 4, which the caller keeps out.
void TGenComFurn::AfecteazaNecesar()
{
    const char *coloana = HM("TipNecesar") == 2 ? "StocMin" : HM("TipNecesar") == 3 ? "StocMed" : "StocMax";
    TDataSet *a = TArt.get();
    for (a->First(); !a->Eof(); a->Next())
    {
        a->Edit();
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") + Nr(a, coloana));
        a->Post();
    }
}

// Drops order rows, then need lines, whose need is exactly 0. A negative need, with more on order
// than accepted, stays.
void TGenComFurn::CurataNecesarZero()
{
    TDataSet *a = TArt.get();
    TDataSet *c = TCom.get();
    if (c->IndexName() != "CodObiect")
        c->SetIndexName("CodObiect");
    a->First();
    while (!a->Eof())
    {
        const int64_t codU = Cod(a, "CodU");
        // Despite the index's name the range takes the need line's CodU, which limits the inner
        // loop to that line's order rows.
        c->SetRange({Variant(qlonglong(codU))}, {Variant(qlonglong(codU))});
        c->First();
        while (!c->Eof())
        {
            // A delete brings the next row under the cursor, so the loop steps on just when
            // nothing was removed; the outer loop works the same way.
            if (c->FieldByName("Necesar")->AsFloat() == 0)
                c->Delete();
            else
                c->Next();
        }
        if (a->FieldByName("Necesar")->AsFloat() == 0)
        {
            // the line takes its remaining order rows and supplier lines with it
            a->Delete();
        }
        else
            a->Next();
    }
}

void TGenComFurn::PreiaComenziInNecesar()
{
    TDataSet *a = TArt.get();
    TDataSet *c = TCom.get();
    TERestCmd *r = ERestCmd;
    if (!r || !ViewNesosite || !ViewNesosite->Active() || !r->Clienti->Active())
        return;
    TDataSet *cl = r->Clienti;
    a->DisableControls();
    c->DisableControls();
    ViewNesosite->DisableControls();
    const String index = a->IndexName();
    a->SetIndexName("CodObiect");
    // Restores the datasets on leaving the method, by exception too. The cleaning sits here so
    // that it follows the norm: a line with need 0 and a StocMin of 5 becomes 5 and is kept. Its
    // errors stop here because an exception escaping a destructor would end the program.
    struct Final
    {
        TGenComFurn *f;
        TDataSet *a, *c, *cl;
        String index;
        ~Final()
        {
            f->ViewNesosite->EnableControls();
            cl->SetFiltered(false);
            try
            {
                f->CurataNecesarZero();
            }
            catch (const Exception &)
            {
                qlvdata::TraceIgnoredError("GenCmdF: the need lines without need");
            }
            a->EnableControls();
            c->EnableControls();
            a->SetIndexName(index);
        }
    } final{this, a, c, cl, index};

    for (cl->First(); !cl->Eof(); cl->Next())
    {
        const int64_t comanda = Cod(cl, "CodComanda");
        // The order of the tests matters: Locate puts ViewNesosite on the order's row, and Preluat
        // here, like the prefix, partner and number passed below, is read from that row.
        if (comanda <= 0 || !ViewNesosite->Locate("CodComanda", Variant(qlonglong(comanda))) ||
            Cod(ViewNesosite, "Preluat") != 1)
            continue;
        double cant = 0;
        if (Cod(cl, "Tip") == 2)
        {
            if (Nr(cl, "Cerere") <= 0 || Cod(cl, "Blocat") != 0)
                continue;
            cant = Nr(cl, "Cerere");
        }
        else
        {
            // A line reserved in full, say 10 outstanding and 10 reserved, gives 0 and is left
            // out.
            cant = Nr(cl, "RestAcceptat") - Nr(cl, "Rezervat");
            if (cant <= 0 || Cod(cl, "Blocat") != 0)
                continue;
        }
        AdaugaInCom(cl, Sir(ViewNesosite, "PrefixDoc"), Cod(ViewNesosite, "CodComanda"), Cod(cl, "CodObiect"), cant,
                    Sir(ViewNesosite, "Den_Part"), Sir(ViewNesosite, "NrDoc"), cl->FieldByName("Termen")->AsDateTime());
    }
    const int64_t norma = HM("TipNecesar");
    if (norma >= 2 && norma <= 4)
        AfecteazaNecesar();
}
