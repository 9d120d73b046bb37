#pragma once
// The generator of internal-movement documents (transfers, type 12; price changes, type 13): the working tables
// of one note (header, lines, its delivery and receipt parts) as cached datasets the caller fills by column
// position, its journal built by the transfer posting object, and its post through the internal-movements package.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TKConst;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TRefacInterneCursors;
class TToolsTransf;
namespace docgen
{
class TTabeleLucru;
}

class TGenerareMiscariInterne : public TObject
{
public:
    // Empties the session's working tables of transfers; a note id above 0 locks and loads that note. A null
    // connection means the main one.
    TGenerareMiscariInterne(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *Conexiune, TKConst *Constante);
    ~TGenerareMiscariInterne() override;
    TGenerareMiscariInterne(const TGenerareMiscariInterne &) = delete;
    TGenerareMiscariInterne &operator=(const TGenerareMiscariInterne &) = delete;

    // Called after the tables are written, before the server post.
    TNotifyEvent BeforePostOracleDoc;

    TDataSet *TMP_TRANSF = nullptr, *TMP_TRANSF1 = nullptr, *TMP_TRANSFLINK = nullptr, *TMP_NIR = nullptr,
             *TMP_NIRSTOC = nullptr, *TMP_NIRSER = nullptr, *TMP_LIVR = nullptr, *TMP_LIVR1 = nullptr,
             *TMP_LIVRTOT = nullptr, *TMP_LIVRVAL = nullptr, *TMP_JURNAL = nullptr, *TMP_JURNAL1 = nullptr,
             *TMP_RULAJ = nullptr;

    // The next temporary row id of a working table: -1, -2, ...
    int64_t IdNou(TDataSet *Tabela);

    // Builds the journal of the note, stamps every journal record with the header's year, month and date, writes
    // the tables and posts (operation -1 for a new note, 0 for a loaded one): true with its id in RecID. A post
    // the server refuses answers false, RecID unchanged, its text in EroareOracle; a failure of the journal or of
    // writing the tables goes on to the caller.
    bool DoPostRecord();
    // Empties the rows held locally by every table, so that one generator serves several notes.
    void EmptyDataSets();
    // Deletes a note through the package; a failure is traced and dropped.
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    int32_t CodIes1 = 0, CodLivrTot = 0, CodLivr1 = 0, CodLivrVal = 0, CodTransf1 = 0, CodNir = 0, CodNirStoc = 0,
            CodNirSer = 0, CodIntr1 = 0, CodDVI1 = 0, CodIntr = 0;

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
    TKConst *Constante() const { return FKConst; }

private:
    std::vector<TQlvDBSQLTable *> Ordine() const;
    int32_t FTipDoc = 0;
    std::unique_ptr<docgen::TTabeleLucru> FTabele;
    std::unique_ptr<TRefacInterneCursors> InterneCursors;
    std::unique_ptr<TToolsTransf> JurnTool;
    std::map<TDataSet *, int64_t> FContoare;
};
