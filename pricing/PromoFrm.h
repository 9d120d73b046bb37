#pragma once
// The promotion editor (sales 56, purchases 75): the header with its state, period and daily hours, the kinds
// that shape the grids, the partners or partner classes, the subunits, the condition lines, the thresholds and
// the gift articles; the stock limit of a line, the column fills and the taking over of another promotion's lines.

#include "framework/controls/QlvDBEditForm.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TPanel;
class TStringList;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataViewInfo;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvActiveLabel;
class TQlvTouchButton;
class TQlvDBLookup;
class TPopupMenu;
class TDocArticole;
class TDBMonede;
template <class M> class TCardLookup;

class TFrmPromo : public TQlvDBEditForm
{
public:
    explicit TFrmPromo(TComponent *AOwner);
    ~TFrmPromo() override;
    String ClassName() const override { return "TFrmPromo"; }

    // Header panel
    TPanel *Panel7 = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RDataStart = nullptr, *RDataStop = nullptr, *ROraStart = nullptr,
                     *ROraStop = nullptr, *RObs = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    // the number book and the currency
    TQlvDBLookup *BCarnetDoc = nullptr, *BMoneda = nullptr;
    TQlvDBDataConnection *DCCarnetDoc = nullptr, *DCConst = nullptr;
    // the menus of documents, links and the suite with their buttons
    TQlvGlassButton *bDoc = nullptr, *BMaketa = nullptr, *BQuelvar = nullptr;
    TPopupMenu *PopupDoc = nullptr, *PopupLink = nullptr, *PopupQuelvar = nullptr;
    TCardLookup<TDBMonede> *DCMonede = nullptr;
    TQlvGlassButton *BPrint = nullptr, *BArhiva = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr;
    // Kinds panel
    TPanel *PConfig = nullptr, *PDeMana = nullptr, *PTipConditie = nullptr, *PTipPromotie = nullptr,
           *pTipServire = nullptr;
    TQlvDBActiveCombo *cbDeMana = nullptr, *cbTipConditie = nullptr, *cbTipPromotie = nullptr, *cbTipServire = nullptr;
    TQlvDBActiveCheckBox *chkExclAltePromo = nullptr, *chkPraguri = nullptr, *chkPretCuAmanunt = nullptr,
                         *chkClaseP = nullptr, *chkConfActive = nullptr;
    // Partners and subunits
    TPanel *PTop = nullptr;
    TQlvDBGrid *LPartDoc = nullptr, *LSubDoc = nullptr;
    TQlvGlassButton *bAddPart = nullptr, *bDelPart = nullptr, *bAddSub = nullptr, *bDelSub = nullptr;
    // Condition lines
    TQlvDBGrid *LArtDoc = nullptr;
    TQlvGlassButton *bPreluare = nullptr, *bAddArt = nullptr, *BDelArt = nullptr;
    // Gifts, thresholds, minimums
    TPanel *PBott = nullptr, *PCadou = nullptr, *PPrag = nullptr, *PMin = nullptr;
    TQlvDBGrid *LArtCadou = nullptr, *LPragDoc = nullptr;
    TQlvGlassButton *bAddCadou = nullptr, *bDelCadou = nullptr, *bAddPrag = nullptr, *bDelPrag = nullptr;
    TLabel *lValMin = nullptr, *lCantMin = nullptr;
    TQlvDBActiveEdit *RValMin = nullptr, *RCantMin = nullptr;

    TDataSource *DsPromoPart = nullptr, *DsPromoSub = nullptr, *DsPromo1 = nullptr, *DSPromo1Cadou = nullptr,
                *DSPromoPrag = nullptr;
    TQlvDBDataConnection *DCSub = nullptr, *DCClasaP = nullptr, *DCClasaA = nullptr, *DCPart = nullptr,
                         *DCLocatii = nullptr, *DCCodFiscal = nullptr, *DCPersC = nullptr;

    int PBottDefaultHeight = 0;
    int OldDeMana = 0;
    bool bCanPaint = false, bSkipDC = false;
    bool bPretArt = false, bCantArt = false, bDiscArt = false, bZileArt = false;
    bool flgFromImport = false, flgSelMulti = false;
    int64_t OldArt = 0;
    TControl *refCtrl = nullptr;
    // The allowed combinations DeMana, TipCond, Prag, TipPromo.
    std::set<std::array<int, 4>> tAux;
    TStringList *tTipConditie = nullptr, *tTipPromotie = nullptr;
    // The codes the two lists offer now, in their order.
    std::vector<int> CodConditie, CodPromotie;

