// Internal production orders from the production proposals: one order of document type 53 per open proposal, a
// line per proposal line priced and termed by the firm's settings, each line with the components of its recipe
// and its link to the client-order line it serves. Each order is one transaction of the main connection, with the
// order package's own commit switched off meanwhile; a failure anywhere leaves nothing of that order.
#include "sales/supply/GenCmdF.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NGestDB.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "production/data/NProdCompDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <memory>

using gencmdf::Cod;
using gencmdf::Nr;

namespace
{
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}

// Without KConst both rules come out as 0, which prices by the reference price and takes the
// document's date as the term.
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// The article of an object: its unit relation, second unit and the product of its three parities (1, 0, 1 when
// the object is not found).
struct TArticol
{
    bool Gasit = false;
    int64_t RelatieUM1 = 0, UM1 = 0;
    double Paritate = 1;
};
// Two lookups, from object to article code and then to the article; failing either returns the
// defaults with Gasit false. Null or absent parities are left out of the product, so 2, 0.5 and
// null give 1.
TArticol Articol(int64_t CodObiect)
{
    TArticol a;
    if (!KConst || !KConst->SetRecordNartObj(CodObiect))
        return a;
    TField *art = KConst->GetNArtObj()->FindField("CODARTICOL");
    if (!art || !KConst->SetRecordNart(art->AsLargeInt()))
        return a;
    TMemTable *n = KConst->GetNArt();
    a.Gasit = true;
    a.RelatieUM1 = Cod(n, "RelatieUM1");
    a.UM1 = Cod(n, "UM1");
    a.Paritate = 1;
    for (const char *p : {"ParitateD1", "ParitateD2", "ParitateD3"})
        if (TField *f = n->FindField(p); f && !f->IsNull())
            a.Paritate *= f->AsFloat();
    return a;
}

// The object's reference price of a month, 0 when the month's cache has no such object.
double PretReferinta(int64_t CodObiect, int32_t An, int32_t Luna)
{
    // The call also positions the month's cache on the object, so it has to succeed before the
    // price is read from the current row.
    if (!KConst || !KConst->SetRecordNartObj1(CodObiect, An, Luna))
        return 0;
    return Nr(KConst->GetNArtObj1(), "PretReferinta");
}
} // namespace

// Rules 1 and 4 prefer a positive recipe price, then a positive reference price, then 0. Rule 2
// takes the recipe's price even when it is 0, and other values take the reference. With a recipe
// price of 0 and a reference of 12.5, rule 1 gives 12.5 and rule 2 gives 0.
double TGenComFurn::PretCmdInt(int64_t Regula, double PretReteta, double PretRef)
{
    if (Regula == 1 || Regula == 4)
        return PretReteta > 0 ? PretReteta : (PretRef > 0 ? PretRef : 0);
    if (Regula == 2)
        return PretReteta;
    return PretRef;
}

TDateTime TGenComFurn::TermenCmdInt(int64_t Regula, TDateTime DataDoc, double Durata, double Cant, int64_t CodGest)
{
    const double h = Trunck(Durata * Cant / 3600) + 1;
    // Rule 5 ignores duration and quantity and goes back by what GetZileTermen gives for the
    // section; values other than 1, 2 and 5 keep the document's date.
    switch (Regula)
    {
    case 1:
        return DataDoc - h;
    case 2:
        return DataDoc + h;
    case 5:
        return DataDoc - GetZileTermen(CodGest);
    default:
        return DataDoc;
    }
}

