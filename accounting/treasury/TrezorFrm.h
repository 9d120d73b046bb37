#pragma once
// The cash, bank and person document window: the transactions of one cash desk, bank account or person on one
// day, each with its counterpart and meaning, and the obligation rows that describe what it pays or collects.
// The window edits only the treasury module's working tables; the document kind is the module's Tag.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TTrezorDB;
class TValoriLinii;

// The kind of open obligations the picker offers a line.
enum TTipObligPIF : int32_t
{
    toblFurn = 0,
    toblClient = 1,
    toblAvansFurn = 2,
    toblAvansClient = 3,
    toblPlataVirament = 4,
    toblIncasareVirament = 5,
    tOblAvansFurnFactura = 6,
    tOblAvansClientFactura = 7,
    tOblTranseCredite = 8,
    tOblPlatiFurn = 9,
    tOblSertarPlata = 10,
    tOblSertarIncasare = 11,
    toblGarantieFurn = 12,
    toblGarantieClient = 13
};

class TFrmTrezor : public TQlvDBEditForm
{
public:
    explicit TFrmTrezor(TComponent *AOwner);
    ~TFrmTrezor() override;
    String ClassName() const override { return "TFrmTrezor"; }

    // ---- header ----
    TPanel *PAntet = nullptr, *PTotaluri = nullptr, *BSoldZi = nullptr, *PReg = nullptr, *POpBloc = nullptr,
           *PRedCross = nullptr;
    TQlvDBLookup *BCasa = nullptr, *BBanka = nullptr, *BPers = nullptr, *BAgent = nullptr, *BCarnetDoc = nullptr,
                 *BAnaliza = nullptr;
    TQlvDBActiveEdit *RNrCont = nullptr, *RMoneda = nullptr, *RData = nullptr, *RNumeDoc = nullptr,
                     *RSerieDoc = nullptr, *RNrDoc = nullptr;
    TLabel *LCarnetDoc = nullptr, *LNrDoc = nullptr, *LIncasari = nullptr, *LSoldLuna = nullptr, *LPlati = nullptr,
           *LMonedaSold = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr;
    TQlvGlassButton *BSertar = nullptr, *BMoneda = nullptr, *BCont = nullptr, *BPrint = nullptr,
                    *BPrintLinie = nullptr, *bTaxDecl = nullptr, *BWiz = nullptr, *Bintr = nullptr, *Bies = nullptr,
                    *BDelTrez = nullptr, *bAddOblig = nullptr, *bDelOblig = nullptr;
    TPopupMenu *MenuTrezor = nullptr;
    TMenuItem *IncasareViramente1 = nullptr, *SepMT940 = nullptr, *ImportMT9401 = nullptr,
              *SertarCecuri1 = nullptr, *Documenteasociate1 = nullptr;

    // ---- lines and obligations ----
    TQlvDBDataSource *DsTrezor1 = nullptr, *DsTrezor2 = nullptr, *DsStingere = nullptr;
    TDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    TQlvDBGrid *GridTrezor1 = nullptr, *GridOblig = nullptr;

    // ---- state ----
    bool DoarOrdonantari = false, ViramentChit = false, DirectContChit = false, TVAPlatiAvans = false,
         TVAIncasariAvans = false, TVAIncasariAvansCEC = false, TVAIncasariAvansVal = false, SkipAngajat = false,
         DoarPlatiMT103 = false;
    int32_t CasaZiCurenta = 0, CerAgentIncasator = 0;
    int64_t OldCodBanK = 0, OldContBanca = 0, OldCodMoneda = 0;
    String OldNrCont, OldSimbolMoneda;
    int32_t OldMoneda = 0;
    double OldTrezor1Curs = 1;
    bool SkipChanges = false;
    // payments total shown as "***" to users without the "BLIND" right
    bool AscundePlati = false;
    TValoriLinii *ValLinii = nullptr;

    TTrezorDB *Modul() const;
    int32_t TipDoc() const;
    // The header is inserted or edited.
    bool Editare() const;

    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void DsTrezor1RecordChanged(TObject *Sender);
    void DsTrezor1StateChange(TObject *Sender);
    void bDelObligClick(TObject *Sender);
    void BDelTrezClick(TObject *Sender);
    void DeleteGridTrezor1(TDataSource *Sender);
    void Documenteasociate1Click(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void CheckColumnTr1Hidden(TQlvDBColumn *Column, bool &isHidden);
    void CheckColumnOblHidden(TQlvDBColumn *Column, bool &isHidden);
    // The payments, collections and balance panels from the header.
    void AfiseazaTotaluri();
    // The current line's visible obligations on the obligations grid.
    void SetFilterToOblig();
    // The lines grid on the current line's Curs (a rate the save asks for).
    void FocusCurs();

    // ---- meanings ----
    // The meaning code of a line's kind and counterpart; kind 2 is a payment.
    static int32_t Semnificatie(int32_t TipTranz, int32_t ObiectTranz);
    int32_t GetSemnificatieTranzactie() const;
    // The picker kind of a line whose counterpart is 0, 1 or 3.
    static TTipObligPIF TipOblig(int32_t TipTranz, int32_t ObiectTranz);
    TTipObligPIF GetTipOblig() const;
    // The counterpart list of a document type and line kind; rows map to counterparts through RandLaObiect.
    static std::vector<String> ListaContrapartide(int32_t TipDoc, int32_t TipTranz);
    static int32_t RandLaObiect(int32_t TipDoc, int32_t Rand);
    static int32_t ObiectLaRand(int32_t TipDoc, int32_t Obiect);
    int32_t FillAndSelectOption();
    // The checks of a chosen counterpart kind and the set-up its search needs; false when refused (after the
    // message) or Opt < 0. The searches themselves are the lookups' (they call AplicaContrapartida).
    bool DoSolveSemnificTranz(int32_t Opt);
    // A confirmed choice: clears the line's obligation rows when the counterpart changed, then sets it.
    void AplicaContrapartida(int32_t Opt, int64_t Cod, bool ScrieCod);
    // The line's description from the chosen counterpart's row (Den_Part, Nume/Prenume, SimbolBanca/NrCont,
    // Den_Cont after the counterpart kind).
    void SetDenTranz(TDataSet *Vedere);
    static String TextDenTranz(int32_t TipTranz, int32_t Obiect, TDataSet *Vedere, const String &NumeParte,
                               bool AreAgent, bool AreCodPart, const String &DenDobanda);
    void OnTipDecontChanged(int32_t SemnifTranz, TDataSet *aObligPIF);
    static bool StingereVirament(int32_t SemnifCodStins);
    static bool GetCodObligStins(int64_t CodStingator, TDataSet *StingereTbl, int64_t &CodStins,
                                 int64_t &Ordonantare);
    // The current line's obligation rows, each with its general records and links.
    void StergeObligatiiLinie();

    // ---- VAT ----
    void CalculeazaTVA();
    void PropagaValCampInGeneral(int64_t CodGeneral, double ValCamp, int FieldIndex);

protected:
    void DoShow() override;

private:
    String Constanta(const String &Simbol) const;
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const String &Field) const;
    void Eroare(const String &Mesaj) const;
};
