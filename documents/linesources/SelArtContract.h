#pragma once
// The contract-article chooser: a document form creates it for its kind, partner, location and date over its own
// header and lines, the chooser lists the lines of the partner's valid contracts (with prices, terms, discounts,
// currency and what is left of each), the user takes quantities, and closing with OK appends the destination lines
// through a field map of the destination kind. The price take-over commands read the contract-line dataset alone;
// its columns are read by position. The caller frees the chooser.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TCheckBox;
class TRadioGroup;
class TRichEdit;
class TDateTimePicker;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TQlvTouchButton;
class TStringList;

class TESelArtContract : public TQlvDBEditForm
{
public:
    TESelArtContract(int64_t aTipDoc, int64_t aPart, int64_t aLocatie, TDateTime aDataRef, TDataSet *aMasterTbl,
                     TDataSet *aDocTbl, int64_t aCodContr);
    ~TESelArtContract() override;
    String ClassName() const override { return "TESelArtContract"; }

    // Field map, remaining quantities when the firm keeps them, then the dialog when there are lines.
    void DoSelectArtContr();
    // The destination field map of the kind.
    void InitContext();
    // The contracts query of the kind, partner and date.
    String V_CONTRACTE();
    // REST of every contract line; the Rest column shown.
    void CalculeazaRest();
    // CANT - PRELUAT of one contract line on the server.
    double GetRestLinieContract(int64_t CodLinieContract);
    // The destination lines of the taken contract lines.
    void GenereazaInregistrari();

    // ---- object state
    int64_t FTipDoc = 0, FTipContr = 0, FPart = 0, FLocatiaDoc = 0, FCodContr = 0, FMoneda = 0;
    TDateTime FDataRef;
    TDataSet *MasterTbl = nullptr, *DocTbl = nullptr;
    String AnLunaLucru;
    String sSQLData, sSQLCodIes, sSQLAnLuna;
    bool Cadru = false;
    bool ArticoleGenerate = false;
    bool SkipGenerareLaIesire = false;
    int64_t CodContract1 = 0;
    std::unique_ptr<TStringList> ListaContracte;
    double Majorari = 0;
    int32_t Gratie = 0;
    TQlvDBDataConnection *DsLocatiiPart = nullptr;
    std::unique_ptr<TMemTable> FiltruSediu, ManCursuri;
    bool inSetTotal = false;
    TDataSetNotifyEvent FAfterArtSelected, FAfterLineImported, FAjustarePreluatContract;
    TNotifyEvent FDoDeleteDocRecord;

    // ---- destination field map (-1: the destination has no such field)
    int32_t fdoc_TipLinie, fDoc_CodObiect, fDoc_DenObiect, fDoc_UM, fDoc_DenUM, fDoc_Paritate, fDoc_CodCentru,
        fDoc_CodAuto, fDoc_Obs, fDoc_ProcTVA, fDoc_CodTVA, fDoc_CodAccize, fDoc_CodTaxa1, fDoc_CodTaxa2,
        fDoc_GestImplicita, fDoc_PUMaximal, fDoc_AreTG, fDoc_Certificat, fDoc_ZileL, fDoc_ZileC, fDoc_Termen,
        fDoc_ZileArt, fDoc_Rotunjire, fDoc_ContServiciu, fDoc_SimbolContServ, fDoc_GestAct, fDoc_TipSerie, fDoc_Pret,
        fDoc_PU, fDoc_PretStandard, fDoc_Curs, fDOC_CodSursa, fDoc_CodContract1, fDOC_TipSursa, fDoc_Cant,
        fDoc_CantAccept, fDoc_ProcDisc, fDoc_ProcAdaos, fDoc_Garantie, fDoc_TermenFix, fDoc_Lansare, fDoc_Anexa,
        fDoc_DataStart, fDoc_DataStop, fDoc_Tva, fDoc_Valtarget, fDoc_LimitaCadou, fDoc_CantCadou, fDoc_CodCadou,
        fDoc_CodObiectSec, fDoc_LimitaCadouSec, fDoc_TipPret, fDoc_SediuLivrare, fDoc_TipDiscount, fDoc_TipDiscountT,
        fDoc_TipDiscountC, fDoc_SumaFixa, fDoc_TipDiscountT1, fDoc_CodClasa, fDoc_Valoare, fDoc_CodArticol,
        fDoc_DenArtCli, fDoc_CodExtCli, fDoc_DenCadou, fDoc_DenObiectSec, fDoc_DiscTCumulat, fDoc_DiscT,
        fDoc_NrDocSursa;
    int32_t fMaster_Moneda, fMaster_Obs, fMaster_TipArticol, fMaster_TipTargetV, fMaster_DataStart, fMaster_DataStop;
    void ResetContext();

    // ---- controls
    TQlvDBSQLTable *Contracte = nullptr;
    TQlvDBDataSource *DSContracte = nullptr, *DsFiltru = nullptr, *DSManCurs = nullptr;
    TQlvDBGrid *gContracte = nullptr, *GCursuri = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBDataConnection *DCBank = nullptr;
    TRadioGroup *RLocatii = nullptr;
    TQlvDBLookup *BSediu = nullptr;
    TQlvGlassButton *QlvTouchButton3 = nullptr, *QlvTouchButton2 = nullptr, *BSearch = nullptr, *SpeedB = nullptr;
    TLabel *LAll = nullptr, *LTotal = nullptr;
    TPanel *PSus = nullptr, *PJos = nullptr, *PTotal = nullptr, *PInfo = nullptr;
    TCheckBox *DetaliatStoc = nullptr, *DetaliatRezervari = nullptr, *AlteSubunitati = nullptr,
              *DetaliuPrevizionat = nullptr;
    TDateTimePicker *XD = nullptr;
    TRichEdit *Info = nullptr;
    TQlvDBColumn *Coloana(const String &Camp) const;

    // ---- dialog (exposed for the headless driver)
    void SetTotal();
    void SelectLinie();
    void FiltreazaDupaLocatii();
    void RLocatiiClick();
    void UmpleManCursuri();
    double GetCursZi(int32_t CodMoneda, int32_t CodBanca);
    void CheckDetaliiTermenFix();
    void gContracteColCantTitleButtonClick();
    void gContracteKeyDown(uint16_t &Key);
    void gContracteDblClick(const String &Camp);
    void gContracteEditButtonClick(const String &Camp);
    void GCursuriEditButtonClick();
    void BSearchClick();
    void SpeedBClick();
    void RefreshInfo();
    void DoOnInfo(bool Stoc, bool Rezervari, bool Previzionat, bool Alte);
    // The quantity panel on the current line's Preluat (a seam for the headless driver: answers 1 or 2).
    std::function<int()> OnCantitate;
    // The fixed-term list (a seam: the terms offered, the index picked or -1).
    std::function<int(TStringList *Termene)> OnTermenFix;

private:
    void CreeazaControale();
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormClose(TCloseAction &Action);
    void MakeManevraCursuri();
    void PreiaCantitate();
    void DCBankConnect();
    // Generation helpers
    void GetCurs(double &Curs, int &Rot);
    void AdaugaLinie(double Cant, double Pret);
    void SetPreturiDinTargetContract();
    void AdaugaDetalii();
    TField *C(const char *Nume) const;
    bool vNoLines = false, vMonedeOk = true;
    String Observatii;
    double FCurs = 1;
    int FRot = 0;
};

extern TESelArtContract *ESelArtContract;
