#pragma once
// The supply-source analysis of an article: its promotion, contract, offer and receipt lines (Analiza), the
// advantages promotions and contracts grant (Avantaje, grouped in CentrAvantaje) and the conditions that obtain them
// (Conditii); each row's chosen advantages give its discount, final price, value and dates.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCanvas;
class TColumn;
class TDataSet;
class TDataSource;
class TFrmRelatieUMSpec;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmAnalizaOfStoc : public TQlvDBEditForm
{
public:
    explicit TFrmAnalizaOfStoc(TComponent *AOwner);
    // The sources of the article gathered at once.
    TFrmAnalizaOfStoc(TComponent *AOwner, int64_t aCodObiect, double aNecesar, TDateTime aDataRef, int64_t aSubunitatea,
                      bool aDoarOferte, int32_t aLastInregStoc, bool aDoarStoc, bool aDoarOfPartImp);
    ~TFrmAnalizaOfStoc() override;
    String ClassName() const override { return "TFrmAnalizaOfStoc"; }

    // ---- inputs ----
    int64_t CodObiect = 0, Subunitatea = 0;
    double Necesar = 0;
    TDateTime DataRef = 0;
    // the name of the needed quantity's unit
    String DUM;
    // whether the gift and supplementary-article boxes are shown
    bool ECadouVisible = false, ESuplimVisible = false;

    bool DoarOferte = false, DoarStoc = false, DoarOfPartImp = false;
    int32_t LastInregStoc = 1;

    std::unique_ptr<TMemTable> Analiza, Avantaje, CentrAvantaje, Conditii;

    // The promotion, contract, offer and latest receipt lines of the article, each evaluated.
    void GetAnaliza();
    // Whether the default supplier has a valid offer line of the article.
    bool GetOfPartImp(int64_t Furnizor);
    // The advantages, their groups and their conditions of the article's promotions and contracts (R: the reference date's SQL).
    void GetAvantajeConditii(const String &R);
    // The needed quantity as the statements write it: one to five decimals and a point.
    static String CantitateSql(double Cant);

    // The row aAnaliza stands on evaluated: 1 first evaluation, 0 the advantage aAvantaje stands on was toggled,
    // 2 the final or a minimum quantity changed.
    void MakeInfo(int TipOperatie, TDataSet *aAnaliza, TDataSet *aAvantaje);
    // The conditions of the advantage aAvantaje stands on take its selection; a condition without price gets the
    // estimated purchase price of its article.
    void SetVizibilConditii(TDataSet *aAnaliza, TDataSet *aAvantaje);
    // Long and short texts of an advantage or condition row.
    void GetExplicatii_Avantaje(TDataSet *Av, String &Lung, String &Scurt) const;
    void GetExplicatii_Conditii(TDataSet *Co, String &Lung, String &Scurt) const;
    // The estimated price of a condition's article; unset: the server's purchase-price estimate.
    std::function<double(int64_t CodObiect, int64_t CodPart, int64_t CodLocatie)> PretConditie;

    // ---- the window (a source row confirmed) ----
    bool CereCant = false, FaraBottom = false;
    // the generation week's first and last day (both 0: not set)
    TDateTime TermenI = 0, TermenF = 0;
    // The colours of a sources-grid cell of the row: by the source's kind, red with silver text without a price,
    // light red when selected; an expired certificate light red whatever the price.
    static void CuloareSursa(TDataSet *Rand, TDateTime DataRef, bool Selectat, int32_t &Fond, int32_t &Text);
    // OK on the current source row: its location, the quantity and, with one order per delivery date, the date
    // within the generation week; the result stays none when the row cannot be taken.
    void BOkClick();
    // The row's location chosen (false: none); unset: the locations' search.
    std::function<bool(int64_t CodPart, int64_t &CodLocatie, String &Obs)> AlegeLocatie;
    bool AlegeLocatieDinCautare(int64_t CodPart, int64_t &CodLocatie, String &Obs);
    TQlvDBDataConnection *DsLocatii = nullptr;
    // The final quantity, the delivery date asked on the row; unset: the data panel.
    std::function<bool(TDataSet *Rand)> CereCantitate, CereTermen;
    std::function<void(const String &Msg, bool Eroare)> Mesaj;

    // ---- the window's controls ----
    TPanel *PTop = nullptr, *PS = nullptr, *PC = nullptr, *PO = nullptr, *PP = nullptr, *LInfo = nullptr;
    TPanel *PBott = nullptr, *LAvantaje = nullptr, *LConditionari = nullptr, *PConditionari = nullptr;
    // their colours alternate the advantage groups
    TPanel *POdd = nullptr, *PEven = nullptr;
    TQlvGlassButton *BIesire = nullptr, *BOk = nullptr;
    TQlvDBGrid *grdAnaliza = nullptr, *GAvantaje = nullptr, *GConditionari = nullptr, *ArtGridSec = nullptr;
    TDataSource *DSAnaliza = nullptr, *DSAvantaje = nullptr, *DSConditii = nullptr, *DSArt = nullptr;
    TQlvDBActiveEdit *edCantFinal = nullptr, *ECadou = nullptr, *ESuplim = nullptr;
    TLabel *LUM = nullptr, *LUm1 = nullptr;
    TQlvDBDataConnection *DCMonede = nullptr;
    bool SkipDataChange = false;
    // a final or minimum quantity was edited: the row is re-evaluated once the edit is posted
    bool CantitateModificata = false;

    void QlvTitleFormShow();
    void QlvDBEditFormResize();
    void ReadChild() override;
    void WriteChild() override;
    // The summaries take the row's kind colour, the gift boxes follow it, the advantages and conditions its document.
    void AnalizaAfterScroll();
    // The advantage of the condition made current; the article grid shows the condition's article.
    void CondAfterScroll();
    // The colour of the source kind: 10 contract, 51 offer, 75 promotion, else a receipt.
    static int32_t CuloareTip(int64_t TipDoc);
    void GAvantajeEditButtonClick();
    void grdAnalizaEditButtonClick();
    void GConditionariEditButtonClick();
    void DSAnalizaDataChange(TField *Field);
    void DSAvantajeDataChange(TField *Field);
    void DSConditiiDataChange(TField *Field);
    void DupaSalvareCantitate();
    // The colours of a cell of the advantages and conditions grids (Text -1: unchanged).
    void CuloareAvantaj(bool Selectat, int32_t &Fond) const;
    void CuloareConditie(int32_t &Fond, int32_t &Text) const;
    // The article's information search; unset: the articles module's.
    void InfoObiect(int64_t Obiect);
    std::function<void(int64_t CodObiect)> ArataArticol;
    // The source document in its own edit form; unset: the registered edit form of its kind.
    std::function<void(int64_t CodDoc, int32_t TipDoc)> DeschideSursa;
    // The final quantity through the unit-relations dialog; the dialog's init and save events.
    bool GetCantFromRelatiiUM();
    // Shows the dialog; unset: modally.
    std::function<bool(TFrmRelatieUMSpec *Dialog)> RuleazaRelatiiUM;
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);

private:
    void CreeazaFereastra();
    // The grids' sources on the four tables and their after-scroll handlers; undone before the tables go.
    void LeagaTabele();
    void DezleagaTabele();
    void Recalculeaza(int TipOperatie);
    void CreeazaTabele();
    static std::unique_ptr<TMemTable> Deschide(const String &Sql);
    void DoForCant(TMemTable &Av, TMemTable &Co, TDataSet *aAnaliza, const String &Tipuri);
};
