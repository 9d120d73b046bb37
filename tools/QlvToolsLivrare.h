#pragma once
// The delivery-from-stock engine of stock documents: for each delivery line (TMP_LIVRTOT) it decides the
// management unit and accounting type the goods leave from, and which stock positions give them (delivery rows,
// TMP_LIVR1), manually through the stock picker or automatically from the stock at the document's moment; it locks
// what the rows take on the server (STOCLOCK, in bulk), prices value-only lines from the value stock and follows
// every change of a delivery-line column. The owner form binds its tables and never has them freed here.

#include "tools/QlvToolsPrelCant.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

class TComponent;
class TControl;
class TDataSet;
class TDataSource;
class TField;
class TIoArt1LunaView;
class TMemTable;
class TQlvDBDataViewProps;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;

// Delivery-line columns whose names the engine shares with the stock picker or whose table names differ.
namespace livrcol
{
extern const char *const CodComandaRez;      // the order line whose reservations the line consumes
extern const char *const CodLinieComanda;    // the order line the document line came from
extern const char *const CodLinieComandaLnk; // the same link when delivering from orders
extern const char *const ContIntermediar;    // intermediate accounting type
extern const char *const DenGestIoArt;       // unit name, character 13, type name
} // namespace livrcol

class TLivrare : public TObject
{
public:
    using TDataSetsEvent = std::function<void(TDataSet *, TDataSet *)>;
    using TAfectare = std::function<void(TDataSet *LivrTot, bool &Afectare)>;
    using TCondLocala = std::function<void(TDataSet *LivrTot, TDataSet *Stoc, bool &CanSelect)>;
    using TAjustareKant = std::function<void(TDataSet *LivrTot, TDataSet *Stoc, double &Kant)>;

    TLivrare(TQlvDBDetailTable *aLivrTot, TQlvDBDetailTable *aLivr1, TQlvDBDetailTable *aLivr1Initial,
             TQlvDBDetailTable *aLivrVal, TQlvDBDetailTable *aIntrari, TQlvDBDetailTable *aIntrari1,
             TQlvDBDetailTable *aNIR, TQlvDBDetailTable *aNirStoc, TQlvDBDetailTable *aNirSer,
             const String &aDataRefField, std::function<void()> aResturiProc, bool MarireStoc, int32_t aTipDoc);
    ~TLivrare() override;

    // ---- bound tables (never freed here)
    TQlvDBDetailTable *FLivrTot = nullptr, *FLivr1 = nullptr, *FLivr1Initial = nullptr, *FLivrVal = nullptr,
                      *FIntrari = nullptr, *FIntrari1 = nullptr, *FNir = nullptr, *FNirStoc = nullptr,
                      *FNirSer = nullptr;
    TQlvDBDetailTable *NirStocInitial = nullptr;
    TDataSet *Iesiri1 = nullptr, *IesValLink = nullptr;
    TMemTable *ManScanari = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;

    TQlvDBMasterTable *MasterTbl() const { return fMasterTbl; }
    void SetFMAsterTbl(TQlvDBMasterTable *Value);

    // ---- settings
    bool FMarireStoc = false;
    int32_t FTipDoc = 0;
    String FDataReferintaField;
    int32_t KlaSold = 0;
    int32_t TGPrioritar = 1;
    bool PrelAutomataRetur = false;
    bool LivrariNegative = false;
    bool PrelucrareBulk = false;
    bool InStocSelection = false, FFromPreluareAutomata = false;
    bool IndiferentGestCodIoArt = false;
    bool DispLivrare = false, LivrareDinComenzi = false, DoarDinRezervariCmdLink = false;
    bool DePeLivrare = false;
    bool FaraRupereLagaturiLivr1 = false;
    String DoarSeria, DoarTG, SeriePrelAut, LocatiiPrelAut;
    bool DoarLaPretuldeReferinta = false;
    double PretReferinta = 0;
    bool Nemodal = false, ForceReadOnly = false, Blind = false, SediuVanzIndirecte = false;
    int64_t CodPart = 0, CodPartCustIntrare = 0;
    bool IntrariInRosu = false, FromDVI = false;
    bool PretInregPretV = false;
    double CantUM2Impus = 0;
    double Preluat = 0;
    int64_t fCodes[3] = {0, 0, 0};
    int32_t fIndexMaster = 0;

