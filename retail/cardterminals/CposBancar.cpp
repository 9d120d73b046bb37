// The card transaction window and the dispatch to the terminal drivers; the BRD exchange runs here.
#include "retail/cardterminals/CposBancar.h"

#include "retail/cardterminals/POSBRD.h"
#include "retail/cardterminals/POSVerifoneIntf.h"
#include "retail/cardterminals/PosBRDHyperCom.h"
#include "retail/cardterminals/PosTransilvania.h"
#include "retail/cardterminals/PosUnicredit.h"
#include "retail/cardterminals/VivaWalletIntf.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/uComPort.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

TPosBancar *PosBancar = nullptr;

namespace
{
void pbAvertizare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// The hourglass and the exchange flag for a serial exchange, put back on every way out.
struct pbInTranzactie
{
    TPosBancar &f;
    explicit pbInTranzactie(TPosBancar &F) : f(F)
    {
        // BOkClick reads this flag: while it is true a confirmation does not close the window, and
        // the running exchange ends first.
        f.InTranzactie = true;
        Screen->SetCursor(crHourGlass);
    }
    ~pbInTranzactie()
    {
        f.InTranzactie = false;
        Screen->SetCursor(crDefault);
    }
};
} // namespace

// Creates at most one driver, and the pointer that is not null later tells the timer which
// exchange to run. A kind without a case leaves them all null, so the timer starts nothing and the
// window waits for the buttons.
TPosBancar::TPosBancar(TComponent *AOwner, int aTipPos) : TQlvDBEditForm(AOwner)
{
    switch (aTipPos)
    {
    case 1: aPosBRD = new TPosBRD; break;
    case 3: aPosTransilvania = new TPosTransilvania; break;
    case 4: aPosUnicredit = new TPosUnicredit; break;
    case 5: aPosBRDHyperCom = new TPosBRDHypercom; break;
    case 6: aPosVerifone = new TPosVerifone; break;
    case 7: aPosVivaWallet = new TVivaWallet; break;
    default: break;
    }
    SetName("PosBancar");
    CreateTitleBar();
    SetCaption("Tranzactie POS ");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientWidth(449);
    SetClientHeight(172);
    SetKeyPreview(true);
    LInfo = new TQlvFmtLabel(this);
    LInfo->SetName("LInfo");
    LInfo->SetParent(this);
    LInfo->SetBounds(10, 40, 320, 20);
    LInfo->SetCaption(String());
    LSuma = new TQlvActiveLabel(this);
    LSuma->SetName("LSuma");
    LSuma->SetParent(this);
    LSuma->SetCaption("Suma");
    LSuma->SetBounds(10, 90, 60, 20);
    ESuma = new TQlvActiveEdit(this);
    ESuma->SetName("ESuma");
    ESuma->SetParent(this);
    ESuma->SetReadOnly(true);
    ESuma->SetBounds(80, 86, 170, 24);
    LLei = new TQlvActiveLabel(this);
    LLei->SetName("LLei");
    LLei->SetParent(this);
    LLei->SetCaption("lei");
    LLei->SetBounds(256, 90, 40, 20);
    BOk = new TQlvTouchButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetCaption("&Tranzactie#confirmata");
    BOk->SetBounds(336, 30, 113, 71);
    BOk->OnClick = [this](TObject *s) { BOkClick(s); };
    BCancel = new TQlvTouchButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(this);
    BCancel->SetCaption("&Renunt");
    BCancel->SetBounds(336, 101, 113, 71);
    BCancel->OnClick = [this](TObject *s) { BCancelClick(s); };
    Timer1 = new TTimer(this);
    // Stays off until FormShow, so the two seconds are counted from the moment the window appears.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(2000);
    Timer1->OnTimer = [this](TObject *s) { Timer1Timer(s); };
}

// Covers a window destroyed without being closed. After a close the driver pointers are already
// null and the release does nothing more.
TPosBancar::~TPosBancar()
{
    ElibereazaDrivere();
    // Another window may have taken the global pointer meanwhile, so it is cleared only if it
    // still names this one.
    if (PosBancar == this)
        PosBancar = nullptr;
}

// Keeps the amount as given for the drivers and rounds only the text on screen to two decimals.
void TPosBancar::SetSuma(double Valoare)
{
    Fsuma = Valoare;
    ESuma->SetText(FormatFloat("#,##0.00", QlvRound(Valoare, 2)));
}

// The address is kept in any case, but it reaches a driver only while the Viva Wallet one exists,
// which is from the constructor until the release.
void TPosBancar::SetIPPosViva(const String &Value)
{
    FIPPosViva = Value;
    if (aPosVivaWallet)
        aPosVivaWallet->SetHost(Value);
}

void TPosBancar::DoShow()
{
    TQlvDBEditForm::DoShow();
    FormShow(this);
}

void TPosBancar::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    FormClose(this);
}

void TPosBancar::FormShow(TObject *)
{
    Timer1->SetEnabled(true);
}

