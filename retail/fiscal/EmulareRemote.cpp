// The print server's client: request packages by operation and model, the exchange and its wait.
#include "retail/fiscal/EmulareRemote.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/TcpClient.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

namespace
{
// Bounds only the opening of the connection; the wait for the answer has its own limit, passed to
// AsteaptaRaspuns.
constexpr int kConnectMs = 10000;
// Kept short because the window messages are handled only between two reads, so a longer read
// would make the program feel frozen while the server prints.
constexpr int kCitireMs = 100;

void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

String Suta(double v)
{
    return FormatFloat("0.00", v);
}

// Gives null when ModPlata is null or belongs to another model's class, so LiniiPlata then writes
// no payment lines instead of reading foreign fields.
template <class T> const T *Plata(const TEmulare &e)
{
    return dynamic_cast<const T *>(e.ModPlata);
}
} // namespace

// Only prepares the client; the connection is opened later by ConnectToserver. The port passes
// through uint16_t so that a value held as a negative 16-bit number still gives the intended port:
// -25536 becomes 40000.
TCasaClient::TCasaClient(TEmulare *CasaDeMarcat)
    : FCasa(CasaDeMarcat), FMesajOut(new TStringList), FMesajIn(new TStringList),
      FTCPCl(new platform::TcpClient(CasaDeMarcat->IPServerEmulare, int(uint16_t(CasaDeMarcat->PortServerEmulare))))
{
}

// The two lists and the connection belong to the client, while FCasa stays with the caller and
// must outlive it.
TCasaClient::~TCasaClient()
{
    delete FMesajOut;
    delete FMesajIn;
    delete FTCPCl;
}

// Every "key=value" line of a package passes through here, amounts included. Nothing is escaped,
// so a value has to be free of line breaks before it arrives.
void TCasaClient::Linie(const String &Cheie, const String &Valoare)
{
    FMesajOut->Add(Cheie + "=" + Valoare);
}

void TCasaClient::Suma(const String &Cheie, double Valoare)
{
    Linie(Cheie, Suta(Valoare));
}

// These spellings are what goes over the wire and do not simply follow the enumerators: emXKube is
// sent as "Xkube" and emPartner600 as "Partner_600". A model without a case goes out as
// "necunoscut".
String TCasaClient::TipCasaRemote() const
{
    switch (FCasa->TipCasa)
    {
    case emSapel: return "Sapel";
    case emOptima: return "Optima";
    case emOptimus: return "Optimus";
    case emDatecs: return "Datecs";
    case emEURO: return "Euro";
    case emOptima715: return "Optima715";
    case emRomPos2000: return "RomPos2000";
    case emOptima38T: return "Optima38T";
    case emActiva: return "Activa";
    case emPartner: return "Partner";
    case emXKube: return "Xkube";
    case emDatecsPos: return "DatecsPos";
    case emOptima1020: return "Optima1020";
    case emPartner600: return "Partner_600";
    case emSuccesM: return "SuccesM";
    case emDatecsDude: return "DatecsDude";
    case emCustom: return "Custom";
    case emPosANZIJE: return "PosANZIJE";
    case emKubeJE: return "KubeJE";
    default: return "necunoscut";
    }
}

// Shared by all three package builders, so a setting added here reaches receipts, cash movements
// and reports alike. Models without a case, such as emOptima or emDatecsPos, send just the port
// and the user.
void TCasaClient::SetInfoSpecificCasa()
{
    const TEmulare &e = *FCasa;
    Linie("PORTSERIAL", "Com" + IntToStr(e.IndexPort));
    Linie("USERID", IntToStr(g_UserID()));
    switch (e.TipCasa)
    {
    case emSapel:
        Linie("ASID", e.ListarePrinASID ? "D" : "N");
        Linie("DIRDRIVERASID", e.KonstDirDriver);
        Linie("LUNGIMETEXT", IntToStr(e.LungimeText));
        break;
    case emOptimus: Linie("DRIVEROPTIMUS", IntToStr(e.TipDriverOptimus)); break;
    case emDatecs:
        Linie("DRIVERDATECS", IntToStr(e.TipDriverDATECS));
        Linie("DIRDRIVERDATECS", e.KonstDirDriver);
        Linie("BAUDRATE", e.RataDatecs);
        break;
    case emEURO:
        Linie("MODELEURO", IntToStr(e.TipCasaEuro));
        Linie("DRIVEREURO", "1");
        break;
    case emRomPos2000: Linie("DIRROMPOS2000", e.KonstDirDriver); break;
    case emActiva: Linie("SERIEFISCALA", e.SerieFiscala); break;
    case emPartner: Linie("DirDriverPartner", e.KonstDirDriver); break;
    case emXKube: Linie("DIRDRIVERXKUBE", e.KonstDirDriver); break;
    case emOptima1020: Linie("DIRDRIVEROPTIMA1020", e.KonstDirDriver); break;
    case emPartner600: Linie("DirDriverPartner_600", e.KonstDirDriver); break;
    case emSuccesM: Linie("DirDriverSuccesM", e.KonstDirDriver); break;
    case emDatecsDude: Linie("BAUDRATE", e.RataDatecs); break;
    case emCustom: Linie("DIRDRIVERCUSTOM", e.KonstDirDriver); break;
    case emPosANZIJE: Linie("DIRDRIVERPOSANZIJE", e.KonstDirDriver); break;
    case emKubeJE: Linie("DIRDRIVERKUBEJE", e.KonstDirDriver); break;
    default: break;
    }
}

