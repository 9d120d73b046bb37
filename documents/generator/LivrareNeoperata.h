#pragma once
// Covering deliveries stock could not supply: the open delivery totals of a document (accounting type not kept
// by value, stock not resolved, quantity above 0) grouped by article, management unit, accounting type, series
// kind and dimensions, and the receipt that brings them into stock, written in the generators' own session;
// the new stock positions are then linked back to the open deliveries in the caller's cached tables.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TGenerareIntrari;
class TQlvSQLConnection;

// What the receipt-data dialog gives back: supplier, its fiscal record and location, the supplier's document,
// the receipt number book with its current number and the step to its next free number.
struct TDateGenIntrare
{
    int64_t Partener = 0, CodFiscal = 0, CodLocatie = 0, CarnetNIR = 0, NrNIR = 0;
    String SeriaDoc;
    int64_t NrDoc = 0;
    TDateTime DataDoc;
    std::function<int64_t()> UrmatorulNrNIR;
};

class TMemTable;

namespace docgen
{
// One group of open delivery totals, in the order its first row was met: its key text, its quantity in stock
// units (Σ Cant × Paritate, parity 0 counting as 1) and what the key is made of.
struct TGrupLivrare
{
    String Cheie;
    double Cant = 0;
    int64_t CodObiect = 0, Gest = 0, CodIoArt = 0;
    int32_t TipSerie = 0;
    double D1 = 0, D2 = 0, D3 = 0;
};
// Accounting type not kept by value, stock not resolved, quantity above 0.
bool LivrareDeschisa(TDataSet *t);
String CheieGrupLivrare(TDataSet *t);
enum class TGrupare
{
    Gata,
    FaraGestiune,
    FaraTipContabil,
    Nimic
};
// The groups of the open rows of LivrTot; stops at the first row without unit or accounting type.
TGrupare GrupeazaLivrari(TDataSet *LivrTot, std::vector<TGrupLivrare> &Lista);
// The firm's stock positions of these (article object, unit, accounting type) as of Data, in a memory table on the
// main connection indexed "CodObiect;Gest;CodIoArt;DataAchiz": operated receipts dated on or before Data, objects not
// blocked, types kept neither by value nor at average price, units the user may see; DoarCuStoc leaves out positions
// with nothing left. TMP_MARIRI_STOC is refilled with the keys; a key of accounting type 0 takes every type.
struct TCheieStoc
{
    int64_t CodObiect = 0, Gest = 0, CodIoArt = 0;
};
// The stock unit of an article object: its article's main unit, then that unit's stock unit.
int64_t CodUMSecObiect(int64_t CodObiect, TQlvSQLConnection *c);
std::unique_ptr<TMemTable> SimulareStoc(const std::vector<TCheieStoc> &Chei, TDateTime Data, bool DoarCuStoc);
} // namespace docgen

class TIntrareLaLivrareNeoperata : public TObject
{
public:
    TIntrareLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Livr1, TDateTime DataDoc, int32_t TipDoc);
    ~TIntrareLaLivrareNeoperata() override;

    // The whole run in a session of its own: true when a receipt was posted.
    bool Execute();
    // The group list of the open rows; false (with its message) for a row without unit or accounting type, or
    // when no row is open.
    bool AmDatePentruGenerare();
    // The dialog, then the receipt and the links back.
    bool DoGenerareIntrare();
    // The receipt from the dialog's data, on the generator's connection, and the links back on success.
    bool GenereazaIntrare(const TDateGenIntrare &Date);

    using TGrup = docgen::TGrupLivrare;
    std::vector<TGrup> Lista;
    // The connection the receipt is written on; Execute opens its own, a caller may give one for GenereazaIntrare.
    TQlvSQLConnection *aConnection = nullptr;
    // The receipt posted by the last run.
    int64_t CodIntrare = 0;

private:
    void CompleteazaMaster(TGenerareIntrari &g, const TDateGenIntrare &Date);
    void BagaDetalii(TGenerareIntrari &g, TDateGenIntrare Date);
    void MakeLinkLivr1(int64_t CodIntr);
    TDataSet *FLivrTot, *FLivr1;
    TDateTime FDataDoc;
    int32_t FTipDoc;
    int32_t CodIntr1 = 0, CodNIR = 0, CodNirStoc = 0, CodNirSer = 0;
};

