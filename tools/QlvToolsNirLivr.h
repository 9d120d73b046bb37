#pragma once
// The receipt lines engine: keeps the receipt notes (or delivery notes) of a document in step with its stock lines.
// One receipt header per management unit, one or more receipt details per (header, stock line); the engine
// creates, synchronises, checks and deletes the details, computes what is not yet received, prices the details and
// spreads quantities and additional costs over them. The owner binds its tables and column positions and never
// has them freed here. The receipt details are read by the fixed column order of the receipt working table too.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TDocArticole;
class TIoArt1LunaView;
class TWinControl;
class TControl;
class TQlvDBDataViewProps;

enum TTipResturi
{
    trAll,
    trPozitive,
    trNegative,
    trAllInclusivServicii
};

enum TKNIRLIVRFilter
{
    tfCodTNIRLIVR,
    tfCodTNIRLIVR_CodKSTOC
};

// What a stock line still has to receive, in base units.
struct TCantDoc
{
    double CantKSTOC = 0, CantKNIRLIVR = 0, PretKSTOC = 0, PretKNIRLIVR = 0, PUMAximal = 0;
    String DenArt;
    int64_t IndexMaster = 0, GestImplicita = 0, ContImplicit = 0;
    double D1 = 0, D2 = 0, D3 = 0;
    int32_t RelatieUM1 = 0, RelatieUM2 = 0;
    double CantUM1KSTOC = 0, CantUM1KNIRLIVR = 0;
};

class TNIR_LIVR_Obj : public TObject
{
public:
    using TDataSetsNotifyEvent = std::function<void(TDataSet *KStoc, TDataSet *KNirLivr)>;
    using TDataSetNotifyEvent = std::function<void(TDataSet *)>;
    using TValidare = std::function<void(TObject *Sender, bool &Valid)>;

    // Fixed positions of the receipt-detail layout.
    enum : int32_t
    {
        nsCodNirStoc = 0, nsCodNir = 1, nsCodIntr1 = 2, nsCodTransf1 = 3, nsCodDVI1 = 4, nsCantNir = 6, nsUMSec = 7,
        nsCodObiect = 8, nsCodIoArt = 9, nsPret = 10, nsAdaos = 11, nsTVA = 12, nsTipSerie = 13, nsCodLivr1 = 14,
        nsProcentAdaos = 16, nsSupliment = 17, nsCant = 18, nsRotunjire = 19, nsRotValuta = 20, nsCodLocatie = 21,
        nsCantUM1 = 22, nsCantUM2 = 23, nsPUMAximal = 27, nsD1 = 34, nsD2 = 35, nsD3 = 36, nsValTVANeded = 39,
        nsDenObiect = 41, nsDenUM = 42, nsParitate = 43, nsValoare = 44, nsIoArt45 = 45, nsPretCuAdaos = 46,
        nsIoArt47 = 47, nsTipTVANeex = 48, nsIoArt49 = 49, nsContStoc = 50, nsPretAchiz = 51, nsProcTVA = 52,
        nsIndexMaster = 54, nsMasa = 55, nsVolum = 56, nsUM1 = 57, nsUM2 = 58, nsRelatieUM1 = 62, nsRelatieUM2 = 63,
        nsCuPretReferinta = 66, nsPretReferinta = 67, nsValSupl = 74
    };
    // Positions of the receipt-header table.
    enum : int32_t
    {
        nGest = 7,
        nTipNir = 9,
        nValoare = 15
    };

    TNIR_LIVR_Obj();
    ~TNIR_LIVR_Obj() override;

    // ---- tables (not owned) ----
    TDataSet *KSTOC = nullptr, *TNIRLIVR = nullptr, *KNIRLIVR = nullptr, *KNIRSER = nullptr, *KPU = nullptr,
             *KLink = nullptr;
    // The component names the engine's behaviours depend on; the owner's table names unless set.
    String NumeKSTOC, NumeKNIRLIVR, NumeTNIRLIVR;
    std::unique_ptr<TDocArticole> DocArtObj;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    // The accounting types of the working month when the owner holds them itself; else ViewIoArt1's view.
    TDataSet *VedereIoArt = nullptr;

