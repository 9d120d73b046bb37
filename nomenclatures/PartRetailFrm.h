#pragma once
// The retail partner card "Fisa partener": name, kind, codes and fiscal codes (or the personal code with the
// birth date it gives), loyalty and blocking, discount criteria, seats, bank accounts and delegates, over the
// retail partners module (DBPartRetail).

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>
#include <vector>

class TColumn;
class TDataSet;
class TDataSource;
class TField;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TIoPartLuna;
class TQlvGlassButton;

class TEPartRetailFrm : public TQlvDBEditForm
{
public:
    explicit TEPartRetailFrm(TComponent *AOwner);
    ~TEPartRetailFrm() override;
    String ClassName() const override { return "TEPartRetailFrm"; }

    TDataSource *DsSedii = nullptr, *DsCodFiscal = nullptr, *DsDiscount = nullptr, *DSPartB = nullptr,
                *DsDelegat = nullptr;
    TQlvDBActiveEdit *edDenumire = nullptr, *edCodExtern = nullptr, *edCodIntern = nullptr, *edRegCom = nullptr,
                     *edCNP = nullptr, *edDataNastere = nullptr, *edObs = nullptr, *edInfoBlocat = nullptr,
                     *EDenLocalit = nullptr, *eMail = nullptr, *edBank = nullptr, *edBankLoc = nullptr;
    TQlvDBLookup *bClasa = nullptr, *bCategPret = nullptr, *BLocalit = nullptr, *bJudet = nullptr, *bTara = nullptr,
                 *bJudetB = nullptr, *bTaraB = nullptr;
    // the lists behind the lookups, each module allocated on its first use
    TQlvDBDataConnection *DCClasa = nullptr, *DCCatPret = nullptr, *DCLocalit = nullptr, *DCJudet = nullptr,
                         *DCTari = nullptr, *DCJudetB = nullptr, *DCTariB = nullptr, *DCBank = nullptr,
                         *DCLocalitB = nullptr, *DCMoneda = nullptr, *DCDiscount = nullptr,
                         *DCContab = nullptr;
    // the monthly reader of the partner configurations, made with their list
    std::unique_ptr<TIoPartLuna> ValidareIoPart;
    TQlvDBActiveRadioGroup *rgTipPart = nullptr;
    TPageControl *Pages = nullptr;
    TTabSheet *Tab1 = nullptr, *Tab2 = nullptr, *Tab3 = nullptr;
    TPanel *PPart = nullptr, *PPers = nullptr;
    TQlvDBGrid *GridCodFisc = nullptr, *GridDiscount = nullptr, *gAgendaSS = nullptr, *grdBank = nullptr,
               *grdDelegat = nullptr;
    TQlvGlassButton *BCodFiscAdd = nullptr, *BCodFiscDel = nullptr, *BCIFOpenAPI = nullptr, *btPlus = nullptr,
                    *btMin = nullptr, *btSAdd = nullptr, *btSDel = nullptr, *btCAdd = nullptr, *btCDel = nullptr,
                    *btDAdd = nullptr, *btDDel = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;

    void AfterMasterTableRecordChanged();
    void DsCodFiscalDataChange(TField *Field);
    void DsSediiDataChange(TField *Field);
    void DsSediiRecordChanged();
    void DSPartBDataChange(TField *Field);
    void DSPartBRecordChanged();
    void UpdateLocalitFields();
    void UpdateLocalitBFields();
    void BCodFiscAddClick();
    void BCodFiscDelClick();
    void GridCodFiscEditButtonClick();
    static char16_t GridCodFiscKeyPress(char16_t Key) { return Key >= u'a' && Key <= u'z' ? char16_t(Key - 32) : Key; }
    // A chosen criterion: refused when the partner has it already, else appended
    bool ChooseDiscount(int64_t CodCategDisc);
    void btPlusClick();
    void btMinClick();
    // The seat kinds offered by the kind column's chooser: the first seven of its list, valued 1 to 7
    static std::vector<std::pair<String, int64_t>> TipuriSediu();
    void SetTipSediu(int64_t Valoare);
    void gAgendaSSEditButtonClick();
    void grdBankEditButtonClick(TColumn *Column);
    // A bank or a locality chosen for the current account from its search.
    void AlegeBanca(int64_t CodBank, const String &DenBanca);
    void AlegeLocalitateBanca(int64_t CodLocalit, const String &DenLocalit);
    void grdDelegatEditButtonClick(TColumn *Column);
    void BCIFOpenAPIClick();
    String FormatDen(const String &Den);

protected:
    void DoShow() override;

private:
    void Leaga();
    bool FLegat = false;
};

// The birth date a 13-digit personal code gives (day of characters 6-7, month 4-5, year 2-3, the century from the
// first digit); false for another code or an impossible date.
bool DataNastereDinCNP(const String &CNP, TDateTime &Data);