// Resets each pointer after its delete, because both FormClose and the destructor come here and
// the second pass must find nothing to free.
void TPosBancar::ElibereazaDrivere()
{
    if (aPosBRD)
        aPosBRD->ComPort->closeLine();
    delete aPosBRD;
    aPosBRD = nullptr;
    delete aPosTransilvania;
    aPosTransilvania = nullptr;
    delete aPosUnicredit;
    aPosUnicredit = nullptr;
    delete aPosBRDHyperCom;
    aPosBRDHyperCom = nullptr;
    delete aPosVerifone;
    aPosVerifone = nullptr;
    delete aPosVivaWallet;
    aPosVivaWallet = nullptr;
}

void TPosBancar::FormClose(TObject *)
{
    ElibereazaDrivere();
}

void TPosBancar::Timer1Timer(TObject *)
{
    // Makes the timer fire once per showing. It must stop before the exchange starts, because the
    // BRD loop processes messages and a further tick would start a second exchange inside the
    // first.
    Timer1->SetEnabled(false);
    if (aPosBRD)
        StartTranzactieBRD();
    else if (aPosTransilvania)
        StartTranzactieTransilvania();
    else if (aPosUnicredit)
        StartTranzactieUnicredit();
    else if (aPosBRDHyperCom)
        StartTranzactieBRDHypercom();
    else if (aPosVerifone)
        StartTranzactieVerifone();
    else if (aPosVivaWallet)
        StartTranzactieVivaWallet();
}

void TPosBancar::BOkClick(TObject *)
{
    // Recorded before the window closes, since PlataAcceptata is computed from this flag. The BRD
    // loop watches it too and leaves on its next pass.
    TranzactieAcceptataManual = true;
    if (aPosTransilvania)
        aPosTransilvania->TranzactieAcceptataManual = true;
    if (!InTranzactie)
        Close();
}

void TPosBancar::BCancelClick(TObject *)
{
    // Only asks for a stop: the BRD loop reads StopComunicare, while the drivers below have a flag
    // of their own.
    StopComunicare = true;
    if (aPosTransilvania)
        aPosTransilvania->IesireFortata = true;
    else if (aPosUnicredit)
        aPosUnicredit->IesireFortata = true;
    else if (aPosBRDHyperCom)
        aPosBRDHyperCom->IesireFortata = true;
    else if (aPosVerifone)
        aPosVerifone->IesireFortata = true;
}

void TPosBancar::StartTranzactieBRD()
{
    pbInTranzactie in(*this);
    TPosBRD &p = *aPosBRD;
    p.ComPort->closeLine();
    // The port enumeration starts at zero, so COM3 is passed as tPort(2).
    if (PosPort >= 1 && PosPort <= 9)
        p.ComPort->setCP(tPort(PosPort - 1));
    p.ComPort->setBD(b___9600);
    p.ComPort->setDB(db_8);
    p.ComPort->setSB(sb_10);
    p.ComPort->setPr(p_None);
    // a port outside COM1 to COM9 has no line: the exchange goes on and ends as a port that did not open
    const int linie = PosPort >= 1 && PosPort <= 9 ? p.ComPort->OpenLine() : kComCallFailed;
    TWriteMsg m;
    TPosBRD::CerereVanzare(m, Fsuma);
    p.PutRecMsgInBuffer(m);
    p.WriteToPOS();
    Sleep(100);
    p.BytesPrimiti = 0;
    p.Dif = 0;
    // Time is measured in seconds of the day, which start again at midnight; the correction in the
    // loop relies on that.
    const int start = TEmulare::SecundeAzi();
    uint8_t buf[TPosBRD::kBuffer];
    bool coerent = false;
    for (;;)
    {
        // Lets the clicks on the two buttons through; without it neither flag could change while
        // the loop runs.
        Application->ProcessMessages();
        Sleep(1);
        // A line that did not open yields no bytes, so no ACK comes and the loop ends through
        // notAckPrimit.
        const int n = p.ComPort->IsOpen() ? p.ComPort->recv(buf, TPosBRD::kBuffer) : 0;
        if (n > 0)
            p.Primeste(buf, n);
        int dif = TEmulare::SecundeAzi() - start;
        // Past midnight the difference turns negative: a start at 86399 and a reading of 1 give
        // -86398, corrected to 2.
        if (dif < 0)
            dif += 86400;
        p.Dif = dif;
        // The order matters: MesajCoerentPrimit acknowledges the answer and empties the buffer, so
        // it runs last and its result is kept in coerent. Once the ACK has come, elapsed time no
        // longer ends the loop; only a final answer or one of the buttons does.
        if (StopComunicare || p.notAckPrimit() || (coerent = p.MesajCoerentPrimit()))
            break;
        if (TranzactieAcceptataManual)
            break;
    }
    if (StopComunicare)
    {
        Close();
        return;
    }
    // No ACK within the limit. The result of OpenLine serves only to choose between the two
    // explanations.
    if (p.notAckPrimit())
    {
        pbAvertizare("Eroare de comunicatie seriala.  \r\r" +
                     (linie < 0 ? "Nu pot deschide portul COM" + IntToStr(PosPort)
                                : String("Nu primesc nici un mesaj de la POS ")));
        Close();
        return;
    }
    // The cashier confirmed before a final answer came, so there is nothing to judge. If an answer
    // did come, it is judged below.
    if (TranzactieAcceptataManual && !coerent)
    {
        Close();
        return;
    }
    // This kind brings only an error text, which MesajCoerentPrimit has already put in
    // MesajEroare.
    if (p.TipMesajPrimit == "22000000")
    {
        pbAvertizare(p.MesajEroare);
        Close();
        return;
    }
    // MesajCoerentPrimit shortens every kind that begins with "10" to these two characters, so the
    // comparison is exact.
    if (p.TipMesajPrimit == "10")
    {
        if (p.TranzactieAcceptata)
            TranzactieAcceptataDeBanca = true;
        else
            pbAvertizare(p.MesajEroare);
        Close();
    }
    // any other kind: the window stays open for the cashier's buttons
}

