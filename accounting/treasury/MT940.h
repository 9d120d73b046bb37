#pragma once
// Readers of MT940 bank statement files: the file cut into statements and transactions, the package summary
// of accounts and dates it holds, the statement test for the wanted account and date, and every transaction
// turned into one flat record handed to the owner through OnLineProcessed. TMT940 is the default dialect; each
// bank with its own way of writing the file has a class derived from it.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TMemTable;
namespace platform
{
class JsonValue;
}

class TMT940
{
public:
    TMT940(const String &FileName, const String &DataExtras, const String &NumarCont);
    virtual ~TMT940();
    TMT940(const TMT940 &) = delete;
    TMT940 &operator=(const TMT940 &) = delete;

    // Whether the statement in FExtras is the one wanted (account and date).
    virtual bool ExtrasCorect();
    // Imports the transactions of the wanted statements, firing OnLineProcessed once per transaction taken.
    virtual void DoImportDate();

    void GetSintezaPachet();
    bool ExistaTranzactiiPeNumarCont();
    // The block of InData that starts at the next line beginning with Sectiune, read into OutData.
    void ProcessData(TStringList *InData, TStringList *OutData, const String &Sectiune, int &Contor, bool &Eof);
    void ClearEmptyLines();

    bool Loaded() const { return FLoaded; }
    const String &DebitCredit() const { return FDebitCredit; }
    const String &TipTranzactie() const { return FTipTranzactie; }
    const String &Valoare() const { return FValoare; }
    const String &Comision() const { return FComision; }
    const String &Observatii() const { return FObservatii; }
    TDateTime DataTranzactie() const { return FDataTranzactie; }
    int32_t Preluate() const { return FPreluate; }
    int32_t ObiectTranz() const { return FObiectTranz; }
    TNotifyEvent OnLineProcessed() const { return FOnLineProcessed; }
    void SetOnLineProcessed(TNotifyEvent v) { FOnLineProcessed = std::move(v); }

    // The owner (the treasury form) reads and writes these directly.
    TNotifyEvent FOnLineProcessed;
    std::unique_ptr<TStringList> FFile, FExtras, FTranzactii;
    bool FLoaded = false;
    String FDataExtras, FNumarCont, FFileName;
    int32_t FContorExtrase = 0, FExtrasCurent = 0, FContorTranzactii = 0, FPreluate = 0, FExtraseImportate = 0;
    int32_t FObiectTranz = -1, LastObiectTranz = -1;
    String FRefTranzactie, FDebitCredit, FTipTranzactie, FValoare, FComision, FObservatii, FObsScurte, FFacturiStinse;
    String FTipDoc, FNrDoc, FSerieDoc, FCurs, FLastDebitCredit;
    TDateTime FDataTranzactie;
    std::unique_ptr<TMemTable> FSintezaPachet;
    // Transaction reference -> fee, and -> key of the treasury line booked for it (Banca Transilvania), in the
    // order met.
    std::vector<std::pair<String, double>> FComisioane;
    std::vector<std::pair<String, int32_t>> FRefTrezor1;
    bool IsLichidaretransilvania = false;
    int32_t TipImport = 0;
    int64_t CodCasa = 0;
    String CUI_CNP, DEN_PARTENER, SimbolCasa, ContPartener;
    // The name prefix of the firm's card settlements ("FIRMA SA "); empty never matches.
    String PrefixDecontareCard;

protected:
    // A date text "DD.MM.YYYY" as YYMMDD.
    String DataCautata() const;
    // The account of line 1 of the statement: after the first "/" (default test) or after ":25:".
    String ContExtras(bool DupaSlash) const;
    // Some line from line 2 on is a ":61:" of the wanted date.
    bool AreTranzactiiInData() const;
    // The value date of chars 5-10 of the ":61:" line (2000 + YY); raises the conversion error.
    TDateTime DataValuta(const String &Linie) const;
    static String TextData(TDateTime d);
    // The first code of the table found anywhere in the line; its 1-based position (0: none).
    static String CautaTip(const String &Linie, const std::vector<String> &Tipuri, int &P);
    // Sub-field N of pieces: the first piece beginning with N's digits, its rest from char 3, trimmed, lower-cased.
    static String SubCamp(const std::vector<String> &Bucati, const String &Cod);
    // Cut at every separator: a piece between two separators stays even when empty, an empty last piece goes.
    static std::vector<String> Taie(const String &Text, const String &Separator);
    // The information text: lines From..end of the transaction joined.
    String TextInformatii(int From = 1) const;
    // The end of an import: the file renamed with "~" when something was taken and the firm wants it.
    void Redenumeste();
    void Preda();
    // Counts of the firm's bank accounts and employees by account number (the session's main connection).
    static bool EsteContPropriu(const String &Cont);
    static bool EsteContAngajat(const String &Cont);
    // Reads the statements of the file into FExtras one after the other; true while a block was read.
    bool UrmatorulExtras(bool &Eof, bool FaraLiniiGoale);
    // The statement test of BRD, Garanti and the UniCredit family: the account right after ":25:".
    bool ExtrasCorectComun();
    // Every statement that passes (Toate) or only the first, with the transactions Tranzactii reads; the imported
    // ones counted in FExtraseImportate.
    void ImportExtrase(bool FaraLiniiGoale, bool Toate, const std::function<void()> &Tranzactii);
    // The ":61:" blocks of the statement one after the other.
    void PentruFiecareTranzactie(const std::function<void()> &Tranzactie);
    // Number and series from a word: the digits at its end, the series what stands before their first occurrence.
    static void NumarSerie(const String &W, String &Nr, String &Serie);

private:
    void ImportTranzactiiStandard();
    void TranzactieStandard();
    bool FBlocCitit = false;
};

