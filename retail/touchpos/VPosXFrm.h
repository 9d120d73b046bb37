#pragma once
// The touch point of sale's sale screen: one receipt of the touch receipt module with its lines grid, the payment
// buttons of the register model, the report buttons of the model, the settings read when it is created, when a
// receipt may be edited, and what closing releases and refuses.

#include "framework/controls/QlvDBEditForm.h"
#include "retail/touchpos/VPosStocView.h"

#include <cstdint>

class TEdit;
class TField;
class TLabel;
class TPanel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBMemTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TVPosDB;

class TVPosXFrm : public TQlvDBEditForm
{
public:
    explicit TVPosXFrm(TComponent *AOwner);
    ~TVPosXFrm() override;
    String ClassName() const override { return "TVPosXFrm"; }

    TVPosDB *Modul() const;

    // ---- layout ----
    TPanel *PArticole = nullptr, *PPlati = nullptr, *PRapoarte = nullptr;
    TLabel *LAnulata = nullptr;
    TQlvDBGrid *grdArt = nullptr;
    TQlvDBDataSource *DSEmulare1 = nullptr, *DsEmulare2 = nullptr, *DsEmulStingeri = nullptr;
    // slot 0 the cash button, 1..4 the card buttons; each with its amount label and its panel
    TQlvGlassButton *BCard[5] = {};
    TLabel *ECard[5] = {};
    TPanel *PCard[5] = {};
    TQlvGlassButton *BRaportX = nullptr, *BRaportZ = nullptr, *BIntroducere = nullptr, *BExtragere = nullptr,
                    *BDeblocare = nullptr;
    // the keypad: "0".."9", ",", "C", "«", "OK"
    TPanel *PKeypad = nullptr;
    TQlvGlassButton *BCifra[10] = {}, *BDot = nullptr, *BEsc = nullptr, *BBkSpace = nullptr, *BOk = nullptr,
                    *BCant = nullptr, *BCod = nullptr, *BInfo = nullptr;
    TLabel *ECant = nullptr;
    TEdit *ECodBare = nullptr;

    // ---- state read when created and shown ----
    String SaveName;
    bool isInterfataComanda = false, TratezClaseDedicate = false, AllowVanzareStocNegativ = false,
         SkipRecalculStoc = false, AduArticoleFaraStoc = false, VanzareDinstoc = true, FaraZecimale = false,
         AllowFiltruVid = false, FormActivated = false, FortareEditare = false, SimulareBtnRenunt = false;
    int32_t ComunicarePrinPOS = 0, PosPort = 1, CateCard = 1, FOldCard = -1, FCurrentCard = -1;
    String IPPosViva, Zero, Unu;
    bool FirstTouch = true, InIntroducereCod = false, InfoMod = false, Stornare = false, ResetIntroducereCod = true;

    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormClose();
    // False when the window must stay open.
    bool LocalCloseQuery();
    // The payment buttons of a register kind and their amounts.
    void InitBtnCard(int32_t TipCasa);
    void InitECard();
    bool PotEditaDatele(bool CuMesaje);
    // The caption's model suffix of a register kind (none for the others).
    static String SufixModel(int32_t TipCasa);