    // ---- slots ----
    int32_t fldKSTOC_CodKSTOC = -1, fldKSTOC_Cant = -1, fldKSTOC_Paritate = -1, fldKSTOC_Pret = -1,
            fldKSTOC_ProcTVA = -1, fldKSTOC_TipLinie = -1, fldKSTOC_DenObiect = -1, fldKSTOC_CodObiect = -1,
            fldKSTOC_UmSec = -1, fldKSTOC_DenUM = -1, fldKSTOC_CodIoArt = -1, fldKSTOC_Autonumbering = -1,
            fldKSTOC_GestImplicita = -1, fldKSTOC_ProcAdaos = -1, fldKSTOC_TVANeded = -1, fldKSTOC_PUMaximal = -1,
            fldKSTOC_CantUM1 = -1;
    int32_t fldKNIRLIVR_CodTNIRLIVR = -1, fldKNIRLIVR_CodKSTOC = -1, fldKNIRLIVR_Cant = -1,
            fldKNIRLIVR_Paritate = -1, fldKNIRLIVR_Cant2 = -1, fldKNIRLIVR_Pret = -1, fldKNIRLIVR_PretAchiz = -1,
            fldKNIRLIVR_Adaos = -1, fldKNIRLIVR_ProcTVA = -1, fldKNIRLIVR_ProcAdaos = -1,
            fldKNIRLIVR_DenObiect = -1, fldKNIRLIVR_CodObiect = -1, fldKNIRLIVR_UMSec = -1, fldKNIRLIVR_DenUM = -1,
            fldKNIRLIVR_CodIoArt = -1, fldKNIRLIVR_IndexMaster = -1, fldKNIRLIVR_CodLocatie = -1,
            fldKNIRLIVR_D1 = -1, fldKNIRLIVR_D2 = -1, fldKNIRLIVR_D3 = -1, fldKNIRLIVR_RelatieUM1 = -1,
            fldKNIRLIVR_RelatieUM2 = -1, fldKNIRLIVR_CantUM1 = -1, fldKNIRLIVR_UM1 = -1,
            fldKNIRLIVR_PUMAximal = -1;
    int32_t fldTNIRLIVR_CodTNIRLIVR = -1, fldTNIRLIVR_Gest = -1;

    // ---- options and state ----
    bool FAutomatizareCalculPret = false, FSkipModiPretAchiz = false, FSkipModiPretInreg = false,
         FRepartizareGestImplicite = false;
    int32_t ReceptiiPeSeriiModalResult = 0;
    bool NIRBlocat = false, SkipRecalulFromCurs = false, InInsertResturi = false;
    int64_t GestiuneImpusa = -1;
    bool ForceAdaosLaNir = false, InGestImplicieProcess = false, SelectieManualaPretReceptie = false;
    TWinControl *FAlignControl = nullptr;
    int32_t TipModifPret = 0;
    bool AllowChangeObiectNirLivr = false, NirUMPrincipala = false;
    int64_t CodFurnizor = 0;
    int32_t FTipDoc = 0;
    std::function<bool(TDataSet *aKSTOC)> Pozitionare_KStoc_KNIRLIVR;

    TKNIRLIVRFilter TipKNIRLIVRFiltru() const { return FTipKNIRLIVRFiltru; }
    void SetTipKNIRLIVRFiltru(TKNIRLIVRFilter Value);
    bool DoarCantPozitive = false;
    bool NeedFilterChild = true;
    int64_t Moneda = 0;
    double Curs() const { return FCurs; }
    void SetCurs(double Valoare);
    bool SkipModiPretAchiz() const { return FSkipModiPretAchiz; }
    void SetSkipModiPretAchiz(bool v) { FSkipModiPretAchiz = v; }

    // ---- events ----
    TDataSetsNotifyEvent OnSynchronize_KSTOC_KNIRLIVR;
    TDataSetNotifyEvent OnGetPretReceptie, ModifyOrderBeforeGetRest;
    TNotifyEvent AfterReceptiePeSeriiDone, AfterLinieRestInserata, BeforeStartInsertResturi, AfterInsertResturi;

    // ---- remains ----
    // Keyed by the stock-line code, in the order the lines were met.
    std::vector<std::pair<int64_t, TCantDoc>> FLResturi;
    std::vector<int64_t> FLGestImplicite;