// The model picks the payment class and the keys, and the cast in Plata confirms that the object
// really is of that class. Amounts of zero are sent too, so the set of keys for a model does not
// vary. For EURO the cash part is not among the lines; the total travels separately as TOTALBON.
void TCasaClient::LiniiPlata()
{
    const TEmulare &e = *FCasa;
    switch (e.TipCasa)
    {
    case emSapel:
        if (auto *p = Plata<TModPlataSAPEL>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CREDITCARD", p->CREDITCARD);
            Suma("BONVALORIC", p->BONVALORIC);
        }
        break;
    // The three Optima models share one payment class and one set of keys.
    case emOptima:
    case emOptima715:
    case emOptima38T:
        if (auto *p = Plata<TModPlataOptima>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CARD1", p->CARD1);
            Suma("CARD2", p->CARD2);
            Suma("CARD3", p->CARD3);
        }
        break;
    case emOptimus:
        if (auto *p = Plata<TModPlataOPTIMUS>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CARD", p->CARD);
            Suma("CREDIT", p->CREDIT);
        }
        break;
    case emDatecs:
        if (auto *p = Plata<TModPlataDatecs>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CARD", p->CARD);
            Suma("TICHETE", p->TICHETE);
        }
        break;
    case emEURO:
        if (auto *p = Plata<TModPlataEURO>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CREDITCARD", p->CREDITCARD);
        }
        break;
    case emRomPos2000:
        if (auto *p = Plata<TModPlataROMPOS2000>(e))
        {
            Suma("CREDIT", p->CREDIT);
            Suma("CEC", p->CEC);
            Suma("CARTECREDIT", p->CARTECREDIT);
        }
        break;
    case emActiva:
        if (auto *p = Plata<TModPlataACTIVA>(e))
        {
            Suma("PY1", p->PY1);
            Suma("PY2", p->PY2);
            Suma("PY3", p->PY3);
            // This model also sends a name for each of its three payment types, as plain text
            // rather than as an amount.
            Linie("DenPY1", p->DenPY1);
            Linie("DenPY2", p->DenPY2);
            Linie("DenPY3", p->DenPY3);
        }
        break;
    case emPartner:
        if (auto *p = Plata<TModPlataPartner>(e))
        {
            Suma("CEC", p->CEC);
            Suma("CREDIT", p->CREDIT);
        }
        break;
    case emXKube:
        if (auto *p = Plata<TModPlataXkube>(e))
        {
            Suma("CEC", p->Cec);
            Suma("CREDITCARD", p->CreditCard);
            Suma("TICHETEMASA", p->TicheteMasa);
            Suma("BONVALORIC", p->BonValoric);
            Suma("DebitCard", p->DebitCard);
            Suma("TICHETECADOU", p->TicheteCadou);
        }
        break;
    case emDatecsPos:
        if (auto *p = Plata<TModPlataDatecsPos>(e)) // the vouchers' amount is not sent
        {
            Suma("CEC", p->Cec);
            Suma("CARTECREDIT", p->CarteCredit);
            Suma("CARTEDEBIT", p->CarteDebit);
        }
        break;
    case emOptima1020:
        if (auto *p = Plata<TModPlataOptima1020>(e))
        {
            Suma("Mod1", p->Mod1);
            Suma("Mod2", p->Mod2);
            Suma("Mod3", p->Mod3);
            Suma("Mod4", p->Mod4);
            Suma("Mod5", p->Mod5);
        }
        break;
    case emPartner600:
        if (auto *p = Plata<TModPlataPartner600>(e))
        {
            Suma("CARD", p->Card);
            Suma("TICHET", p->Tichet);
        }
        break;
    case emSuccesM:
        if (auto *p = Plata<TModPlataSuccesM>(e))
        {
            Suma("CEC", p->Cec);
            Suma("CARD", p->Card);
            Suma("TICHET", p->Tichet);
            Suma("VOUCHER", p->Voucher);
            Suma("BONVALORIC", p->BonValoric);
            Suma("CREDIT", p->Credit);
            Suma("METODEMODERNE", p->MetodeModerne);
            Suma("CARDAN", p->CardAN);
            Suma("ALTEMETODE1", p->AlteMetode1);
            Suma("ALTEMETODE2", p->AlteMetode2);
        }
        break;
    case emDatecsDude:
        if (auto *p = Plata<TModPlataDatecsDude>(e))
        {
            // The position in this array decides the key: Card is sent as Mod1, PlatiModerne as
            // Mod6 and AlteMetode as Mod8. Reordering the entries would book amounts under another
            // payment type.
            const double v[] = {p->Card,    p->Credit,       p->TichetMasa,   p->TichetValoric,
                                p->Voucher, p->PlatiModerne, p->AvansNumerar, p->AlteMetode};
            for (int i = 0; i < 8; ++i)
                Suma("Mod" + IntToStr(i + 1), v[i]);
        }
        break;
    case emCustom:
        if (auto *p = Plata<TModPlataCustom>(e))
        {
            Suma("Card", p->Card);
            Suma("Credit", p->Credit);
            Suma("TichetMasa", p->TichetMasa);
            Suma("TichetValoric", p->TichetValoric);
            Suma("Voucher", p->Voucher);
            Suma("PlataModerna", p->PlataModerna);
            Suma("AlteModalitati1", p->AlteModalitati1);
            Suma("AlteModalitati2", p->AlteModalitati2);
        }
        break;
    case emPosANZIJE:
        if (auto *p = Plata<TModPlataPosAnziJE>(e))
        {
            Suma("Card", p->Card);
            Suma("Credit", p->Credit);
            Suma("TichetMasa", p->TichetMasa);
            Suma("TichetValoric", p->TichetValoric);
            Suma("Voucher", p->Voucher);
            Suma("MetodeModerne", p->MetodeModerne);
            Suma("AlteMetode", p->AlteMetode);
        }
        break;
    case emKubeJE:
        if (auto *p = Plata<TModPlataKubeJE>(e))
        {
            Suma("Card", p->Card);
            Suma("TichetMasa", p->TichetMasa);
            Suma("TichetValoric", p->Tichetvaloric);
            Suma("Voucher", p->Voucher);
            Suma("Credit", p->Credit);
            Suma("MetodeNoi", p->MetodeNoi);
            Suma("AlteForme", p->AlteForme);
        }
        break;
    default: break;
    }
}

