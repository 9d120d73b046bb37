// The cost estimate's printout.
#include "production/costing/ListAntecalcul.h"

#include "documents/inputs/ListFactIntr.h"

#include "framework/data/QlvMent32Global.h"
#include "lists/Lista.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Prepares the printout in two stages: the constructor creates the list, and MakeStructure later
// adds these columns and the interval parameters before calling InitforDoc. The caller must set
// AnLunaDeLa and AnLunaPanaLa between the two, since the parameters are computed from them at that
// point. Left at 0, they would come out as month 12 of year -1.
const TColoanaListaDoc Coloane[] = {
    {"PRETM", "Pret mediu ponderat", ftBCD, 0},    {"DENUMIRE", "Articol", ftString, 300},
    {"DEN_CLASEAS", "Clasa", ftString, 300},       {"PRET", "Pret pozitie de stoc", ftBCD, 0},
    {"ORDINE", "Ordine", ftBCD, 0},                {"CANT", "Cantitate intrare", ftBCD, 0},
    {"DATAACHIZ", "Data achizitie", ftTimeStamp, 0},
};
} // namespace

TListAntecalcul::TListAntecalcul(TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame)
{
    Id = ListId;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(ListId, Sender);
}

void TListAntecalcul::AnLuna(int64_t Cod, int64_t &An, int64_t &Luna)
{
    Luna = Cod % 12;
    An = Cod / 12;
    // Month 24301 is 2025 x 12 + 1, January 2025; 24300 leaves remainder 0 and becomes December
    // 2024.
    if (Luna == 0)
    {
        Luna = 12;
        --An;
    }
}

void TListAntecalcul::AdaugaParametri()
{
    int64_t anDeLa = 0, lunaDeLa = 0, anPanaLa = 0, lunaPanaLa = 0;
    AnLuna(AnLunaDeLa, anDeLa, lunaDeLa);
    AnLuna(AnLunaPanaLa, anPanaLa, lunaPanaLa);
    Lista->ClearParams();
    Lista->AddParam("An inceput de analiza", IntToStr(anDeLa));
    Lista->AddParam("An sfarsit de analiza", IntToStr(anPanaLa));
    Lista->AddParam("Luna inceput de analiza", IntToStr(lunaDeLa));
    Lista->AddParam("Luna sfarsit de analiza", IntToStr(lunaPanaLa));
}

bool TListAntecalcul::MakeStructure()
{
    // Without a list there is nothing to fill, and false tells the caller so.
    if (!Lista)
        return false;
    Lista->IsDocument = true;
    AdaugaColoane(Lista, Coloane);
    AdaugaParametri();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_ANTE", "PKG_LIST_BASE_ANTECALCUL.PROCESSLIST");
}
