// The offer chooser's working half: the caller's columns of each role, the quantities marked (second unit, take-over
// order, ticks, equivalents) and the chosen rows written into the caller's lines and header.
#include "sales/offers/SelArtOferta.h"

#include "sales/offers/CEchivArtCmd.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NContDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <initializer_list>
#include <utility>

namespace
{
// Tells whether a value is in a short list; InitContext uses it to group document types.
bool In(int64_t v, std::initializer_list<int64_t> l)
{
    for (int64_t x : l)
        if (x == v)
            return true;
    return false;
}
} // namespace

// Gives the column indexes the value -1, meaning the document has no such column; the writing
// methods test for it before touching a field. Without this, indexes from an earlier document type
// could point at unrelated columns. A new index member has to be added to this list. fDoc_Cod is
// the exception and starts at 0.
void TESelArtOferta::ResetContext()
{
    for (int32_t *f : {&fDoc_CodObiect,
                       &fDoc_DenObiect,
                       &fdoc_TipLinie,
                       &fDoc_Cant,
                       &fDoc_CantAccept,
                       &fDoc_Pret,
                       &fDoc_Paritate,
                       &fDoc_UM,
                       &fDoc_DenUM,
                       &fDoc_ProcAdaos,
                       &fDoc_ProcDisc,
                       &fDoc_ZileL,
                       &fDoc_ZileC,
                       &fDoc_Termen,
                       &fDOC_CodSursa,
                       &fDOC_TipSursa,
                       &fDoc_Obs,
                       &fDoc_ProcTVA,
                       &fDoc_ContServiciu,
                       &fDoc_SimbolContServ,
                       &fDoc_CodTVA,
                       &fDoc_CodAccize,
                       &fDoc_CodTaxa1,
                       &fDoc_CodTaxa2,
                       &fDoc_GestImplicita,
                       &fDoc_PUMaximal,
                       &fDoc_GestAct,
                       &fDoc_CodCentru,
                       &fDoc_CodAnalizaNod,
                       &fDoc_AreTG,
                       &fDoc_Certificat,
                       &fDoc_ZileArt,
                       &fDoc_Garantie,
                       &fDoc_Rotunjire,
                       &fDoc_CantUM1,
                       &fDOC_PretUM1,
                       &fDoc_CantAcceptUM1,
                       &fDoc_D1,
                       &fDoc_D2,
                       &fDoc_D3,
                       &fDoc_RelatieUM1,
                       &fDoc_UM1,
                       &fDoc_DenUM1,
                       &fDoc_Curs,
                       &fDoc_TipObiect,
                       &fDoc_CodProiect,
                       &fDoc_Interventie,
                       &fDoc_CantMin,
                       &fDoc_PU,
                       &fDoc_CantMinUM1,
                       &fDoc_CursFacturare,
                       &fMaster_Moneda,
                       &fMaster_Contact,
                       &fMaster_CodAuto,
                       &fMaster_CodPartComis})
        *f = -1;
    fDoc_Cod = 0;
}

