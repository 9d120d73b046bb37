#pragma once
// The serial and lot window of every receipt: the serial lines of one stock line (or of every stock line of a
// receipt) typed, looked up, composed from masks, generated as EAN codes or increments, split per package and
// checked against the stock line's quantities on closing. It works on the caller's datasets only.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TDocArticole;
class TEdit;
class TField;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TRadioGroup;
class TSplitter;

// The stock line being serialised; the creator allocates, fills and frees it.
struct TInfoNirStoc
{
    int64_t CodObiect = 0, CodNIRStoc = 0;
    int32_t TipSerie = 0; // 0 no serials, 1 per piece, 2 per lot
    double CantNir = 0, CantUM1 = 0, CantUM2 = 0;
    String DenObiect; // at most 100 characters
    int32_t Increment = 0;
    int64_t UMSec = 0, UMSec1 = 0, UMSec2 = 0;
    double Paritate = 0, D1 = 0, D2 = 0, D3 = 0;
    int32_t RelatieUM1 = 0, RelatieUM2 = 0;
    TDateTime DataNIR;
    double CoefUM = 0;
    int64_t CodFurnizor = 0;
    String DenCoefUM; // at most 3 characters
    bool isMarire = false;
};

class TENirSerii : public TQlvDBEditForm
{
public:
    TENirSerii(TComponent *AOwner, TDataSource *aDsNirStoc, TInfoNirStoc *InfoNirStoc, TDataSet *aNirSer,
               bool aReadOnly);
    ~TENirSerii() override;
    String ClassName() const override { return "TENirSerii"; }

    TInfoNirStoc *InfoNirStoc() const { return FInfoNirStoc; }
    TDataSet *NirSer() const { return FNirSer; }
    TDataSet *NirStoc() const { return FNIRSTOC; }
    bool EsteReadOnly() const { return FReadOnly; }

    // Set by the creator after construction.
    String DenObiect, DenUM;
    double TotalUM = 0, TotalUM1 = 0, TotalUM2 = 0;
    TDataSet *KStoc = nullptr;
    TDocArticole *DocArtObj = nullptr;
    bool FaraValidareCant = false, HideCantCol = false, PropagaAll = false;
    // The document the serial lines belong to (taken from a detail table's master; a creator may set it).
    TDataSet *MasterDoc = nullptr;

    String DenUM1, DenUM2, OldIndexName;

    void EnableTipSerie();
    void TryAppendRest();
    bool CanAppend(double &Rest, double &RestUM1, double &RestUM2);
    void ReadOnlyCant();
    void InitVisualContext(bool EsteReadOnly, bool FaraCant);
    void NewNirStocRecordChanged(TObject *Sender);

    // Serial texts without typing.
    String CompuneSerie(TDataSet *aIntrLink, TDataSet *aNIR, TDataSet *aNIRStoc, int TipMasca, const String &Masca);
    void GenerareEAN();
    void BtnG1Click();
    void BtnG2Click();
    void LNirSerBUCATI_Click();
    void SerieTitleButtonClick();
    void LNirStocColumns2TitleButtonClick();

    // Field rules of a serial line.
    void DsNirSerDataChange(TObject *Sender, TField *Field);
    void SetDataProd();
    void DataProdTitleButtonClick();
    void LNirSerColumns8TitleButtonClick();

    // The serial lookup: the current object made current on the server, then the search; AlegeSerie takes a choice.
    void SerieEditButtonClick();
    bool AlegeSerie(int64_t CodSerie, const String &Serie);
    void BSerieClick();
    void BDeleteClick();
    void Listare(bool Etichete);
    void SerieEditabilaClick();
    // Keys of the serial grid (VK_DOWN, VK_RETURN) and of the window (VK_ESCAPE).
    void LNirSerKeyDown(uint16_t &Key);
    // The quantity check of closing; never keeps the window open.
    void VerificaCantitati();
    bool CloseQuery() override;

    // Controls.
    TQlvGlassButton *QlvTouchButton1 = nullptr, *BSerie = nullptr, *BDelete = nullptr, *BPrint = nullptr,
                    *BEtichete = nullptr, *BtnG1 = nullptr, *BtnG2 = nullptr, *btnG3 = nullptr;
    TPanel *PNirStoc = nullptr, *PanelGrid = nullptr, *PFaraSerie = nullptr, *PSerii = nullptr,
           *PGenBare = nullptr, *PSerieBuc = nullptr, *PSerieLot = nullptr, *PBucata = nullptr;
    TSplitter *Splitter1 = nullptr;
    TQlvDBGrid *LNirStoc = nullptr, *LNirSer = nullptr;
    TLabel *LProdus = nullptr;
    TEdit *EPrefixCodBare = nullptr, *EPrima = nullptr, *EIncrement = nullptr;
    TRadioGroup *TipEAN = nullptr, *RAfectare = nullptr, *RG1 = nullptr;
    TQlvDBDataSource *DsNirSer = nullptr;
    TDataSource *DsNirStocGrid = nullptr;
    TPopupMenu *PopupSerie = nullptr;
    TMenuItem *MSerieEditabila = nullptr;

    // The height of the stock-line panel is kept with the form's layout.
    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;

private:
    void Construieste();
    void SetTitluri();
    String Masca() const;
    String OwnerKStoc() const;
    bool DocInEditare() const;
    bool IntrareDinProductie() const;
    void SincronizareTG();
    void CompletareDataProd();
    void CheckDataSet() const;
    double CurFloat(const char *Camp) const;
    // The check of one stock line; the corrected secondary totals in Q1, Q2; false when the user kept them.
    void VerificaLinie(double Q, double &Q1, double &Q2, double S, double S1, double S2, const String &A);
    int64_t CodNirStocCurent() const;

    TInfoNirStoc *FInfoNirStoc = nullptr;
    TDataSet *FNirSer = nullptr;
    TDataSet *FNIRSTOC = nullptr;
    TDataSource *FDsNirStoc = nullptr;
    bool FReadOnly = false;
    bool SkipRelatieUM = false;
    TNotifyEvent oldRecordChangeHandle;
    TQlvDBDataConnection *DCSerii = nullptr;
};

extern TENirSerii *ENirSerii;

// The coefficient and the short kind name of the main unit Info.UMSec.
void GetCoefUMPrinc(TInfoNirStoc &Info);
// The next serial of an increment run from S (first-serial mode: the leading zeros of S kept; root mode: Prima
// followed by the number after it); EOverflow beyond 64 bits.
String UrmatoareaSerie(const String &S, bool PrimaSerie, bool AreLinii, const String &Prima, int64_t Increment);