// What a silent caller hands over, or the number-book dialog gives: the note's book, number and series, the
// deliveries' book and number.
struct TCarneteMarire
{
    int64_t CarnetDoc = 0, CarnetLivr = 0;
    double NrDoc = 0, NrLivr = 0;
    String SeriaDoc;
};

// Covering the open deliveries of a document with a stock-increase note (output type 15, prefix "PV"): each group
// takes the existing position of its article, unit and accounting type (the latest under "MarirePrelAuto" 1, else
// the oldest), or a new one received inside the note; after the post the open rows are tied to the positions the
// note delivered from. Silent (Mute): no dialog and no message at all.
class TMarireLaLivrareNeoperata : public TObject
{
public:
    TMarireLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Livr1, TDateTime DataDoc, const String &PrefixDoc,
                              const String &NrDoc, const TCarneteMarire *aManCarnete = nullptr);
    ~TMarireLaLivrareNeoperata() override;

    bool Execute();
    // The groups and the stock simulation over them; false (with its message unless silent) as for receipts.
    bool AmDatePentruGenerare();
    bool DoGenerareMarire();

    bool Mute = false;
    bool AlwaysSerieNoua = false;
    bool NiruriNoi = false;
    int32_t aContorLivr1Link = 0;
    std::vector<docgen::TGrupLivrare> Lista;
    // The generators' connection; Execute opens its own, a caller may give one for DoGenerareMarire.
    TQlvSQLConnection *aConnection = nullptr;
    // The note posted by the last run.
    int64_t CodMarire = 0;
    // The stock simulation: the firm's positions of the groups, then the ones the note creates.
    std::unique_ptr<TMemTable> FManStoc;

private:
    void CheckStocPentruMariri();
    // The number-book dialog; false when the user cancels.
    bool ExistaCarneteDocumente();
    bool PozitieStocGasita(const docgen::TGrupLivrare &g);
    void AdaugaNirNou(class TGenerareIesiri &m, const docgen::TGrupLivrare &g, double Pret, double Adaos,
                      double RelatieUM1);
    void ScrieInIesiri1(TGenerareIesiri &m, double Cant, double &Total);
    void ScrieInLivrari(TGenerareIesiri &m, int64_t CodIes1, double Cant, const docgen::TGrupLivrare &g);
    void MakeLinkMarire(int64_t CodIes);
    TDataSet *FLivrTot, *FLivr1;
    TDateTime FDataDoc;
    String FPrefixDoc, FNrDoc;
    const TCarneteMarire *FManCarnete;
    TCarneteMarire Carnete;
    int32_t aCodIes1 = 0, aCodLivrTot = 0, aCodLivr1 = 0, aCodNirstoc = 0, aCodNIR = 0, aCodIntr1 = 0, aCodIntr = 0,
            aCodNirSer = 0;
    int64_t CodLivr = 0;
};

// Bringing the missing stock of a document's open deliveries from a source unit and accounting type by a transfer
// note (type 12): one line per article, destination and output price; the source positions are taken oldest first,
// and each destination unit gets a receipt note with one position per source position taken. Nothing is written
// back into the calling document.
class TTransferLaLivrareNeoperata : public TObject
{
public:
    TTransferLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Iesiri1, TDateTime DataDoc);
    ~TTransferLaLivrareNeoperata() override;

    bool Execute();
    // The source stock covers every article (quantity × parity, as the lines carry it); false after its message.
    bool ExistaStocPentruTransfer();
    bool DoGenerareTransfer();

    struct TLinie
    {
        int64_t CodObiect = 0, GestDest = 0, CodIoArtDest = 0;
        double PretIes1 = 0, Cant = 0;
    };
    // in the order of (article, destination unit, destination type, price)
    std::vector<TLinie> Man;
    std::vector<std::pair<int64_t, double>> ManCumulat;
    int32_t FGestSursa = 0, FCodIoArtSursa = 0;
    TQlvSQLConnection *aConnection = nullptr;
    bool CompletRezolvat = true, Neoperat = false;
    int64_t CodTransfer = 0;
    std::unique_ptr<TMemTable> FManStoc;

private:
    void ScrieLivrare(class TGenerareMiscariInterne &g, const TLinie &l, int64_t CodTransf1, TDataSet *Stoc,
                      double Cant);
    TDataSet *FLivrTot, *FIesiri1;
    TDateTime FDataDoc;
    int64_t CodLivr = 0;
    double NrNIR = 0, NrLivr = 0;
    int64_t CarnetNir = 0, CarnetLivr = 0;
};
