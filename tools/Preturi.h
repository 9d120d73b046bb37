#pragma once
// Prices of document lines: rounding by rounding code, destination prices of a stock move, the selling price
// from the article's price list (TPretVanzare), prices from rental tariffs, and small input routines of the
// forms (date type-ahead, personal codes, arithmetic typed into a field).
// Stateless free routines: each makes its own query on the main connection and lets database errors propagate.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TMemTable;
class TWinControl;
class TObject;
class TQlvDBGrid;
class TQlvSQLConnection;
class TKConst;
struct TCalcPUDest;

// ---- rounding and reception prices ----
// The decimals a rounding code keeps: 1..8 -> 6, 5, 4, 3, 2, 1, 0, 7; any other code 2.
int ZecimaleRotunjire(int Rot);
double RoundPret(double Pret, int Rot);
// A percentage as a multiplier: 19 -> 1.19.
double GetUnitar(double V);
// The text a reception category shows after its name: "12 lei / buc", "120 % PU inregistrare"; empty for the
// stock-based kinds 6 and 7.
String TextCategorieReceptie(int Tip, double Lei, const String &DenUM);
// Lets the user pick the category that prices a received article; false only when cancelled.
bool SelecteazaTipPretLaReceptie(const String &aDenObiect, int64_t aCodObiect, int64_t aCodGest,
                                 TWinControl *AlignControl, int &aTipPret, double &aPretLei, bool FromMiscariInterne);
bool GetIncadrareAdaosM(const String &DataReferinta, double aPretRidicata, double &CotaAdaosT);
double GetPretReceptieFromPretM(int64_t aCodObiect, int64_t aCodGest, double aPretAchiz, double aProcTVA,
                                double aParitate, bool PretInLei, bool Rotunjire, int TipTVANeex, double aPretMaximal,
                                double aPretInreg);
double CalculeazaPretReceptie(int64_t aCodObiect, int64_t aTip, double aPretLei, double aPretAchiz, double aProcTVA,
                              double aParitate, bool PretInLei, bool Rotunjire, int TipTVANeex, double aPretMaximal,
                              double aPretInreg);

// ---- destination prices of a stock move ----
void DoCalcPUDest(const TCalcPUDest &Buf);
void CalcPUDestLaModifPret(double aPretPeDocument, int aTipModifPret, TDataSet *TablaNIRStoc, TDataSet *TablaKStoc);
void DoCalcPUDestMF_Marfa(const TCalcPUDest &Buf, bool DestMifix);
double GetAmortizarecu_Nir1MF1(int64_t CodNirStoc, int64_t CodNirSer);
// A transfer out of a fixed-asset account (firm constant "MF1Stoc1"): the destination prices from the delivered
// stock position, less the month's depreciation when it becomes goods.
void CalcPUDestLaTransfer(TDataSet *TablaNIRStoc, TDataSet *TablaKStoc);

// ---- the selling price of a document line from the article's price list ----
class TPretVanzare : public TObject
{
public:
    int64_t CodPart = 0, CodSubunit = 0, CodObiect = 0, CatPret = 0;
    double PretAchiz = 0, PretInreg = 0, PretMaximal = 0, ProcTVA = 0, Paritate = 0;
    double PretAchizProcStoc = 0, PretInregProcStoc = 0;
    int64_t Moneda = 0;
    TNotifyEvent OnGetPretAchiz, OnGetPretInreg, OnGetPretAchizProcStoc, OnGetPretInregProcStoc, OnGetPretMaximal;

    int64_t UMSec() const { return FUMSec; }
    void SetUmSec(int64_t Valoare);
    bool EsteUMPrincipala() const { return FEsteUMPrincipala; }
    const String &DenUMSec() const { return FDenUMSec; }
    const String &DenUMPrincipala() const { return FDenUMPrincipala; }
    double LastPretAchiz() const { return FLastPretAchiz; }

