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
    // "CodObiect", "Gest", "CodIoArt", "Rest" and "MG"; the rest taken is written back into "Rest".
    TDataSet *ManStoc = nullptr;
    // Loads the article's stock at the document's moment, oldest purchase first.
    void MakeManStoc();
    // Takes the quantity; afterwards CompletRezolvat and RestNerezolvat tell what stock could not give.
    void DoScoateDinStoc(double Cant, int32_t TipSerie, TStrings *Serii, int32_t, int32_t);
    bool CompletRezolvat = false;
    double RestNerezolvat = 0;
    std::vector<String> Log;

private:
    TQlvSQLConnection *FConnection;
    TKConst *FKConst;
    std::unique_ptr<TMemTable> FStocPropriu;
};