// Semicolons are removed because they separate the fields of an ITEM line, and line breaks because
// each list entry is sent as one line. The cut comes after the cleaning, so removed characters do
// not use up the model's name length.
String TCasaClient::DenumireArticol(int Index) const
{
    String den = FCasa->ListaArticole->Strings(Index);
    switch (FCasa->TipCasa)
    {
    case emCustom: return Copy(ClearChars({u'\r', u'\n', u';', u'^'}, den), 1, 72);
    case emXKube:
    case emKubeJE: return Copy(ClearChars({u'\r', u'\n', u';'}, den), 1, 64);
    // The extra character clean-up for this model runs before the separators are removed and
    // before the cut, so the 72 characters are counted on the final text.
    case emDatecsDude: return Copy(ClearChars({u'\r', u'\n', u';'}, CurataCaractereDude(den)), 1, 72);
    default: return Copy(ClearChars({u'\r', u'\n', u';'}, den), 1, 30);
    }
}

// Lines are appended and the list is not emptied first, so a second call would put another package
// behind the first. ScrieBonRemote creates a new client for each operation and builds one package
// with it.
void TCasaClient::MakeDataFile(bool Nefiscal)
{
    TEmulare &e = *FCasa;
    FMesajOut->Add("[INFOPACHET]");
    Linie("TIPCASA", TipCasaRemote());
    Linie("NRCASA", IntToStr(e.NumarCasa));
    if (Nefiscal)
    {
        Linie("NEFISCAL", "D");
        Linie("BONORIGINAL", e.BonOriginal);
        Linie("DATABONORIGINAL", e.DataBonOriginal);
    }
    SetInfoSpecificCasa();
    Suma("TOTALBON", e.ValoareBon);
    Linie("TEXTNEFISCAL", e.TextNefiscal);
    Linie("IDBON", e.IDBon);
    // A non-fiscal copy carries no payment split, and a receipt without a payment object sends
    // only its total.
    if (!Nefiscal && e.ModPlata)
        LiniiPlata();
    const int n = e.ListaArticole->Count();
    // The count goes out ahead of the items, and the items are numbered from 1: ARTICOLE=3 is
    // followed by ITEM_1 to ITEM_3.
    Linie("ARTICOLE", IntToStr(n));
    FMesajOut->Add("[ITEMS]");
    for (int i = 0; i < n; ++i)
    {
        // The cast is unchecked, so each entry of ListaArticole must carry a TInfoArt as its
        // object.
        const auto *a = static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
        String valoare = DenumireArticol(i) + ";" + Suta(a->PretArt) + ";" + Suta(a->Pret) + ";" +
                         FormatFloat("0.000", a->Cant) + ";" + IntToStr(a->ProcTVA_DEP);
        // The discount is a sixth field that exists only when it is not zero, so an item has five
        // or six fields. Its sign is dropped: -5 and 5 are sent alike.
        if (a->Discount != 0)
            valoare += ";" + Suta(std::fabs(a->Discount));
        const String item = "ITEM_" + IntToStr(i + 1);
        Linie(item, valoare);
        // The unit has a line of its own, such as ITEM_1_UM, in capitals and at most six
        // characters long: "kilograme" becomes "KILOGR".
        Linie(item + "_UM", UpperCase(Copy(a->DenUM, 1, 6)));
    }
    FMesajOut->Add("[ENDPACHET]");
}

