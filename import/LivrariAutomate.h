#pragma once
// The automatic delivery engine: takes a quantity of one article from its stock positions in one management unit and
// accounting type, position after position, and tells its owner every position it used.
// Stand-in: import/LivrariAutomate (automatic delivery engine): the stock conditions on series, locations,
// reservations and price, serial lists, and the log texts.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TKConst;
class TMemTable;
class TQlvSQLConnection;

class TLivrariAutomate : public TObject
{
public:
    TLivrariAutomate(TQlvSQLConnection *aConnection, TKConst *aKConst);
    ~TLivrariAutomate() override;

    bool UseLogFile = false;
    // Called once for every stock row used, with the quantity taken from it.
    std::function<void(TDataSet *StocTbl, double aCant, double aCantUM1)> OnMakeLivrari;
    // Asked for every candidate position of the article; a refused one is passed over.
    std::function<void(TDataSet *StocTbl, bool &OK)> OnCheckConditieSuplimentara;
    TDateTime DataDoc;
    // CodGest and CodIoArt below 1 take any unit or type
    int64_t CodObiect = 0, CodGest = 0;
    int32_t CodIoArt = 0, TipSerieArt = 0, MGSursa = 0, DifPretNirStoc = 0, AreTVANeexNirStoc = 0;

    // The stock set the pick walks: the engine's own (MakeManStoc) or a caller's standing in for it. Its rows carry
    // "CodObiect", "Gest", "CodIoArt", "Stoc" (or "Rest") and "MG"; what is taken is written back into it.
    TDataSet *ManStoc = nullptr;
    // Opens the free stock positions of the article in its unit and accounting type (the stock query of automatic
    // deliveries), oldest purchase first, or by term for articles kept by expiry date.
    void MakeManStoc();
    // Takes the quantity; afterwards CompletRezolvat and RestNerezolvat tell what stock could not give.
    void DoScoateDinStoc(double Cant, int32_t TipSerie, TStrings *Serii, int32_t, int32_t);
    bool CompletRezolvat = false;
    double RestNerezolvat = 0;
    std::vector<String> Log;

    // ---- the stock query's filters (GetSqlManStoc) ----
    int64_t CodComanda1 = 0;    // order line whose own reservations stay deliverable
    int32_t Doarfurnizorul = 0; // only this supplier's positions (0: any)
    int32_t IgnorRezervari = 0; // 1: reservations are not subtracted
    bool isMarireSToc = false;  // switches on the price, supplier and markup filters
    double DoarAdaos = 0, DoarPretInreg = 0;
    String DoarSeria; // only this serial (empty: any)
    bool LivrareDinRezervCmd = false, DoarRestPozitiv = false;
    TQlvSQLConnection *Conexiune() const { return FConnection; }

private:
    TQlvSQLConnection *FConnection;
    TKConst *FKConst;
    std::unique_ptr<TMemTable> FStocPropriu;
};
