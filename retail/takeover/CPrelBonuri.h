#pragma once
// The receipts takeover window: receipts issued by keyboard emulation (at the counter, or at the retail
// workstations) are listed for a day or an interval, narrowed by the user, and on confirmation become the lines
// (and totals) of the cash-register summary open in the sales window. The receipts are marked as taken over only
// when the summary is saved.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCheckBox;
class TDataSet;
class TDataSource;
class TDateTimePicker;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvSQLConnection;
class TQlvStringGrid;
class TRadioGroup;
class TSincronizari;

class TEPrelBonuri : public TQlvTitleForm
{
public:
    explicit TEPrelBonuri(TComponent *AOwner);
    ~TEPrelBonuri() override;
    String ClassName() const override { return "TEPrelBonuri"; }

    // run on every summary line the takeover fills, with the lines table (set by the opener)
    std::function<void(TDataSet *)> FAfterArtSelected;
    // the register model written into the summary's header
    int32_t TipCasaMarcat = 0;
    // the selection row: DataDoc, ToateCasele, CodCasaMarcat, InclusivPreluate, DenCasaMarcat, CodPostRetail,
    // DenPostRetail
    TMemTable *Master = nullptr;
    bool FromShowForm = false, SintezaEmulare = false, fSkipDataCh = false;
    // take the receipts from a retail workstation's database
    bool FromQlvRetail = false;
    // only the receipts that come from restaurant orders
    bool DinComenzirestaurant = false;
    // workstation receipts chosen by their listing time instead of their day
    bool OraListarii = false;
    // the register the firm forces ("DoarCasaMarcat"), by name
    String DenCM;
    // the chosen workstation, connected by the last listing
    std::unique_ptr<TSincronizari> Sincron;

    // the listed receipts (cached: a removed one only leaves this takeover)
    TQlvDBSQLTable *Bonuri = nullptr;
    TDataSource *DsMan = nullptr, *DsBonuri = nullptr;
    TQlvDBDataConnection *DCNCaseMarcat = nullptr, *DsPostRetail = nullptr;

    TPanel *PTop = nullptr, *PPostRetail = nullptr, *PCmdRest = nullptr, *PBottom = nullptr, *PFilter = nullptr;
    TLabel *LZi = nullptr, *LInterval = nullptr;
    TQlvDBActiveEdit *RData = nullptr;
    TQlvDBActiveCheckBox *CToateCasele = nullptr;
    TQlvDBLookup *BCasa = nullptr, *BPostRetail = nullptr;
    TCheckBox *CfacturiOffline = nullptr;
    TRadioGroup *RTipInterval = nullptr;
    TDateTimePicker *XDStart = nullptr, *XTStart = nullptr, *XDEnd = nullptr, *XTEnd = nullptr;
    TQlvGlassButton *BStart = nullptr, *BPreluare = nullptr, *BCancel = nullptr, *BDelLivrTot = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvStringGrid *GFilter = nullptr;

    void QlvTitleFormShow();
    void DsManDataChange(TField *Field);
    // the interval of the register's restaurant, when it has one
    void CheckIntervalSkimbRestaurant();
    void BPostRetailComeback();
    // lists the receipts of the selection
    void BStartClick();
    bool ConnectToPostRetail();
    // removes the current receipt from this takeover
    void BDelLivrTotClick();
    // the schema prefix and the connection of the receipt tables
    String aOwner() const;
    TQlvSQLConnection *aConnection() const;
    // the check before the takeover: the chosen receipts into TMP_MANEVRA and the register model
    bool DateValide();
    bool AlteModuriPlata();
    bool MaiMulteTipuriDeCase();
    // the listed receipts recorded in the sales module, to be marked when the summary is saved
    void MemoBonuriPreluate();
    // the takeover into the open summary
    void DoPreluare();

    bool CloseQuery() override;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    String ConditieData();
    String ConditieCasa() const;
    bool DateListare();
    void CheckCuratareTabele();
    // one grouped receipt line into the summary
    void AppendLine(TDataSet *Grup, TDataSet *TvaLuna);
    void CheckLivrTotInfo(TDataSet *Grup, int64_t CodIes1);
    // the totals steps, after the lines
    String TabelaPlati() const;
    String TabelaBonuri() const;
    String TabelaLinii() const;
    void PreiaAlteModuriPlata();
    void CentralizareTipCard();
    void PreiaDiscount();
    // the discount VAT of every summary line
    double SumaTVADisc() const;
    void PreiaIncasariClienti();
    // one collection at the register: its obligation, the line's link to it and the settlement of the invoice
    void PreiaStingere(TDataSet *Incasare);
    void PreiaCentralizatorTVA();
    void PreiaDiscMonetar();
};

// Holds the window while it is open.
extern TEPrelBonuri *EPrelBonuri;
