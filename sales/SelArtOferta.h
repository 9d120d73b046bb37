#pragma once
// The offer chooser of a document: the partner's offers valid at the document's date, the chosen lines appended to
// the document's lines through the window's events, and the agents of the chosen offers.

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TStringList;

// Stand-in: Customer offers: the chooser lists no offer and appends no line; the agents are those its caller
// (or a test) puts into ListaAgenti
class TESelArtOferta
{
public:
    TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl, TDataSet *aDocTbl,
                   int64_t aTipObiect, int64_t aMoneda);
    ~TESelArtOferta();
    TESelArtOferta(const TESelArtOferta &) = delete;
    TESelArtOferta &operator=(const TESelArtOferta &) = delete;

    void DoSelectArtOfe();

    int64_t FTipDoc = 0, FPart = 0, FTipObiect = 0, FMoneda = 0;
    TDateTime FDataRef;
    TDataSet *MasterTbl = nullptr, *DocTbl = nullptr;
    TNotifyEvent FDoDeleteDocRecord;
    TDataSetNotifyEvent FAfterArtSelected, FAfterLineImported;
    // the agent code (as text) of each chosen offer row that has an agent
    std::unique_ptr<TStringList> ListaAgenti;
    // the distinct remarks and the distinct offer codes (as text) of the offer lines taken, in their order
    std::unique_ptr<TStringList> ListaObs, ListaOferte;
    // Run at the end of DoSelectArtOfe over the chooser (a test's chosen offers).
    static std::function<void(TESelArtOferta &)> &DupaSelectie();
};
