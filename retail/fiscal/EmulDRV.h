#pragma once
// The receipt writer: one object carries one operation for one fiscal cash register (a receipt, a non-fiscal copy,
// a cash movement, a report or a cancellation), reads the register's settings and hands the operation to the writer
// of the register's model. Also the text helpers that the writers and many other modules build register texts with.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TDudeIntf;

enum TTipCasaEmul : uint8_t
{
    emNedefinita,
    emSapel,
    emOptima,
    emOptimus,
    emDatecs,
    emEURO,
    emOptima715,
    emRomPos2000,
    emOptima38T,
    emActiva,
    emPosuriAnzi,
    emAclas,
    emPartner,
    emXKube,
    emDatecsPos,
    emOptima1020,
    emIncotex,
    emPartner600,
    emSuccesM,
    emEltrade,
    emDatecsDude,
    emCustom,
    emPosANZIJE,
    emKubeJE,
    emTremolPrint,
    emServerTremol
};

enum TTipEmulare : uint8_t
{
    teLocala,
    teRemote
};

// One receipt line; the writer's line list owns it once it is handed over.
struct TInfoArt : public TObject
{
    double Pret = 0;       // unit selling price after the discount
    double PretArt = 0;    // unit list price before the discount
    double Cant = 0;
    int32_t ProcTVA_DEP = 0; // the register's VAT (department) code
    double Discount = 0;   // discount percent, absolute
    String DenUM;          // unit of measure, at most 15 characters (see SetDenUM)
    int32_t Art = 0;
    // The unit's name as the line keeps it: cut to 15 characters.
    void SetDenUM(const String &Den);
};
using PInfoArt = TInfoArt *;

// The payment records, one per model; amounts in currency units. Cash is ValoareBon minus the other amounts
// except where the record carries CASH.
struct TModPlata
{
    virtual ~TModPlata() = default;
};
struct TModPlataSAPEL : TModPlata { double CASH = 0, CEC = 0, CREDITCARD = 0, BONVALORIC = 0; };
struct TModPlataOptima : TModPlata { double CASH = 0, CEC = 0, CARD1 = 0, CARD2 = 0, CARD3 = 0; };
struct TModPlataOPTIMUS : TModPlata { double CEC = 0, CARD = 0, CREDIT = 0; };
struct TModPlataDatecs : TModPlata { double CEC = 0, CARD = 0, TICHETE = 0; };
struct TModPlataEURO : TModPlata { double CASH = 0, CEC = 0, CREDITCARD = 0; };
struct TModPlataROMPOS2000 : TModPlata { double CREDIT = 0, CEC = 0, CARTECREDIT = 0; };
struct TModPlataACTIVA : TModPlata
{
    double PY1 = 0, PY2 = 0, PY3 = 0;
    String DenPY1, DenPY2, DenPY3; // at most 10 characters each
};
struct TModPlataAclas : TModPlata { double BonMasa = 0, Card = 0; };
struct TModPlataPartner : TModPlata { double CEC = 0, CREDIT = 0; };
struct TModPlataXkube : TModPlata
{
    double Cec = 0, CreditCard = 0, TicheteMasa = 0, BonValoric = 0, DebitCard = 0, TicheteCadou = 0;
};
struct TModPlataDatecsPos : TModPlata { double CarteCredit = 0, CarteDebit = 0, Cec = 0, Tichete = 0; };
struct TModPlataOptima1020 : TModPlata { double Mod1 = 0, Mod2 = 0, Mod3 = 0, Mod4 = 0, Mod5 = 0; };
struct TModPlataIncotex : TModPlata { double Card = 0, CEC = 0; };
struct TModPlataPartner600 : TModPlata { double Card = 0, Tichet = 0; };
struct TModPlataSuccesM : TModPlata
{
    double Cec = 0, Card = 0, Tichet = 0, Voucher = 0, BonValoric = 0, Credit = 0, MetodeModerne = 0, CardAN = 0,
           AlteMetode1 = 0, AlteMetode2 = 0;
};
struct TModPlataEltrade : TModPlata { double Cec = 0, Card = 0, Tichet = 0; };
struct TModPlataDatecsDude : TModPlata
{
    double Card = 0, Credit = 0, TichetMasa = 0, TichetValoric = 0, Voucher = 0, PlatiModerne = 0, AvansNumerar = 0,
           AlteMetode = 0;
};
struct TModPlataCustom : TModPlata
{
    double Card = 0, Credit = 0, TichetMasa = 0, TichetValoric = 0, Voucher = 0, PlataModerna = 0,
           AlteModalitati1 = 0, AlteModalitati2 = 0;
};
struct TModPlataPosAnziJE : TModPlata
{
    double Card = 0, Credit = 0, TichetMasa = 0, TichetValoric = 0, Voucher = 0, MetodeModerne = 0, AlteMetode = 0;
};
struct TModPlataKubeJE : TModPlata
{
    double Card = 0, TichetMasa = 0, Tichetvaloric = 0, Voucher = 0, Credit = 0, MetodeNoi = 0, AlteForme = 0;
};
struct TModPlataTremolPrint : TModPlata
{
    double Card = 0, Tichete = 0, Bonuri = 0, Voucher = 0, Credit = 0, Moderne = 0, Alteforme = 0, Euro = 0;
};

