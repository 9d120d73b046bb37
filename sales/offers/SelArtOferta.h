#pragma once
// The offer chooser of a document: the lines of the partner's offers valid at the document's date (in the
// document's currency), the quantities the user takes, and the chosen lines appended to the document's lines
// through the window's events; the remarks, codes and agents of the offers taken are collected for the window.

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TMemTable;
class TStringList;

class TESelArtOferta
{
public:
    TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl, TDataSet *aDocTbl,
                   int64_t aTipObiect, int64_t aMoneda);
    ~TESelArtOferta();
    TESelArtOferta(const TESelArtOferta &) = delete;
    TESelArtOferta &operator=(const TESelArtOferta &) = delete;

    // The valid offer lines; none: "Nu sunt oferte valabile la data %s ..."; else the dialog, and on OK the lines
    // with a quantity taken appended to DocTbl.
    void DoSelectArtOfe();
    // The offer lines valid at FDataRef for the partner (and the header's location) in the document's currency,
    // chosen on the server into the session's TMP_SelArtOfe, into Linii (Preluat 0).
    void IncarcaLinii();
    // A document line per offer line with Preluat above 0, in the offers' order, and the lists of what was taken.
    void GenereazaLinii();

    // The offer side a document kind takes lines from: 51 supplier offers, 50 client offers, 0 none.
    static int32_t TipOferta(int64_t TipDoc);

    int64_t FTipDoc = 0, FTipOf = 0, FPart = 0, FCodLocatie = 0, FTipObiect = 0, FMoneda = 0;
    TDateTime FDataRef;
    TDataSet *MasterTbl = nullptr, *DocTbl = nullptr;
    TNotifyEvent FDoDeleteDocRecord;
    TDataSetNotifyEvent FAfterArtSelected, FAfterLineImported;
    // the offer lines offered: CodOferta, CodOferta1, CodObiect, DenObiect, UmSec, Pret, ProcAdaos, ProcDiscount,
    // CantMin, ObsOferta, Agent, Preluat (the quantity taken, which the user types), DataEnd (the offer's end)
    std::unique_ptr<TMemTable> Linii;
    // the agent code (as text) of each chosen offer row that has an agent
    std::unique_ptr<TStringList> ListaAgenti;
    // the distinct remarks and the distinct offer codes (as text) of the offer lines taken, in their order
    std::unique_ptr<TStringList> ListaObs, ListaOferte;
    // the chooser's dialog over Linii (modal by default); true when confirmed
    std::function<bool(TESelArtOferta &)> ArataDialog;
    // Replaces the whole selection when set (a test's chosen offers): run over the chooser, nothing loaded.
    static std::function<void(TESelArtOferta &)> &DupaSelectie();
};
