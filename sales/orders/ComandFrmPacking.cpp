// The packing list of a client or internal order kept in step with its lines, and shown from "Packing".
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "integrations/packing/PackingFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <set>

using namespace comandfrm;

namespace
{
using namespace fpacking1;

// new packing rows take keys of their own below 0 until the order's save numbers them
int64_t CheieNoua()
{
    // One counter serves the whole program run, so rows added in different windows never share a
    // temporary key; the first one is -1.
    static int64_t ultima = 0;
    return --ultima;
}

// Quantities are products of doubles, so 0.1 * 3 and 0.3 must pass as equal. The tolerance is
// absolute: above roughly ten million, neighbouring doubles lie further apart than that and only
// identical values match.
bool Egal(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Leaves the record in edit state; the caller has to post it.
void Scrie(TDataSet *d, int32_t Poz, const Variant &v)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->Fields(Poz)->SetValue(v);
}

// The contract line's packaging copied into the current packing row: per level its definition, its packaging
// article's name and, when above 0, its rows and capacity.
void DinContract(TDataSet *p, int64_t TipSursa, int64_t CodSursa)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The left joins keep a row whose second or third level is empty. Only the first row is read,
    // and the ordering makes that the one with the lowest CODPACKING1.
    q.SetSQLText("SELECT P1.CODAMB_PRIMAR, P1.CODAMB_SECUNDAR, P1.CODAMB_TERTIAR, O1.DENUMIRE AS DEN1, O2.DENUMIRE AS "
                 "DEN2, O3.DENUMIRE AS DEN3, A1.NR_RANDURI AS NR1, A2.NR_RANDURI AS NR2, A3.NR_RANDURI AS NR3, "
                 "A1.CANT AS CANT1, A2.CANT AS CANT2, A3.CANT AS CANT3 FROM <OWNER>.PACKING1 P1 JOIN <OWNER>.PACKING P "
                 "ON P.CODPACKING = P1.CODPACKING LEFT JOIN <OWNER>.NARTAMB A1 ON A1.CODNARTAMB = P1.CODAMB_PRIMAR "
                 "LEFT JOIN <OWNER>.NARTAMB A2 ON A2.CODNARTAMB = P1.CODAMB_SECUNDAR LEFT JOIN <OWNER>.NARTAMB A3 ON "
                 "A3.CODNARTAMB = P1.CODAMB_TERTIAR LEFT JOIN <OWNER>.NARTOBJ O1 ON O1.CODOBIECT = A1.CODOBIECTRETURN "
                 "LEFT JOIN <OWNER>.NARTOBJ O2 ON O2.CODOBIECT = A2.CODOBIECTRETURN LEFT JOIN <OWNER>.NARTOBJ O3 ON "
                 "O3.CODOBIECT = A3.CODOBIECTRETURN WHERE P.TIPDOC = " +
                 IntToStr(TipSursa) + " AND P1.CODDOC1 = " + IntToStr(CodSursa) + " ORDER BY P1.CODPACKING1");
    q.Open();
    if (q.IsEmpty())
        return;
    static const char *const Cod_[] = {"CODAMB_PRIMAR", "CODAMB_SECUNDAR", "CODAMB_TERTIAR"},
                             *const Den[] = {"DEN1", "DEN2", "DEN3"}, *const Nr[] = {"NR1", "NR2", "NR3"},
                             *const Cap[] = {"CANT1", "CANT2", "CANT3"};
    for (int32_t k = 0; k < 3; ++k)
    {
        Scrie(p, CodAmbPrimar + k, Variant(static_cast<long long>(Cod(&q, Cod_[k]))));
        Scrie(p, DenAmbPrimar + k, Variant(TextCamp(&q, Den[k])));
        // Codes and names of the three levels lie side by side, but rows and capacity repeat every
        // three fields, so the third level (k = 2) is at offset 6. Reordering the position
        // constants would break this.
        if (Real(&q, Nr[k]) > 0)
            Scrie(p, NrRandXPrimar + 3 * k, Variant(Real(&q, Nr[k])));
        if (Real(&q, Cap[k]) > 0)
            Scrie(p, CantXPrimar + 3 * k, Variant(Real(&q, Cap[k])));
    }
}
} // namespace