class TEmulare : public TObject
{
public:
    TEmulare(TTipCasaEmul aTipCasa, TTipEmulare aTipEmulare);
    ~TEmulare() override;
    TEmulare(const TEmulare &) = delete;
    TEmulare &operator=(const TEmulare &) = delete;

    int32_t TipOperatie = 0; // 0 receipt, 10 cash in, 20 cash out, 30 X, 40 Z, 50 cancel, 124 day report
    int16_t TipDriverEURO = 0;
    int16_t TipDriverDATECS = 0;
    int16_t TipDriverDATECSPOS = 0;
    int16_t TipDriverOptimus = 0;
    String KonstDirDriver;
    String SerieFiscala;
    String BonOriginal;
    String DataBonOriginal;
    String DataRaport;
    TTipCasaEmul TipCasa = emNedefinita;
    String DenClasaArt;
    String RataDatecs;
    int32_t IndexPort = 0;
    TStringList *ListaArticole = nullptr; // text: the article text; object: its TInfoArt, owned
    double ValoareBon = 0;
    double ValDiscount = 0;
    String Observatii;
    String TextNefiscal;
    String NumeOperator;
    bool ListPuncteBon = false;
    bool ListIDBon = false;
    bool ListComisionar = false;
    bool FacturaSimplificata = false;
    bool ListOperator = false;
    double PuncteBon = 0;
    double ValPuncteBon = 0;
    String IDBon;
    String Comisionar;
    String TextPromo;
    int32_t TipInfoArt = 0;
    int32_t NumarCasa = 0;
    int32_t TipCasaEuro = 0;
    TModPlata *ModPlata = nullptr; // owned
    TStringList *TVAList = nullptr; // text: the rate as "0.00"; object: the register's VAT code as an integer
    int32_t LungimeText = 0;
    int32_t ListIDBonAsBarCode = 0;
    TTipEmulare TipEmulare = teLocala;
    String IPServerEmulare;
    int32_t PortServerEmulare = 0;
    int32_t TimeOutServerEmulare = 0; // in units of 30 seconds
    bool PartnerDenominat = false;
    bool ListarePrinASID = false;
    bool DriverAclasRezident = false;

