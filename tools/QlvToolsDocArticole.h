#pragma once
// The article lines engine of a document form: the owner hands it the header and the lines table and the
// position of every column it knows of; the engine keeps the document's running totals in step with each line
// change (by deltas, never by adding the lines up), shows them on the owner's panels and writes them into the
// header, recomputes a line when one of its amounts is edited, fills a line from a chosen article and adds the
// taxes the article carries as lines of their own. A position left at -1 switches off what needs it. The engine
// never frees what it was given.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TControl;
class TDataSet;
class TField;
class TSelectArtObj;
class TSelectUMSec;
class TTVaLuna;
class TQlvDBSQLTable;
class TQlvPaintedPanel;
class TQlvDBLookup;
class TValidareCont;

class TDocArticole : public TObject
{
public:
    using TBeforeSelectEv = std::function<void(TDataSet *, bool &CanSelect)>;
    using TDataSetNotifyEv = std::function<void(TDataSet *)>;

    explicit TDocArticole(bool AllocArticole = false);
    ~TDocArticole() override;

    // ---- bindings (not owned) ----
    TDataSet *MasterTable = nullptr;
    TDataSet *DocTable = nullptr;
    TQlvPaintedPanel *PanelValoare = nullptr, *PanelTVA = nullptr, *PanelValDoc = nullptr, *PanelValDocV = nullptr,
                     *AsocPanelValDoc = nullptr, *PanelValDiscount = nullptr, *PanelTVADiscount = nullptr;
    TQlvDBLookup *CodFiscalLkp = nullptr;
    TValidareCont *ValidSelCont = nullptr;

    // ---- column slots: header ----
    int32_t fld_Curs = -1, fld_ValDoc = -1, fld_TVADoc = -1, fld_ValDiscount = -1, fld_TVADiscount = -1;
    // ---- column slots: lines ----
    int32_t fld_CodLinie = -1, fld_Obiect = -1, fld_TipLinie = -1, fld_Pret = -1, fld_Pret2 = -1, fld_Pret3 = -1,
            fld_Pret4 = -1, fld_Cant = -1, fld_Cant2 = -1, fld_Cant3 = -1, fld_Cant4 = -1, fld_Cant5 = -1,
            fld_Cant6 = -1, fld_Cant7 = -1, fld_Cant8 = -1, fld_UMSec = -1, fld_DenUM = -1, fld_UMCorel = -1,
            fld_DenUMCorel = -1, fld_PretCorel = -1, fld_CantCorel = -1, fld_Valoare = -1, fld_TVA = -1,
            fld_Impozabil = -1, fld_Paritate = -1, fld_ProcTVA = -1, fld_DenObiect = -1, fld_ProcDisc = -1,
            fld_ContServ = -1, fld_SimbolContServ = -1, fld_CodTVA = -1, fld_CodAccize = -1, fld_CodAccizeDVI = -1,
            fld_CodTaxa1 = -1, fld_CodTaxa2 = -1, fld_CodClasa = -1, fld_DenClasa = -1, fld_ZilePlata = -1,
            fld_TipPretMax = -1, fld_PretMax = -1, fld_ProcAdaos = -1, fld_Supliment = -1, fld_CoefUM_Cantar = -1,
            fld_CodExtern = -1, fld_CodIntern = -1, fld_CodVamal = -1, fld_Producator = -1, fld_ClasaArticol = -1,
            fld_CodAnalizaNod = -1, fld_CodGrupa = -1, fld_PretVanzLei = -1, fld_RotValtaxa = -1, fld_Taxa = -1;
    int32_t fld_CodAuto = 0; // the owner's; never read here

    // ---- options ----
    bool FEditabil = true; // totals go into the header
    bool TVAInclus = false, TVANull = false, TVALaMarja = false, TVALaPretOrig = false, RotunjireEFACT = false,
         Blind = false, FacturezTaxeAsociate = false, AlwaysUMPrincipala = false, AlwaysUMCorelata = false,
         isInterfataComandaRetail = false, schimbSemnCantNepermis = false, RecalculValoriDoc = false;
    double ProcTVAOSS = 0;
    int32_t TipDoc() const { return FTipDoc; }
    void SetTipDoc(int32_t Value);
    int32_t TipIO() const { return FTipIO; }
    void SetTipIO(int32_t Value);

    // ---- events ----
    TBeforeSelectEv BeforeArtSelected;
    TDataSetNotifyEv AfterArtSelected;
    TDataSetNotifyEv BeforeLineDeleted;
    TBeforeSelectEv CheckLiniaAfecteazaValDoc;
    std::function<void(TObject *)> AfterParitateChanged;
    std::function<void(int64_t CodCont, bool Quiet, bool &CanSelect)> BeforeSelectContServ;
    std::function<void(int64_t ContServiciu, QChar &CharServiciu)> OnGetTipLinieServiciu;
    std::function<void(double Valoare, double ProcTVA, double &TVA)> CalculeazaTVA;
    std::function<void(double &TVA)> CalculeazaTVAMarja;