// Turns each proposal whose Generat is 0 into an order. Header, lines, links and components are
// gathered in the generator's memory tables and handed over together by DoPostRecord; the proposal
// is marked after the commit. A failure while an order is being built does not stop the loop, so
// the remaining proposals still get theirs.
void TGenComFurn::BagaComenzi()
{
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const String dataRef = FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataRef")->AsDateTime());
    const int64_t regulaPret = Constanta("PretCmdInt"), regulaTermen = Constanta("TermenCalcCmdInt");
    // The bound is tested before the array is read; an empty prefix falls back to CIC as well.
    const String prefix = 53 < NrMachete && !QlvMachete[53].Prefix.isEmpty() ? QlvMachete[53].Prefix : String("CIC");

    for (g->First(); !g->Eof(); g->Next())
    {
        if (Cod(g, "Generat") != 0)
            continue;
        int64_t recId = 0;
        try
        {
            // InitializeazaComanda: the package leaves the commit to this order's transaction
            SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", false);
            // Declared before the transaction guard and so destroyed after it: the package gets
            // its own commit back once the transaction is closed, on failure too.
            struct Comutator
            {
                ~Comutator() { SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", true); }
            } comutator;
            TTransactionGuard tx(*c);
            TGenerareComenzi gen(false, 0, c);
            gen.EmptyDataSets();

            // CompleteazaMaster
            long double valoare = 0;
            TDataSet *h = gen.TmpComanda;
            h->Append();
            Scrie(h, "CodComanda", Variant(qlonglong(-1)));
            Scrie(h, "TipDoc", Variant(53));
            Scrie(h, "PrefixDoc", Variant(prefix));
            for (const char *f : {"Anulat", "Blocat", "Inchisa", "Moneda"})
                Scrie(h, f, Variant(0));
            Scrie(h, "Operat", Variant(1));
            Scrie(h, "An", Variant(lucru.An));
            Scrie(h, "Luna", Variant(lucru.Luna));
            Scrie(h, "Subunitatea", Variant(qlonglong(g_SubunitateDoc)));
            Scrie(h, "CarnetDoc", Variant(qlonglong(Cod(g, "CodCarnet"))));
            Scrie(h, "NrDoc", Variant(qlonglong(Cod(g, "NrDoc"))));
            Scrie(h, "SeriaDoc", g->FieldByName("SeriaDoc")->Value());
            Scrie(h, "DataDoc", g->FieldByName("DataDoc")->Value());
            Scrie(h, "CodGest", Variant(qlonglong(Cod(g, "CodGest"))));
            Scrie(h, "CodFormatie", Variant(qlonglong(Cod(g, "CodFormatie"))));
            Scrie(h, "Schimb", Variant(qlonglong(Cod(g, "Schimb"))));
            // A placeholder, since the total is known after the lines and is written over it then.
            Scrie(h, "Valoare", Variant(0.0));
            GenerateNextLot(h);
            h->Post();

            // BagaLiniiComenzi: every row the order hangs off the lines takes a temporary code of its own
            int64_t linie = 0, rand = 0;
            // The filter is lifted so that it cannot hide lines of the proposal; the range on CodU
            // then picks exactly this proposal's lines.
            g1->SetFiltered(false);
            g1->SetRange({Variant(qlonglong(Cod(g, "CodU")))}, {Variant(qlonglong(Cod(g, "CodU")))});
            const TDateTime dataDoc = g->FieldByName("DataDoc")->AsDateTime();
            for (g1->First(); !g1->Eof(); g1->Next())
            {
                // AdaugaLinie
                const int64_t reteta = Cod(g1, "CodReteta"), obiect = Cod(g1, "CodObiect");
                TQlvDBSQLTable *info = nullptr;
                const bool areReteta = NProdCompDB::GetInfoReteta(reteta, info, dataRef);
                // Takes ownership before the result is checked, so a table handed back is freed
                // even when the recipe is not found.
                std::unique_ptr<TQlvDBSQLTable> infoReteta(info);
                // One missing recipe gives up the whole order: the exception leaves the
                // transaction's block and is caught below.
                if (!areReteta)
                    throw Exception("Reteta " + IntToStr(reteta) + " nu exista");
                const double cant = Nr(g1, "Cant");
                double cantR = 0, cantUM1R = 0, pretR = 0;
                NProdCompDB::GetCantPretReteta(reteta, cantR, cantUM1R, pretR, dataDoc, c);
                // The recipe's price was computed for the document's date, while the reference
                // price is that of the working month.
                const double pret = PretCmdInt(regulaPret, pretR, PretReferinta(obiect, lucru.An, lucru.Luna));
                const TArticol art = Articol(obiect);
                TDataSet *l = gen.TmpComanda1;
                l->Append();
                // Lines count down from -1. Links and component rows share the other counter,
                // which AdaugaCmdProdMat takes by reference and carries on: if a line's link gets
                // -1, its product row gets -2.
                Scrie(l, "CodComanda1", Variant(qlonglong(--linie)));
                Scrie(l, "CodComanda", Variant(0));
                Scrie(l, "IndexLocal", Variant(1));
                Scrie(l, "UMSec", Variant(qlonglong(Cod(infoReteta.get(), "CODUM1"))));
                Scrie(l, "CodObiect", Variant(qlonglong(obiect)));
                Scrie(l, "PretOrig", Variant(Nr(infoReteta.get(), "PRET")));
                Scrie(l, "PU", Variant(pret));
                Scrie(l, "ProcDisc", Variant(0));
                if (art.Gasit)
                    Scrie(l, "RelatieUM1", Variant(qlonglong(art.RelatieUM1)));
                Scrie(l, "AdDim", Variant(0));
                Scrie(l, "CantComandat", Variant(cant));
                Scrie(l, "CantAcceptat", Variant(cant));
                Scrie(l, "RestAcceptat", Variant(cant));
                Scrie(l, "Paritate", Variant(1));
                Scrie(l, "Termen",
                      Variant(TermenCmdInt(regulaTermen, dataDoc, Nr(infoReteta.get(), "DURATA"), cant,
                                           Cod(g, "CodGest"))));
                Scrie(l, "CodReteta", Variant(qlonglong(reteta)));
                Scrie(l, "TipReteta", Variant(qlonglong(Cod(infoReteta.get(), "TIPRETETA"))));
                Scrie(l, "CodAnalizaNod", Variant(qlonglong(GetCodAnalizaNod(Cod(g1, "CodComanda1")))));
                l->Post();
                // Summed unrounded in long double and rounded once, on the header, so that
                // rounding errors of single lines do not pile up.
                valoare += (long double)pret * cant;

                l->Edit();
                for (const char *d : {"D1", "D2", "D3"})
                    Scrie(l, d, Variant(Nr(g1, d)));
                // An article without a unit relation gets no quantity in the second unit; a zero
                // quantity gives 0 without calling the conversion.
                if (art.RelatieUM1 > 0)
                {
                    const double q = Nr(g1, "Cant");
                    const double um1 =
                        q == 0 ? 0
                               : QlvRoundZecimale(GetSpecificCantUM1(Cod(l, "UMSec"), 0, false, true,
                                                                     int(art.RelatieUM1), Nr(g1, "D1"), Nr(g1, "D2"),
                                                                     Nr(g1, "D3"), q, art.Gasit ? art.Paritate : 1),
                                                  art.UM1, false, KConst);
                    Scrie(l, "AcceptUM1", Variant(um1));
                }
                // The line has to be complete here: AdaugaCmdProdMat reads price, quantity,
                // dimensions and AcceptUM1 from the current row of this table.
                l->Post();

                TDataSet *k = gen.TmpCmdLink;
                k->Append();
                Scrie(k, "CodCmdLink", Variant(qlonglong(--rand)));
                // CodComanda1 is the new line's temporary code, while CodLinieComanda is the
                // client-order line's code, which the proposal line carries under the name
                // CodComanda1.
                Scrie(k, "CodComanda1", Variant(qlonglong(linie)));
                Scrie(k, "CodLinieComanda", Variant(qlonglong(Cod(g1, "CodComanda1"))));
                Scrie(k, "Cant", Variant(cant));
                k->Post();

                // Both proposal tables must still stand on the current rows, because the
                // components take CodGest and Termen from them.
                AdaugaCmdProdMat(gen, infoReteta.get(), rand);
            }
            g1->CancelRange();

            // FinalizeazaComanda
            h->Edit();
            Scrie(h, "Valoare", Variant(QlvRound(double(valoare), 6)));
            h->Post();
            gen.DoPostRecord();
            recId = gen.RecID;
            tx.Commit();
        }
        catch (const Exception &)
        {
            // the order is rolled back whole and stays open for the next run, without a word
            g1->CancelRange();
            // RecID may already have been read when the commit fails; without this reset the
            // proposal would be marked as generated.
            recId = 0;
        }
        if (recId > 0)
        {
            // Generat at 1 makes the next run pass over this proposal.
            g->Edit();
            g->FieldByName("Generat")->SetAsInteger(1);
            g->FieldByName("CodComanda")->SetAsLargeInt(recId);
            g->Post();
        }
    }
    g->First();
}
