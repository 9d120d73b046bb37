#pragma once
// The printed transfer note, its delivery out of one or all source units, the printed price-change note and the
// transfer's weighing note: document lists whose rows a server package computes for one document.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

// The transfer note (list 79), or the price-change note (list 87) when made for document type 13.
class TListTransfDoc : public TListDoc
{
public:
    TListTransfDoc(int64_t aCodTransf, TComponent *Sender, int16_t aTipDoc, bool aQuietMode,
                   TQlvListeDoc *aFrame = nullptr);

    // 87 for a price-change note, 79 for any other type
    static int32_t ListId(int32_t aTipDoc) { return aTipDoc == 13 ? 87 : 79; }

    int64_t CodTransf = 0;

    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    // Columns declared, the document sent to the server, the list opened over its working table
    bool MakeStructure() override;
    // The print dialog in configuration mode over the prepared list; nothing when the list cannot be made
    void DoConfig(const String &NumeDoc);

protected:
    // For the subclasses: the fields without a list yet
    TListTransfDoc(int64_t aCodTransf, int16_t aTipDoc, bool aQuietMode, TQlvListeDoc *aFrame);
    // SETPARAMS of Pachet with the document (and the unit when CuGestiune), recorded for a list job when CuJob
    void Parametri(const String &Pachet, bool CuGestiune, int64_t CodGest, bool CuJob);
};

// The delivery of the note's goods out of source unit CodGest; -1 prints every source unit in one list (list 84).
class TListLivrTransf : public TListTransfDoc
{
public:
    TListLivrTransf(int64_t aCodTransf, int64_t aCodGest, TComponent *Sender, int16_t aTipDoc, bool aQuietMode,
                    TQlvListeDoc *aFrame = nullptr);

    int64_t CodGest = -1;

    void SetParamsOnServer() override;
    bool MakeStructure() override;
};

// The price-change note; made for type 13, so over list 87.
class TListModifPretDoc : public TListTransfDoc
{
public:
    using TListTransfDoc::TListTransfDoc;

    void SetParamsOnServer() override;
    bool MakeStructure() override;
};

// The weighing note of a transfer (list 233), always in the lines' index order.
class TListNotaCantarTransf : public TListTransfDoc
{
public:
    TListNotaCantarTransf(int64_t aCodTransf, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                          TQlvListeDoc *aFrame = nullptr);

    void SetParamsOnServer() override;
    bool MakeStructure() override;
};