void TFrmComenzi::packingBtnClick(TObject *)
{
    TComandDB *m = Modul();
    // only an order being edited or added brings its packing in step
    const bool citire = !InEditare();
    if (!citire)
    {
        TDataSet *p = m->PACKING;
        // The packing header must exist before createUpdatePacking1, which copies its key into
        // each new row.
        if (p->IsEmpty())
        {
            p->Append();
            p->Fields(0)->SetAsLargeInt(CheieNoua());
            p->Post();
        }
        createUpdatePacking1();
    }
    // Without a packing window the rows have still been brought in step; only the display is left
    // out.
    if (!FrmPacking)
        return;
    FrmPacking->HasBeenShown = false;
    FrmPacking->readOnly = citire;
    if (ArataPacking)
        ArataPacking(FrmPacking);
    else
        FrmPacking->ShowModal();
}

// Matches packing rows to order lines by line key: a row with the same article keeps its packaging
// and at most gets a new quantity, any other line gets a fresh row. The keys met are collected on
// the way, and rows outside that set are removed at the end.
void TFrmComenzi::createUpdatePacking1()
{
    TComandDB *m = Modul();
    TDataSet *p = m->Detaliu("PACKING1");
    TDataSet *antet = m->PACKING;
    if (!p || !antet || !p->Active())
        return;
    std::set<int64_t> vazute;
    TMemTable linii(nullptr);
    linii.CloneCursor(*Linii());
    // Lines hidden by a filter must be seen too, or the final sweep would delete their packing
    // rows.
    linii.SetFiltered(false);
    TDataSet *curenta = Linii();
    const bool inEditare = curenta->State() == dsEdit || curenta->State() == dsInsert;
    const int64_t codCurent = inEditare ? Cod(curenta, "CodComanda1") : 0;
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        // the line being edited counts with what it holds now, not with what it was posted with
        TDataSet *l = inEditare && Cod(&linii, "CodComanda1") == codCurent ? curenta : &linii;
        const int64_t linie = Cod(l, "CodComanda1"), obiect = Cod(l, "CodObiect");
        // The packing counts in converted units: 5 accepted at a Paritate of 12 give 60.
        const double cant = Real(l, "CantAcceptat") * Real(l, "Paritate");
        bool pastrat = false;
        if (p->Locate("coddoc1", Variant(static_cast<long long>(linie)), {}))
        {
            if (p->Fields(CodObiect)->AsLargeInt() == obiect)
            {
                pastrat = true;
                // A null quantity reads as 0, so without the null test a line of quantity 0 would
                // never get its 0 written.
                if (!Egal(p->Fields(CantComanda)->AsFloat(), cant) || p->Fields(CantComanda)->IsNull())
                {
                    Scrie(p, CantComanda, Variant(cant));
                    if (FrmPacking)
                        FrmPacking->calculeazaCantitateAmbalaje(p);
                }
            }
            else
                // another article: the packaging chosen before does not fit it
                p->Delete();
        }
        // Reached both by a line without a packing row and by one whose row was just deleted for a
        // changed article.
        if (!pastrat)
        {
            p->Append();
            p->Fields(0)->SetAsLargeInt(CheieNoua());
            p->Fields(CodPacking)->SetAsLargeInt(antet->Fields(0)->AsLargeInt());
            p->Fields(CodDoc1)->SetAsLargeInt(linie);
            p->Fields(DenObiect)->SetAsString(TextCamp(l, "DenObiect"));
            p->Fields(CodObiect)->SetAsLargeInt(obiect);
            p->Fields(CantComanda)->SetAsFloat(cant);
            const int64_t tipSursa = Cod(l, "TipSursa"), codSursa = Cod(l, "CodSursa");
            // Only a line from source type 27 with a real source key inherits packaging; the
            // others start with none. The ordered quantity is already set, so the packaging can be
            // worked out right after the copy.
            if (tipSursa == 27 && codSursa > 0)
            {
                DinContract(p, tipSursa, codSursa);
                if (FrmPacking)
                    FrmPacking->calculeazaCantitateAmbalaje(p);
            }
        }
        // A kept row with an unchanged quantity was never put into edit and is not posted.
        if (p->State() == dsEdit || p->State() == dsInsert)
            p->Post();
        vazute.insert(linie);
    }
    // the packing lines of deleted order lines go
    p->First();
    // Delete already brings the following row under the cursor, so Next is called only for a kept
    // row; calling it after both would skip rows.
    while (!p->Eof())
    {
        if (vazute.count(p->Fields(CodDoc1)->AsLargeInt()) == 0)
            p->Delete();
        else
            p->Next();
    }
}

// Refreshes an existing packing only. It never creates the header, so a client order whose packing
// was not yet opened through packingBtnClick or loaded stays without one.
void TFrmComenzi::updatePackingData()
{
    TComandDB *m = Modul();
    if (!m || TipDoc() != tipcmd::Client || !m->PACKING || !m->PACKING->Active() || m->PACKING->IsEmpty())
        return;
    createUpdatePacking1();
}