// Finds where each value goes in the caller's tables for the current document type. Groups with a
// fixed layout take constants, the others look their columns up by name. A type outside the groups
// keeps every index at -1. The closing pass turns positions beyond the table's end into -1: with
// 40 fields, 39 stays and 40 is dropped. A null table loses all its indexes.
void TESelArtOferta::InitContext()
{
    ResetContext();
    // The pairs are copied, but their first half is a pointer, so the assignment reaches the
    // member itself.
    auto L = [](std::initializer_list<std::pair<int32_t *, int32_t>> l)
    {
        for (auto [f, v] : l)
            *f = v;
    };
    // the order and contract lines are working tables several modules share: their columns go by name
    auto N = [](TDataSet *d, std::initializer_list<std::pair<int32_t *, const char *>> l)
    {
        for (auto [f, nume] : l)
        {
            // A missing table or column gives -1 and no exception, so the same list can serve
            // tables that differ in a few columns.
            TField *c = d ? d->FindField(nume) : nullptr;
            *f = c ? c->Index() : -1;
        }
    };
    const int64_t t = FTipDoc;
    if (In(t, {1, 2, 3, 5}))
    {
        // Roles absent from this list stay at -1 and are skipped when a line is written. There is
        // no discount role here, for example, so the offer's discount is not carried into these
        // lines.
        L({{&fMaster_Moneda, fINTRARI_Moneda},
           {&fDoc_CodObiect, fINTRARI1_CodObiect},
           {&fDoc_DenObiect, fINTRARI1_DenObiect},
           {&fdoc_TipLinie, fINTRARI1_TipLinie},
           {&fDoc_Cant, fINTRARI1_Cant},
           {&fDoc_Pret, fINTRARI1_PU},
           {&fDoc_Paritate, fINTRARI1_Paritate},
           {&fDoc_UM, fINTRARI1_UMSec},
           {&fDoc_DenUM, fINTRARI1_DenUM},
           {&fDoc_ProcAdaos, fINTRARI1_AdDim},
           {&fDoc_ZileC, fINTRARI1_ZileCmd},
           {&fDOC_CodSursa, fINTRARI1_CodOferta1},
           {&fDoc_Obs, fINTRARI1_Obs},
           {&fDoc_ProcTVA, fINTRARI1_ProcTVA},
           {&fDoc_ContServiciu, fINTRARI1_ContServ},
           {&fDoc_SimbolContServ, fINTRARI1_SimbolContServ},
           {&fDoc_CodTVA, fINTRARI1_CodTVA},
           {&fDoc_CodAccize, fINTRARI1_CodAccize},
           {&fDoc_CodTaxa1, fINTRARI1_CodTaxa1},
           {&fDoc_CodTaxa2, fINTRARI1_CodTaxa2},
           {&fDoc_GestImplicita, fINTRARI1_GestImplicita},
           {&fDoc_PUMaximal, fINTRARI1_PUMaximal},
           {&fDoc_GestAct, fINTRARI1_GestAct},
           {&fDoc_AreTG, fINTRARI1_AreTG},
           {&fDoc_Certificat, fINTRARI1_Certificat}});
    }
    else if (In(t, {8, 18, 92}))
    {
        // Types 8, 18 and 92 share one set of line names, with a few additions for single types.
        // This is the group with accepted quantities beside the ordered ones, and the offer's
        // ZILEC goes into its "Scadenta" column.
        N(MasterTbl, {{&fMaster_Moneda, "Moneda"}, {&fMaster_CodPartComis, "CodPartComis"}});
        if (t == 92)
            N(MasterTbl, {{&fMaster_CodAuto, "CodNParcAut"}});
        N(DocTbl, {{&fDoc_CodObiect, "CodObiect"},
                   {&fDoc_DenObiect, "Den_Articol"},
                   {&fdoc_TipLinie, "TipLinie"},
                   {&fDoc_Cant, "CantComandat"},
                   {&fDoc_CantAccept, "CantAcceptat"},
                   {&fDoc_Pret, "PU"},
                   {&fDoc_Paritate, "Paritate"},
                   {&fDoc_UM, "UMSec"},
                   {&fDoc_DenUM, "DenUM"},
                   {&fDoc_ProcAdaos, "AdDim"},
                   {&fDoc_ProcDisc, "ProcDisc"},
                   {&fDoc_ZileC, "Scadenta"},
                   {&fDoc_Termen, "Termen"},
                   {&fDOC_CodSursa, "CodOferta1"},
                   {&fDOC_TipSursa, "TipSursa"},
                   {&fDoc_Obs, "Obs"},
                   {&fDoc_Rotunjire, "Rotunjire"},
                   {&fDoc_CantUM1, "CantUM1"},
                   {&fDOC_PretUM1, "PretUM1"},
                   {&fDoc_CantAcceptUM1, "AcceptUM1"},
                   {&fDoc_D1, "D1"},
                   {&fDoc_D2, "D2"},
                   {&fDoc_D3, "D3"},
                   {&fDoc_RelatieUM1, "RelatieUM1"},
                   {&fDoc_UM1, "UM1"},
                   {&fDoc_DenUM1, "DenUM1"}});
        if (t == 8)
            N(DocTbl, {{&fDoc_CodCentru, "CodCentru"}});
        if (t == 18)
            N(DocTbl, {{&fDoc_CodProiect, "CodProiect"}, {&fDoc_Interventie, "Interventie"}});
    }
    else if (In(t, {10, 27, 34}))
    {
        // For types 10, 27 and 34 the contact person belongs to 34, the ZileL days to 10, and the
        // object type to 10 and 27.
        N(MasterTbl, {{&fMaster_Moneda, "Moneda"}});
        if (t == 34)
            N(MasterTbl, {{&fMaster_Contact, "CodPersC"}});
        N(DocTbl, {{&fDoc_CodObiect, "CodObiect"},
                   {&fDoc_DenObiect, "DenObiect"},
                   {&fdoc_TipLinie, "TipLinie"},
                   {&fDoc_Cant, "Cant"},
                   {&fDoc_Pret, "PU"},
                   {&fDoc_Paritate, "Paritate"},
                   {&fDoc_UM, "UMSec"},
                   {&fDoc_DenUM, "DenUM"},
                   {&fDoc_ProcDisc, "ProcDisc"},
                   {&fDoc_ZileC, "ZileC"},
                   {&fDOC_CodSursa, "CodOferta1"},
                   {&fDoc_Obs, "Obs"}});
        if (t == 10)
            N(DocTbl, {{&fDoc_ZileL, "ZileL"}});
        if (t != 34)
            N(DocTbl, {{&fDoc_TipObiect, "TipObiect"}});
    }
    else if (In(t, {19, 20, 21, 22}))
    {
        // the output lines' own layout: no payment days, article days, rounding or special unit name there, and
        // the header has no commission partner
        L({{&fMaster_Moneda, fIESIRI_Moneda},
           {&fDoc_CodObiect, fIESIRI1_Codobiect},
           {&fDoc_DenObiect, fIESIRI1_Denobiect},
           {&fdoc_TipLinie, fIESIRI1_Tiplinie},
           {&fDoc_Cant, fIESIRI1_Cant},
           {&fDoc_Pret, fIESIRI1_Pu},
           {&fDoc_Paritate, fIESIRI1_Paritate},
           {&fDoc_UM, fIESIRI1_Umsec},
           {&fDoc_DenUM, fIESIRI1_Denum},
           {&fDoc_ProcAdaos, fIESIRI1_Addim},
           {&fDoc_ProcDisc, fIESIRI1_Procdisc},
           {&fDOC_CodSursa, fIESIRI1_Codoferta1},
           {&fDoc_Obs, fIESIRI1_Obs},
           {&fDoc_ProcTVA, fIESIRI1_Proctva},
           {&fDoc_ContServiciu, fIESIRI1_Contserviciu},
           {&fDoc_SimbolContServ, fIESIRI1_Simbolcontserv},
           {&fDoc_CodTVA, fIESIRI1_Codtva},
           {&fDoc_CodAccize, fIESIRI1_Codaccize},
           {&fDoc_CodTaxa1, fIESIRI1_Codtaxa1},
           {&fDoc_CodTaxa2, fIESIRI1_Codtaxa2},
           {&fDoc_GestAct, fIESIRI1_Gestact},
           {&fDoc_CodCentru, fIESIRI1_Codcentru},
           {&fDoc_CodAnalizaNod, fIESIRI1_Codanalizanod},
           {&fDoc_Garantie, fIESIRI1_Garantie},
           {&fDoc_CantUM1, fIESIRI1_Cantum1},
           {&fDoc_D1, fIESIRI1_D1},
           {&fDoc_D2, fIESIRI1_D2},
           {&fDoc_D3, fIESIRI1_D3},
           {&fDoc_RelatieUM1, fIESIRI1_Relatieum1},
           {&fDoc_UM1, fIESIRI1_Um1}});
        // Types 19 and 20 also keep the rate in the line; for 21 and 22 the index stays at -1 and
        // AdaugaLinie skips it.
        if (t == 19 || t == 20)
            fDoc_Curs = fIESIRI1_Cursfacturaavans;
    }
    // a table shorter than its layout gets nothing at the positions it lacks
    for (auto [d, l] :
         {std::pair{DocTbl,
                    std::initializer_list<int32_t *>{
                        &fDoc_CodObiect,     &fDoc_DenObiect,  &fdoc_TipLinie,     &fDoc_Cant,
                        &fDoc_CantAccept,    &fDoc_Pret,       &fDoc_Paritate,     &fDoc_UM,
                        &fDoc_DenUM,         &fDoc_ProcAdaos,  &fDoc_ProcDisc,     &fDoc_ZileL,
                        &fDoc_ZileC,         &fDoc_Termen,     &fDOC_CodSursa,     &fDOC_TipSursa,
                        &fDoc_Obs,           &fDoc_ProcTVA,    &fDoc_ContServiciu, &fDoc_SimbolContServ,
                        &fDoc_CodTVA,        &fDoc_CodAccize,  &fDoc_CodTaxa1,     &fDoc_CodTaxa2,
                        &fDoc_GestImplicita, &fDoc_PUMaximal,  &fDoc_GestAct,      &fDoc_CodCentru,
                        &fDoc_CodAnalizaNod, &fDoc_AreTG,      &fDoc_Certificat,   &fDoc_ZileArt,
                        &fDoc_Garantie,      &fDoc_Rotunjire,  &fDoc_CantUM1,      &fDOC_PretUM1,
                        &fDoc_CantAcceptUM1, &fDoc_D1,         &fDoc_D2,           &fDoc_D3,
                        &fDoc_RelatieUM1,    &fDoc_UM1,        &fDoc_DenUM1,       &fDoc_Curs,
                        &fDoc_TipObiect,     &fDoc_CodProiect, &fDoc_Interventie}},
          std::pair{MasterTbl, std::initializer_list<int32_t *>{&fMaster_Moneda, &fMaster_Contact, &fMaster_CodAuto,
                                                                &fMaster_CodPartComis}}})
        for (int32_t *f : l)
            if (!d || *f >= d->FieldCount())
                *f = -1;
}

