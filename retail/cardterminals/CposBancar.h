#pragma once
// The card transaction window: shows the amount, starts the exchange with the workstation's card terminal two
// seconds after it is shown, warns on failure and tells the caller only whether the payment stands.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <cstdint>

class TPosBRD;
class TPosTransilvania;
class TPosUnicredit;
class TPosBRDHypercom;
class TPosVerifone;
class TVivaWallet;
class TQlvFmtLabel;
class TQlvActiveLabel;
class TQlvActiveEdit;
class TQlvTouchButton;
class TTimer;

class TPosBancar : public TQlvDBEditForm
{
public:
    // aTipPos: 1 BRD, 3 Banca Transilvania, 4 UniCredit, 5 BRD Hypercom, 6 Verifone, 7 Viva Wallet; any other
    // kind has no terminal (the cashier confirms by hand).
    TPosBancar(TComponent *AOwner, int aTipPos);
    ~TPosBancar() override;
    String ClassName() const override { return "TPosBancar"; }

    void SetSuma(double Valoare);
    double Suma() const { return Fsuma; }
    void SetIPPosViva(const String &Value);
    const String &IPPosViva() const { return FIPPosViva; }
    // The payment stands: approved by the terminal or confirmed by the cashier.
    bool PlataAcceptata() const { return TranzactieAcceptataManual || TranzactieAcceptataDeBanca; }

    int32_t SessionID = 0;
    int32_t PosPort = 1;
    bool TranzactieAcceptataManual = false;
    bool TranzactieAcceptataDeBanca = false;
    bool StopComunicare = false;
    bool InTranzactie = false;

    TPosBRD *aPosBRD = nullptr;
    TPosTransilvania *aPosTransilvania = nullptr;
    TPosUnicredit *aPosUnicredit = nullptr;
    TPosBRDHypercom *aPosBRDHyperCom = nullptr;
    TPosVerifone *aPosVerifone = nullptr;
    TVivaWallet *aPosVivaWallet = nullptr;

    TQlvFmtLabel *LInfo = nullptr;
    TQlvActiveLabel *LSuma = nullptr, *LLei = nullptr;
    TQlvActiveEdit *ESuma = nullptr;
    TQlvTouchButton *BOk = nullptr, *BCancel = nullptr;
    TTimer *Timer1 = nullptr;

    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void BOkClick(TObject *Sender);
    void BCancelClick(TObject *Sender);

    void StartTranzactieBRD();
    void StartTranzactieTransilvania();
    void StartTranzactieUnicredit();
    void StartTranzactieBRDHypercom();
    void StartTranzactieVerifone();
    void StartTranzactieVivaWallet();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    void ElibereazaDrivere();
    double Fsuma = 0;
    String FIPPosViva;
};

// The open card transaction window of the sale screens, or none.
extern TPosBancar *PosBancar;
