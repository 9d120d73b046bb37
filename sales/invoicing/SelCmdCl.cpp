// The generator's two uses of the source-line chooser: where each imported value goes in its tables.
#include "sales/invoicing/SelCmdCl.h"
#include "sales/invoicing/GenFact.h"

#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "framework/controls/QlvButtons.h"

#include <initializer_list>
#include <utility>

namespace
{
// The position of a field of the caller's table (-1: the table has none, the value is not written).
int32_t Pozitie(TDataSet *Tabel, const char *Nume)
{
    // A null table gives the same -1 as a missing field.
    TField *f = Tabel ? Tabel->FindField(Nume) : nullptr;
    return f ? int32_t(f->Index()) : -1;
}

// Fills each listed member with the position of its column. Every member in the list is written,
// so a column that is absent sets -1 over any earlier value. Positions are taken once, so the
// table's fields must exist by now and keep their order afterwards.
void Leaga(TDataSet *Tabel, std::initializer_list<std::pair<int32_t *, const char *>> Campuri)
{
    for (auto [m, n] : Campuri)
        *m = Pozitie(Tabel, n);
}
} // namespace

void TSelCmdCl::InitContext()
{
    // Runs ahead of all the assignments, so that it cannot undo the ones made below.
    ResetBindings();
    // the link table's order: the generator line, the order line (or production-material line), the note line, Cant
    fLINK_CodParinte = 0;
    // The link columns are bound by fixed position, not by name: reordering that table would break
    // them without any message.
    fLINK_CodStins = 1;
    fLINK_Cant = 3;
    Leaga(DocTbl, {{&fDoc_Cod, "IndexLocal"},
                   {&fDoc_CodObiect, "CodObiect"},
                   {&fDoc_DenObiect, "DenObiect"},
                   {&fDoc_ParitateOrig, "ParitateOrig"},
                   {&fDoc_TipLinie, "TipLinie"},
                   {&fDoc_UM, "Umsec"},
                   {&fDoc_DenUM, "DenUM"},
                   {&fDoc_CodTVA, "CodTVA"},
                   {&fDoc_ProcTVA, "ProcTVA"},
                   {&fDoc_CodObiectOrig, "CodObiectOrig"},
                   {&fDoc_ContServiciu, "ContServ"},
                   {&fDoc_CursFacturare, "CursFacturare"}});
    // Set outright, whether or not the table has a price column.
    fDoc_Pret = -1;
    if (AvizeGrid)
        AvizeGrid->ShowHideColoana("PrelDinStoc", true);
    if (BCancel)
        BCancel->SetVisible(false);
    if (PModLivrare)
        PModLivrare->SetVisible(true);
}

// Binds two tables, where the order variant binds only the line table by name: the link also keeps
// the note's own values.
void TFacturareAvize::InitContext()
{
    ResetBindings();
    fLINK_CodParinte = 0;
    // Position 2 is the note line; orders use position 1 of the same table.
    fLINK_CodStins = 2;
    fLINK_Cant = 3;
    Leaga(DocLink, {{&fLINK_MonedaAviz, "MonedaAviz"},
                    {&fLINK_CursAviz, "CursAviz"},
                    {&fLINK_PretAviz, "PretAviz"},
                    {&fLINK_TVAAviz, "TVAAviz"},
                    {&fLINK_CantAviz, "CantAviz"},
                    {&fLINK_DATAAVIZ, "DataAviz"},
                    {&fLINK_CUSTODIE, "Custodie"},
                    {&fLINK_SubunitAviz, "SubunitAviz"}});
    Leaga(DocTbl, {{&fDoc_Cod, "IndexLocal"},
                   {&fDoc_CodObiect, "CodObiect"},
                   {&fDoc_DenObiect, "DenObiect"},
                   {&fDoc_ParitateOrig, "ParitateOrig"},
                   {&fDoc_TipLinie, "TipLinie"},
                   {&fDoc_UM, "Umsec"},
                   {&fDoc_DenUM, "DenUM"},
                   {&fDoc_CodTVA, "CodTVA"},
                   {&fDoc_ProcTVA, "ProcTVA"},
                   {&fDoc_CodObiectOrig, "CodObiectOrig"},
                   {&fDoc_Pret, "Pret"},
                   {&fDoc_Cant, "Cant"},
                   {&fDoc_Paritate, "Paritate"},
                   {&fDoc_PartLinie, "Partener"},
                   {&fDoc_CodLocatieLinie, "CodLocatie"},
                   {&fDoc_CodLinieAviz, "CodLinieAviz"},
                   {&fDoc_CodAviz, "CodAviz"},
                   {&fDoc_CodFiscal, "CodFiscal"},
                   {&fDoc_ContServiciu, "ContServ"},
                   {&fDoc_ProcDisc, "Discount"},
                   {&fDoc_AdDim, "Addim"}});
    // The lambda keeps the pointer as it is now. Generator must therefore be set before this call
    // and must live as long as the callback can fire; when it is null, no callback is attached.
    if (TEGenFact *g = Generator)
        AfterLineImported = [g](TDataSet *d) { g->AfterLinieAvizImportata(d); };
}
