/*
 * Keeps a document's selection context and runs a selection over it: DoSelectArtOfe empties the
 * three lists, then hands the object to the callback held by DupaSelectie, which may fill them.
 */
#include "sales/SelArtOferta.h"

#include "platform/rtl/Classes.h"

TESelArtOferta::TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl,
                               TDataSet *aDocTbl, int64_t aTipObiect, int64_t aMoneda)
    : FTipDoc(aTipDoc), FPart(aPart), FTipObiect(aTipObiect), FMoneda(aMoneda), FDataRef(aDataRef),
      MasterTbl(aMasterTbl), DocTbl(aDocTbl), ListaAgenti(std::make_unique<TStringList>()),
      ListaObs(std::make_unique<TStringList>()), ListaOferte(std::make_unique<TStringList>())
{
}

TESelArtOferta::~TESelArtOferta() = default;

std::function<void(TESelArtOferta &)> &TESelArtOferta::DupaSelectie()
{
    // One callback shared by all choosers; empty until someone assigns it.
    static std::function<void(TESelArtOferta &)> f;
    return f;
}

void TESelArtOferta::DoSelectArtOfe()
{
    ListaAgenti->Clear();
    ListaObs->Clear();
    ListaOferte->Clear();
    if (DupaSelectie())
        DupaSelectie()(*this);
}