    // ---- keypad and entry modes ----
    // The entry target: -1 quantity or code, 0 cash slot, 1..4 card slots, 5 code entry, 7 information.
    void SetCurrentCard(int32_t Value);
    int32_t CurrentCard() const { return FCurrentCard; }
    // One handler for the fourteen keypad buttons.
    void B0Click(TObject *Sender);
    // Back to the default entry state; FaraInit keeps the quantity shown.
    void GotoCant(bool FaraInit);
    // Warns and answers true when the text is a number above 1,000,000 in absolute value.
    static bool CantitatePreaMare(const String &aCant);
    bool CasaPermiteStorno() const;
    // A quantity typed on the on-screen keyboard (or given, when Tastat is set), accepted or reset to 1.
    void BCantClick(const String *Tastat = nullptr);
    // The quantity of the line being made (the current line of the receipt), within the stock still free: cut to
    // it with a warning, the line removed when none is left; the stock it keeps is locked on the server under the
    // line's key. Tastata: typed on the keypad (only goods lines are checked), else the default or scanned
    // quantity (every positive quantity is checked). False when the line was removed.
    bool DoPreiaCantitate(double Cant, bool Tastata);
    // A changed line column: a typed price drops the discount, a discount (stored negative) reprices the line; a
    // changed goods quantity beyond the free stock is confirmed (refused: the line keeps the quantity, lock and local
    // stock it had), else locked on the server and the local stock corrected.
    void DSEmulare1DataChange(TField *Field);
    // The local stock row of the current line takes the position's free stock from the server.
    void UpdateStocLocalCantReal();
    void RenuntModificareCant(TField *Field);
    // Posts the receipt lines (a field's entry given up).
    void CancelModiField(int32_t aField);
    // The price factor of a discount percent V: (V + 100) / 100.
    static double GetUnitar(double V) { return (V + 100) / 100; }
    // The receipt's total discount from its lines.
    void DoCalculDiscTotal();
    bool flgSkipDataChange = false, flgFromDiscount = false, fSkimbareSemn = false, FromAppend = false,
         NeedCheckPretPromo = false, NeedDiscountAutomat = false, InDiscountAutomat = false, inPreluare = false,
         FromImport = false, InPreluareCantitate = false;
    // the current line's quantity as it stood before the change being handled
    double CantLinie = 0;
    // The article and stock view the screen sells from; its text is made each time it opens.
    TQlvDBSQLTable *StocView = nullptr;
    String glb_Filter;
    int32_t ColoanaCodBare = 0;
    bool cautareCodAlt = false, CodbareDen = false, SupervizCodInexist = false, inScanareCodbare = false;
    double CantImplicitaEmulare = 1;
    TVPosStocSetari SetariStoc() const;
    void StocViewCustomizeSqlText();
    // The chosen row of the stock view made a line of the receipt, in the article's retail package, its quantity
    // within the free stock, its price asked when the firm or a service without price wants it.
    // Stand-in: touch point of sale lines (DoSelectArt): no promotions text yet
    void DoSelectArt(TDataSet *Rand);
    // The retail package of the last code or of the article: unit, its name, units per package, package price.
    int64_t glb_CodUMAmb = 0;
    String glb_DenUMAmb;
    double glb_ParitateAmb = 1, glb_PretAmb = 0;
    void CheckUMAmbRetail(int64_t CodObiect);
    void DoPreiaPretVanzare();
    // A code read from the keypad, the code edit or a scanner: a discount code, a scale label, an article code of
    // the code column, an alternate code or a name; the article found becomes a line. True when one was found.
    // Stand-in: platform sounds (NotFound.wav, SystemAsterisk): an unknown code beeps
    bool GetCitireFromScanner(const String &CodBare);
    // The local copy of the stock view the stock window shows, made after each opening of the view.
    TQlvDBMemTable *StocLocal = nullptr;
    String FilterCaption;
    void StocAfterOpen();
    // The receipt grid's "+" button: an article picked from the stock, by class buttons or in the stock window.
    TQlvGlassButton *bAddArt = nullptr, *BDel = nullptr;
    // The "-" button: the current line deleted with the billable taxes that follow it, on the supervisor's
    // leave unless "AllowStergereRetail"; in storno mode it only ends it; a register that reverses lines
    // switches to storno instead.
    void BDelClick();
    void SetStornare(bool Valoare);
    bool AllowStergereRetail = false, FAutoTaxare = true;
    void bAddArtClick();
    void SelectFromStoc();
    void DoSelectDinStocCuButoane();
    // Several articles found by name: the stock chooser over the view, the chosen row made a line.
    void DoSelectieManuala();
    // The stock chooser shows its class buttons ("EmulBtnSelArtClase" 1).
    bool ButoaneSelectArtClase = false;

protected:
    void DoShow() override;

private:
    void ConstruiesteEcran();
    bool FAfisat = false;
};

// The document layer's rows of the touch receipts: the edit form of type 64 when "EmulTouchScreen" is 1 and the
// side-by-side documents' row.
void InregistreazaVPos();