void TCasaClient::Make_In_Out_Numerar_DataFile(int Tip, double Suma_)
{
    FMesajOut->Add("[INFOPACHET]");
    Linie("TIPCASA", TipCasaRemote());
    Linie("NRCASA", IntToStr(FCasa->NumarCasa));
    Linie("OPERATIE", Tip == 10 ? "INTRARENUMERAR" : "IESIRENUMERAR");
    SetInfoSpecificCasa();
    Suma("SUMA", Suma_);
    FMesajOut->Add("[ENDPACHET]");
}

// Reports and cancellations have no amount, so SUMA is a fixed 0. A Tip other than 30 or 40 is
// sent as ANULAREBON, so the caller must filter the values; ScrieBonRemote passes 30, 40 or 50.
void TCasaClient::Make_Paket_ListareRaportSauAnulare(int Tip)
{
    FMesajOut->Add("[INFOPACHET]");
    Linie("TIPCASA", TipCasaRemote());
    Linie("NRCASA", IntToStr(FCasa->NumarCasa));
    Linie("BAUDRATE", FCasa->RataDatecs);
    Linie("SUMA", "0");
    Linie("OPERATIE", Tip == 30 ? "RAPORTX" : Tip == 40 ? "RAPORTZ" : "ANULAREBON");
    SetInfoSpecificCasa();
    FMesajOut->Add("[ENDPACHET]");
}

bool TCasaClient::ConnectToserver()
{
    try
    {
        FTCPCl->Connect(kConnectMs);
        return true;
    }
    catch (const std::exception &)
    {
        return false; // the caller tells the user it cannot reach the server
    }
}

// Stops at the first line that cannot be written, so the server may already hold part of the
// package when this gives false.
bool TCasaClient::SendData()
{
    try
    {
        for (int i = 0; i < FMesajOut->Count(); ++i)
            FTCPCl->WriteLine(FMesajOut->Strings(i));
    }
    catch (const std::exception &)
    {
        return false; // the caller tells the user it cannot reach the server
    }
    // Set only after the last line went out. AsteaptaRaspuns gives up on time only in this state,
    // so it must be called after a successful SendData.
    fState = tcsPackageSent;
    return true;
}

// Unlike PrelMesaj, this takes the answer as complete: an empty list counts as an error, and
// "ERROR" is decisive even without a text after it. It also keeps the whole text in FMesajPrimit.
void TCasaClient::PrelucreazaMesaj()
{
    FMesajPrimit = FMesajIn->Text();
    if (FMesajIn->Count() == 0 || FMesajIn->Strings(0) == "ERROR")
        fState = tcsErrorMessageReceived;
    else if (FMesajIn->Strings(0) == "LISTAREOK")
        fState = tcsListareOK;
}

void TCasaClient::PrelMesaj()
{
    // An error is accepted only with its second line, so that GetMessage has a text to show. After
    // "ERROR" alone the state is unchanged and the wait goes on; the next non-empty line makes the
    // count 2 and settles it. "LISTAREOK" decides at once, and any other first line leaves the
    // wait to its time-out.
    if (FMesajIn->Count() == 2 && FMesajIn->Strings(0) == "ERROR")
        fState = tcsErrorMessageReceived;
    else if (FMesajIn->Count() > 0 && FMesajIn->Strings(0) == "LISTAREOK")
        fState = tcsListareOK;
}