class TMT940_BRD : public TMT940
{
public:
    using TMT940::TMT940;
    bool ExtrasCorect() override;
    void DoImportDate() override;
    static String NumarDocument(const String &T);

private:
    void Tranzactie();
};

class TMT940_Garanti : public TMT940
{
public:
    using TMT940::TMT940;
    bool ExtrasCorect() override;
    void DoImportDate() override;

private:
    void Tranzactie();
};

class TMT940_UNICREDIT : public TMT940
{
public:
    using TMT940::TMT940;
    bool ExtrasCorect() override;
    void DoImportDate() override;

protected:
    // The treasury document's account number and the key of its current line (the owner's module).
    virtual String NrContDocument() const;
    virtual int32_t CodTrezor1Curent() const;
    // The first of the firm's accounts whose number contains the text; SimbolCasa set.
    int64_t ContPropriu(const String &Text);

private:
    void Tranzactie(const String &Referinta);
    String NumarDocument(const String &T) const;
    String PartenerImplicit(const std::vector<String> &Bucati) const;
};

class TMT940_AlphaBank : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_Transilvania : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_Transilvania_Nou : public TMT940_Transilvania { public: using TMT940_Transilvania::TMT940_Transilvania; };
class TMT940_BCR : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_PIREUS : public TMT940_UNICREDIT
{
public:
    using TMT940_UNICREDIT::TMT940_UNICREDIT;
    bool ExtrasCorect() override;
};
class TMT940_CreditEurope : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_OTP : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_EXIM : public TMT940_OTP { public: using TMT940_OTP::TMT940_OTP; };
class TMT940_Raiffeisen : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };
class TMT940_CECBank : public TMT940_UNICREDIT { public: using TMT940_UNICREDIT::TMT940_UNICREDIT; };

// The transactions booked on the document's day, read from the bank's open interface instead of a file; each one
// is handed over like a statement transaction, transfer fees collected for the lines they belong to.
class TAPI_LibraBank : public TMT940
{
public:
    TAPI_LibraBank() : TMT940(String(), String(), String()) {}
    void DoImportDate() override;
    // The elements of the "booked" array handed over one after the other.
    void PreiaTranzactii(const std::vector<platform::JsonValue> &Booked);
};