    // Reactions of the header.
    void BaseDSRecordChanged();
    void LegaCarnete();
    void BaseDSStateChange();
    void BaseDSDataChange(TField *Field);
    void AfterMasterTableRecordChanged();
    void TipConditieLoad();
    void TipPromotieLoad();
    void DeManaChanged();
    void TipConditieChanged();
    void ConfActiveChanged();
    void PaintPromo();
    void PaintLPartDoc();
    bool PerioadaOK();
    // "7:5" gives "07:05", "25:70" gives "23:59".
    static String StringOra(const String &Text);
    void StringOraChange(TQlvDBActiveEdit *Edit);
    bool TAuxAre(int DeMana, int TipCond, int Prag = -1, int TipPromo = -1) const;

    // The line engines of the condition lines and of the gifts, bound to their tables on showing.
    TDocArticole *DocArtObj = nullptr, *DocCadouObj = nullptr;
    void LegaMotoare();
    void RefaEditabil();
    // Articles (or, for DEMANA 3, article classes) of the condition lines: several on new lines, or one into the
    // current line; then the values the kinds ask for each article written.
    void SelArticole(bool Multi, TControl *Langa);
    void AfterArticolSelectat(TDataSet *Ales);
    void AfterCadouSelectat(TDataSet *Ales);
    // A line that the barcode-terminal exchange added: no price group, the kinds' unused value cleared.
    void AfterLinieBCSImportata(TDataSet *Linie);
    static bool ObiectCuAtribute(int64_t Obiect);
    void SalvareDateClick();
    void RestaurareClick();
    void ConstanteQuelvarClick();
    void MesagerieClick();
    void TabeleQuelvarClick();
    void BPrintClick();

    // Stock limit of the current condition line (Cadou: of the current gift line).
    void SelLimitaStoc(bool Cadou, TControl *Ctrl);
    // Column fills; the field is the column's.
    void UmpleColoana(TQlvDBGrid *Grid, const String &Field, TControl *Ctrl);
    void chkClasePChanging(bool &AllowChange);

    // Choices from the searches; false when the row is refused or already there.
    bool OnChooseClasaA(TDataSet *Rand, bool &MayClose);
    bool OnChooseClasaP(TDataSet *Rand, bool &MayClose);
    bool OnChooseSub(TDataSet *Rand, bool &MayClose);
    // A partner row (CodPart, Den_Part, Blocat, Cod_CodFiscal): its location, fiscal code and contact resolved.
    bool OnChoosePart(TDataSet *Rand, bool &MayClose);
    void SelArtDetaliiPartener();
    // The current partner row takes the fiscal code or the contact person chosen.
    bool OnChooseCodFiscal(TDataSet *Rand, bool &MayClose);
    bool OnChoosePersC(TDataSet *Rand, bool &MayClose);
    // The locations, fiscal codes or contact persons of a partner, reopened for it; the search of one of them
    // writes the choice into the current partner row.
    enum { vpLocatii, vpCoduriFiscale, vpContacte };
    TDataSet *VederePartener(TQlvDBDataConnection *&dc, int Fel, int64_t Part);
    void CautaPartener(TQlvDBDataConnection *&dc, int Fel, TControl *Langa);

    // The lines of another stored promotion copied into this one.
    void ImportPromoClick();
    void ImportaPromotie(int64_t CodPromo);

    // Opens the search of a lookup view beside the control; every choice goes to Alege, which says whether the
    // search may close. The view's module gets Ident as its tag.
    void Cauta(TQlvDBDataConnection *&dc, const std::function<TQlvDBDataViewInfo *()> &View, TControl *Langa,
               const std::function<bool(TDataSet *, bool &)> &Alege, int Ident = 0);
    void bAddPartClick();
    void bAddSubClick();
    void LPartDocEditButtonClick();
    void LSubDocEditButtonClick();
    // Multi: the "+" buttons' multiple choice; otherwise the current row is rewritten.
    void AlegeParteneri(bool Multi, TControl *Langa);
    void AlegeSubunitati(bool Multi, TControl *Langa);

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void Resize() override;
    void ReadChild() override;
    void WriteChild() override;

private:
    bool InEditare() const;
    void bAddArtClick();
    int H(const char *Field) const;
    TQlvDBColumn *Col(TQlvDBGrid *g, const char *Field) const;
    void Arata(TQlvDBGrid *g, const char *Field, bool Vizibil);
    void Editabil(TQlvDBGrid *g, const char *Field, bool e);
    bool Valid(TDataSet *t, const String &Filtru, bool Single, const String &Camp, int64_t Cod);
    void ActiveazaCadouri();
    void LegaSurse();
};