String TCasaClient::GetMessage() const
{
    String rez;
    for (int i = 1; i < FMesajIn->Count(); ++i)
        rez += FMesajIn->Strings(i) + "\r";
    return rez;
}

// Each pass handles window messages, reads at most one line, judges it, and only then looks at the
// clock, so an answer that arrives in the last read still wins over the time-out.
bool TCasaClient::AsteaptaRaspuns(int Secunde)
{
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        Application->ProcessMessages();
        if (const auto linie = FTCPCl->ReadLine(kCitireMs))
        {
            String s = *linie;
            // A carriage return left on the line would make the comparisons with "ERROR" and
            // "LISTAREOK" fail.
            const int cr = Pos("\r", s);
            if (cr > 0)
                Delete(s, cr, 1);
            // Empty lines are dropped because PrelMesaj relies on the position and number of the
            // lines.
            if (!s.isEmpty())
            {
                FMesajIn->Add(s);
                PrelMesaj();
            }
        }
        if (fState == tcsErrorMessageReceived || fState == tcsListareOK)
            return true;
        // The clock restarts at midnight, so a negative difference gets one day added: a start at
        // 86390 and a reading of 5 give -86385, which becomes 15 seconds.
        int trecut = TEmulare::SecundeAzi() - start;
        if (trecut < 0)
            trecut += 86400;
        if (trecut >= Secunde && fState == tcsPackageSent)
            return false;
    }
}

bool TCasaClient::Connected() const
{
    return FTCPCl->Connected();
}

void TCasaClient::Disconnect()
{
    FTCPCl->Disconnect();
}

bool TEmulare::ScrieBonRemote(bool Nefiscal)
{
    // These are ranges over the enumerators of TipCasa, so their order matters: a new model
    // inserted inside a range is accepted here at once and needs its cases in TipCasaRemote,
    // SetInfoSpecificCasa and LiniiPlata.
    const bool serveste = (TipCasa >= emSapel && TipCasa <= emActiva) || (TipCasa >= emAclas && TipCasa <= emOptima1020) ||
                          TipCasa == emSuccesM || (TipCasa >= emDatecsDude && TipCasa <= emKubeJE);
    if (!serveste)
    {
        Eroare("Modulul de listare la distanta nu este inca implementat##pentru acest tip de casa de marcat");
        return false;
    }
    if (IPServerEmulare.isEmpty())
    {
        Eroare("Nu ai precizat in constante IP-ul programului server !");
        return false;
    }
    if (PortServerEmulare == 0)
    {
        Eroare("Nu ai precizat in constante Portul programului server !");
        return false;
    }
    // Declared before the closing guard and so destroyed after it, which keeps the client alive
    // while the guard disconnects.
    auto client = std::make_unique<TCasaClient>(this);
    // the connection is closed on every way out, an error of the exchange included, which then reaches the caller
    struct Inchide
    {
        TCasaClient &c;
        ~Inchide()
        {
            if (c.Connected())
                c.Disconnect();
        }
    } inchide{*client};

    // Cash movements take their amount from ValoareBon. Any code not listed is treated as a
    // receipt, the only case where Nefiscal has an effect.
    switch (TipOperatie)
    {
    case 10:
    case 20: client->Make_In_Out_Numerar_DataFile(TipOperatie, ValoareBon); break;
    case 30:
    case 40:
    case 50: client->Make_Paket_ListareRaportSauAnulare(TipOperatie); break;
    default: client->MakeDataFile(Nefiscal); break;
    }
    if (!client->ConnectToserver() || !client->SendData())
    {
        Eroare("Nu ma pot conecta la serverul cu casa de marcat !");
        return false;
    }
    // a time-out of 0 is taken as one unit, as the callers copy it
    const int unitati = TimeOutServerEmulare > 0 ? TimeOutServerEmulare : 1;
    // The setting counts units of 30 seconds: 2 waits 60 seconds, while 0 or a negative value
    // waits 30.
    if (!client->AsteaptaRaspuns(unitati * 30))
    {
        Eroare("Nu primesc nici un raspuns de la serverul cu casa de marcat !");
        return false;
    }
    // A true result from the wait means only that the server decided, so the state still has to
    // tell a refusal from a printed receipt.
    if (client->State() == tcsErrorMessageReceived)
    {
        Eroare(client->GetMessage());
        return false;
    }
    return true;
}