// Applies the quantity rule to two given numbers, without looking at a row or its tick. With a
// minimum of 10, a quantity of 5 is refused and 10 is accepted; -3 is accepted for document types
// 18 and 19 and refused for the rest.
bool TESelArtOferta::LiniePreluata(double Cant, double CantMin) const
{
    if (Cant == 0)
        return false;
    // A negative option means that no minimum rule was chosen, so a quantity other than zero is
    // enough.
    if (rgLimitaMinima < 0)
        return true;
    // a quantity below the offer's minimum is not written; client orders and invoices may give back (negative)
    return Cant >= CantMin || (Cant < 0 && (FTipDoc == 18 || FTipDoc == 19));
}

// Tells whether the current offer row counts as written, for the currency check and the header
// values. Selection kinds go by the tick, the others by a quantity other than zero; the minimum is
// then applied if an option is set. It reads the current row, so the caller must place the cursor
// first.
bool TESelArtOferta::RandScris() const
{
    const double cant = Oferte->FieldByName("CANT")->AsFloat();
    const bool sel = Oferte->FieldByName("Sel")->AsInteger() == 1;
    if (SelectieKind() ? !sel : cant == 0)
        return false;
    if (rgLimitaMinima < 0)
        return true;
    return cant >= Oferte->FieldByName("CANTMIN")->AsFloat() || (cant < 0 && (FTipDoc == 18 || FTipDoc == 19));
}

