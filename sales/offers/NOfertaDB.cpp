// The update of document lines from offers.
#include "sales/offers/NOfertaDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
// Reads a numeric setting; without the constants object it gives 0, which leaves the foreign
// currency handling in Execute switched off.
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// The part of an offer line that Execute needs, copied out of the query so that the lines of an
// article can be sorted and searched in memory.
struct LinieOferta
{
    double Pret = 0, CantMin = 0, AdDim = 0, ProcDisc = 0;
    int64_t CodMoneda = 0, ZileC = 0, ZileL = 0, CodOferta1 = 0;
};
} // namespace

// Field positions are taken once, here, so the dataset must already have its fields, and a later
// change of their order would make the stored positions point at other columns.
TActualizareFromOferta::TActualizareFromOferta(int32_t TipDoc, TDataSet *DocTbl) : FTipDoc(TipDoc), FDocTbl(DocTbl)
{
    LinkFields();
}

// Maps each document kind to its own column names: the quantity is CantComandat for kinds 8 and 18
// but Cant for the others, and the days go to Scadenta or to Zile. A column the dataset lacks gets
// -1, which Execute reads as "do not write".
void TActualizareFromOferta::LinkFields()
{
    auto poz = [this](const char *Camp) -> int32_t
    {
        TField *f = FDocTbl ? FDocTbl->FindField(Camp) : nullptr;
        return f ? int32_t(f->Index()) : -1;
    };
    fld_CodObiect = poz("CodObiect");
    if (FTipDoc == 1 || FTipDoc == 2)
    {
        fld_Cant = poz("Cant");
        fld_PU = poz("PU");
        fld_Paritate = poz("Paritate");
        fld_TipLinie = poz("TipLinie");
        fld_AdDim = poz("AdDim");
    }
    else if (FTipDoc == 8 || FTipDoc == 18)
    {
        fld_Cant = poz("CantComandat");
        fld_PU = poz("PU");
        fld_Paritate = poz("Paritate");
        fld_Scadenta = poz("Scadenta");
        fld_TipLinie = poz("TipLinie");
        fld_Termen = poz("Termen");
        fld_AdDim = poz("AdDim");
        fld_ProcDisc = poz("ProcDisc");
        fld_CodOferta1 = poz("CodOferta1");
    }
    else if (FTipDoc == 19 || FTipDoc == 20)
    {
        fld_Cant = poz("Cant");
        fld_PU = poz("PU");
        fld_Paritate = poz("Paritate");
        fld_Scadenta = poz("Zile");
        fld_TipLinie = poz("Tiplinie");
        fld_AdDim = poz("AdDim");
        fld_ProcDisc = poz("ProcDisc");
    }
}

