#pragma once
// The common posting object of stock and partner documents (inputs, customs imports, internal movements,
// outputs): the document's family and column map, the datasets it is bound to, the firm constants and account
// nests its descendants post with, the partner and VAT accounts of a line, the taxes of a line, the negative-markup
// check and the discount postings at the end of a document. It posts nothing by itself.

#include "documents/posting/CBase.h"

#include <cstdint>
#include <vector>

class TMemTable;
class TTaxaObj;

// A customs tax of a customs import line.
struct TTaxaDVIRec
{
    double Rata = 0, Valoare = 0, TVA = 0;
    int64_t Cont = 0;
    QChar TipLinie;
};

// One line of a customs import with the customs taxes that follow it (main lines only).
struct TDVILinieRec
{
    int64_t Cod = 0, Cont = 0, GestSursa = 0;
    double Cant = 0, TVA = 0, Valoare = 0;
    bool Serviciu = false;
    TList Taxe; // of TTaxaDVIRec, owned
};

// The values of the line being posted; ZeroInitialSursa clears everything from ValDest on.
struct TValori
{
    TValoriDest ValDest_I{};
    TValoriDest ValDest{};
    bool LinieStorno = false;
    int32_t kRotLei = 0, IndexContIOPart = 0, IndexIOPartAvans = 0, IndexIOPartGarantie = 0, IndexContIOPartAE = 0;
    int64_t CodArt = 0, CodTVA = 0, Gestiune = 0, GestiuneSursa = 0;
    double kParit = 0, kCant = 0, kCantF = 0, kPU = 0, kPUA = 0, kSupl = 0, SuplRot = 0, kSuplNeded = 0,
           SuplNededRot = 0, kTVAChelt = 0, PARot = 0, kAdaos = 0, kDifStandard = 0, kAdaosPur = 0, AdaosFals = 0,
           kAdaosNIR = 0, kDifVal = 0, kDifValSupl = 0, kTVANeex = 0, kDelta = 0, kCorectie = 0, DeltaValAchiz = 0,
           DeltaValAchizV = 0, PUSursa = 0, PUSursaV = 0, PretOrig = 0, ValSursa = 0, TVASursa = 0, TVASursaUnit = 0,
           ValTVAExtern = 0, CantSursa = 0, ParitSursa = 0, DifCurs = 0, ValAviz = 0, TVAAviz = 0, VDiscX = 0,
           VTVADiscX = 0, DifTVADiscX = 0, DifCursAviz = 0, TVADifCursAviz = 0, TVARegCursAviz = 0, DifCursDiscX = 0,
           TVADifCursDiscX = 0, DiscRamasFactura = 0, TVADiscRamasFactura = 0, DifTVADiscRamasFactura = 0,
           DifCursDiscRamasFactura = 0, TVADifCursDiscRamasFactura = 0, ProcDiscount = 0, ProcDiscAviz = 0,
           ValAchiz = 0, DeltaTVAExtern = 0, Delta = 0, DeltaValVanz = 0, DeltaTVAVanz = 0, kTVAStoc = 0, kAdaosS = 0,
           kAdaosCtr = 0, kProvizion = 0, ValInreg = 0, ValAchizF = 0, ValInregF = 0, AmoMF = 0, Amortizare = 0,
           PretMediu = 0, PretAfectat = 0;
};

