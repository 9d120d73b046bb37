#include "retail/weighing/SelArtCantar.h"

#include "platform/db/MemTable.h"

TESelArtCantar::TESelArtCantar(const String &aCaption, TDataSet *aAntet, TDataSet *aLinii, TDataSet *aLoturi,
                               int64_t aGestiune, TDataSet *aLegaturi, TDataSet *aLinieComanda)
    : Caption(aCaption), Antet(aAntet), Linii(aLinii), Loturi(aLoturi), Legaturi(aLegaturi),
      LinieComanda(aLinieComanda), Gestiune(aGestiune)
{
}

void TESelArtCantar::DoSelectArtCantar()
{
    // Stand-in: weighing: the chooser of the scale's weighings (CANTAR) is not built; no weighing
    // is offered and no line is taken
}

TESelArtBCAR::TESelArtBCAR(const String &aCaption, TDataSet *aAntet, TDataSet *aLinii, TDataSet *aInfo)
    : Caption(aCaption), Antet(aAntet), Linii(aLinii), InfoAditionale(aInfo)
{
}

void TESelArtBCAR::DoSelectArtBCAR()
{
    // Stand-in: weighing: the chooser of weighing tickets (BCAR) is not built; no ticket is offered
    // and no line is taken
}

std::unique_ptr<TMemTable> TESelArtCantar::CreeazaLoturi()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodSerie", ftInteger, 0);
    t->FieldDefs().Add("Lot", ftString, 30);
    t->CreateDataSet();
    t->Open();
    return t;
}

std::unique_ptr<TMemTable> TESelArtBCAR::CreeazaInfoAditionale()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const char *camp : {"CodDoc1", "CodObiect", "CodSerie"})
        t->FieldDefs().Add(camp, ftInteger, 0);
    t->FieldDefs().Add("Lot", ftString, 30);
    for (const char *camp : {"CodGestImpl", "CodLocatImpl", "CodPers"})
        t->FieldDefs().Add(camp, ftInteger, 0);
    t->FieldDefs().Add("MijlTransp", ftString, 15);
    t->FieldDefs().Add("NrTransp", ftString, 30);
    t->FieldDefs().Add("CodAuto", ftInteger, 0);
    t->FieldDefs().Add("NumeDelegat", ftString, 150);
    t->FieldDefs().Add("CodDelegat", ftInteger, 0);
    t->CreateDataSet();
    t->Open();
    return t;
}
