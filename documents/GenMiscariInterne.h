#pragma once
// The generator of internal-movement documents: the working tables of one transfer document (header, lines, its
// delivery and receipt parts) as cached datasets the caller fills by column position, and their posting as a
// new document through the server's internal-movements package.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <map>
#include <memory>

class TDataSet;
class TKConst;
class TQlvDBSQLTable;
class TQlvSQLConnection;

class TGenerareMiscariInterne
{
public:
    // Empties the server's working tables of transfers and opens them empty: new documents only.
    TGenerareMiscariInterne(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *Conexiune, TKConst *Constante);
    ~TGenerareMiscariInterne();
    TGenerareMiscariInterne(const TGenerareMiscariInterne &) = delete;
    TGenerareMiscariInterne &operator=(const TGenerareMiscariInterne &) = delete;

    TDataSet *TMP_TRANSF = nullptr, *TMP_TRANSF1 = nullptr, *TMP_TRANSFLINK = nullptr, *TMP_NIR = nullptr,
             *TMP_NIRSTOC = nullptr, *TMP_NIRSER = nullptr, *TMP_LIVR = nullptr, *TMP_LIVR1 = nullptr,
             *TMP_LIVRTOT = nullptr, *TMP_LIVRVAL = nullptr, *TMP_JURNAL = nullptr, *TMP_JURNAL1 = nullptr,
             *TMP_RULAJ = nullptr;

    // The next temporary row id of a working table: -1, -2, ...
    int64_t IdNou(TDataSet *Tabela);

    // Makes the journal record, writes every working table and posts the document: true with its id in RecID;
    // false with the server's refusal in EroareOracle.
    bool DoPostRecord();
    int64_t RecID = 0;
    String EroareOracle;

    int32_t TipDoc() const { return FTipDoc; }
    // The short code of the document type's template ("PV" for a price change in the shipped texts).
    String PrefixDoc() const;

    // The document's header and its delivery's, operated and not cancelled, by the positions the server's
    // package reads: book and number of the document (Serie its series) and of the delivery.
    struct TAntet
    {
        int64_t Carnet = 0, Nr = 1, CarnetLivr = 0, NrLivr = 1;
        String Serie;
        TDateTime Data;
        int32_t An = 0, Luna = 0;
        int64_t Subunitate = 0, UserID = 0;
    };
    void ScrieAntete(const TAntet &Antet);
    TKConst *Constante() const { return FConstante; }

private:
    TDataSet *Deschide(const char *Tabela);
    // The document's journal record: year, month and date of its header.
    void ScrieJurnal();
    int32_t FTipDoc = 0;
    int64_t FCodDoc = 0;
    TQlvSQLConnection *FConexiune = nullptr;
    TKConst *FConstante = nullptr;
    std::map<TDataSet *, int64_t> FContoare;
    std::map<TDataSet *, std::unique_ptr<TQlvDBSQLTable>> FTabele;
};