// Writes the chosen offers into the caller's document: it checks the currencies, sets the order,
// appends the lines and finally fills the header. The currency check comes before the first
// append, so a refused selection leaves the document untouched. It returns false for mixed
// currencies, which keeps the dialog open.
bool TESelArtOferta::GenereazaInregistrari()
{
    MsgHolderTrace("const AcceptZero", Constanta("AcceptZero") != 0 ? "1" : "0");
    if (Oferte->State() == dsEdit || Oferte->State() == dsInsert)
        Oferte->Post();
    MsgHolderTrace("Defiltrare oferte");
    // Rows that a search has hidden may also hold quantities, so the filter is lifted before the
    // rows are gone through.
    Oferte->SetFiltered(false);
    // the rows written: ticked or taken, at least their minimum (a row exactly at it included)
    const String filtru =
        String(SelectieKind() ? "Sel = 1" : "CANT <> 0") + (rgLimitaMinima == 0 ? " AND CANT >= CANTMIN" : "");
    MsgHolderTrace("vFiltru (1): ", filtru);
    // The passes below may change the sort order, so the user's own is remembered. The guard
    // restores it before the controls are switched on again, on the early returns and on
    // exceptions as well.
    const String index = Oferte->IndexFieldNames();
    struct TRevino
    {
        TDataSet *d;
        String Index;
        ~TRevino()
        {
            d->SetIndexFieldNames(Index);
            d->EnableControls();
        }
    } revino{Oferte.get(), index};
    // The passes move the cursor over the whole table; without this the grid and the information
    // panel would follow every step.
    Oferte->DisableControls();
    // a foreign-currency document takes only lines of its own currency: every row that would be written is checked,
    // one taken exactly at its minimum and a negative one included
    if (FMoneda > 0)
        for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
            if (RandScris() && Oferte->FieldByName("MONEDA")->AsLargeInt() != FMoneda)
            {
                // One foreign row is enough to refuse the whole selection. A document with
                // currency 0 skips this check, because AdaugaLinie converts the prices for it.
                MultiLangMsgDlg("Nu se pot amesteca linii cu monede diferite", String(), mtError, taCenter, {mbOK},
                                mbOK, 0);
                return false;
            }
    // Without a line table the caller takes the rows himself, so passing the currency check is
    // already success. The lists and the header are not filled in this case.
    if (!DocTbl)
        return true;
    // "OfertaOrdPrel": 2 the order the lines were first taken in, 3 offer and line, else the view's order
    if (OfertaOrdPrel == 2)
        Oferte->SetIndexFieldNames("IdxPreluare");
    else if (OfertaOrdPrel == 3)
        Oferte->SetIndexFieldNames("NrDoc;CodSursa");
    // Drops empty texts and repeats, so an offer with ten chosen lines appears once.
    auto adauga = [](TStringList *l, const String &v)
    {
        if (!v.isEmpty() && l->IndexOf(v) < 0)
            l->Add(v);
    };
    MsgHolderTrace("begin Parcurgere: ", filtru);
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
    {
        const double cant = Oferte->FieldByName("CANT")->AsFloat();
        const bool sel = Oferte->FieldByName("Sel")->AsInteger() == 1;
        // A row with neither a quantity nor a tick was not chosen and does not count for the lists
        // either.
        if (cant == 0 && !sel)
            continue;
        // a row taken names its offer also when it is not written
        adauga(ListaObs.get(), Oferte->FieldByName("OBSOFERTA")->AsString());
        if (Oferte->FieldByName("CODOFERTA")->AsLargeInt() != 0)
            adauga(ListaOferte.get(), IntToStr(Oferte->FieldByName("CODOFERTA")->AsLargeInt()));
        // Agents are added directly, without the repeat test used for the offers and remarks
        // above.
        if (Oferte->FieldByName("AGENT")->AsLargeInt() != 0)
            ListaAgenti->Add(IntToStr(Oferte->FieldByName("AGENT")->AsLargeInt()));
        // The minimum is tested after the lists are filled. With an option set, a quantity of 3
        // against a minimum of 5 names its offer in ListaOferte but adds no line.
        if (rgLimitaMinima >= 0 &&
            !(cant >= Oferte->FieldByName("CANTMIN")->AsFloat() || (cant < 0 && (FTipDoc == 18 || FTipDoc == 19))))
            continue;
        AdaugaLinie();
    }
    // This has to follow the loop, since it moves the cursor of the same table for its own
    // searches.
    CompleteazaAntet();
    return true;
}

// Carries the contact, the vehicle and the commission partner from the offers into the document
// header. The header is put into edit state if needed and is not posted here, so that remains with
// whoever owns it.
void TESelArtOferta::CompleteazaAntet()
{
    if (!MasterTbl)
        return;
    // each value from the first written row that has one, not from wherever the pass ended
    auto primul = [this](const char *Camp) -> int64_t
    {
        for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
            if (RandScris() && Oferte->FieldByName(Camp)->AsLargeInt() > 0)
                return Oferte->FieldByName(Camp)->AsLargeInt();
        // Zero means that no written row has a value, and the callers below then leave the header
        // field alone.
        return 0;
    };
    auto pune = [this](int32_t f, int64_t v)
    {
        // A header already being edited or inserted is used as it is, so the user's unsaved
        // entries are kept.
        if (MasterTbl->State() == dsBrowse)
            MasterTbl->Edit();
        MasterTbl->Fields(f)->SetAsLargeInt(v);
    };
    // A contact already chosen in the header wins over the one from the offer; the commission
    // partner below is treated the same way.
    if (FTipDoc == 34 && fMaster_Contact >= 0 && MasterTbl->Fields(fMaster_Contact)->AsLargeInt() == 0)
        if (const int64_t c = primul("CodPersC"); c > 0)
            pune(fMaster_Contact, c);
    // Unlike the other two values, the vehicle replaces one already present in the header.
    if (FTipDoc == 92 && fMaster_CodAuto >= 0)
        if (const int64_t c = primul("CODNPARCAUT"); c > 0)
            pune(fMaster_CodAuto, c);
    if (fMaster_CodPartComis >= 0 && MasterTbl->Fields(fMaster_CodPartComis)->AsLargeInt() <= 0)
        if (const int64_t c = primul("CODPARTCOMIS"); c > 0)
            pune(fMaster_CodPartComis, c);
}

