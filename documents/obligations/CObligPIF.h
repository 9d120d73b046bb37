#pragma once
// The obligations picker "Lista obligatii plata / incasare": a document that settles open obligations (a payment,
// a collection, a compensation, a payment order, a cheque-drawer entry, the storno of advances) lists the open
// obligations of one kind for one partner and currency, and the user distributes an amount over them in the
// PRELUAT column. The picker composes its query from the open-obligation texts by kind and settling document,
// keeps the take-over consistent through the take-over engine, checks the choice on OK and hands its query back:
// the creator reads the rows with a PRELUAT. It writes no stored document; it rewrites the session's TMP_MANEVRA.

#include "documents/obligations/VObligPIF.h"
#include "framework/controls/QlvForms.h"

#include "platform/vcl/Grids.h"

#include <cstdint>
#include <memory>

class TColumn;
class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TMenuItem;
class TPopupMenu;
class TPrelCantObj;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBLookup;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TRadioGroup;
class TStringList;
class TTimer;

// The kind of obligation listed.
enum TTipObligPIF : uint8_t
{
    toblFurn,
    toblClient,
    toblAvansFurn,
    toblAvansClient,
    toblPlataVirament,
    toblIncasareVirament,
    tOblAvansFurnFactura,
    tOblAvansClientFactura,
    tOblTranseCredite,
    tOblPlatiFurn,
    tOblSertarPlata,
    tOblSertarIncasare,
    toblGarantieFurn,
    toblGarantieClient
};

// The picker's query for a kind and the settling document (P.FTipDoc, P.FTipCompens): the texts joined with
// "UNION ALL". Litigii adds the litigation member where the client unions take it; Alias wraps the unions that
// PostgreSQL needs named. CuPartener chooses the one-partner rows (default: P.FCodPart is not 0). Empty for a
// combination no creator uses.
String CompuneObligPIF(TTipObligPIF Tip, const TObligPIFFiltru &P, bool Litigii, bool Alias = true,
                       int CuPartener = -1);
// Test N (1 to 31) of all views: one row of the composition, litigation always in, no alias.
String TestObligPIF(int N, const TObligPIFFiltru &P);
// The error list of the test of all views.
String FisierEroriTestOblig();

class TEObligPIF : public TQlvTitleForm
{
public:
    TEObligPIF(TComponent *aOwner, TTipObligPIF aTipOblig, double aValoareOblig, int32_t aTipDoc, double aProcTVA,
               int64_t aCodPart, int64_t aCodMoneda, int32_t aIContAnalizat, TDateTime aDataReferinta,
               int32_t TipCompens, int32_t aNrZileProvizion, bool isStingereTVA);
    ~TEObligPIF() override;
    String ClassName() const override { return "TEObligPIF"; }

    // What the builders read of the picker.
    TObligPIFFiltru Filtru() const;

    String sToate;
    TNotifyEvent FSetFiltruSubunitate, FSetFiltruSediu;
    std::unique_ptr<TStringList> ListObs;
    bool StingereTVA = false;
    bool ExistaLitigii = false;
    bool ExistaDejaStingeri = false;
    bool Poprire_ANAF = false;
    bool ValidareMajorari = false;
    bool CecuriLaGramada = false;
    TTipObligPIF FTipOblig = toblFurn;
    bool DoarPlatiMT103 = false;
    std::unique_ptr<TPrelCantObj> PrelObj;
    double ValoareOblig = 0;
    bool PreluareRapida = false;
    int32_t NrZileProvizion = 0;
    int32_t FTipCompens = 0;
    int32_t FTipDoc = 0;
    int64_t FSediuCurent = 0;
    double FProcTVA = 0;
    int64_t FCodPart = 0;
    int64_t FCodMoneda = -1;
    int32_t FIContAnalizat = 0;
    TDateTime FDataReferinta;
    bool ReturTranzInCurs = false;
    int32_t ContPlatiCEC = 0, ContEfectePlata = 0, ContEfecteRemisePlata = 0, ContIncasariCEC = 0,
            ContEfecteIncasat = 0, ContEfecteRemiseIncasat = 0;

    TQlvDBSQLTable *ViewObligPIF = nullptr;
    TQlvDBDataSource *DSObligPIF = nullptr;
    TQlvDBGrid *GridOblig = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TLabel *LAll = nullptr, *LPoprire = nullptr, *LblTotal = nullptr, *LblDePreluat = nullptr, *lblTotalV = nullptr;
    TTimer *TPoprire = nullptr;
    TQlvGlassButton *BAddSpec = nullptr, *BSearch = nullptr, *BClose = nullptr, *BCancel = nullptr;
    TPopupMenu *PopUpAdd = nullptr;
    TMenuItem *MILegaturaXLS = nullptr;
    TPanel *PSubunit = nullptr, *PLocatii = nullptr, *pTotal = nullptr, *PJos = nullptr;
    TRadioGroup *RSubunit = nullptr, *RLocatii = nullptr;
    TQlvDBLookup *BSediu = nullptr;
    TQlvDBDataConnection *DsLocatii = nullptr, *DCAnalizaNod = nullptr;

    int64_t SediuCurent() const { return FSediuCurent; }
    void SetSediuCurent(int64_t Value);
    void SetObligFilter();
    void InitPrelObjContext();
    void AfiseazaRest(TObject *Sender);
    void AfiseazaTotal(TObject *Sender);
    void AfiseazaTotalV(TObject *Sender);
    void BselecttClick();
    void BUnSelecttClick();
    void BTestViewsClick(TObject *Sender);
    // Amounts paid per invoice number taken over from a spreadsheet laid out by "PrelObligLink.ini".
    void Make_Legatura_din_XLS();
    // One amount spread over the rows of that invoice number; false when no row carries it.
    bool DoMakeObligLink(const String &NrFactura, double Suma);

    // The close request: with OK the checks of the whole take-over, then the remarks and the reset order.
    void QlvTitleFormCloseQuery(TObject *Sender, bool &CanClose);
    // The take-over checks of OK; the first that fails shows its message.
    bool DateValide();
    // A take-over of a client invoice with late-payment increases not yet invoiced is refused.
    bool PreluareValida();
    // The grid's data-change and record-change events.
    void DSObligPIFDataChange(TObject *Sender, TField *Field);
    void DSObligPIFRecordChanged(TObject *Sender);
    void GridDblClick();
    // The partner's seats and the analysis nodes, bound when first needed.
    void DsLocatiiConnect();
    void DCAnalizaNodConnect();
    void BSediuClick();
    // A fresh search: the search text and filter cells cleared, the filter row ready for typing.
    void BSearchClick();
    // The taken value red, a remainder bold, a red document's row red.
    void GridObligDrawACell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State);
    // The account of a cheque or bill in progress by its settlement type and side.
    String GetSimbolContCEC(int32_t Semnificatie, int32_t TipDecont, int64_t CodBanca, int32_t ObiectTranz);

private:
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void CreeazaControale();
    void DeschideQuery();
    void CheckSubunitatiDedicate();
    void CheckSchibareConstCECuri();
    void GetObs();
    bool DoIdentificare(TMemTable *C);
    bool IncoerentaCECuri(TMemTable *C);
    bool StructuraOK(const String &Ini, TMemTable *Foaie, String Coloane[3]);
    String CheieSubunitati() const;
    TField *Camp(TDataSet *D, const char *Nume) const;
};

extern TEObligPIF *EObligPIF;