    bool CitesteParametriCasa(int CodCasa);
    String GetInfoArticol(TDataSet *DataSet);
    bool GetDepArticol(double ProcTVA, int &CodDep);
    void TotalizeazaArticol(const String &DenObiect, PInfoArt PointerInfoArt);
    double PretDenominat(double aPret) const;
    static bool _TimeOut(int IniTime, uint16_t Secunde);
    bool DoListBon(String &MesajEroare, TDudeIntf *AfisajDude);
    bool DoListBonNefiscal(String &MesajEroare);
    bool ScrieBonRemote(bool Nefiscal);
    // The XKube register through its driver program: the operation of TipOperatie, or the caller's own records.
    bool ScrieBonXKube(String &MesajEroare);
    bool ScrieBonNefiscalXKube(TStrings *BonNefiscal, String &MesajEroare);
    // The Optima 1020, KubeJE and SuccesM registers through their driver programs' folders.
    bool ScrieBonOptima1020(String &MesajEroare);
    bool ScrieBonKubeJE(String &MesajEroare);
    bool ScrieBonSuccesM(String &MesajEroare);
    // The Datecs register through its maker's driver program of TipDriverDATECS.
    bool ScrieBonDatecsLaCasa();
    // The DatecsPos register through DatRec, or FPrint when TipDriverDATECSPOS is 2.
    bool ScrieBonDatecsPos(String &MesajEroare);
    // The Incotex register through its driver's "In", "Out" and "Err" folders.
    bool ScrieBonIncotex(String &Mesaj);
    // The Sapel register through the ASID driver program: the receipt in "Bon.txt", taken away by the driver.
    bool ScrieBonSapelASID();
    // The Sapel register over its serial line: key-code frames, each answered before the next.
    bool ScrieBonSapellaCasa();
    // The Optima and Optima 715 registers over their serial line: every line programmed as a PLU of its
    // department, sold by quantity on the register's keyboard, then paid.
    bool ScrieBonOptimaLaCasa();
    bool ScrieBonOptima16LaCasa();
    // The EURO register through its vendor's library "EURO.DLL", or its program "COMM2A.EXE", of the program
    // folder; their failures are shown, the result alone tells the caller.
    bool ScrieBonEuro();
    bool ScrieBonEuro_DriverEXE();
    // The Optimus register through "Tangodrv.exe" of the program folder.
    bool ScrieBonOptimusLaCasa();
    // The RomPos 2000 register through its program's exchange folder.
    bool ScrieBonRomPos2000();
    // The Partner registers through their drivers' folders; Partner shows its own messages.
    bool ScrieBonPartner();
    bool ScrieBonPartner600(String &MesajEroare);
    // The Tremol registers through their TremolPrint or ServerTremol driver's folder: the operation of TipOperatie.
    bool ScrieBonTremolPrint(String &MesajEroare);
    bool ScrieBonServerTremol(String &MesajEroare);
    // The Activa register through "FPRWIN.EXE" of the program folder (reports through "RaportTremol.exe"); a cash
    // movement of the sign "+" or "-" and the amount.
    bool ScrieBonActiva();
    bool IntroduExtrageNumerarActiva(const String &Semn, double Suma);
    // The Aclas register through "Aclas.exe" of the program folder, or its resident driver's folder when
    // DriverAclasRezident: a receipt, a cash movement of the sign "+" or "-", an X or Z report.
    bool ScrieBonAclas(String &MesajEroare);
    bool IntroduExtrageNumerarAclas(const String &Semn, double Suma, String &MesajEroare);
    bool ScrieRaportAclas(const String &Tip, String &MesajEroare);
    bool ListareLaAclas(const String &Driver, const String &Fisier, String &MesajEroare);
    bool ListareLaAclasRez(const String &OkFileName, const String &ErrFileName, String &MesajEroare);
    // The PosAnzi JE register through its driver's "IN" and "OUT" folders: the operation of TipOperatie.
    bool ScrieBonPosAnziJE(String &MesajEroare);
    // The Eltrade register through its ECRPrinter driver's folder.
    bool ScrieBonEltrade(String &MesajEroare);
    // The Custom printers through the FiscalNET driver's work folder: the operation of TipOperatie.
    bool ScrieBonCustom(String &MesajEroare);
    // The Optima 38T register through the OptiKey program of the program folder.
    bool ScrieBonOptima38TLaCasa(String &MesajEroare);
    // The Datecs registers through the bridge program of the program folder: the operation of TipOperatie, a
    // non-fiscal copy of a receipt, a caller's lines as a non-fiscal receipt.
    bool ScrieBonDatecsDude(String &MesajEroare);
    bool ScrieBonNefiscalDatecsDude(String &MesajEroare);
    bool PrintTextDatecsDude(TStrings *Text, String &MesajEroare);

    // The code of a VAT table item.
    static int CodTVA(TStrings *Lista, int Index);
    // Seconds of the present time of day, the start of a wait for _TimeOut.
    static int SecundeAzi();

private:
    bool ScrieBonLocal(String &MesajEroare);
};

// The text with the fill character put in front until it is Len characters long; a longer text is not cut.
String Fill(const String &Sir, int Len, QChar Car);

// The text with the fill character appended until it is Len characters long; a longer text is not cut.
String FillRight(const String &Sir, int Len, QChar Car);

// Source without every character equal to one of Chars, letters compared without regard to case.
String ClearChars(std::initializer_list<QChar> Chars, const String &Source);

// Sir with each of % \ [ ] { } : < > replaced by a blank.
String CurataCaractereDude(const String &Sir);

// Deletes the folder's files (not folders) matching the mask, letters compared without regard to case; a file
// that cannot be deleted is left.
void ClearInfoBonAnterior(const String &DriverDir, const String &FileMask);

// Whether the file can be opened for reading, retried for up to 26 seconds (a driver program may still hold it).
bool CanOpenFile(const String &FileName);

// The receipt writers' text helpers that other modules also split and check texts with. They differ from the
// shared tools' forms of the same names: the decimal separator is set to a comma, and an empty last piece counts.
namespace emuldrv
{
// Digits, signs and the decimal separator only, each sign's first occurrence in front; the empty text is not.
bool IsNumeric(const String &Sir);
// Sets the program's decimal separator to a comma (on every call), then tells whether the text is a number.
bool IsFloat(const String &Sir);
// Appends the pieces of the line between separators, and always what follows the last one (an empty line gives
// one empty piece, a separator at the end an empty last piece).
void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data);
} // namespace emuldrv