    int64_t GetCatPretVanzare(bool &NeedManualSelection);
    int64_t GetCatPretVanzareSubunit(bool &NeedManualSelection);
    void GetListaCatPreturi(TMemTable &DataSet);
    void Get_Record_Pret_Articol(TMemTable &DataSet);
    void Get_Record_Pret_Articol_UMSec(TMemTable &DataSet);
    double GetPretVanzare(int TipDoc);
    int64_t SelecteazaCatPret(TWinControl *AlignControl, const String &DenArticol);

private:
    double PretRand(TDataSet &Rand, const String &Coloana, double K, int TipDoc, bool Lei);
    int64_t FUMSec = 0;
    bool FEsteUMPrincipala = false;
    String FDenUMSec, FDenUMPrincipala;
    double FLastPretAchiz = 0;
};

// ---- rental tariffs ----
// Whole days charged for a rental of Zile days: a fraction above the grace hours adds a day.
int64_t ZileRac(double Zile, double OreGratie);
// The interval unit price of count N: limits I[0..5], prices P[0..5]; steps or a linear decrease.
double PretIntervalRac(int64_t N, const double I[6], const double P[6], bool Liniar);
// The rental price of an object from the tariffs, 0 when none applies (or the user cancels the choice).
double GetPretRac(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                  double DataDoc, double DataDoc2, TWinControl *AlignControl, bool Abonament, int64_t CodGest,
                  int64_t CodSubunit, double &Zile, bool withUM1, double &CantUM1, double &PretUM1, double &Garantie,
                  String &Obs);

// ---- prices from offers and contracts ----
// The chosen offer or contract line; CodLinie is the offer line, or the contract line with its sign changed.
struct RecOferta
{
    double Pret = 0, AdDim = 0, ProcDisc = 0;
    String Obs;
    int64_t CodLinie = 0;
    int ZileC = 0, ZileL = 0;
    int64_t Agent = 0;
    double CantMin = 0;
};
// Sees the contract-rest query before the rest is worked out (the caller's own document's quantities).
using TAjustarePreluat = std::function<void(TDataSet *)>;
// The unit price an offer, a contract or (offer kind 50 with rental days) a tariff gives the line; 0 when none
// applies or the user cancels. AlignControl null takes the price without asking; given, its Tag receives the line.
double GetPretDinOferteDef(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                           double DataDoc, TWinControl *AlignControl, int aTipOferta, double &ProcDisc, double &AdDim,
                           String &Obs, double CursTransformare, int64_t CodGest, int64_t CodSubunit, double &Zile,
                           bool withUM1, double DataDoc2, double &CantUM1, double &PretUM1, double &Garantie,
                           RecOferta *PRecOutOferta = nullptr, TQlvSQLConnection *aConnection = nullptr,
                           const TAjustarePreluat &AjustarePreluatContract = {}, TKConst *aKconst = nullptr);
double GetPretDinOferte(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                        double DataDoc, TWinControl *AlignControl, int aTipOferta, double &ProcDisc, double &AdDim,
                        String &Obs, double CursTransformare, RecOferta *PRecOutOferta = nullptr,
                        const TAjustarePreluat &AjustarePreluatContract = {});

// ---- small input routines ----
// Completes a date typed into a masked edit with the working month; a lone day digit gets a selected "0".
void EditDataAutocomplete(TObject *Sender, bool Ignorat = false);
void DecodeCNP(const String &CNP, uint16_t &An, uint16_t &Luna, uint16_t &Zi);
String MakeBlind(const String &S);
bool OperatorCompValid(const String &S);
// The server evaluates the arithmetic ("--" read as "+"); Valoare -1 when it cannot.
bool EvalMathExpr(const String &Expresie, double &Valoare);
// The text typed in the grid's filter row above the visible column bound to FieldName (upper case).
bool EsteFiltruPeColoana(TQlvDBGrid *Grid, const String &FieldName, String &Filtru);
// Whether a list of that name exists in the current list set.
bool DenumireDuplicat(const String &NumeLista);
