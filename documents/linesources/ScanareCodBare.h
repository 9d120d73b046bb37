#pragma once
// "Adaugare articole prin scanare coduri de bare": codes scanned one after another (article, scale, UDI and
// production labels) into the list Man, handed on confirmation to the caller's lines table, to its stock-pick
// routine or to the production-reporting working tables; in reporting mode the list can be written to the
// terminals' exchange folder instead.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TButton;
class TCheckBox;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBGrid;
class TComboBox;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TMemTable;
class TQlvDBSQLTable;
class TSelectArtObj;
class TBCS;
class TStringList;

class TEScanCodBare : public TQlvDBEditForm
{
public:
    explicit TEScanCodBare(TComponent *AOwner);
    ~TEScanCodBare() override;
    String ClassName() const override { return "TEScanCodBare"; }

    using TDataSetEvent = std::function<void(TDataSet *)>;
    using TNotify = std::function<void(TObject *)>;

    // ---- set by the caller before showing
    TDataSet *FDocTbl = nullptr;
    int32_t fld_TipLinie = -1, fld_Cant = -1, fld_CodObiect = -1, fld_DenObiect = -1, fld_CodTVA = -1,
            fld_ProcTVA = -1, fld_UmSec = -1, fld_DenUM = -1, fld_GestImplicita = -1, fld_Roto = -1;
    bool FromRaportare = false, FromInventar = false, FromNomArt = false, ScanPrelDinStoc = false, Productie = false,
         Coletarie = false;
    int64_t CodGest = 0;
    int32_t NrPachet = 0;

    TDataSetEvent AfterArtSelected, AfterLinieImportata;
    TNotify BeforeImportStart, AfterImportDone, OnPreluareDinStoc;
    std::function<void(TDataSet *, bool &CanSelect)> OnArticolScanat;

    // ---- the window's tables and controls
    std::unique_ptr<TMemTable> Man, ManSec, ManRest, ManRestClone;
    TDataSource *DS = nullptr, *DsRest = nullptr;
    TEdit *ECodBare = nullptr, *ECant = nullptr, *edSerie = nullptr, *edTG = nullptr, *EPachet = nullptr;
    TLabel *lbSerie = nullptr, *lbTG = nullptr, *PLastCod = nullptr, *lbPachet = nullptr;
    TComboBox *CampCautare = nullptr;
    TCheckBox *CCantaribil = nullptr, *chkRebut = nullptr;
    bool SCanUdiDiPi = false, LiniiSeparate = false, ArtScanatGasit = false, fromPlus = false;
    TLabel *lCant = nullptr;
    TPanel *PJos = nullptr, *PRestDeScanat = nullptr;
    TQlvDBGrid *Grid = nullptr, *GRest = nullptr;
    TButton *BPrel = nullptr, *BOk = nullptr, *BCancel = nullptr, *bAddArt = nullptr, *BDelArt = nullptr,
            *BMaketa = nullptr;
    TPopupMenu *PopupLink = nullptr;
    TMenuItem *SalvareSABLON = nullptr;
    std::unique_ptr<TSelectArtObj> SelArt;

    // ---- grids and buttons
    void bAddArtClick();
    // the Denumire button of either grid; on the Rebut column it toggles the scrap mark
    void GridEditButtonClick(TQlvDBGrid *G);
    void OnSelectArt(TDataSet *DataSet);
    // the Denumire cell can be typed over only for a code that found no article
    void ManAfterScroll();
    // ECant and EPachet: the keys that pass
    static bool TastaCantitate(char16_t &Key, bool CuEnter);
    void ReadChild() override;
    void WriteChild() override;

    // ---- scanning
    void ECodBareEnter();
    void edSerieEnter();
    void edTGEnter();
    void DoSelectArticol(bool CuSerie, bool CuTG);
    static String CodDeBare(const String &aCodBare, bool Cantaribil);
    String CodDeBare(const String &aCodBare) const;
    bool ArticolCantaribil(const String &aCodBare) const;
    static double ExtractCant(const String &aCodBare);
    void BagaComenziInterne();
    void ResetSerTG();
    // "-": the current line goes; in parcels mode its quantity returns to the rest still to pack
    void BDelArtClick();
    // The search kind: the production-label format in reporting mode, else " Cod extern" / " Cod Intern".
    String TextCautare() const;

    // ---- taking over
    bool ContinuaPreluarea();
    void DoImportaDate();
    // BPrel / BOk: the take-over, then the window closes with mrOk.
    void BPrelClick();

    // ---- terminal export
    void SalvareSABLONClick();
    void OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *Tbl, TDataSet *RecObj);
    // The file name of an export at Moment: "<user>_<unit>_Y_M_D_H_M".
    static String NumeFisierExport(const String &User, const String &Gest, TDateTime Moment);

protected:
    void DoShow() override;

    void Resize() override;

private:
    void QlvTitleFormCreate();
    void CreeazaGrile();
    void AfisareGrile();
    double CantTastata() const;
    bool ArticolDejaSelectat(TDataSet *Q, bool Inventar, bool CuSerie, bool CuTG);
    void AdaugaLinie(TDataSet *Q, bool Inventar, bool CuSerie, bool CuTG);
    std::unique_ptr<TQlvDBSQLTable> InterogareArticol(const String &Cod, bool Cantaribil, bool Inventar);
    bool ArticolValid(TDataSet *Q);
    void CaleaNormala(const String &Text);
    void CaleaInventar(const String &Text, bool CuSerie, bool CuTG);
    void PreluareLinie();
    void PreluareRaportare();
};

extern TEScanCodBare *EScanCodBare;