class TToolsSold : public TToolsBase
{
public:
    // aIOConst: 0 the input engine, 1 the output engine, 2 the transfer engine; exactly one of module and cursors.
    TToolsSold(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsSold() override;

    // ---- overridden slots of the root ----
    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    // StopConta comes back true when the journal subunit keeps no accounting.
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    // ---- slots this class introduces ----
    virtual void ZeroInitialSursa();
    virtual bool CreateDiscJurn();
    virtual bool Create9Jurn() { return true; }
    virtual bool PerformEndRecord();

    // ---- the column map and the line's accounts ----
    void InitI_uri();
    void MakePart();
    int32_t GetCPart(bool eMifix);
    int32_t GetCPartAE();
    int32_t GetCPartNotaCredit();
    void Nest_TVA_Din_Constante();
    void Nest_TVA_Din_Linie(int32_t TVANededLinie);
    bool TaxareInversaLinie();
    bool ETVANeex();
    bool ETVANeex_I();
    void ZeroInitialDest();
    void InitContIntermediar();
    bool ExistaLink(int64_t Cod);

    // ---- taxes, markup and discounts ----
    bool GetValoriTaxa(const TValoriDest &UnValDest, TTaxaObj *Taxa, double ValExclusa);
    bool DoValoareTaxe();
    bool ValidareAdaos();
    bool ArticolRepartizareDiscuount(int64_t CodObiect, int64_t Cont, int64_t CodIO, bool Evaluare);
    void EmptyTaxeColl(TList *aList);
    void EmptyDVIColl();
    // The account of an expense type (0 for code 0 or no row).
    int64_t GetContTipChelt(int64_t CodTipChelt);

    // ---- nests, read through their getters ----
    TContNestObj *GetNest_IOArt();
    TContNestObj *GetNest_Div();
    TContNestObj *GetNest_Chelt();
    TContNestObj *GetNest_Venit();
    TContNestObj *GetNest_Dif();
    TContNestObj *GetNest_TVANeex();
    TContNestObj *GetNest_IOArt_I();
    TContNestObj *GetNest_Div_I();
    TContNestObj *GetNest_Chelt_I();
    TContNestObj *GetNest_Venit_I();
    TContNestObj *GetNest_Dif_I();
    TContNestObj *GetNest_TVANeex_I();
    TContNestObj *GetNest_DifVal();
    TContNestObj *GetNest_Disc();
    TContNestObj *GetNest_InterneStorno();
    TContNestObj *GetNest_CNededRataLA();
    TContNestObj *GetNest_TVANeex_K();
    TContNestObj *GetNest_CheltValuta();
    TContNestObj *GetNest_VenitValuta();
    TContNestObj *GetNest_DifVAvansIn();
    TContNestObj *GetNest_DifVAvansOut();
    TContNestObj *GetNest_DifVAvansInC();
    TContNestObj *GetNest_DifVAvansOutC();
    TContNestObj *GetNest_DifVAvansInV();
    TContNestObj *GetNest_DifVAvansOutV();
    TContNestObj *GetNest_VanzMF();
    TContNestObj *GetNest_DifNIR();
    TContNestObj *GetNest_DifNIRRosu();
    TContNestObj *GetNest_Suplim();
    TContNestObj *GetNest_SuplimDVI();
    TContNestObj *GetNest_IOPart();
    TContNestObj *GetNest_IOPartLine();
    TContNestObj *GetNest_IOPartVama();
    TContNestObj *GetNest_IOPartAE();
    TContNestObj *GetNest_TVADed();
    TContNestObj *GetNest_TVADedDed();
    TContNestObj *GetNest_TVACole();
    TContNestObj *GetNest_TVANeexP();
    TContNestObj *GetNest_CorespTVA();
    TContNestObj *GetNest_TVAV();
    TContNestObj *GetNest_CheltVama();
    TContNestObj *GetNest_TxVama();
    TContNestObj *GetNest_ProvizG();
    TContNestObj *GetNest_CheltProvizG();
    TContNestObj *GetNest_VenitProvizG();
    TContNestObj *GetNest_DiscOffF();
    TContNestObj *GetNest_DiscOffC();
    TContNestObj *GetNest_DecontP9();
    TContNestObj *GetNest_CCorectieNeexAE();

    // ---- fields, in declaration order ----
    TList DVIColl;  // of TDVILinieRec, owned
    TList TaxeColl; // of TTaxaDVIRec, owned
    TDataSet *TDVI = nullptr, *ModPlataTable = nullptr, *DiscTable = nullptr, *LinkTable = nullptr,
             *LinkTableAstept = nullptr, *IOPartDoc = nullptr, *IOVamaDoc = nullptr;
    TConstObj *K_CVanzMifix = nullptr, *K_CCorectieNeexAE = nullptr, *K_C9Prod = nullptr, *K_InregContFurn = nullptr,
              *K_InregContClient = nullptr, *K_ProvizG = nullptr, *K_VenitProvizG = nullptr, *K_CheltProvizG = nullptr,
              *K_DiscOffF = nullptr, *K_DiscOffC = nullptr, *K_ContDifNIR = nullptr, *K_ArtDifNIRRosu = nullptr,
              *K_CInterneStorno = nullptr, *K_StornoInterne = nullptr, *K_DifDiscFactAviz = nullptr,
              *K_UseRezervaReev = nullptr, *K_DiscPeArticol = nullptr, *K_StornoSubunit = nullptr,
              *K_ArtDisc1 = nullptr, *K_ArtDisc3 = nullptr, *K_ArtAvansLA = nullptr, *K_ArtRezidLA = nullptr,
              *K_ArtRataLA = nullptr, *K_CNededRataLA = nullptr, *K_ArtDobandaLA = nullptr, *K_CVenitDobLA = nullptr,
              *K_CDobandaLA = nullptr, *K_CCheltValuta = nullptr, *K_CVenitValuta = nullptr, *K_CDifVAvansIn = nullptr,
              *K_CDifVAvansOut = nullptr, *K_CDifVAvansInC = nullptr, *K_CDifVAvansOutC = nullptr,
              *K_CDifVAvansInV = nullptr, *K_CDifVAvansOutV = nullptr, *K_TVAInvers = nullptr,
              *K_AccizeFactAviz = nullptr, *K_PondereGest = nullptr, *K_PonderePart = nullptr, *K_RulajTransf = nullptr,
              *K_AvansCuTVANeex = nullptr, *K_ArtIncasUlterior = nullptr, *K_CIntermedCM = nullptr,
              *K_CVenitImobCorp = nullptr, *K_ContIncasareFactura = nullptr, *K_AvizFaraTVANeex = nullptr,
              *K_DestDifCursAviz = nullptr;
    TContNestObj *FNest_IOArt = nullptr, *FNest_Div = nullptr, *FNest_Chelt = nullptr, *FNest_Venit = nullptr,
                 *FNest_Dif = nullptr, *FNest_TVANeex = nullptr, *FNest_IOArt_I = nullptr, *FNest_Div_I = nullptr,
                 *FNest_Chelt_I = nullptr, *FNest_Venit_I = nullptr, *FNest_Dif_I = nullptr, *FNest_TVANeex_I = nullptr,
                 *FNest_DifVal = nullptr, *FNest_Disc = nullptr, *FNest_InterneStorno = nullptr,
                 *FNest_CNededRataLA = nullptr, *FNest_TVANeex_K = nullptr, *FNest_CheltValuta = nullptr,
                 *FNest_VenitValuta = nullptr, *FNest_DifVAvansIn = nullptr, *FNest_DifVAvansOut = nullptr,
                 *FNest_DifVAvansInC = nullptr, *FNest_DifVAvansOutC = nullptr, *FNest_DifVAvansInV = nullptr,
                 *FNest_DifVAvansOutV = nullptr, *FNest_VanzMF = nullptr, *FNest_DifNIR = nullptr,
                 *FNest_DifNIRRosu = nullptr, *FNest_Suplim = nullptr, *FNest_SuplimDVI = nullptr,
                 *FNest_IOPart = nullptr, *FNest_IOPartLine = nullptr, *FNest_IOPartVama = nullptr,
                 *FNest_IOPartAE = nullptr, *FNest_TVADed = nullptr, *FNest_TVADedDed = nullptr,
                 *FNest_TVACole = nullptr, *FNest_TVANeexP = nullptr, *FNest_CorespTVA = nullptr, *FNest_TVAV = nullptr,
                 *FNest_CheltVama = nullptr, *FNest_TxVama = nullptr, *FNest_ProvizG = nullptr,
                 *FNest_CheltProvizG = nullptr, *FNest_VenitProvizG = nullptr, *FNest_DiscOffF = nullptr,
                 *FNest_DiscOffC = nullptr, *FNest_DecontP9 = nullptr, *FNest_CCorectieNeexAE = nullptr;
    double ProcTVAOSS = 0;
    double KProRata = 0;
    int32_t CodTVAOSS = 0, CodContTVAOss = 0;
    int32_t ProRataDoc = 0;
    int32_t xTVANeded = 0;
    bool NewStyleMonetar = false;
    bool InformativCM = false, TaxeIncluse = false, PrinVama = false, PeChelt = false, TaxareInversaDoc = false,
         ImportTemporar = false, AmanareTVA = false, FacturaLeasing = false, FacturaContract = false, FactAviz = false,
         Custodie = false, VanzCuAmanuntul = false, Grup = false, TotPrec = false, TaxeDiminuari = false,
         ReevalAchiz = false, ReevalAchizUnder = false, ReevalAchizNeg = false, STORNOConta = false, DocStorno = false,
         ContAvansFactura = false, ContGarantieFactura = false, EsteOperat = false, CuBugetare = false,
         SkipInregistrari = false, TVAIncasare = false, FaraMesajMifix = false, PrinIntermediar = false,
         CuDiscount = false, DoTVA = false, TVA0Discount = false;
    int32_t TipFact = -1;
    int64_t SubunitAviz = 0, CodLinieAviz = 0;
    int64_t CodPart = 0;
    bool OperatorPrivilegiatChecked = false;
    TTaxaObj *Acciza = nullptr, *Taxa1 = nullptr, *Taxa2 = nullptr;
    String SufixIOPartTVA, SufixIOPart;
    int64_t CIOPart = 0;
    int64_t CTipChelt = 0;
    int64_t CSuplim = 0, CSuplimDVI = 0;
    int64_t CIOVama = 0;
    int64_t ContDisc = 0;
    int64_t CodVama = 0;
    int64_t ContTVAVama = 0, ContCheltVama = 0;
    double ValGarantii = 0, ValDisc = 0, TVADisc = 0, DataIntrarii = 0, DataAchizitie = 0, TotalAccize = 0;
    int32_t iDataDoc = 0, iSerieDoc = 0, iNrDoc = 0, iPrefixDoc = 0, iCuBugetare = 0, iMoneda = 0, iOperat = 0,
            iAnulat = 0, iTipTVA = 0, iTipTranzactie = 0, iTipFactura = 0, iPart = 0, iCursDoc = 0, iDataAchiz = 0,
            iDataIntr = 0, iParit = 0, iCant = 0, iCantF = 0, iPret = 0, iRotLei = 0, iSupl = 0, iSuplNeded = 0,
            iAdaos = 0, iProvizion = 0, iTVA = 0, iProcTVA = 0, iCantAviz = 0, iTVAAviz = 0, iPretAviz = 0,
            iDiscAviz = 0, iMonedaAviz = 0, iCursAviz = 0, iActualizPret = 0, iNrDocLink = 0, iMIFIX = 0,
            iValDiscPret = 0, iTVANeded = 0, iCodCmdInt1 = 0, iCentruCost = 0, iAnalizaNod = 0, iInfoContTaxa = 0,
            iValTaxeDVI = 0, iPUSursa = 0, iPUSursaV = 0, iCantSursa = 0, iParitSursa = 0, iTVASursa = 0, iTipLinie = 0,
            iCodTVA = 0, iKProcTVA = 0, iCodAccize = 0, iCodTaxa1 = 0, iCodTaxa2 = 0, iValoare = 0, iCodObligStorno = 0,
            iSimbolContServ = 0, iContServ = 0, iContDiscount = 0, iArt = 0, iGestSursa = 0, iCursAvans = 0;
    TValori Valori;

    // ---- instalment invoices ----
    // An invoice paid in instalments: its VAT waits on the partner's non-exigible VAT account.
    bool FacturaRate = false;
    // ---- discount lines ----
    // The line position of the last group discount line; the next group discount spreads over the lines after it.
    int64_t LastDiscountPos = 0;
    double ValTot = 0, ValTVATot = 0, ValDiscTot = 0, TVADiscTot = 0, CoefDisc = 0, CoefTVADisc = 0;

protected:
    // Integer, value and text of a column of the current row; 0 or empty for a missing column or a null.
    static int64_t Cod(TDataSet *t, int Col);
    static double Val(TDataSet *t, int Col);
    // A date column as its day number.
    static double Data(TDataSet *t, int Col);
    static String Txt(TDataSet *t, int Col);

private:
    bool CheckOperatorPrivilegiat(const String &Den);
    double GetValTaxa(const TValoriDest &UnValDest, TTaxaObj *Taxa, double ValExclusa);
    bool TaxaDest(const TValoriDest &D, double ValExclusa);
    void TotaluriMonetar();
    void PonderiCasa();
    void CitesteDVI();
    void PrefixObservatii();
    TMemTable *Clona(const char *Nume, const char *Index);
    std::vector<TDataSet *> FClone;
};