// Turns the current offer row into one document line, or into several if it has equivalents. The
// order is part of the contract: descriptive columns, the FAfterArtSelected callback, then price
// and quantities, then FAfterLineImported, then the post. What the first callback puts into the
// price or quantity columns is overwritten, while the second one has the last word.
void TESelArtOferta::AdaugaLinie()
{
    double curs = 1;
    int rot = 0;
    GetCurs(curs, rot);
    // The equivalents stand in for the offered article, so the method leaves before a line for
    // that article is appended.
    if (Oferte->FieldByName("ECHIVALENTA")->AsInteger() == 1)
    {
        PreiaDinEchivalente();
        return;
    }
    // With this setting the accepted quantities start at 0 and the ordered quantity is still
    // written in full.
    const bool acceptZero = Constanta("AcceptZero") != 0;
    TDataSet *d = DocTbl;
    d->Append();
    auto V = [this](const char *Camp) { return Oferte->FieldByName(Camp); };
    auto dest = [d](int32_t f) { return d->Fields(f); };
    // Copies one value by column index and skips roles the document lacks. A null clears the
    // target, so a missing value does not turn into 0. If either side is text the value goes as
    // text, otherwise as a double, which holds whole codes exactly up to 2 to the power of 53.
    auto copiaza = [&](int32_t f, TField *src)
    {
        if (f < 0)
            return;
        TField *t = dest(f);
        if (src->IsNull())
            t->Clear();
        else if (t->DataType() == ftString || t->DataType() == ftWideString || src->DataType() == ftString ||
                 src->DataType() == ftWideString)
            t->SetAsString(src->AsString());
        else
            t->SetAsFloat(src->AsFloat());
    };
    auto camp = [&](int32_t f, const char *Camp) { copiaza(f, V(Camp)); };
    // For values already calculated. Reading the source with AsFloat turns a null into 0, whereas
    // camp would clear the target.
    auto numar = [&](int32_t f, double v)
    {
        if (f >= 0)
            dest(f)->SetAsFloat(v);
    };
    auto text = [&](int32_t f, const String &v)
    {
        if (f >= 0)
            dest(f)->SetAsString(v);
    };
    camp(fdoc_TipLinie, "TipLinie");
    camp(fDoc_CodObiect, "CODOBIECT");
    camp(fDoc_DenObiect, "DENOBIECT");
    camp(fDoc_UM, "UMSEC");
    camp(fDoc_DenUM, "DenUmSec");
    camp(fDoc_Paritate, "Paritate");
    // These two codes have no index role, so they are matched by name and copied if both tables
    // have the column.
    for (const char *c : {"CodExtern", "CodIntern"})
        if (TField *t = d->FindField(c))
            if (TField *s = Oferte->FindField(c))
                t->SetAsString(s->AsString());
    camp(fDoc_ProcTVA, "PROCTVA");
    camp(fDoc_CodTVA, "CODTVA");
    camp(fDoc_CodAccize, "CODACCIZE");
    camp(fDoc_CodTaxa1, "CODTAXA1");
    camp(fDoc_CodTaxa2, "CODTAXA2");
    // If AccesLaGestiunea turns the value down, the line keeps what it received when it was
    // appended.
    if (fDoc_GestImplicita >= 0 && AccesLaGestiunea(V("GESTIMPLICITA")->AsLargeInt()))
        camp(fDoc_GestImplicita, "GESTIMPLICITA");
    camp(fDoc_PUMaximal, "PRETMAXIMAL");
    camp(fDoc_AreTG, "ARETG");
    camp(fDoc_Certificat, "CERTIFICAT");
    camp(fDoc_Obs, "Obs");
    camp(fDoc_ZileL, "ZILEL");
    camp(fDoc_ZileC, "ZILEC");
    camp(fDoc_Termen, "Termen");
    camp(fDoc_ZileArt, "ZILEART");
    camp(fDoc_Rotunjire, "ROTUNJIRE");
    camp(fDoc_CodCentru, "CODCENTRU");
    camp(fDoc_CodProiect, "CODPROIECT");
    camp(fDoc_CodAnalizaNod, "CodAnalizaNod");
    // Trim allows for a space-padded type column. A line of type S also gets its service account,
    // with the symbol in brackets: 628 is written as (628).
    if (Trim(V("TipLinie")->AsString()) == "S")
    {
        camp(fDoc_ContServiciu, "CONTSERVICIU");
        text(fDoc_SimbolContServ, "(" + GetSimbolCont(V("CONTSERVICIU")->AsLargeInt()) + ")");
    }
    // an offer line without a management unit leaves the one the new line got from the window
    if (V("GestAct")->AsLargeInt() > 0)
        camp(fDoc_GestAct, "GestAct");
    camp(fDOC_CodSursa, "CodSursa");
    camp(fDOC_TipSursa, "TipSursa");
    // The callback receives the offer row, not the new line.
    if (FAfterArtSelected)
        FAfterArtSelected(Oferte.get());
    // The callback may have posted the line, and writing to a posted row would raise an error, so
    // edit state is entered again if needed.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    // a lei document takes a foreign offer's price at the dialog's rate, rounded as the article says
    double pret = V("PRET")->AsFloat();
    // An offer price of 10 at a rate of 4.9765 becomes 49.765, which RoundPret then rounds as rot
    // asks. For a foreign-currency document no conversion is needed, since GenereazaInregistrari
    // let through just the document's own currency.
    if (FMoneda == 0 && V("MONEDA")->AsLargeInt() > 0)
        pret = RoundPret(pret * curs, rot);
    numar(fDoc_Pret, pret);
    // The rate is recorded even when the price was not converted.
    numar(fDoc_Curs, curs);
    camp(fDoc_D1, "D1");
    camp(fDoc_D2, "D2");
    camp(fDoc_D3, "D3");
    camp(fDoc_RelatieUM1, "RelatieUM1");
    camp(fDoc_UM1, "UM1");
    camp(fDoc_DenUM1, "Den_UM");
    camp(fDoc_CantMinUM1, "CantMinUM1");
    camp(fDoc_CantUM1, "CANTUM1");
    // The reference is built as text, the offer's number, a slash and its date, for document type
    // 18.
    if (FTipDoc == 18 && fDoc_Interventie >= 0)
        text(fDoc_Interventie, V("NRDOC")->AsString() + "/" + V("dataoferta")->AsString());
    numar(fDoc_CantAcceptUM1, acceptZero ? 0 : V("CANTUM1")->AsFloat());
    camp(fDoc_CantMin, "CANTMIN");
    const double cant = V("CANT")->AsFloat();
    numar(fDoc_Cant, cant);
    numar(fDoc_CantAccept, acceptZero ? 0 : cant);
    // an order line's remainder follows what it accepts
    if (fDoc_CantAccept >= 0)
        if (TField *rest = d->FindField("RestAcceptat"))
            rest->SetAsFloat(acceptZero ? 0 : cant);
    numar(fDoc_ProcAdaos, V("PROCADAOS")->AsFloat());
    numar(fDoc_ProcDisc, V("PROCDISCOUNT")->AsFloat());
    camp(fDoc_Garantie, "GARANTIE");
    // The object type comes from the chooser itself, so it is the same on every line written in
    // one run.
    numar(fDoc_TipObiect, double(FTipObiect));
    // Without the fixed-price tick the offer's second-unit price is not copied, and the line keeps
    // what it already had.
    if (PretUMsFix)
        camp(fDOC_PretUM1, "PRETUM1");
    if (FAfterLineImported)
        FAfterLineImported(Oferte.get());
    // FAfterLineImported may have posted the line already; a second Post outside edit state would
    // be an error.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// Appends one document line for each equivalent linked to the current offer row. Article, unit,
// VAT and quantity come from the equivalent; price and source code come from the offer. The
// offer's days, discount and remarks are not copied here, so those columns keep what the appended
// line starts with.
void TESelArtOferta::PreiaDinEchivalente()
{
    double curs = 1;
    int rot = 0;
    GetCurs(curs, rot);
    const int64_t sursa = Oferte->FieldByName("CodSursa")->AsLargeInt();
    // The filter limits the loop to this offer line's equivalents. The guard below lifts it again
    // even if a callback throws, otherwise later readers would see a partial table.
    FilterEchivalente();
    struct TFaraFiltru
    {
        TESelArtOferta &s;
        ~TFaraFiltru() { s.UndoFilterEchivalente(); }
    } garda{*this};
    // the offer's price, converted as the line itself would be
    double pret = Oferte->FieldByName("PRET")->AsFloat();
    if (FMoneda == 0 && Oferte->FieldByName("MONEDA")->AsLargeInt() > 0)
        pret = RoundPret(pret * curs, rot);
    TDataSet *d = DocTbl;
    TMemTable *e = Echivalente.get();
    // Returns null for a role the document lacks, so each write below sits behind its own test.
    auto dest = [d](int32_t f) { return f >= 0 ? d->Fields(f) : nullptr; };
    for (e->First(); !e->Eof(); e->Next())
    {
        d->Append();
        if (TField *f = dest(fDOC_CodSursa))
            f->SetAsLargeInt(sursa);
        if (TField *f = dest(fdoc_TipLinie))
            f->SetAsString(e->FieldByName("TipLinie")->AsString());
        if (TField *f = dest(fDoc_CodObiect))
            f->SetAsLargeInt(e->FieldByName("CodObiectEchiv")->AsLargeInt());
        if (TField *f = dest(fDoc_DenObiect))
            f->SetAsString(e->FieldByName("DenObiectEchiv")->AsString());
        // The quantity is already in the equivalent's own unit, so the factor is 1 and not the one
        // from the offer.
        if (TField *f = dest(fDoc_Paritate))
            f->SetAsFloat(1);
        if (TField *f = dest(fDoc_ProcTVA))
            f->SetAsFloat(e->FieldByName("ProcTVA")->AsFloat());
        if (TField *f = dest(fDoc_UM))
            f->SetAsLargeInt(e->FieldByName("UMSec")->AsLargeInt());
        if (TField *f = dest(fDoc_DenUM))
            f->SetAsString(e->FieldByName("DenUM")->AsString());
        if (TField *f = dest(fDoc_CodTVA))
            f->SetAsLargeInt(e->FieldByName("CodTVA")->AsLargeInt());
        if (Trim(e->FieldByName("TipLinie")->AsString()) == "S")
        {
            if (TField *f = dest(fDoc_ContServiciu))
                f->SetAsLargeInt(e->FieldByName("ContServiciu")->AsLargeInt());
            if (TField *f = dest(fDoc_SimbolContServ))
                f->SetAsString("(" + GetSimbolCont(e->FieldByName("ContServiciu")->AsLargeInt()) + ")");
        }
        // Here the callback gets the new document line, whereas AdaugaLinie passes the offer row.
        // A handler used for both must work with either table.
        if (FAfterArtSelected)
            FAfterArtSelected(d);
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        if (TField *f = dest(fDoc_Cant))
            f->SetAsFloat(e->FieldByName("Cant")->AsFloat());
        // Each equivalent carries the full unit price of the offer; it is not divided among them.
        if (TField *f = dest(fDoc_Pret))
            f->SetAsFloat(pret);
        if (FAfterLineImported)
            FAfterLineImported(Oferte.get());
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();
    }
}

// ---- marking quantities

void TESelArtOferta::CantChanged()
{
    // Without a unit object, or while SkipRelatieUM is set, nothing below runs: no conversion, no
    // notification and no order number.
    if (!UMSpecObj || UMSpecObj->SkipRelatieUM)
        return;
    UMSpecObj->CalcPreluatUM1(Oferte->FieldByName("UMSEC")->AsLargeInt(), Oferte->FieldByName("UM1")->AsLargeInt());
    if (FOnPreluatChanged)
        FOnPreluatChanged(nullptr);
    // The number records when a row was first taken, and later changes of the quantity keep it.
    // Setting the quantity to 0 gives it up. If A gets 1 and B gets 2, then clearing A and taking
    // it again gives it 3, so it is written after B when OfertaOrdPrel is 2.
    TField *idx = Oferte->FieldByName("IdxPreluare");
    if (Oferte->FieldByName("CANT")->AsFloat() == 0)
        idx->SetAsLargeInt(0);
    else if (idx->AsLargeInt() == 0)
        idx->SetAsLargeInt(++LastIdxPreluare);
}

// The mirror of CantChanged: the second-unit quantity was changed and the main one is recalculated
// from it. Both draw from the same LastIdxPreluare, so rows keep one common order whichever
// quantity was typed.
void TESelArtOferta::CantUM1Changed()
{
    if (!UMSpecObj || UMSpecObj->SkipRelatieUM)
        return;
    UMSpecObj->CalcPreluatUM(Oferte->FieldByName("UMSEC")->AsLargeInt(), Oferte->FieldByName("UM1")->AsLargeInt());
    if (FOnPreluatChanged)
        FOnPreluatChanged(nullptr);
    TField *idx = Oferte->FieldByName("IdxPreluare");
    if (Oferte->FieldByName("CANTUM1")->AsFloat() == 0)
        idx->SetAsLargeInt(0);
    else if (idx->AsLargeInt() == 0)
        idx->SetAsLargeInt(++LastIdxPreluare);
}

void TESelArtOferta::SelectLinie()
{
    if (Oferte->IsEmpty())
        return;
    Oferte->Edit();
    // A value other than 1 counts as not ticked, so an empty field becomes ticked at the first
    // use. fSkipDataChange stays down here, unlike in OferteDblClick.
    Oferte->FieldByName("Sel")->SetAsInteger(Oferte->FieldByName("Sel")->AsInteger() == 1 ? 0 : 1);
    Oferte->Post();
}

// Takes or gives back the current row with one action. On CANTMIN the quantity becomes the offer's
// minimum, say 12; on CANT it returns to 0. Other columns are ignored. TitleClick calls this row
// by row.
void TESelArtOferta::OferteDblClick(const String &Camp)
{
    if (Oferte->IsEmpty())
        return;
    const String c = UpperCase(Camp);
    if (c != "CANTMIN" && c != "CANT")
        return;
    const bool minim = c == "CANTMIN";
    Oferte->Edit();
    if (SelectieKind())
    {
        // The flag covers the tick alone. It is lowered again before the quantity is written, so
        // that change is handled in the ordinary way.
        fSkipDataChange = true;
        Oferte->FieldByName("Sel")->SetAsInteger(minim ? 1 : 0);
        fSkipDataChange = false;
    }
    Oferte->FieldByName("CANT")->SetAsFloat(minim ? Oferte->FieldByName("CANTMIN")->AsFloat() : 0);
    Oferte->Post();
    // The notification comes after the post, so its receiver reads the stored quantity.
    if (!SelectieKind() && FOnPreluatChanged)
        FOnPreluatChanged(nullptr);
}

// Does for the rows in view what a click does for one. The position is remembered by record number
// and restored with the controls when the method ends, also after an exception.
void TESelArtOferta::TitleClick(const String &Camp)
{
    if (Oferte->IsEmpty())
        return;
    const String c = UpperCase(Camp);
    const int recno = Oferte->RecNo();
    struct TRevino
    {
        TDataSet *d;
        int RecNo;
        ~TRevino()
        {
            d->SetRecNo(RecNo);
            d->EnableControls();
        }
    } revino{Oferte.get(), recno};
    Oferte->DisableControls();
    if (c == "SEL")
    {
        // The first pass stops at the first row without a tick. If it finds one, the second pass
        // ticks all the rows; if it finds none, it clears them. With three rows of four ticked,
        // one click ticks the fourth and the next click empties all four.
        bool toate = true;
        for (Oferte->First(); !Oferte->Eof() && toate; Oferte->Next())
            toate = Oferte->FieldByName("Sel")->AsInteger() == 1;
        for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
        {
            Oferte->Edit();
            fSkipDataChange = true;
            Oferte->FieldByName("Sel")->SetAsInteger(toate ? 0 : 1);
            fSkipDataChange = false;
            // For selection kinds the quantity follows the tick: the minimum when set, 0 when
            // cleared.
            if (SelectieKind())
                Oferte->FieldByName("CANT")->SetAsFloat(toate ? 0 : Oferte->FieldByName("CANTMIN")->AsFloat());
            Oferte->Post();
        }
        return;
    }
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
    {
        if (c == "CANTMIN" || c == "CANT")
        {
            // This call does its own edit, post and notification, so the rest of the loop body is
            // skipped.
            OferteDblClick(c);
            continue;
        }
        Oferte->Edit();
        if (c == "CANTMINUM1")
        {
            if (SelectieKind())
            {
                fSkipDataChange = true;
                Oferte->FieldByName("Sel")->SetAsInteger(1);
                fSkipDataChange = false;
            }
            // The write is made with fSkipDataChange down, in contrast to the optimal quantity in
            // the next branch.
            Oferte->FieldByName("CANTUM1")->SetAsFloat(Oferte->FieldByName("CantMinUM1")->AsFloat());
        }
        else if (c == "CANTOPTIM" && FTipDoc == 92)
        {
            // the optimal quantity is taken as it stands, the second unit left alone
            fSkipDataChange = true;
            Oferte->FieldByName("CANT")->SetAsFloat(Oferte->FieldByName("CANTOPTIM")->AsFloat());
            fSkipDataChange = false;
        }
        Oferte->Post();
        // The title goes through many rows, and the notification is sent for each of them after
        // its post.
        if (!SelectieKind() && FOnPreluatChanged && (c == "CANTMINUM1" || c == "CANTOPTIM"))
            FOnPreluatChanged(nullptr);
    }
}

// ---- equivalents

void TESelArtOferta::FilterEchivalente()
{
    // An equivalent points to its offer line through CodLinieStinsa, which holds that line's
    // CodSursa.
    const String f = "CodLinieStinsa = " + IntToStr(Oferte->FieldByName("CodSursa")->AsLargeInt());
    // The table and its clone have separate cursors and filters, so both are narrowed to the same
    // line and placed at its first equivalent.
    for (TDataSet *d : {static_cast<TDataSet *>(Echivalente.get()), static_cast<TDataSet *>(EchivalenteClone.get())})
    {
        d->SetFiltered(false);
        d->SetFilter(f);
        d->SetFiltered(true);
        d->First();
    }
}

// Removes the filter from both cursors. An earlier filter is not brought back, so afterwards the
// equivalents of all offer lines are in view.
void TESelArtOferta::UndoFilterEchivalente()
{
    for (TDataSet *d : {static_cast<TDataSet *>(Echivalente.get()), static_cast<TDataSet *>(EchivalenteClone.get())})
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
}

void TESelArtOferta::PreiaEchivalenta()
{
    if (Oferte->State() == dsEdit || Oferte->State() == dsInsert)
        Oferte->Post();
    // Equivalents replace a quantity already taken, so a row at 0 has nothing to replace and the
    // user is told to take a quantity first.
    if (Oferte->IsEmpty() || Oferte->FieldByName("CANT")->AsFloat() == 0)
    {
        MultiLangMsgDlg("Pentru a preciza articolul echivalent trebuie sa preiei mai intai cantitatea ...", String(),
                        mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    double total = 0;
    {
        // The inner block ends the dialog and the filter before the offer row is edited. The guard
        // is declared after the dialog, so it is destroyed first and the filter is gone before the
        // dialog is.
        TEEchivArtCmd dlg(nullptr, TEchivLink{Echivalente.get(), Oferte.get(), "CodSursa"});
        dlg.CantDeEchivalat = Oferte->FieldByName("CANT")->AsFloat();
        dlg.SetCaption(Format("Articole echivalente pentru : %s", {Oferte->FieldByName("DENOBIECT")->AsString()}));
        FilterEchivalente();
        struct TFaraFiltru
        {
            TESelArtOferta &s;
            ~TFaraFiltru() { s.UndoFilterEchivalente(); }
        } garda{*this};
        if (ArataEchivalente)
            ArataEchivalente(dlg);
        // The total has to be read while the filter is on, so that it covers this offer line
        // alone.
        total = Echivalente->IsEmpty() ? 0 : dlg.TotalEchivalat();
    }
    // A total of 0 takes the mark away again, and AdaugaLinie then writes the offered article
    // itself.
    const bool are = total != 0;
    Oferte->Edit();
    Oferte->FieldByName("ECHIVALENTA")->SetAsInteger(are ? 1 : 0);
    Oferte->FieldByName("CANTECHIVALATA")->SetAsFloat(are ? total : 0);
    Oferte->Post();
}

// ---- the dialog's commands

void TESelArtOferta::OferteKeyDown(uint16_t &Key, TDataSource *Ds)
{
    // Enter is the one key handled here. Selection kinds toggle the tick, the others are asked for
    // a quantity.
    if (Key != VK_RETURN || Oferte->IsEmpty())
        return;
    if (SelectieKind())
    {
        SelectLinie();
        return;
    }
    if (Oferte->State() == dsEdit || Oferte->State() == dsInsert)
        Oferte->Post();
    int r = 0;
    // A caller's OnCantitate replaces the built-in input panel; with neither a callback nor a data
    // source, r stays 0 and nothing is posted.
    if (OnCantitate)
        r = OnCantitate();
    else if (Ds)
        r = TQlvDataPanelFrm::Execute(nullptr, Ds, "Cant", "Cantitate|" + Oferte->FieldByName("DenUmSec")->AsString(),
                                      nullptr, 100, 100, "Cantitate", nullptr, false, false, false, String(), nullptr,
                                      false);
    // The quantity is posted for a result of 1. The state is checked too, because the input may
    // have posted the row already.
    if (r == 1 && (Oferte->State() == dsEdit || Oferte->State() == dsInsert))
        Oferte->Post();
}

// Changes the rate of the current currency row, using the bank's rate for the reference date;
// other currencies keep theirs.
void TESelArtOferta::SetCursBanca(int32_t Banca)
{
    if (ManCursuri->IsEmpty())
        return;
    double curs = GetCursMoneda(ManCursuri->FieldByName("CodMoneda")->AsInteger(), Banca, DateToStr(FDataRef));
    // A rate of 0 would turn converted prices into 0, so a missing rate is replaced by 1 and the
    // price passes unchanged.
    if (curs == 0)
        curs = 1;
    ManCursuri->Edit();
    ManCursuri->FieldByName("Curs")->SetAsFloat(curs);
    ManCursuri->Post();
}

void TESelArtOferta::LivrareClick()
{
    // The working table must hold the articles of this run alone, so it is emptied before the
    // marked rows are listed.
    CurataTabla("TMP_MANEVRA");
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
        if (Oferte->FieldByName("PrelDinStoc")->AsInteger() == 1)
            Qlv32_MainSQLConnection->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" +
                                                   IntToStr(Oferte->FieldByName("CODOBIECT")->AsLargeInt()) + ")");
    SetModLivrareGenerator(1);
    PrelAutomataDinStoc = true;
    // The guard ends the automatic mode and reports the end even if a row fails. It exists before
    // the start is announced, so an exception there is followed by the end notice too. The end
    // handler runs inside a destructor and must not let an exception out.
    struct TSfarsit
    {
        TESelArtOferta &S;
        ~TSfarsit()
        {
            S.PrelAutomataDinStoc = false;
            if (S.FOnEndPreluareAutomata)
                S.FOnEndPreluareAutomata(nullptr);
        }
    } sfarsit{*this};
    if (FOnStartPreluareAutomata)
        FOnStartPreluareAutomata(nullptr);
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
        if (Oferte->FieldByName("PrelDinStoc")->AsInteger() == 1)
        {
            // The counter starts from 0 for each article, so a quantity from the previous row is
            // not carried over. The handler works on the current offer row and should leave the
            // cursor there, since the loop goes on from that position.
            CantStinsapegenerator = 0;
            if (FOnSelectDinStoc)
                FOnSelectDinStoc(nullptr);
        }
}