    // ---- totals ----
    double ValTot() const { return FValTot; }
    double TVATot() const { return FTVATot; }
    double ValDoc() const { return FValDoc; }
    double ValDiscount() const { return FValDiscount; }
    double TVADiscount() const { return FTVADiscount; }
    void SetValTot(double V);
    void SetTVATot(double V);
    void SetValDiscount(double V);
    void SetTVADiscount(double V);
    void SetValDoc(double V);

    // ---- the current line when it became current, for the owner ----
    double OldPU = 0, OldCant = 0, OldTVA = 0, OldProcDisc = 0;
    bool SchimbSemnCant = false, SchimbInNegru = false, SchimbInRosu = false, SchimbareCodObiect = false,
         SchimbServiciuInArtStoc = false, ArtStocNegru = false, ArtStocRosu = false, SelectareMultipla = false,
         inSelectieArticole = false;
    bool InParitateChanged() const { return FINParitateChanged; }
    // The current line's quantity before the change being handled (its last processed quantity).
    double OldCantLinie() const { return FOldCant; }
    // A parity change the owner makes itself (the line's quantity and prices rescaled), not recomputed here.
    void SetInParitateChanged(bool v) { FINParitateChanged = v; }
    bool FAutoTaxare = false;

    TSelectArtObj *FSelArt = nullptr; // owned; only when asked for
    TSelectArtObj *SelArt() const { return FSelArt; }
    TTVaLuna *TVALuna() const { return FTVALuna.get(); }

    // Firm constants.
    int32_t ModificareCServicii() const;
    bool ArtGrupAtrib() const;
    bool ArtPeClase() const;

    String GetCodFiscal() const;
    // An invoice of delivery notes: the header's "TipDoc" is 2, 9, 20 or 26.
    bool FacturaLaAviz() const;

    void MasterRecordChange();
    void DetailRecordChange();
    void DeleteRecord(bool ForceDelete);
    bool GetArticoleDeStoc();
    bool ArticoleDeStoc() { return GetArticoleDeStoc(); }

    // ---- line recalculation ----
    void DetailDataChange(TField *Field);
    void CantChanged(double Cant);
    void PretChanged(double Pret);
    void ValoareChanged(double Valoare);
    void TVAChanged(double Valoare);
    void ParitateChanged(double Parit);
    void ProcDiscChanged(double ProcDisc);

    // ---- article choice, units and taxes ----
    void SelecteazaArticole(TControl *Sender, bool MultipleSelect);
    void OnSelectArt(TDataSet *DataSet);
    // An object picked without the chooser (the owner knows its code): its article is read from the server and
    // goes through the same checks and writes as a chosen one; a new line when LinieNoua.
    void ScrieArticol(TDataSet *Ales, bool LinieNoua);
    void SelecteazaUMSec(TControl *Sender);
    bool GetUMSec(TControl *Sender, int64_t &CodUM, double &ParitateUM);
    void SelecteazaUMSecCorelat(TControl *Sender);
    void CheckTaxeFacturabile(bool Modificare);
    TQlvDBSQLTable *TaxeFacturabile() const { return FTaxeFacturabile.get(); }

private:
    TField *Camp(int32_t pos) const;
    TField *CampH(int32_t pos) const;
    double Nr(int32_t pos) const;
    void Scrie(int32_t pos, double v);
    void ScrieH(int32_t pos, double v);
    bool HeaderDeschis() const;
    void ScrieTotal(int32_t pos, double v, int Regula);
    String Cifra(double v, bool Masca) const;
    void Arata(TQlvPaintedPanel *p, double v, bool Masca) const;
    void ScrieValoareLinie(double Valoare);
    bool ArticolValid(TDataSet *DataSet, double &ProcTVA);
    void UnitatiArticol();
    void TipLinieArticol(TDataSet *DataSet);
    void PreiaAccize(double Q, double P);
    void ModificaAccize(double Q, double P);
    void CalculTaxa(TDataSet *Taxa, double Q, double P);
    bool ArticolCuTaxe() const;

    int32_t FTipDoc = 0, FTipIO = 0;
    double FValTot = 0, FTVATot = 0, FValDoc = 0, FValDiscount = 0, FTVADiscount = 0;
    double FOldCant = 0, FOldValoare = 0, fOLDTVA = 0, FOldProcDisc = 0, FOldParitate = 0;
    bool FINParitateChanged = false;
    std::unique_ptr<TSelectUMSec> FSelUMSec;
    std::unique_ptr<TTVaLuna> FTVALuna;
    std::unique_ptr<TQlvDBSQLTable> FTaxeFacturabile;
};
