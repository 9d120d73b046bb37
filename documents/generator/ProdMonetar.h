#pragma once
// Production from retail sales: the lines of a retail report sold by value from a recipe become, per producing
// management unit, an internal order, a consumption note taking its materials from stock and a hand-over note
// receiving the products; the sale's delivery rows are then tied to the hand-over's stock positions.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCarnetDoc;
class TDataSet;
class TGenerareIesiri;
class TLivrariAutomate;
class TMemTable;
class TQlvDBSQLTable;

class TGenerareProdMonetar : public TObject
{
public:
    explicit TGenerareProdMonetar(int64_t aCodMonetar);
    ~TGenerareProdMonetar() override;

    void DoGenerareProductie();
    // A stock position fits when the material has no default accounting type or has the position's.
    void CondSuplimLivrBonCons(TDataSet *StocTbl, bool &OK);
    // One stock position taken for the consumption line being written.
    void OnScrieLivrariBC(TDataSet *StocTbl, double aCant, double aCantUM1);

    int64_t FCodMonetar = 0;
    int32_t FSubunitatea = 0;
    TDateTime FDataDoc;
    int32_t CodPostRetail = 0, CodContIntermed = 0, CodGestDescProd = 0;
    bool FaraProgres = false;
    TLivrariAutomate *LABC = nullptr;
    // owned by the caller; a missing book leaves its documents outside books, numbered 1
    TCarnetDoc *CarnetLivrari = nullptr, *CarnetCmd = nullptr, *CarnetNP = nullptr, *CarnetNir = nullptr,
               *CarnetBC = nullptr;
    TGenerareIesiri *GBonCons = nullptr;

    // What each management unit got, in the order the units first appear: 0 where the chain stopped, with the
    // refusal's text.
    struct TLant
    {
        int64_t Gest = 0, Comanda = 0, BonConsum = 0, PredareProd = 0;
        String Eroare;
    };
    std::vector<TLant> Lanturi;

private:
    std::vector<int64_t> GetListaGestiuni();
    void GenProd(int64_t Gest);
    bool GenerareComandaInterna(int64_t Gest, TLant &l);
    bool GenerareBonconsum(int64_t Gest, TLant &l);
    bool GenerareNP(int64_t Gest, TLant &l);
    void LeagaNirstocMonetar(const TLant &l);
    void BagaCod(const String &Tabela, const String &CampDest, int64_t Cod);
    void SetImpliciteStoc();
    std::unique_ptr<TQlvDBSQLTable> ManLivr1;
    std::unique_ptr<TMemTable> LiniiCmdInterna, FManStoc;
    int64_t CodLivrBC = 0, CodIes1Curent = 0;
    int32_t CodIoArtCurent = 0;
    int32_t FContor = 0;
    String FDenGest;
};

class TGenerareComenzi;
namespace docgen
{
// The unit price of an internal order's product line by the firm's "PretCmdInt" (1, 4: the recipe's, else the
// reference price; 2: the recipe's; otherwise the reference price).
double PretComandaInterna(int64_t PretCmdInt, double PretReteta, double PretReferinta);
struct TLinieCmdProd
{
    int64_t Cheie = 0, CodObiect = 0, Reteta = 0, CodMiFix = 0;
    double Cant = 0, PU = 0;
    TDateTime Data;
    int32_t An = 0, Luna = 0;
    int64_t GestManopera = 0, PretCmdInt = 0;
};
// One product line of an internal order with its materials and operations from the recipe; its value (price ×
// accepted quantity).
double BagaLinieCmdProd(TGenerareComenzi &g, const TLinieCmdProd &l);
} // namespace docgen