void TPosBancar::StartTranzactieTransilvania()
{
    pbInTranzactie in(*this);
    TPosTransilvania &p = *aPosTransilvania;
    p.PortSerial = PosPort;
    p.Suma = Fsuma;
    if (!p.OpenPort())
    {
        pbAvertizare("Eroare la deschidere port serial.  ");
        Close();
        return;
    }
    // A failed sale is told apart by EroareComunicare: either the exchange itself failed, or the
    // warning shows the text in A108 and the code in A107.
    if (p.PosSaleByCard())
        TranzactieAcceptataDeBanca = true;
    else if (p.EroareComunicare)
        pbAvertizare("Eroare comunicare cu banca :   ");
    else
        pbAvertizare("Eroare la inregistrare tranzactie :   \r\r" + p.A108 + "\r\rCod eroare banca : " + p.A107);
    Close();
    p.ClosePort();
}

void TPosBancar::StartTranzactieUnicredit()
{
    pbInTranzactie in(*this);
    TPosUnicredit &p = *aPosUnicredit;
    p.PortSerial = PosPort;
    p.Suma = Fsuma;
    if (!p.OpenPort())
    {
        pbAvertizare("Eroare la deschidere port serial.  ");
        Close();
        return;
    }
    // Filled by the sale call and shown only when that call returns false.
    String mesaj;
    if (p.PosSaleByCard(mesaj))
        TranzactieAcceptataDeBanca = true;
    else
        pbAvertizare("Operatie esuata :   \r\r" + mesaj);
    Close();
    p.ClosePort();
}

void TPosBancar::StartTranzactieBRDHypercom()
{
    pbInTranzactie in(*this);
    TPosBRDHypercom &p = *aPosBRDHyperCom;
    p.PortSerial = PosPort;
    p.Suma = Fsuma;
    if (!p.OpenPort())
    {
        pbAvertizare("Eroare la deschidere port serial.  ");
        Close();
        return;
    }
    String mesaj;
    // Same pattern as for UniCredit: the result decides the acceptance flag, and mesaj supplies
    // the explanation of a failure.
    if (p.PosSaleByCard(mesaj))
        TranzactieAcceptataDeBanca = true;
    else
        pbAvertizare("Operatie esuata :   \r\r" + mesaj);
    Close();
    p.ClosePort();
}

void TPosBancar::StartTranzactieVerifone()
{
    bool login = false;
    {
        // The login runs on a temporary driver in its own block, so its port is closed and the
        // object destroyed before aPosVerifone opens the same port.
        TPosVerifone verificare;
        verificare.PortSerial = PosPort;
        if (verificare.OpenPort())
            login = verificare.LogIn();
        verificare.ClosePort();
    }
    // A port that does not open and a refused login both end here, with the same warning.
    if (!login)
    {
        pbAvertizare("Operatie esuata :   \r\r");
        Close();
        return;
    }
    // Placed after the login, so the hourglass and the flag cover only the sale.
    pbInTranzactie in(*this);
    TPosVerifone &p = *aPosVerifone;
    p.PortSerial = PosPort;
    p.Suma = Fsuma;
    if (!p.OpenPort())
    {
        pbAvertizare("Eroare la deschidere port serial.  ");
        Close();
        return;
    }
    if (p.PosSaleByCard())
        TranzactieAcceptataDeBanca = true;
    else
        pbAvertizare("Operatie esuata :   ");
    Close();
    p.ClosePort();
}

void TPosBancar::StartTranzactieVivaWallet()
{
    TVivaWallet &p = *aPosVivaWallet;
    // Takes the last six characters of the padded session number: 42 gives 000042, and 1234567 is
    // cut to 234567.
    const String sesiune = Copy(ZString64(SessionID, 6, u'0'), ZString64(SessionID, 6, u'0').length() - 5, 6);
    const String tranzactie = ZString64(SessionID, 32, u'0');
    // This driver connects by its host address, so PosPort plays no part; MesajEroare explains a
    // failure of either step.
    if (!p.ConnectToPOS())
    {
        pbAvertizare("Eroare comectare la POS.  \r\r" + p.MesajEroare);
        Close();
        return;
    }
    if (p.PosSaleByCard(Fsuma, sesiune, tranzactie))
        TranzactieAcceptataDeBanca = true;
    else
        pbAvertizare("Operatie esuata :   \r\r" + p.MesajEroare);
    Close();
}