// Sums the quantities per article, fetches the valid offers for those articles, then reprices each
// line from the offer step its article's total reaches. Lines without a matching offer stay as
// they were. The dataset is left past its last row.
void TActualizareFromOferta::Execute()
{
    TDataSet *l = FDocTbl;
    // without the columns a line is priced by, no kind has anything to update
    if (!l || !l->Active() || fld_Cant < 0 || fld_PU < 0 || fld_Paritate < 0 || fld_TipLinie < 0 || fld_CodObiect < 0)
        return;
    const bool ofertaInValuta = Constanta("OfertaInValuta") == 1;
    int64_t monedaFact = 0, banca = 0;
    if (ofertaInValuta && Moneda == 0)
    {
        monedaFact = Constanta("MonedaFactInValuta");
        banca = Constanta("BancaCursPUV");
    }
    // With an invoicing currency of 3, offers in currency 3 and those with no currency both
    // qualify; otherwise the offer's currency must equal Moneda exactly.
    const String conditieMoneda =
        monedaFact != 0 ? "  AND ( COALESCE(O.MONEDA, 0) = " + IntToStr(monedaFact) + " OR  COALESCE(O.MONEDA, 0) = 0) \n"
                        : "  AND COALESCE(O.MONEDA, 0) = " + IntToStr(Moneda) + "\n";
    // A pending edit is posted first so that the totals, read through a second cursor, include it.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // Quantity times parity, added over all lines of an article whatever their TipLinie: 3 at
    // parity 2 and 4 at parity 1 give 10. An article split over several lines thus still reaches
    // the larger offer step.
    std::map<int64_t, double> totaluri;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
            totaluri[c.Fields(fld_CodObiect)->AsLargeInt()] +=
                c.Fields(fld_Cant)->AsFloat() * c.Fields(fld_Paritate)->AsFloat();
        // Must precede the query, which keeps only articles whose code is found in TMP_MANEVRA.
        SetCoduriFiltru(&c, c.Fields(fld_CodObiect)->FieldName(), tfAll, false);
    }
    const int32_t tipOferta = (FTipDoc == 1 || FTipDoc == 2 || FTipDoc == 8) ? 51 : 50;
    const String data = FormatDateTime("dd.mm.yyyy", DataDoc);
    // Both ends of the validity period are inclusive. An offer without a location serves every
    // location of the partner, one with a location only that one; likewise it must cover all
    // subunits or name the document's own.
    const String sql =
        "SELECT * FROM \n(SELECT \n O1.PRET, O.PARTENER, O1.CANTMIN, O.NRDOC, O.DATASTART, O.DATAEND, M.SIMBOL, "
        "M.CODMONEDA, 0 AS aTIPDOC, O1.PROCADAOS AS ADDIM,  O1.PROCDISCOUNT AS PROCDISC, O1.CODOBIECT, O1.ZILEC, "
        "O1.ZILEL, O1.CODOFERTA1 \nFROM \n  <OWNER>.OFERTA O,\n  <OWNER>.OFERTA1 O1,\n  <OWNER>.NMONEDE M\nWHERE\n"
        "  O1.CODOFERTA = O.CODOFERTA\n  AND COALESCE(O.OPERAT, 0) = 1\n  AND COALESCE(O.ANULAT, 0) = 0\n"
        "  AND O.TIPDOC = " +
        IntToStr(tipOferta) +
        "\n  AND COALESCE(O.MONEDA, 0) = M.CODMONEDA\n  AND O.DATASTART <= TO_DATE('" + data +
        "','dd.mm.yyyy')\n  AND O.DATAEND   >= TO_DATE('" + data +
        "','dd.mm.yyyy')\n  AND EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = O1.CODOBIECT )\n" +
        conditieMoneda + "  AND \n ( -- conditie partener \n  (COALESCE(O.PARTENER, 0) = " + IntToStr(CodPart) +
        " AND COALESCE(O.CODLOCATIE, 0) = 0)OR\n  (COALESCE(O.PARTENER, 0) = " + IntToStr(CodPart) +
        " AND COALESCE(O.CODLOCATIE, 0) = " + IntToStr(CodLocatie) +
        ")\n )\n   AND\n ( -- conditie subunitate \n  (COALESCE(O.ToateSubunit, 0) = 1)OR\n"
        "  (COALESCE(O.SUBUNITATEA, 0) = " +
        IntToStr(g_SubunitateDoc) + ")\n )\n) A_PG";
    // the offer lines per article, ordered by minimal quantity as the query gave them
    std::map<int64_t, std::vector<LinieOferta>> oferte;
    {
        auto q = qlvtools::OpenSql(sql);
        for (; !q->Eof(); q->Next())
        {
            LinieOferta o;
            o.Pret = q->FieldByName("PRET")->AsFloat();
            o.CantMin = q->FieldByName("CANTMIN")->AsFloat();
            o.AdDim = q->FieldByName("ADDIM")->AsFloat();
            o.ProcDisc = q->FieldByName("PROCDISC")->AsFloat();
            o.CodMoneda = q->FieldByName("CODMONEDA")->AsLargeInt();
            o.ZileC = q->FieldByName("ZILEC")->AsLargeInt();
            o.ZileL = q->FieldByName("ZILEL")->AsLargeInt();
            o.CodOferta1 = q->FieldByName("CODOFERTA1")->AsLargeInt();
            oferte[q->FieldByName("CODOBIECT")->AsLargeInt()].push_back(o);
        }
    }
    // The search below relies on this ascending order. Equal minimal quantities keep the order in
    // which they were read, so the reverse walk takes the last one read.
    for (auto &[cod, v] : oferte)
        std::stable_sort(v.begin(), v.end(),
                         [](const LinieOferta &a, const LinieOferta &b) { return a.CantMin < b.CantMin; });
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tip = l->Fields(fld_TipLinie)->AsString();
        if (tip != "=" && tip != "S")
            continue;
        const int64_t cod = l->Fields(fld_CodObiect)->AsLargeInt();
        auto it = oferte.find(cod);
        if (it == oferte.end())
            continue;
        const double cant = totaluri.count(cod) ? totaluri[cod] : 0;
        // from the largest minimal quantity down to the first the total reaches
        const LinieOferta *o = nullptr;
        // With steps at 1, 5 and 20 and a total of 10, the walk rejects 20 and stops at 5. A total
        // below the smallest step finds nothing and the line is left alone.
        for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
            if (r->CantMin <= cant)
            {
                o = &*r;
                break;
            }
        if (!o)
            continue;
        // The rate stays 1 unless the offer has a currency while the document has none and foreign
        // currency offers are enabled.
        double curs = 1;
        if (o->CodMoneda != 0 && Moneda == 0 && ofertaInValuta)
            curs = GetCursMoneda(int32_t(monedaFact), int32_t(banca), data);
        const double factor = curs * o->Pret;
        // Opens the edit only when none is open, so all the writes to a line share one edit and
        // the single Post at the end.
        auto scrie = [l](int32_t Poz, double V)
        {
            if (l->State() != dsEdit && l->State() != dsInsert)
                l->Edit();
            l->Fields(Poz)->SetAsFloat(V);
        };
        // The offer price is per main unit, as the parity scales it to the line's unit: price 10,
        // rate 5 and parity 2 give a PU of 100.
        scrie(fld_PU, factor * l->Fields(fld_Paritate)->AsFloat());
        if (fld_ProcDisc >= 0)
            scrie(fld_ProcDisc, o->ProcDisc);
        if (fld_AdDim >= 0)
            scrie(fld_AdDim, o->AdDim);
        if (fld_Scadenta >= 0)
            scrie(fld_Scadenta, double(o->ZileC));
        if (fld_CodOferta1 >= 0)
            scrie(fld_CodOferta1, double(o->CodOferta1));
        // Dates count in days, so 5 delivery days move the term five days past the document's
        // date. Zero days, or no document date, keep the term already on the line.
        if (DataDoc != 0 && fld_Termen >= 0 && o->ZileL != 0)
        {
            if (l->State() != dsEdit && l->State() != dsInsert)
                l->Edit();
            l->Fields(fld_Termen)->SetAsDateTime(DataDoc + double(o->ZileL));
        }
        l->Post();
    }
}