    // ---- lines engine ----
    void TNIRLIVRAfterScroll(TDataSet *DataSet);
    String GetKNIRLIVRFilter();
    void TNIRLIVRForceNewRecord();
    void InsertDetaliiKNIRLIVR(TDataSet *aKSTOC);
    void DoSincronizare_KNIRLIVR_KSTOC(TDataSet *aKSTOC);
    void SincronizeazaKNIRLIVR_KSTOC(TDataSet *aKSTOC);
    void SeteazaUM(TDataSet *aKSTOC);
    void CurataDetaliiKNIRLIVR(int64_t CodKSTOC, bool SkipDeleteTNIRLIVR);
    void CheckNIRLIVR(bool Sunt_Articole_de_Stoc, bool InclusivServicii);
    bool CoerentaKStoc_KNIRLIVR(TTipResturi TipCant, String &DenObiect);
    bool Resturi(TTipResturi TipResturi, bool GetDenArt);
    void EmptyLResturi();
    void PropagaUM(int64_t UMSec, const String &DenUM, double Paritate);
    void PropagaTG(TDateTime TG);
    void PropagaDims(double D1, double D2, double D3);
    double ValAbsolut(double Valoare) const;

    // ---- prices and markup ----
    double PretAchizFaraTVA(double Pret, bool SkipRotunjire);
    double RotunjirePretNir(double Pret, bool isPretInreg);
    void PropagaPret(double NewPret, int32_t DestField, bool FaraRotunjire, const TValidare &ProceduraValidare);
    void DoPropagaPretAchiz();
    void PropagaProcAdaos(double NewProcAdaos, int32_t DestField, bool MemoValue);
    double ProcentAdaos() const;
    bool AdaosLaNir() const;
    void DoCalculPretInreg(bool CalculAutomat);
    void CalculPreturiInregistrare();
    void PreiaValoriIoArt(int64_t CodIoart);
    void DataChangeReceptii(TField *Field);

    // ---- remains insertion, default units, quantities, locations ----
    void InsertRest(int32_t Index);
    void InsertResturi();
    // The remains to insert chosen from a list next to AlignControl; each choice is inserted and leaves the list.
    void InsertResturiSelectiv(TWinControl *AlignControl);
    void RestSelectivOnSelect(TObject *Sender, int32_t AItem);
    void SetLocatiiImpliciteGest(int64_t CodGest);
    void DoRepartizareGestImplicite();
    void DistribuieCant();
    void CancelLocatii(int64_t CodNIR);
    // The location chosen in DataSet's view (next to Sender) goes on every receipt detail in view.
    void SetAllLocatiiGest(TDataSet *DataSet, TObject *Sender);
    // The accounting type chosen in the month's view goes on every receipt detail in view; only for users who
    // may change a set type.
    void SelectAllCodIoArt(TQlvDBDataViewProps *IoArtProps, TControl *aControl);
    // The current detail's article replaced by one of its attribute variants, chosen next to Sender.
    void ChangeObiectNirLivr(TObject *Sender);
    void ReceptiePeSerii(bool aReadOnly, TDataSource *aDS);
    void CereSeriiNIR();

    // ---- additional cost ----
    void DistribuieSupliment(double ValSupl, int32_t TipRep, int32_t TipTVA, int32_t ProRata,
                             const String &SupraFilter);

    // Firm constants, read by symbol; the owner (or a test) may answer them itself.
    std::function<int64_t(const String &Simbol)> OnConstanta;

private:
    int64_t Constanta(const String &Simbol) const;
    double RotunjirePretNirPe(TDataSet *t, double Pret, bool isPretInreg) const;
    String Nume(TDataSet *t, const String &dat) const;
    bool EsteNirStoc() const;
    void Propaga(const std::function<void()> &Pas);
    bool CautaDetaliu(int64_t CodKSTOC);
    void StergeDetaliuCurent();
    bool CautaSursa(TDataSet *Clona, double &Adaos, int32_t &ColSursa);
    double PretTransfer(TDataSet *Sursa) const;
    bool HeaderCuGest(int64_t Gest);
    String FiltruTip(TTipResturi Tip) const;
    double DoCalculAutomatPret(TDataSet *Sursa);
    void CheckPretComandaGest(double &R);

    TKNIRLIVRFilter FTipKNIRLIVRFiltru = tfCodTNIRLIVR;
    double FCurs = 1;
};
