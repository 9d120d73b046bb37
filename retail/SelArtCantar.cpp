#include "retail/SelArtCantar.h"

TESelArtCantar::TESelArtCantar(const String &aCaption, TDataSet *aAntet, TDataSet *aLinii, TDataSet *aLoturi,
                               int64_t aGestiune, TDataSet *aLegaturi, TDataSet *aLinieComanda)
    : Caption(aCaption), Antet(aAntet), Linii(aLinii), Loturi(aLoturi), Legaturi(aLegaturi),
      LinieComanda(aLinieComanda), Gestiune(aGestiune)
{
}

void TESelArtCantar::DoSelectArtCantar()
{
    // Stand-in: weighing (subsystem 50): the chooser of the scale's weighings (CANTAR) is not built; no weighing
    // is offered and no line is taken
}

TESelArtBCAR::TESelArtBCAR(const String &aCaption, TDataSet *aAntet, TDataSet *aLinii, TDataSet *aInfo)
    : Caption(aCaption), Antet(aAntet), Linii(aLinii), InfoAditionale(aInfo)
{
}

void TESelArtBCAR::DoSelectArtBCAR()
{
    // Stand-in: weighing (subsystem 50): the chooser of weighing tickets (BCAR) is not built; no ticket is offered
    // and no line is taken
}