    // ---- events
    TNotifyEvent OnLivr1Generat, OnLivr1ValoricGenerat;
    TDataSetsEvent OnCantAlternativeSetat;
    TNotifyEvent BeforeStocSelection, AfterStocSelection;
    TNotifyEvent BeforeStartOperation, AfterStopOperation;
    TNotifyEvent AfterGestCodIoartSelected;
    TAfectare AfectareCoerentaStoc;
    TCondLocala CondLocalaPreluareAutomata;
    TAjustareKant AjustareKantPreluataDinStoc;
    std::function<void()> DoResturiProc;

    // ---- unit and accounting type of the lines
    bool Cere_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps, TComponent *aControl,
                            int64_t &Gest, int64_t &CodIoart, String &DenGest, String &DenIoArt);
    void Select_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps, TComponent *aControl);
    void Select_Gest_Nerezolvate(TQlvDBDataViewProps *GestProps, TComponent *aControl);
    void Select_IoArt_Nerezolvate(TQlvDBDataViewProps *IoArtProps, TComponent *aControl, bool isContIntermediar);
    void SelectAll_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps,
                                 TComponent *aControl, bool CheckLinieComanda);
    bool ModificareLivrareValida();
    static String GetDenGestX(const String &aDen);
    static String GetDenIoArtX(const String &aDen);
    int32_t Semn() const { return FMarireStoc ? -1 : 1; }

    // ---- delivery rows
    void CurataLivr1();
    void AddLivr1Rec(TDataSet *LivrTot, TDataSet *StocRec);
    void Selecteaza_din_Stoc(TDataSource *aStateDataSource, int64_t aSubunitateDoc);

    // ---- automatic take-over
    void PreluareAutomata();

    // ---- value-only lines and line changes
    void LivrTotDataChange(TField *Field);
    void SolvePretAchizVal();
    void DoSolveStocValoricLinie(TDataSet *aStocVal, bool PrelAutomata);

private:
    struct TRun;
    void DoPreluareAutomata();
    void SetConditiiFiltrareStoc();
    void CreazaManevraRezervari(TRun &r);
    void AdunaLivrateInitial(TRun &r);
    void ScadeLivrate(TRun &r);
    void MakeStocVal(TRun &r);
    void SolveValoric(TRun &r);
    void ScoateDinStoc(TRun &r, double KIn, double &KOut, double &ValTotInreg, double &ValTotAchiz,
                       double &ValTotPMP, double &ValTotPMPValuta, double &ValTotPMPDoc, double &ValTotPMPValutaDoc,
                       double Paritate, TDirectieParcurgere Directie);
    // The walk of ScoateDinStoc over the positions, between its bulk-lock cursor's opening and sending.
    void ScoateDinPozitii(TRun &r, double KIn, double &KOut, double &ValTotInreg, double &ValTotAchiz,
                          double &ValTotPMP, double &ValTotPMPValuta, double &ValTotPMPDoc, double &ValTotPMPValutaDoc,
                          double Paritate, TDirectieParcurgere Directie, const std::vector<String> &locatii);
    // The first alternative unit's quantity of Kant base units of a position, by the line's dimension relation.
    double CantUM1Pozitie(TDataSet *Stoc, double Kant);
    bool ConditiiPozitie(TRun &r, double KIn, bool DinRezervari, double PretVanzare, double &RezCmd,
                         double &RezAlte, const std::vector<String> &Locatii);
    void CheckRezervari(TRun &r, double &CmdCurenta, double &AlteCmd, bool DoarCmdLink);
    void ScadeRezervat(TRun &r, double DinRezervari);
    void SincronizareGestCodIoArt();

    void RupeLegaturiLivr1(bool StergeLivrari);
    void SolveLivrareValorica();
    void AdaugaValoricInLivr1();
    void AdaugaValoricInLivrVal();
    void SincronValCampuri();
    void SchimbaParitateLivr1();
    void SchimbaContIntermedLivr1();

    void ReimprospateazaIoArt();
    // The walk of a batch choice: progress, the change guard on every line (a refusal aborts), Pe on the line.
    void PeLiniiVerificate(const std::function<void()> &Pe);
    // A line with a new unit or type: its names, no prices, resolved only when value-only; posted and announced.
    void TipNouPostat(const String &DenGest, const String &DenIoArt);
    void ScrieDenGestIoArt(const String &DenGest, const String &DenIoArt);
    bool GasesteIoArt(int64_t CodIoArt);
    void FiltreazaRanduri();
    void TrimiteBulk(TQlvDBSQLTable *Cursor, const char *Procedura);
    TDateTime DataDocument() const;

    TQlvDBMasterTable *fMasterTbl = nullptr;
    bool InParitateChanged = false;
    int64_t FNextCodLivr1 = 0;
};
