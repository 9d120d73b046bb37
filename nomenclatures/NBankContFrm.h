#pragma once
// The card of a cash desk or bank account: general data, the monthly accounting configuration, the monthly
// balances or, for the opening balances, the opening balance. It keeps the cash/bank choice, the bank lookup and
// the configuration in step, and refuses to change the currency of an account already used.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TCheckBox;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TPanouLunar;
class TIoBankLuna;
class TDBIOBank;
class TDBLocalit;
class TDBMonede;
class TDBNBanci;
template <class M> class TCardLookup;

class TFrmBankCont : public TQlvDBEditForm
{
public:
    explicit TFrmBankCont(TComponent *AOwner);
    ~TFrmBankCont() override;
    String ClassName() const override { return "TFrmBankCont"; }

    TQlvDBLookup *dblkBanca = nullptr, *dblkLocalit = nullptr, *dblkMoneda = nullptr, *dblkIoBank = nullptr;
    TCheckBox *chkBanca = nullptr, *chkCasa = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TabGenerale = nullptr, *TabLuna = nullptr, *TabAlte = nullptr, *TabSolduri = nullptr;
    TQlvDBGrid *GAdrese = nullptr, *GPersoane = nullptr;
    TQlvGlassButton *BAdrAdd = nullptr, *BAdrDel = nullptr, *BPersAdd = nullptr, *BPersDel = nullptr;
    TQlvDBDataSource *DSAgenda = nullptr, *DSPersoane = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edFiliala = nullptr, *edNrCont = nullptr, *edObs = nullptr,
                     *edDeschidere = nullptr, *edInchidere = nullptr, *edSoldLei = nullptr, *edSoldValuta = nullptr,
                     *edCurs = nullptr, *edPos = nullptr, *edPosID = nullptr;
    TQlvDBActiveCheckBox *chkCredit = nullptr, *chkContTVA = nullptr, *chkFaraReg = nullptr, *chkFaraCashFlow = nullptr,
                         *CInfoReg = nullptr;
    TLabel *LbNumeCont = nullptr, *LSubunit = nullptr, *LSoldValuta = nullptr, *LCurs = nullptr;
    TPanel *PSoldIni = nullptr, *PPos = nullptr;
    TQlvDBGrid *GSolduri = nullptr;
    TQlvGlassButton *BExtIes = nullptr, *BTabele = nullptr;
    TQlvDBDataSource *DSSold = nullptr, *DSUrmarire = nullptr;
    std::unique_ptr<TPanouLunar> Lunar;
    std::unique_ptr<TIoBankLuna> IoBankLuna;
    TCardLookup<TDBNBanci> *DCBank = nullptr, *DCCasa = nullptr;
    TCardLookup<TDBLocalit> *DCLocalit = nullptr;
    TCardLookup<TDBMonede> *DCMoneda = nullptr;
    TCardLookup<TDBIOBank> *DCIOBank = nullptr;

    bool Editare() const;
    void CasaClick();
    void BancaClick();
    // A standard configuration (10, 12, 13, 14) not matching the account's kind and currency becomes the default.
    void CheckIoBankCodNepotrivit();
    // False (with the error) when the account's currency may not change.
    bool PotSchimbaMoneda();
    void ExtensieClick();
    // "&+" and "&-" of the addresses and contact persons.
    void AdaugaRand(TDataSet *Tabel);
    void StergeRand(TDataSet *Tabel);
    void EditeazaAdresa();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void ComutaBanca();
    void ArataSubunit();
    void CampSchimbat(const String &Camp);
    void SoldSchimbat(const String &Camp);
    void ArataSoldIni();
    int FIntern = 0;
};
