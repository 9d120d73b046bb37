#pragma once
// The subunit card: identity and fiscal data, address, bank, treasury and cash accounts, price category, the
// satellite settings and the monthly settings with their validity intervals.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBLookup;
class TQlvGlassButton;
class TSelectContBanca;
class TPanouLunar;
class TDBLocalit;
class TDBNBanci;
class TDBNBankCont;
class TDBIoFilial;
class TDBTva;
class TNCategPretDB;
template <class M> class TCardLookup;

class TFrmSubunit : public TQlvDBEditForm
{
public:
    explicit TFrmSubunit(TComponent *AOwner);
    ~TFrmSubunit() override;
    String ClassName() const override { return "TFrmSubunit"; }

    TQlvDBActiveEdit *edDen = nullptr, *edCIF = nullptr, *edRegCom = nullptr, *edCodSIUI = nullptr,
                     *edSimbol = nullptr, *edTelefon = nullptr, *edEmail = nullptr, *edGLN = nullptr,
                     *edCapital = nullptr, *edAdresa = nullptr, *edNrCont = nullptr, *edNrContTrez = nullptr,
                     *edAnPornire = nullptr, *edLunaPornire = nullptr, *edNumePresc = nullptr, *edCAEN = nullptr,
                     *edGrDecl = nullptr;
    TQlvDBActiveCheckBox *chkNoEconomic = nullptr, *chkEFact = nullptr, *chkSatelit = nullptr, *chkIsFirma = nullptr;
    TQlvDBActiveCombo *cbTvaIncasare = nullptr, *cbModJurnal = nullptr;
    TQlvDBLookup *dblkLocalit = nullptr, *dblkBanca = nullptr, *dblkTrezor = nullptr, *dblkCasa = nullptr,
                 *dblkCatPret = nullptr, *dblkIoFilial = nullptr, *dblkTva = nullptr;
    TQlvGlassButton *BAdresa = nullptr;
    TPanel *PSatelit = nullptr;
    TQlvDBDataSource *DSAgenda = nullptr, *DSUrmarire = nullptr;
    std::unique_ptr<TPanouLunar> Lunar;
    TCardLookup<TDBLocalit> *DCLocalit = nullptr;
    TCardLookup<TDBNBanci> *DCBanca = nullptr, *DCBancaTrez = nullptr;
    TCardLookup<TDBNBankCont> *DCCont = nullptr, *DCContTrez = nullptr, *DCCasa = nullptr;
    TCardLookup<TDBIoFilial> *DCIoFilial = nullptr;
    TCardLookup<TDBTva> *DCTva = nullptr;
    TCardLookup<TNCategPretDB> *DCCatPret = nullptr;
    std::unique_ptr<TSelectContBanca> SelBanca, SelTrezor;

    bool Editare() const;
    // Before the bank (or treasury) search: false, with the stop mark, while the subunit is not edited; else the
    // present bank and account number are kept.
    bool PregatesteBanca(bool Trezor);
    // After a bank was chosen: one of its accounts is asked for; none chosen puts the kept ones back.
    void BancaAleasa(bool Trezor);
    void ArataSatelit();
    void EditeazaAdresa();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void ConecteazaBanci();
    int64_t FBancaVeche = 0;
    String FContVechi;
};
