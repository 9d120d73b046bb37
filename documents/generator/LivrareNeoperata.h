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

    // One entry per group, in the order its first row was met: its key text and its quantity in stock units.
    struct TGrup
    {
        String Cheie;
        double Cant = 0;
        int64_t CodObiect = 0, Gest = 0, CodIoArt = 0;
        int32_t TipSerie = 0;
    };
    std::vector<TGrup> Lista;
    // The connection the receipt is written on; Execute opens its own, a caller may give one for GenereazaIntrare.
    TQlvSQLConnection *aConnection = nullptr;
    // The receipt posted by the last run.
    int64_t CodIntrare = 0;

private:
    void CompleteazaMaster(TGenerareIntrari &g, const TDateGenIntrare &Date);
    void BagaDetalii(TGenerareIntrari &g, TDateGenIntrare Date);
    void MakeLinkLivr1(int64_t CodIntr);
    static bool Deschis(TDataSet *t);
    TDataSet *FLivrTot, *FLivr1;
    TDateTime FDataDoc;
    int32_t FTipDoc;
    int32_t CodIntr1 = 0, CodNIR = 0, CodNirStoc = 0, CodNirSer = 0;
};
